#pragma once
// The source dialogs of the pages with one income per source (9%, dividends,
// 35%): the payer's name, ИНН, КПП and ОКТМО, then the amounts of the page.
// "Да" runs the check of the source and then the amount check; the first
// problem answered "Исправить" focuses its field and keeps the dialog open.
// The dialog's header before the rules: in the other order moc stops in the
// standard library's <concepts> that the model's headers bring in.
#include "pages/SourceIdentityDialog.h"

#include "pages/IncomeRules.h"

#include <map>

namespace velmar {

class TMaskedEdit;

class TfmOneIncomeSource : public TSourceIdentityDialog {
    Q_OBJECT
protected:
    // `legal`: the payer must be an organisation (9%, dividends).
    TfmOneIncomeSource(QWidget* parent, TCheckAsk ask, const QString& caption, const QString& section, bool legal,
                       uint16_t innLength);

    TMaskedEdit* AddAmount(const char* name, const QString& caption, bool wholeRoubles, uint16_t field);
    void SetField(uint16_t field, QWidget* widget) { fields_[field] = widget; }
    virtual std::vector<TFieldProblem> AmountProblems() const = 0;
    // An amount field's value; nullopt when empty.
    static std::optional<Currency> AmountOf(const TMaskedEdit* edit);
    virtual void FocusField(uint16_t field);

    bool CanAccept() override;

private:
    std::map<uint16_t, QWidget*> fields_; // the amounts' fields by their problem code
};

} // namespace velmar
