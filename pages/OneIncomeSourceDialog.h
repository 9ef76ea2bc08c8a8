#pragma once
// The source dialogs of the pages with one income per source (9%, dividends,
// 35%): the payer's name, ИНН, КПП and ОКТМО, then the amounts of the page.
// "Да" runs the check of the source and then the amount check; the first
// problem answered "Исправить" focuses its field and keeps the dialog open.
#include "pages/CheckPrompt.h"
#include "pages/IncomeRules.h"
#include "pages/InputDialog.h"

#include <map>

class QFormLayout;

namespace velmar {

class TMaskedEdit;

class TfmOneIncomeSource : public TInputDialog {
    Q_OBJECT
public:
    TMaskedEdit* meSourseName() const { return meSourseName_; }
    TMaskedEdit* meINN() const { return meINN_; }
    TMaskedEdit* meKPP() const { return meKPP_; }
    TMaskedEdit* meOKATO() const { return meOKATO_; }

protected:
    // `legal`: the payer must be an organisation (9%, dividends).
    TfmOneIncomeSource(QWidget* parent, TCheckAsk ask, const QString& caption, const QString& section, bool legal,
                       uint16_t innLength);

    QFormLayout* Form() const { return form_; }
    TMaskedEdit* AddAmount(const char* name, const QString& caption, bool wholeRoubles, uint16_t field);
    void SetField(uint16_t field, QWidget* widget) { fields_[field] = widget; }
    virtual std::vector<TFieldProblem> AmountProblems() const = 0;
    // An amount field's value; nullopt when empty.
    static std::optional<Currency> AmountOf(const TMaskedEdit* edit);
    virtual void FocusField(uint16_t field);
    const TCheckAsk& Ask() const { return ask_; }

    bool CanAccept() override;

private:
    TCheckAsk ask_;
    QString section_;
    bool legal_;
    QFormLayout* form_;
    TMaskedEdit* meSourseName_;
    TMaskedEdit* meINN_;
    TMaskedEdit* meKPP_;
    TMaskedEdit* meOKATO_;
    std::map<uint16_t, QWidget*> fields_;
};

} // namespace velmar
