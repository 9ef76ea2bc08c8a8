#pragma once
// A list on a page is a table model over one of the return's record lists:
// the view never holds its own copy. The model reaches the list through the
// page's declaration slot each time, so it always reads the return the
// window holds now.
#include "model/DeclClasses.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

namespace velmar {

// One column: its caption and the text a record shows in it.
template <class T>
struct TRecordColumn {
    QString title;
    std::function<QString(const T&)> text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// How the model reaches a list: the return's record lists and the income
// items of one source keep their records under different names.
namespace recordlist {
template <class T>
size_t Count(const RecordList<T>& list) { return list.Count(); }
template <class T>
const T& Item(const RecordList<T>& list, size_t i) { return list.Item(i); }
template <class T>
void Append(RecordList<T>& list, T record) { list.Append(std::move(record)); }
template <class T>
void Replace(RecordList<T>& list, size_t i, T record) { list.Replace(i, std::move(record)); }
template <class T>
void Delete(RecordList<T>& list, size_t i) { list.Delete(i); }

template <class T>
size_t Count(const IncomeList<T>& list) { return list.IncomeCount(); }
template <class T>
const T& Item(const IncomeList<T>& list, size_t i) { return list.IncomeItem(i); }
template <class T>
void Append(IncomeList<T>& list, T record) { list.AddIncome(record); }
template <class T>
void Replace(IncomeList<T>& list, size_t i, T record) { list.ReplaceIncome(i, record); }
template <class T>
void Delete(IncomeList<T>& list, size_t i) { list.DeleteIncome(i); }
} // namespace recordlist

template <class T, class List = RecordList<T>>
class TRecordTableModel : public QAbstractTableModel {
public:
    using ListAccess = std::function<List&()>;

    TRecordTableModel(ListAccess list, std::vector<TRecordColumn<T>> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), list_(std::move(list)), columns_(std::move(columns)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(recordlist::Count(list_()));
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const TRecordColumn<T>& column = columns_[static_cast<size_t>(index.column())];
        switch (role) {
        case Qt::DisplayRole: return column.text(Record(index.row()));
        case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment);
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(columns_.size()))
            return {};
        return columns_[static_cast<size_t>(section)].title;
    }

    const T& Record(int row) const { return recordlist::Item(list_(), static_cast<size_t>(row)); }

    // The edits a page makes on its list; each tells the views.
    int Append(T record) {
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        recordlist::Append(list_(), std::move(record));
        endInsertRows();
        return row;
    }
    void Replace(int row, T record) {
        recordlist::Replace(list_(), static_cast<size_t>(row), std::move(record));
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void Remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        recordlist::Delete(list_(), static_cast<size_t>(row));
        endRemoveRows();
    }
    // After the list changed behind the model (another page discarded it).
    void Reload() {
        beginResetModel();
        endResetModel();
    }

private:
    ListAccess list_;
    std::vector<TRecordColumn<T>> columns_;
};

} // namespace velmar
