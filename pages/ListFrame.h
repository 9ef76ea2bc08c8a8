#pragma once
// A page whose heart is a list of records (sources of income, foreign
// incomes, businesses): the list is a view over a `TRecordTableModel`; the
// page opens on its first record, and the whole-return check names a record
// by its 1-based position in the list.
#include "pages/ThinkingFrame.h"

class QAbstractItemView;

namespace velmar {

// Selects, shows and focuses the record at 1-based `position`; false (and
// nothing selected) when the list has no such record.
bool SelectRecordAt(QAbstractItemView* list, int position);
// The 0-based row of the list's current item, or -1.
int CurrentRowOf(const QAbstractItemView* list);
// Makes 0-based `row` the list's current item and shows it, without taking
// the focus; nothing for a row the list lacks.
void MakeRowCurrent(QAbstractItemView* list, int row);

class TListFrame : public TThinkingFrame {
    Q_OBJECT
public:
    // Focuses the list and selects its first record, if it has one.
    void SelectFirstRecord() override;
    // A problem code of the whole-return check's list walks: the record's
    // position. A page whose own codes name controls overrides this and calls
    // FocusRecord for the codes that name records.
    void FocusError(uint16_t code) override { FocusRecord(code); }
    bool FocusRecord(int position) { return SelectRecordAt(recordList_, position); }

    QAbstractItemView* RecordView() const { return recordList_; }

protected:
    TListFrame(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);
    // The derived constructor hands over its list view (with its model set).
    void SetRecordList(QAbstractItemView* list) { recordList_ = list; }

private:
    QAbstractItemView* recordList_ = nullptr;
};

} // namespace velmar
