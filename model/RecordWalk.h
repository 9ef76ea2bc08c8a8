#pragma once
// The record tree of a return, described once. Each record lists its own
// fields in a static `fieldsOf(self, visitor)` and, when it holds records, those
// in a static `childrenOf(self, children)`; both take the record as it is given,
// so a visitor of a read-only return gets read-only fields. The JSON reader and
// writer, the text check before a save, the computation's amount guard and the
// equality of two returns all go through this file.
#include "model/DeclClasses.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmar {

// Calls visitor(name, field) for each field of `record`.
template <class R, class V>
void VisitFields(R& record, V&& visitor) {
    std::remove_const_t<R>::fieldsOf(record, visitor);
}

// Stands for any children visitor when asking whether a record holds records.
struct ChildRecordsProbe {
    template <class C>
    void object(const char*, C&) {}
    template <class L>
    void list(const char*, L&, uint8_t) {}
};

template <class R>
concept HasChildRecords = requires(R& record, ChildRecordsProbe& probe) {
    std::remove_const_t<R>::childrenOf(record, probe);
};

// Calls children.object(name, record) and children.list(name, list, incomeKindBit)
// for each record held by `record`; nothing for a record that holds none.
template <class R, class C>
void VisitChildren(R& record, C& children) {
    if constexpr (HasChildRecords<R>)
        std::remove_const_t<R>::childrenOf(record, children);
}

// ---------------------------------------------------------------- lists
// The four kinds of record list, seen alike: count, item, append.

template <class T>
size_t ListCount(const RecordList<T>& list) { return list.Count(); }
template <class T>
size_t ListCount(const IncomeList<T>& list) { return list.IncomeCount(); }
template <class T>
size_t ListCount(const std::vector<std::unique_ptr<T>>& list) { return list.size(); }

template <class T>
T& ListItem(RecordList<T>& list, size_t i) { return list.Item(i); }
template <class T>
const T& ListItem(const RecordList<T>& list, size_t i) { return list.Item(i); }
// An income changes only through its list, which keeps the source's total.
template <class T>
const T& ListItem(const IncomeList<T>& list, size_t i) { return list.IncomeItem(i); }
template <class T>
T& ListItem(std::vector<std::unique_ptr<T>>& list, size_t i) { return *list.at(i); }
template <class T>
const T& ListItem(const std::vector<std::unique_ptr<T>>& list, size_t i) { return *list.at(i); }

// Appends a new item that `fill` has filled; an item `fill` rejects by throwing
// is not added.
template <class T, class Fill>
void AppendListItem(RecordList<T>& list, Fill&& fill) {
    auto item = std::make_unique<T>();
    fill(*item);
    list.Append(std::move(item));
}
template <class T, class Fill>
void AppendListItem(IncomeList<T>& list, Fill&& fill) {
    T item;
    fill(item);
    list.AddIncome(item);
}
template <class T, class Fill>
void AppendListItem(std::vector<std::unique_ptr<T>>& list, Fill&& fill) {
    auto item = std::make_unique<T>();
    fill(*item);
    list.push_back(std::move(item));
}

// ---------------------------------------------------------------- the walk

inline std::string JoinRecordPath(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

template <class R, class W>
void WalkRecords(R& record, W&& walker, const std::string& path = "");

namespace detail {
// Member templates cannot live in a function's local class.
template <class W>
struct WalkChildren {
    W& walker;
    const std::string& path;
    template <class C>
    void object(const char* name, C& child) {
        WalkRecords(child, walker, JoinRecordPath(path, name));
    }
    template <class L>
    void list(const char* name, L& items, uint8_t) {
        const std::string listPath = JoinRecordPath(path, name);
        for (size_t i = 0; i < ListCount(items); ++i)
            WalkRecords(ListItem(items, i), walker, listPath + "[" + std::to_string(i) + "]");
    }
};
} // namespace detail

// Calls walker(path, record) for `record` and every record below it, parents
// first, in the order of the description; `path` is "" for the top and then
// like "Sources13[1].Incomes[0]" or "Social".
template <class R, class W>
void WalkRecords(R& record, W&& walker, const std::string& path) {
    walker(path, record);
    detail::WalkChildren<std::remove_reference_t<W>> children{walker, path};
    VisitChildren(record, children);
}

// Whether two returns hold the same records with the same fields, field by
// field over the walk (texts, codes, amounts, dates to the bit).
bool EqualRecords(const mTDeclaration& a, const mTDeclaration& b);

} // namespace velmar
