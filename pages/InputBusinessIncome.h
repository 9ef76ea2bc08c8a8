#pragma once
// "Вид деятельности": the kind of a business activity and, for an
// entrepreneur, its OKVED code - chosen from the classifier when the main
// window holds it, typed otherwise.
#include "pages/InputDialog.h"
#include "pages/PageServices.h"

#include <array>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

namespace velmar {

class TMaskedEdit;

class TfmInputBusinessIncome : public TInputDialog {
    Q_OBJECT
public:
    TfmInputBusinessIncome(QWidget* parent, TPageServices& services);

    // Presets the kind ("1" to "6"; anything else shows as "1") and the code.
    void SetActivity(const std::string& kind, const QString& code);
    std::string Kind() const;
    QString Code() const;

    TMaskedEdit* me1() const { return me1_; }
    QPushButton* bnOkved() const { return bnOkved_; }
    QRadioButton* KindButton(int kind) const { return kinds_.at(static_cast<size_t>(kind - 1)); }

    void ChooseOkved();

protected:
    // An entrepreneur's activity needs its code, in the classifier's form.
    bool CanAccept() override;

private:
    void kindClicked();

    TPageServices& services_;
    TMaskedEdit* me1_ = nullptr;
    QLabel* lbCode_ = nullptr;
    QPushButton* bnOkved_ = nullptr;
    std::array<QRadioButton*, 6> kinds_{};
};

} // namespace velmar
