#pragma once
// The pages with one income per source (9%, dividends, 35%): a list of the
// sources and read-only panels with the selected source's values. Every value
// is entered in the source dialog and written when it closes with "Да", so
// the page has nothing to save and nothing to check.
#ifndef Q_MOC_RUN
#include "pages/DeclChanged.h"
#include "pages/RecordTableModel.h"
#endif
#include "pages/ListFrame.h"
#include "pages/TextRules.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace velmar {

// What the panels on the right show of a record.
template <class T>
struct TRecordPanel {
    QString caption;
    std::function<QString(const T&)> text;
};

template <class T>
class TOneIncomePage : public TListFrame {
public:
    void SaveData() override {}
    uint16_t CheckData() override { return 0; }

    void AddSource() {
        std::optional<T> record = RunDialog(nullptr);
        if (!record)
            return;
        SendDeclChanged();
        SelectRecordAt(lvSources_, model_->Append(std::move(*record)) + 1);
    }
    void EditSource() {
        const int row = CurrentRow();
        if (row < 0)
            return;
        std::optional<T> record = RunDialog(&model_->Record(row));
        if (!record)
            return;
        SendDeclChanged();
        model_->Replace(row, std::move(*record));
        showRecord(row);
    }
    void DeleteSource() {
        const int row = CurrentRow();
        if (row < 0)
            return;
        SendDeclChanged();
        model_->Remove(row);
        if (model_->rowCount() == 0) {
            showRecord(-1);
            return;
        }
        lvSources_->selectionModel()->clearCurrentIndex();
        SelectRecordAt(lvSources_, (row > 0 ? row - 1 : 0) + 1);
    }

    int CurrentRow() const {
        const QModelIndex index = lvSources_->currentIndex();
        return index.isValid() ? index.row() : -1;
    }
    QTreeView* lvSources() const { return lvSources_; }
    // The panel showing `caption`, for tests and pictures.
    QLabel* Panel(int index) const { return panels_.at(static_cast<size_t>(index)); }

protected:
    using ListAccess = typename TRecordTableModel<T>::ListAccess;

    TOneIncomePage(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services, const char* name,
                   ListAccess list, std::vector<TRecordPanel<T>> panels)
        : TListFrame(parent, declarationRef, services), panelTexts_(std::move(panels)) {
        setObjectName(QLatin1String(name));
        auto* page = new QVBoxLayout(this);
        page->setContentsMargins(6, 6, 6, 6);
        auto* splitter = new QSplitter(Qt::Horizontal, this);
        splitter->setChildrenCollapsible(false);
        page->addWidget(splitter);

        auto* left = new QWidget(splitter);
        left->setMinimumWidth(265);
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        lvSources_ = new QTreeView(left);
        lvSources_->setObjectName(QStringLiteral("lvSources"));
        lvSources_->setToolTip(QStringLiteral("Список источников выплат"));
        lvSources_->setRootIsDecorated(false);
        lvSources_->setUniformRowHeights(true);
        lvSources_->setSelectionMode(QAbstractItemView::SingleSelection);
        lvSources_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        model_ = new TRecordTableModel<T>(
            std::move(list),
            {{QStringLiteral("Источники выплат"), [](const T& r) { return QString::fromStdString(r.SourceName); }}},
            this);
        lvSources_->setModel(model_);
        leftLayout->addWidget(lvSources_, 1);
        auto* buttons = new QHBoxLayout;
        auto button = [&](const char* objectName, const QString& caption, const QString& hint) {
            auto* b = new QToolButton(left);
            b->setObjectName(QLatin1String(objectName));
            b->setText(caption);
            b->setToolTip(hint);
            b->setAccessibleName(hint);
            buttons->addWidget(b);
            return b;
        };
        QToolButton* add = button("bnAddSource", QStringLiteral("Добавить"), QStringLiteral("Добавить источник выплат"));
        QToolButton* del =
            button("bnDeleteSource", QStringLiteral("Удалить"), QStringLiteral("Удалить источник выплат"));
        QToolButton* edit =
            button("bnEditSource", QStringLiteral("Изменить"), QStringLiteral("Редактировать источник выплат"));
        buttons->addStretch(1);
        leftLayout->addLayout(buttons);

        auto* right = new QWidget(splitter);
        auto* form = new QFormLayout(right);
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        for (const TRecordPanel<T>& panel : panelTexts_) {
            auto* label = new QLabel(right);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setMinimumWidth(160);
            form->addRow(panel.caption, label);
            panels_.push_back(label);
        }
        splitter->addWidget(left);
        splitter->addWidget(right);
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 2);
        splitter->setSizes({265, 635});

        QObject::connect(add, &QToolButton::clicked, this, [this] { AddSource(); });
        QObject::connect(del, &QToolButton::clicked, this, [this] { DeleteSource(); });
        QObject::connect(edit, &QToolButton::clicked, this, [this] { EditSource(); });
        QObject::connect(lvSources_, &QTreeView::activated, this, [this] { EditSource(); });
        QObject::connect(lvSources_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                         [this](const QModelIndex& current) { showRecord(current.isValid() ? current.row() : -1); });
        SetRecordList(lvSources_);
        showRecord(-1);
    }

    // Opens the source dialog (empty, or filled from `record`); the record
    // to store, or nullopt when the user cancelled or left the name blank.
    virtual std::optional<T> RunDialog(const T* record) = 0;

    // Runs a source dialog, filled from `record` when there is one. Its typing
    // is no change of the return until "Да"; a blank name stores nothing.
    template <class Dialog>
    std::optional<T> RunSourceDialog(Dialog& dialog, const T* record) {
        TPageLoadingScope quiet(Services());
        if (record)
            dialog.SetRecord(*record);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        T result = dialog.Record();
        if (IsBlankText(QString::fromStdString(result.SourceName)))
            return std::nullopt;
        return result;
    }
    TCheckAsk CheckAsk() {
        return [this](const TCheckRequest& request) { return Services().AskCheck(request); };
    }

private:
    void showRecord(int row) {
        for (size_t i = 0; i < panels_.size(); ++i)
            panels_[i]->setText(row >= 0 ? panelTexts_[i].text(model_->Record(row)) : QString());
    }

    std::vector<TRecordPanel<T>> panelTexts_;
    std::vector<QLabel*> panels_;
    TRecordTableModel<T>* model_ = nullptr;
    QTreeView* lvSources_ = nullptr;
};

} // namespace velmar
