#pragma once
// A list on a page is a table model over one of the return's record lists:
// the view never holds its own copy. The model reaches the list through the
// page's declaration slot each time, so it always reads the return the
// window holds now.
#include "model/DeclClasses.h"
#include "pages/RecordTableModelFwd.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velmar {

// One column: its caption and the text a record shows in it.
template <class T>
struct TRecordColumn {
    QString title;
    std::function<QString(const T&)> text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A record list kept as a vector of owned records (the deduction lists),
// seen through the same calls as a `RecordList`.
template <class T>
class TOwnedRecords {
public:
    explicit TOwnedRecords(std::vector<std::unique_ptr<T>>& items) : items_(&items) {}
    size_t Count() const { return items_->size(); }
    const T& Item(size_t index) const { return *items_->at(index); }
    void Append(T record) { items_->push_back(std::make_unique<T>(std::move(record))); }
    void Replace(size_t index, T record) { items_->at(index) = std::make_unique<T>(std::move(record)); }
    void Delete(size_t index) { items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(index)); }

private:
    std::vector<std::unique_ptr<T>>* items_;
};

// A list of plain values (amounts) seen the same way.
template <class T>
class TValueRecords {
public:
    explicit TValueRecords(std::vector<T>& items) : items_(&items) {}
    size_t Count() const { return items_->size(); }
    const T& Item(size_t index) const { return items_->at(index); }
    void Append(T record) { items_->push_back(std::move(record)); }
    void Replace(size_t index, T record) { items_->at(index) = std::move(record); }
    void Delete(size_t index) { items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(index)); }

private:
    std::vector<T>* items_;
};

// How the model reaches a list: the return's record lists and the views above
// share one set of member names; the income items of one source keep theirs
// under other names.
namespace recordlist {
template <class L>
auto Count(const L& list) -> decltype(list.Count()) { return list.Count(); }
template <class L>
auto Item(const L& list, size_t i) -> decltype(list.Item(i)) { return list.Item(i); }
template <class L, class T>
auto Append(L& list, T record) -> decltype(list.Append(std::move(record)), void()) { list.Append(std::move(record)); }
template <class L, class T>
auto Replace(L& list, size_t i, T record) -> decltype(list.Replace(i, std::move(record)), void()) {
    list.Replace(i, std::move(record));
}
template <class L>
auto Delete(L& list, size_t i) -> decltype(list.Delete(i), void()) { list.Delete(i); }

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

template <class T, class L>
class TRecordTableModel : public QAbstractTableModel {
public:
    using ListAccess = std::function<L()>;

    TRecordTableModel(ListAccess list, std::vector<TRecordColumn<T>> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), list_(std::move(list)), columns_(std::move(columns)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        if (parent.isValid())
            return 0;
        auto&& list = list_();
        return static_cast<int>(recordlist::Count(list));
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

    const T& Record(int row) const {
        auto&& list = list_();
        return recordlist::Item(list, static_cast<size_t>(row));
    }

    // The edits a page makes on its list; each tells the views.
    int Append(T record) {
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        auto&& list = list_();
        recordlist::Append(list, std::move(record));
        endInsertRows();
        return row;
    }
    void Replace(int row, T record) {
        auto&& list = list_();
        recordlist::Replace(list, static_cast<size_t>(row), std::move(record));
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    // After the page stored its controls into the record behind the model.
    void RowChanged(int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void Remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        auto&& list = list_();
        recordlist::Delete(list, static_cast<size_t>(row));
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
