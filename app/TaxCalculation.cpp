#include "app/TaxCalculation.h"

#include "app/TaxResult.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmar {
namespace {

QTableWidget* readOnlyTable(QWidget* parent, const char* name) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setDefaultSectionSize(22);
    return table;
}

QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfmTaxCalculation::TfmTaxCalculation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmTaxCalculation"));
    setWindowTitle(QStringLiteral("Расчет налога"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("lbTaxResult"));
    result_->setWordWrap(true);
    result_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    layout->addWidget(result_);

    section1Box_ = new QGroupBox(QStringLiteral("Раздел 1. Сумма налога, подлежащая уплате (доплате) или возврату"), this);
    auto* box1 = new QVBoxLayout(section1Box_);
    section1_ = readOnlyTable(section1Box_, "tblSection1");
    section1_->setColumnCount(4);
    section1_->setHorizontalHeaderLabels(
        {QStringLiteral("КБК"), QStringLiteral("ОКТМО"), QStringLiteral("К уплате, ₽"), QStringLiteral("К возврату, ₽")});
    section1_->verticalHeader()->hide();
    section1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    box1->addWidget(section1_);
    layout->addWidget(section1Box_);

    section2Box_ = new QGroupBox(QStringLiteral("Раздел 2. Расчет налоговой базы и суммы налога"), this);
    auto* box2 = new QVBoxLayout(section2Box_);
    section2_ = readOnlyTable(section2Box_, "tblSection2");
    section2_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    box2->addWidget(section2_);
    layout->addWidget(section2Box_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
    close->setObjectName(QStringLiteral("bnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(760, 640);
}

void TfmTaxCalculation::ShowComputation(const TTaxComputation& computation) {
    result_->setText(TaxResultText(TaxResultOf(computation)));
    const bool figures = computation.svod != nullptr;
    section1Box_->setVisible(figures);
    section2Box_->setVisible(figures);
    section1_->setRowCount(0);
    section2_->setRowCount(0);
    section2_->setColumnCount(0);
    if (!figures)
        return;

    const std::vector<TSection1Line> lines = Section1Lines(*computation.svod);
    section1_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < section1_->rowCount(); ++row) {
        const TSection1Line& line = lines[static_cast<size_t>(row)];
        section1_->setItem(row, 0, cell(line.kbk, false));
        section1_->setItem(row, 1, cell(line.oktmo, false));
        section1_->setItem(row, 2, cell(MoneyText(line.toPay), true));
        section1_->setItem(row, 3, cell(MoneyText(line.toRefund), true));
    }
    section1_->setFixedHeight(section1_->horizontalHeader()->height() + 24 * std::max<int>(1, section1_->rowCount()) + 4);

    const std::vector<TSection2Rate> rates = Section2Rates(*computation.svod);
    QStringList columns;
    for (const TSection2Rate& rate : rates)
        columns << QStringLiteral("Ставка %1%").arg(rate.rate.toInt());
    section2_->setColumnCount(static_cast<int>(rates.size()));
    section2_->setHorizontalHeaderLabels(columns);
    const int rows = rates.empty() ? 0 : static_cast<int>(rates.front().figures.size());
    section2_->setRowCount(rows);
    QStringList labels;
    for (int row = 0; row < rows; ++row) {
        const TTaxFigure& first = rates.front().figures[static_cast<size_t>(row)];
        labels << first.label;
        for (size_t column = 0; column < rates.size(); ++column) {
            QTableWidgetItem* item = cell(FigureText(rates[column].figures[static_cast<size_t>(row)]), true);
            item->setToolTip(first.tag);
            section2_->setItem(row, static_cast<int>(column), item);
        }
    }
    section2_->setVerticalHeaderLabels(labels);
}

} // namespace velmar
