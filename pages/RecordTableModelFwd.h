#pragma once
// Pages with Q_OBJECT cannot include the model's headers (moc does not parse
// them); they name the list model through this declaration.

namespace velmar {

template <class T>
class RecordList;

// `L` is what the list access gives: the return's `RecordList` itself, or a
// view such as `TOwnedRecords` made afresh on each access, or a source's
// `IncomeList`.
template <class T, class L = RecordList<T>&>
class TRecordTableModel;

} // namespace velmar
