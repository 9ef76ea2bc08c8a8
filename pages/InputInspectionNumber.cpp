#include "pages/InputInspectionNumber.h"

#include "pages/DictTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmar {

TfmInputInspectionNumber::TfmInputInspectionNumber(QWidget* parent, const InspectionDirectory* directory)
    : TDictListDialog(parent, dictText(kInspectionDialogCaption), QStringLiteral("lvInspections"),
                      dictText(kInspectionCodeColumn), dictText(kInspectionNameColumn)),
      directory_(directory) {
    button1_ = new QPushButton(dictText(kInspectionMissingButton), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setAutoDefault(false);
    button1_->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(button1_);
    row->addStretch(1);
    Body()->addLayout(row);
    connect(button1_, &QPushButton::clicked, this, [this] {
        if (missingAction_)
            missingAction_();
    });
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("edSearch"));
    search_->setPlaceholderText(QStringLiteral("Поиск по коду или части названия"));
    search_->setClearButtonEnabled(true);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Поиск:"), this));
    searchRow->addWidget(search_, 1);
    Body()->insertLayout(0, searchRow);
    connect(search_, &QLineEdit::textChanged, this, &TfmInputInspectionNumber::applySearch);
    SetRows(directory_ ? directory_->inspections : std::vector<CodeName>{});
}

void TfmInputInspectionNumber::Preselect(std::string_view code) {
    search_->clear(); // the office to preselect must not be filtered out
    SelectRow(directory_ ? preselectInspection(*directory_, code) : std::nullopt);
}

void TfmInputInspectionNumber::applySearch() {
    if (!directory_)
        return;
    const std::string search = search_->text().toStdString();
    std::optional<std::size_t> firstShown;
    for (std::size_t i = 0; i < directory_->inspections.size(); ++i) {
        const bool shown = codeNameMatches(directory_->inspections[i], search);
        List()->topLevelItem(static_cast<int>(i))->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = i;
    }
    const std::optional<std::size_t> chosen = ChosenRow();
    if (!chosen || List()->topLevelItem(static_cast<int>(*chosen))->isHidden()) {
        SelectRow(firstShown);
        search_->setFocus(); // selecting moves the focus to the list; the user is still typing
    }
}

void TfmInputInspectionNumber::SetMissingInspectionAction(std::function<void()> action) {
    missingAction_ = std::move(action);
    button1_->setEnabled(static_cast<bool>(missingAction_));
}

TInspectionNumberDirectory::TInspectionNumberDirectory(InspectionDirectory directory,
                                                       std::filesystem::path importTarget, QString importStartFolder,
                                                       TLoadSounServices services)
    : directory_(std::move(directory)), importTarget_(std::move(importTarget)),
      importStartFolder_(std::move(importStartFolder)), services_(std::move(services)) {}

TInspectionNumberDirectory::~TInspectionNumberDirectory() { delete dialog_.data(); }

TfmInputInspectionNumber* TInspectionNumberDirectory::dialog(QWidget* parent) {
    if (!dialog_) {
        dialog_ = new TfmInputInspectionNumber(parent ? parent->window() : nullptr, &directory_);
        TfmInputInspectionNumber* list = dialog_.data();
        dialog_->SetMissingInspectionAction([this, list] {
            TfmLoadSoun import(list, importTarget_, importStartFolder_, services_);
            import.exec();
        });
    }
    return dialog_.data();
}

std::optional<TCodeChoice> TInspectionNumberDirectory::Choose(QWidget* parent, const QString& current) {
    TfmInputInspectionNumber* list = dialog(parent);
    list->Preselect(current.toStdString());
    if (list->exec() != QDialog::Accepted || !list->ChosenRow())
        return std::nullopt;
    return TCodeChoice{list->Code(), list->Name()};
}

} // namespace velmar
