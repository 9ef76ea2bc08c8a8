#include "pages/Ndfl2ImportDialog.h"

#include "pages/Formats.h"
#include "pages/PageServices.h"
#include "pages/PersonDataRules.h"

#include <QHeaderView>

#include <algorithm>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmar {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QTableWidget* newTable(QWidget* parent, const char* name, const QStringList& captions, int rows) {
    auto* table = new QTableWidget(rows, static_cast<int>(captions.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Wide enough for every column and tall enough for `visibleRows` rows, so
// the preview reads without scrolling in the usual case of a few certificates.
void fitTable(QTableWidget* table, int visibleRows) {
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    int width = 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->horizontalHeader()->sectionSize(c);
    table->setMinimumWidth(std::min(width + 4, 1100));
    int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < std::min(table->rowCount(), visibleRows); ++r)
        height += table->rowHeight(r);
    table->setMinimumHeight(height + 2);
    if (table->rowCount() <= visibleRows)
        table->setMaximumHeight(height + 2);
}

QTableWidgetItem* cell(const QString& text, bool right = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString agentText(const Ndfl2Agent& a) {
    QString text = qs(a.name) + QStringLiteral("\nИНН ") + qs(a.inn);
    if (!a.kpp.empty())
        text += QStringLiteral(", КПП ") + qs(a.kpp);
    return text + QStringLiteral(", ОКТМО ") + qs(a.oktmo);
}

} // namespace

Ndfl2ImportOptions PagesNdfl2ImportOptions(const TCodeDirectory* countries) {
    Ndfl2ImportOptions options;
    if (countries)
        options.countryName = [countries](std::string_view code) {
            const std::optional<QString> name = countries->NameOf(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
            return name ? name->toStdString() : std::string();
        };
    options.docTypeName = [](uint16_t code) {
        if (auto row = preselectDocType(code); row && code != 0)
            return docTypeRows().at(*row).name;
        return std::string();
    };
    return options;
}

TfmNdfl2Import::TfmNdfl2Import(QWidget* parent, Ndfl2ImportPlan& plan) : TInputDialog(parent), plan_(plan) {
    setObjectName(QStringLiteral("TfmNdfl2Import"));
    setWindowTitle(QStringLiteral("Импорт справок 2-НДФЛ"));

    Body()->addWidget(new QLabel(QStringLiteral("Справки о доходах и что они изменят в декларации:"), this));
    const auto& certificates = plan.certificates;
    twCertificates_ = newTable(this, "twCertificates",
                               {QStringLiteral("Справка"), QStringLiteral("Налоговый агент"), QStringLiteral("Ставки"),
                                QStringLiteral("Общая сумма дохода"), QStringLiteral("Налог удержанный"),
                                QStringLiteral("В декларации")},
                               static_cast<int>(certificates.size()));
    for (int row = 0; row < static_cast<int>(certificates.size()); ++row) {
        const auto& c = certificates[static_cast<size_t>(row)];
        QString number = QStringLiteral("№ ") + qs(c.number);
        if (c.correction != 0)
            number += QStringLiteral(" (корр. %1)").arg(c.correction, 2, 10, QLatin1Char('0'));
        const bool annuls = c.action == Ndfl2Action::kAnnul || c.action == Ndfl2Action::kAnnulNothing;
        twCertificates_->setItem(row, 0, cell(number + QLatin1Char('\n') + qs(c.fileName)));
        twCertificates_->setItem(row, 1, cell(agentText(c.agent)));
        twCertificates_->setItem(row, 2, cell(annuls ? QString() : qs(ndfl2RatesText(c.rates))));
        twCertificates_->setItem(row, 3, cell(annuls ? QString() : AmountToText(c.totalIncome), true));
        twCertificates_->setItem(row, 4, cell(annuls ? QString() : AmountToText(c.taxWithheld), true));
        twCertificates_->setItem(row, 5, cell(qs(ndfl2ActionText(c.action))));
    }
    fitTable(twCertificates_, 6);
    Body()->addWidget(twCertificates_, 1);

    if (!plan.personChoices.empty()) {
        Body()->addWidget(new QLabel(QStringLiteral("Сведения о налогоплательщике расходятся. Отметьте те, что "
                                                    "нужно взять из справки; остальные останутся как в декларации:"),
                                     this));
        twPerson_ = newTable(this, "twPerson",
                             {QStringLiteral("Сведение"), QStringLiteral("В декларации"), QStringLiteral("В справке")},
                             static_cast<int>(plan.personChoices.size()));
        for (int row = 0; row < static_cast<int>(plan.personChoices.size()); ++row) {
            const auto& choice = plan.personChoices[static_cast<size_t>(row)];
            twPerson_->setItem(row, 0, cell(qs(choice.caption)));
            twPerson_->setItem(row, 1, cell(qs(choice.inReturn)));
            auto* take = cell(qs(choice.inCertificate));
            take->setFlags(take->flags() | Qt::ItemIsUserCheckable);
            take->setCheckState(choice.takeCertificate ? Qt::Checked : Qt::Unchecked);
            twPerson_->setItem(row, 2, take);
        }
        fitTable(twPerson_, 6);
        Body()->addWidget(twPerson_);
    }

    QStringList notes;
    if (plan.annulsIncome())
        notes << QStringLiteral("Аннулирующие справки удалят из декларации все доходы своих налоговых агентов.");
    for (const auto& c : certificates)
        for (const auto& note : c.notes)
            notes << qs(note);
    for (const auto& other : plan.otherPeople)
        notes << QStringLiteral("Пропущена справка другого лица: ") + qs(other);
    lbNotes_ = new QLabel(notes.join(QLatin1Char('\n')), this);
    lbNotes_->setObjectName(QStringLiteral("lbNotes"));
    lbNotes_->setWordWrap(true);
    lbNotes_->setVisible(!notes.isEmpty());
    Body()->addWidget(lbNotes_);
    Body()->addWidget(new QLabel(QStringLiteral("Перенести справки в декларацию?"), this));
}

bool TfmNdfl2Import::CanAccept() {
    if (twPerson_)
        for (int row = 0; row < twPerson_->rowCount(); ++row)
            plan_.personChoices[static_cast<size_t>(row)].takeCertificate =
                twPerson_->item(row, 2)->checkState() == Qt::Checked;
    return true;
}

} // namespace velmar
