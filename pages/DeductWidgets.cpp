#include "pages/DeductWidgets.h"

#include "pages/DateEdit.h"

#include "pages/MaskedEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmar {

TMaskedEdit* NewAmountEdit(QWidget* parent, const char* name, int width) {
    auto* edit = Named(new TMaskedEdit(parent), name);
    edit->SetEditType(edtCurrency);
    edit->SetWholeLength(12);
    edit->SetFractionalLength(2);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(width);
    return edit;
}

TMaskedEdit* NewNumberEdit(QWidget* parent, const char* name, int digits, int width) {
    auto* edit = Named(new TMaskedEdit(parent), name);
    edit->SetEditType(edtDigital);
    edit->SetWholeLength(static_cast<uint16_t>(digits));
    edit->setFixedWidth(width);
    return edit;
}

QComboBox* NewCodeCombo(QWidget* parent, const char* name, const std::vector<TCodeCaption>& choices,
                        const QString& noneCaption) {
    auto* combo = Named(new QComboBox(parent), name);
    if (!noneCaption.isEmpty())
        combo->addItem(noneCaption, 0);
    for (const TCodeCaption& choice : choices)
        combo->addItem(choice.caption, choice.code);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

void SetComboCode(QComboBox* combo, int32_t code) {
    int index = combo->findData(code);
    if (index < 0) {
        combo->addItem(QStringLiteral("код %1").arg(code), code);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

int32_t ComboCode(const QComboBox* combo) { return combo->currentData().toInt(); }

TDateEdit* NewDateEdit(QWidget* parent, const char* name) {
    auto* edit = Named(new TDateEdit(parent), name);
    edit->setMinimumDate(QDate(1900, 1, 1));
    return edit;
}

void LoadDate(TDateEdit* edit, TDateTime value) { edit->ShowStoredDate(value); }

TDateTime SavedDate(const TDateEdit* edit) { return edit->StoredDate(); }

TMonthGrid::TMonthGrid(QWidget* parent, const std::function<QWidget*(QWidget*, int)>& make) : QWidget(parent) {
    static const char* const kMonths[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                          "июл", "авг", "сен", "окт", "ноя", "дек"};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int month = 1; month <= 12; ++month) {
        const int row = (month - 1) / 6 * 2;
        const int column = (month - 1) % 6;
        auto* caption = new QLabel(QString::fromUtf8(kMonths[month - 1]), this);
        caption->setAlignment(Qt::AlignCenter);
        QWidget* cell = make(this, month);
        grid->addWidget(caption, row, column);
        grid->addWidget(cell, row + 1, column);
        cells_.push_back(cell);
    }
    grid->setColumnStretch(6, 1);
}

TLiveResultBox::TLiveResultBox(QWidget* parent)
    : QGroupBox(QStringLiteral("  Результат по декларации (пересчитывается при каждом изменении)"), parent) {
    setObjectName(QStringLiteral("gbLiveResult"));
    tax_ = Named(new QLabel(this), "lbTaxResult");
    QFont bold = tax_->font();
    bold.setBold(true);
    tax_->setFont(bold);
    detail_ = Named(new QLabel(this), "lbDeductResult");
    detail_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(tax_);
    layout->addWidget(detail_);
}

void TLiveResultBox::Show(const QString& tax, const QString& detail) {
    tax_->setText(tax);
    detail_->setText(detail);
}

} // namespace velmar
