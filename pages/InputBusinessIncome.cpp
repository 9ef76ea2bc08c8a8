#include "pages/InputBusinessIncome.h"

#include "pages/BusinessRules.h"
#include "pages/PageWidgets.h"
#include "pages/TextRules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmar {

TfmInputBusinessIncome::TfmInputBusinessIncome(QWidget* parent, TPageServices& services)
    : TInputDialog(parent), services_(services) {
    setObjectName(QStringLiteral("TfmInputBusinessIncome"));
    setWindowTitle(QStringLiteral("Вид деятельности"));
    auto* group = named(new QGroupBox(QStringLiteral("Вид деятельности"), this), "gbKind");
    auto* radios = new QVBoxLayout(group);
    const char* names[] = {"rbPredp", "rbNota", "rbAdvokat", "rbArbitr", "rbKFH", "rbInaya"};
    const char* captions[] = {"Предпринимательская", "Нотариальная",       "Адвокатская",
                              "Арбитражного управляющего", "Главы КФХ", "Иная деятельность"};
    for (size_t i = 0; i < kinds_.size(); ++i) {
        kinds_[i] = named(new QRadioButton(QString::fromUtf8(captions[i]), group), names[i]);
        radios->addWidget(kinds_[i]);
        connect(kinds_[i], &QRadioButton::toggled, this, [this] { kindClicked(); });
    }
    Body()->addWidget(group);

    const bool classifier = services_.OkvedDirectory() != nullptr;
    lbCode_ = named(new QLabel(QStringLiteral("Код вида деятельности"), this), "lbCode");
    me1_ = maskedEdit(this, "me1", edtNone, 8);
    me1_->setFixedWidth(110);
    // Without the classifier the code is typed and checked on "Да".
    me1_->setReadOnly(classifier);
    lbCode_->setBuddy(me1_);
    bnOkved_ = named(new QPushButton(QStringLiteral("..."), this), "bnOkved");
    bnOkved_->setFixedWidth(32);
    bnOkved_->setToolTip(QStringLiteral("Выбрать код из справочника"));
    bnOkved_->setVisible(classifier);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(lbCode_);
    codeRow->addWidget(me1_);
    codeRow->addWidget(bnOkved_);
    codeRow->addStretch(1);
    Body()->addLayout(codeRow);
    connect(bnOkved_, &QPushButton::clicked, this, [this] { ChooseOkved(); });
    kinds_[0]->setChecked(true);
    kindClicked();
}

void TfmInputBusinessIncome::SetActivity(const std::string& kind, const QString& code) {
    const int index = kind.size() == 1 && kind[0] >= '1' && kind[0] <= '6' ? kind[0] - '1' : 0;
    kinds_[static_cast<size_t>(index)]->setChecked(true);
    me1_->setText(code);
}

std::string TfmInputBusinessIncome::Kind() const {
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i]->isChecked())
            return std::string(1, static_cast<char>('1' + i));
    return {};
}

QString TfmInputBusinessIncome::Code() const { return TrimmedText(me1_->text()); }

void TfmInputBusinessIncome::kindClicked() {
    const bool entrepreneur = kinds_[0]->isChecked();
    lbCode_->setEnabled(entrepreneur);
    bnOkved_->setEnabled(entrepreneur);
    me1_->setEnabled(entrepreneur);
}

void TfmInputBusinessIncome::ChooseOkved() {
    TCodeDirectory* okved = services_.OkvedDirectory();
    if (!okved || !kinds_[0]->isChecked())
        return;
    const std::optional<TCodeChoice> choice = okved->Choose(this, me1_->text());
    if (!choice)
        return;
    if (IsBlankText(choice->code)) {
        services_.Inform(QString::fromUtf8(kNoOkvedMessage));
        return;
    }
    me1_->setText(TrimmedText(choice->code));
}

bool TfmInputBusinessIncome::CanAccept() {
    if (!kinds_[0]->isChecked())
        return true;
    if (Code().isEmpty()) {
        services_.Inform(QString::fromUtf8(kNoOkvedMessage));
    } else if (services_.OkvedDirectory() == nullptr && !IsOkvedCodeText(Code())) {
        services_.Inform(QString::fromUtf8(kBadOkvedMessage));
    } else {
        return true;
    }
    (bnOkved_->isVisible() ? static_cast<QWidget*>(bnOkved_) : me1_)->setFocus();
    return false;
}

} // namespace velmar
