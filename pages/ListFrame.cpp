#include "pages/ListFrame.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace velmar {

bool SelectRecordAt(QAbstractItemView* list, int position) {
    if (!list || !list->model())
        return false;
    const QModelIndex index = list->model()->index(position - 1, 0);
    if (!index.isValid())
        return false;
    list->setFocus();
    list->setCurrentIndex(index);
    if (QItemSelectionModel* selection = list->selectionModel())
        selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(index);
    return true;
}

int CurrentRowOf(const QAbstractItemView* list) {
    const QModelIndex index = list ? list->currentIndex() : QModelIndex();
    return index.isValid() ? index.row() : -1;
}

void MakeRowCurrent(QAbstractItemView* list, int row) {
    if (!list || !list->model())
        return;
    const QModelIndex index = list->model()->index(row, 0);
    if (!index.isValid())
        return;
    list->setCurrentIndex(index);
    list->scrollTo(index);
}

TListFrame::TListFrame(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TThinkingFrame(parent, declarationRef, services) {}

void TListFrame::SelectFirstRecord() { SelectRecordAt(recordList_, 1); }

} // namespace velmar
