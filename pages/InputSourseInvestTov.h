#pragma once
// "Источник выплаты" of the investment partnership page: the partnership's
// name, ИНН, КПП and ОКТМО. "Да" runs the shared check of a source of income;
// a problem answered "Исправить" focuses its field and keeps the dialog open.
#include "pages/CheckPrompt.h"
#include "pages/Input13SourseIncome.h"
#include "pages/InputDialog.h"

namespace velmar {

class TMaskedEdit;

class TfmInputSourseInvestTov : public TInputDialog {
    Q_OBJECT
public:
    TfmInputSourseInvestTov(QWidget* parent, TCheckAsk ask);

    // The partnership's identity; `StandardBySource` plays no part here.
    void SetValues(const TSourceIdentity& values);
    TSourceIdentity Values() const;

    TMaskedEdit* meSourseName() const { return meSourseName_; }
    TMaskedEdit* meINN() const { return meINN_; }
    TMaskedEdit* meKPP() const { return meKPP_; }
    TMaskedEdit* meOKATO() const { return meOKATO_; }

protected:
    bool CanAccept() override;

private:
    TCheckAsk ask_;
    TMaskedEdit* meSourseName_;
    TMaskedEdit* meINN_;
    TMaskedEdit* meKPP_;
    TMaskedEdit* meOKATO_;
};

} // namespace velmar
