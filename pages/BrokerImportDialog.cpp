#include "pages/BrokerImportDialog.h"

#include "compute/SvodSumPrilB.h"
#include "platform/FileIo.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmar {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Amounts as the pages show them: a comma, two decimals.
QString amountText(Currency amount) { return q(TwoDecimalsText(amount)).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString rateText(Currency rate, int32_t units) {
    const std::string text = ExchangeRateText(rate, units);
    if (text.empty())
        return QStringLiteral("нет курса");
    QString shown = q(text).replace(QLatin1Char('.'), QLatin1Char(','));
    if (units != 1)
        shown += QStringLiteral(" за %1").arg(units);
    return shown;
}

QString roublesText(Currency whole) { return QString::number(whole.units() / Currency::kUnitsPerRouble); }

} // namespace

const QStringList& TfmBrokerImport::ColumnCaptions() {
    static const QStringList captions{
        QStringLiteral("Дата"),          QStringLiteral("Источник выплаты"),   QStringLiteral("Страна"),
        QStringLiteral("Валюта"),        QStringLiteral("Сумма"),              QStringLiteral("Налог за рубежом"),
        QStringLiteral("Курс ЦБ РФ"),    QStringLiteral("Доход, руб."),        QStringLiteral("Налог в РФ, руб."),
        QStringLiteral("Зачет, руб."),
    };
    return captions;
}

TfmBrokerImport::TfmBrokerImport(QWidget* parent, const BrokerImportPlan& plan, const BrokerPreview& preview)
    : QDialog(parent) {
    setObjectName(QStringLiteral("fmBrokerImport"));
    setWindowTitle(QStringLiteral("Импорт отчета брокера"));
    auto* layout = new QVBoxLayout(this);

    lbSummary_ = new QLabel(this);
    lbSummary_->setObjectName(QStringLiteral("lbSummary"));
    lbSummary_->setWordWrap(true);
    QString summary = QStringLiteral("Найдено выплат: %1.").arg(plan.records.size());
    if (plan.duplicates > 0)
        summary += QStringLiteral(" Уже есть в декларации: %1.").arg(plan.duplicates);
    if (plan.skippedRows > 0)
        summary += QStringLiteral(" Пропущено строк (сделки, комиссии, итоги и др.): %1.").arg(plan.skippedRows);
    const auto withoutCountry = std::count_if(plan.records.begin(), plan.records.end(),
                                              [](const mTCurrencyIncome& r) { return r.CountryCode.empty(); });
    if (withoutCountry > 0)
        summary += QStringLiteral("\nСтрана источника не указана в отчете у выплат: %1; укажите ее на странице "
                                  "«Доходы за пределами РФ».")
                       .arg(withoutCountry);
    const auto withoutRate = std::count_if(plan.records.begin(), plan.records.end(),
                                           [](const mTCurrencyIncome& r) { return r.IncomeDateUnits == 0; });
    if (withoutRate > 0)
        summary += QStringLiteral("\nКурса Банка России нет в справочнике у выплат: %1; введите его на странице "
                                  "«Доходы за пределами РФ».")
                       .arg(withoutRate);
    if (!preview.refusal.empty())
        summary += QStringLiteral("\nНалог не рассчитан: ") + q(preview.refusal);
    lbSummary_->setText(summary);
    layout->addWidget(lbSummary_);

    lvPayments_ = new QTableWidget(static_cast<int>(preview.rows.size()), ColumnCaptions().size(), this);
    lvPayments_->setObjectName(QStringLiteral("lvPayments"));
    lvPayments_->setHorizontalHeaderLabels(ColumnCaptions());
    lvPayments_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPayments_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPayments_->verticalHeader()->hide();
    for (int row = 0; row < lvPayments_->rowCount(); ++row) {
        const BrokerPreviewRow& p = preview.rows[static_cast<std::size_t>(row)];
        const mTCurrencyIncome& r = *p.record;
        const QStringList cells{
            q(formatDate(r.IncomeDate)),
            q(r.SourceName),
            q(r.CountryCode),
            q(r.CurrencyCode) + (r.CurrencyName.empty() ? QString() : QStringLiteral(" ") + q(r.CurrencyName)),
            amountText(r.IncomeInCurrency),
            amountText(r.TaxInCurrency),
            rateText(r.IncomeDateRate, r.IncomeDateUnits),
            amountText(r.IncomeInRoubles),
            roublesText(p.russianTax),
            roublesText(p.taxCredited),
        };
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lvPayments_->setItem(row, column, item);
        }
    }
    lvPayments_->resizeColumnsToContents();
    layout->addWidget(lvPayments_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bnYes_ = new QPushButton(QStringLiteral("Добавить"), this);
    bnYes_->setObjectName(QStringLiteral("bnYes"));
    bnYes_->setDefault(true);
    bnYes_->setEnabled(!plan.records.empty());
    bnCansel_ = new QPushButton(QStringLiteral("Отмена"), this);
    bnCansel_->setObjectName(QStringLiteral("bnCansel"));
    buttons->addWidget(bnYes_);
    buttons->addWidget(bnCansel_);
    layout->addLayout(buttons);
    connect(bnYes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCansel_, &QPushButton::clicked, this, &QDialog::reject);
    resize(1150, 420);
}

bool ImportBrokerStatements(QWidget* parent, mTDeclaration& declaration, const QStringList& files,
                            const CurrencyRates* rates, const TBrokerImportQuestions& questions) {
    if (files.isEmpty())
        return false;
    BrokerImportPlan plan;
    BrokerPreview preview;
    try {
        std::vector<BrokerStatement> statements;
        for (const QString& file : files) {
            const std::string bytes = readFileBytes(std::filesystem::path(QFile::encodeName(file).toStdString()));
            statements.push_back(ReadBrokerStatement(bytes, file.toStdString()));
        }
        plan = PlanBrokerImport(declaration, statements, rates, IncomeDict::loadBuiltIn());
        preview = PreviewBrokerImport(declaration, plan);
    } catch (const std::exception& e) {
        questions.showError(QString::fromStdString(e.what()));
        return false;
    }
    if (plan.records.empty()) {
        questions.showInfo(QStringLiteral("Новых выплат в отчете брокера нет (уже есть в декларации: %1, "
                                          "пропущено строк: %2).")
                               .arg(plan.duplicates)
                               .arg(plan.skippedRows));
        return false;
    }
    const bool confirmed = questions.confirm ? questions.confirm(plan, preview)
                                             : TfmBrokerImport(parent, plan, preview).exec() == QDialog::Accepted;
    if (!confirmed)
        return false;
    ApplyBrokerImport(declaration, plan);
    return true;
}

QStringList AskBrokerStatementFiles(QWidget* parent) {
    return QFileDialog::getOpenFileNames(parent, QStringLiteral("Импорт отчета брокера"), QString(),
                                         QStringLiteral("Отчеты брокера (*.csv *.txt);;Все файлы (*)"));
}

} // namespace velmar
