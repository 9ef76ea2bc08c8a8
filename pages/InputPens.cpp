#include "pages/InputPens.h"

#include "pages/DateEdit.h"

#include "compute/SvodSumPrilE2.h"
#include "pages/DeductWidgets.h"
#include "pages/FieldBinding.h"
#include "pages/MaskedEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmar {

TfmPens::TfmPens(QWidget* parent, const mTPens& contract) : TInputDialog(parent), original_(contract) {
    setObjectName(QStringLiteral("TfmPens"));
    setWindowTitle(QStringLiteral("Договор пенсионного обеспечения или страхования"));
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    cbKind_ = NewCodeCombo(this, "cbContractKind", PensContractKindChoices(), QStringLiteral("(не выбрано)"));
    meOrgName_ = Named(new TMaskedEdit(this), "meOrgName");
    meOrgName_->SetEditType(edtNone);
    meOrgName_->SetWholeLength(160);
    meOrgName_->setMinimumWidth(320);
    meOrgINN_ = NewNumberEdit(this, "meOrgINN", 10, 110);
    meOrgKPP_ = NewNumberEdit(this, "meOrgKPP", 9, 110);
    meNumber_ = Named(new TMaskedEdit(this), "meContractNumber");
    meNumber_->SetEditType(edtNone);
    meNumber_->SetWholeLength(30);
    meNumber_->setFixedWidth(160);
    dtContract_ = NewDateEdit(this, "dtContractDate");
    meContribution_ = NewAmountEdit(this, "meContribution");
    meToDeduct_ = NewAmountEdit(this, "meContributionToDeduct");
    meAgent_ = NewAmountEdit(this, "meAgentDeduction");
    form->addRow(QStringLiteral("Вид договора"), cbKind_);
    form->addRow(QStringLiteral("Наименование организации"), meOrgName_);
    form->addRow(QStringLiteral("ИНН организации"), meOrgINN_);
    form->addRow(QStringLiteral("КПП организации"), meOrgKPP_);
    form->addRow(QStringLiteral("Номер договора"), meNumber_);
    form->addRow(QStringLiteral("Дата договора"), dtContract_);
    form->addRow(QStringLiteral("Сумма взноса"), meContribution_);
    form->addRow(QStringLiteral("Сумма взноса к вычету"), meToDeduct_);
    form->addRow(QStringLiteral("Вычет, предоставленный налоговым агентом"), meAgent_);

    // The contract kind is stored as 1..4 (4: additional pension contributions).
    SetComboCode(cbKind_, contract.ContractKind);
    binding::setText(meOrgName_, contract.OrgName);
    binding::setText(meOrgINN_, contract.OrgINN);
    binding::setText(meOrgKPP_, contract.OrgKPP);
    binding::setText(meNumber_, contract.ContractNumber);
    LoadDate(dtContract_, contract.ContractDate);
    binding::setAmount(meContribution_, contract.Contribution);
    binding::setAmount(meToDeduct_, contract.ContributionToDeduct);
    binding::setAmount(meAgent_, contract.AgentDeduction);
}

mTPens TfmPens::Contract() const {
    mTPens c = original_;
    c.ContractKind = ComboCode(cbKind_);
    c.OrgName = binding::text(meOrgName_);
    c.OrgINN = binding::text(meOrgINN_);
    c.OrgKPP = binding::text(meOrgKPP_);
    c.ContractNumber = binding::text(meNumber_);
    c.ContractDate = SavedDate(dtContract_);
    binding::amount(meContribution_, c.Contribution);
    binding::amount(meToDeduct_, c.ContributionToDeduct);
    binding::amount(meAgent_, c.AgentDeduction);
    return c;
}

TfmChildEducation::TfmChildEducation(QWidget* parent, Currency amount) : TInputDialog(parent), original_(amount) {
    setObjectName(QStringLiteral("TfmChildEducation"));
    setWindowTitle(QStringLiteral("Обучение ребенка"));
    meAmount_ = NewAmountEdit(this, "meChildEducation");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Сумма, уплаченная за обучение ребенка"), meAmount_);
    Body()->addLayout(form);
    auto* note = new QLabel(
        QStringLiteral("К вычету принимается не более %1 руб. на каждого ребенка").arg(ShownAmount(kChildEducationLimit2015)),
        this);
    Body()->addWidget(note);
    binding::setAmount(meAmount_, amount);
}

Currency TfmChildEducation::Amount() const {
    Currency amount = original_;
    binding::amount(meAmount_, amount);
    return amount;
}

} // namespace velmar
