#include "pages/IncomeControls.h"

#include "pages/InputIncomeCode.h"
#include "pages/MaskedEdit.h"

#include <QLabel>
#include <QPushButton>

namespace velmar {

TMaskedEdit* NewMaskedEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, uint16_t whole,
                           uint16_t fraction) {
    auto* edit = new TMaskedEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditType(type);
    edit->SetWholeLength(whole);
    edit->SetFractionalLength(fraction);
    return edit;
}

TMaskedEdit* NewIncomeAmountEdit(QWidget* parent, const char* name) {
    TMaskedEdit* edit = NewMaskedEdit(parent, name, edtCurrency, 12, 2);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(140);
    return edit;
}

QLabel* NewCodePanel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(90);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* NewCodeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QStringLiteral("Выбрать код из справочника"));
    button->setFixedWidth(32);
    button->setAutoDefault(false);
    return button;
}

std::optional<IncomeCodeChoice> ChooseIncomeCode(QWidget* parent, const IncomeDict& dict, const std::string& current,
                                                 const std::string& rateFilter, bool nonResidentOnly) {
    TfmInputIncomeCode dialog(parent, dict, current, rateFilter, nonResidentOnly);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

std::optional<DeductionCodeEntry> ChooseDeductionCode(QWidget* parent, const IncomeDict& dict,
                                                      const std::string& incomeCode, const std::string& current,
                                                      bool resident) {
    TfmInputDeductCode dialog(parent, dict, incomeCode, current, resident);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

} // namespace velmar
