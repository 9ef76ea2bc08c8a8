#include "model/Json.h"

#include "model/RecordWalk.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

namespace velmar {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// ---------------------------------------------------------------- output

ordered_json encode(const std::string& v) { return v; }
ordered_json encode(uint8_t v) { return v; }
ordered_json encode(uint16_t v) { return v; }
ordered_json encode(int32_t v) { return v; }
ordered_json encode(Currency v) { return v.toText(); }
ordered_json encode(const std::optional<Currency>& v) { return v ? ordered_json(v->toText()) : ordered_json(); }
ordered_json encode(TDateTime v) {
    // The text when it reads back to the same value; otherwise (outside the
    // calendar, or finer than a second) the plain number.
    if (decodeDate(v)) {
        const std::string text = formatDate(v);
        if (const auto back = parseDateText(text, '.'); back && back->days == v.days)
            return text;
    }
    return v.days;
}
template <class T, size_t N>
ordered_json encode(const std::array<T, N>& values) {
    ordered_json array = ordered_json::array();
    for (const auto& value : values)
        array.push_back(encode(value));
    return array;
}
ordered_json encode(const std::vector<Currency>& values) {
    ordered_json array = ordered_json::array();
    for (Currency value : values)
        array.push_back(encode(value));
    return array;
}

template <class R>
ordered_json recordToJson(const R& record);

struct ChildrenWriter {
    ordered_json& out;
    template <class C>
    void object(const char* name, const C& child) {
        out[name] = recordToJson(child);
    }
    template <class L>
    void list(const char* name, const L& items, uint8_t) {
        ordered_json array = ordered_json::array();
        for (size_t i = 0; i < ListCount(items); ++i)
            array.push_back(recordToJson(ListItem(items, i)));
        out[name] = std::move(array);
    }
};

template <class R>
ordered_json recordToJson(const R& record) {
    ordered_json out = ordered_json::object();
    VisitFields(record, [&](const char* name, const auto& value) { out[name] = encode(value); });
    // A source's total, for reading: the reader checks it against its incomes.
    if constexpr (requires { record.Incomes; })
        out["TotalIncome"] = encode(record.TotalIncome);
    ChildrenWriter children{out};
    VisitChildren(record, children);
    return out;
}

// ---------------------------------------------------------------- input

[[noreturn]] void fail(const std::string& path, const std::string& what) { throw JsonError(path + ": " + what); }

// A short, bounded picture of a value: never the whole of a long text or of a
// nested array or object.
std::string shown(const json& value) {
    auto dump = [](const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const std::string cut = excerptText(text);
        if (cut.size() == text.size())
            return dump(value);
        return dump(json(cut.substr(0, cut.size() - std::string_view("…").size()))) + "…";
    }
    if (value.is_array())
        return value.empty() ? "[]" : "[…] (" + std::to_string(value.size()) + " values)";
    if (value.is_object())
        return value.empty() ? "{}" : "{…}";
    return dump(value);
}

template <class T>
T wholeNumber(const json& value, const std::string& path, int64_t min, int64_t max) {
    if (!value.is_number_integer())
        fail(path, "not a whole number: " + shown(value));
    int64_t n;
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(max))
            fail(path, "out of range: " + shown(value));
        n = static_cast<int64_t>(u);
    } else {
        n = value.get<int64_t>();
    }
    if (n < min || n > max)
        fail(path, "out of range: " + shown(value));
    return static_cast<T>(n);
}

void decode(const json& value, const std::string& path, std::string& out) {
    if (!value.is_string())
        fail(path, "not a string: " + shown(value));
    const std::string& text = value.get_ref<const std::string&>();
    // The container file cannot hold a zero character; refusing it here names the field.
    if (text.find('\0') != std::string::npos)
        fail(path, UnsavableTextReason(text));
    out = text;
}
void decode(const json& value, const std::string& path, uint8_t& out) { out = wholeNumber<uint8_t>(value, path, 0, 255); }
void decode(const json& value, const std::string& path, uint16_t& out) {
    out = wholeNumber<uint16_t>(value, path, 0, 65535);
}
void decode(const json& value, const std::string& path, int32_t& out) {
    out = wholeNumber<int32_t>(value, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}
void decode(const json& value, const std::string& path, Currency& out) {
    std::optional<Currency> amount;
    if (value.is_string())
        amount = Currency::parse(value.get<std::string>(), '.');
    if (!amount)
        fail(path, "not an amount: " + shown(value));
    out = *amount;
}
void decode(const json& value, const std::string& path, std::optional<Currency>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    Currency amount;
    decode(value, path, amount);
    out = amount;
}
void decode(const json& value, const std::string& path, TDateTime& out) {
    if (value.is_number()) {
        double days = value.get<double>();
        if (!std::isfinite(days))
            fail(path, "not a date: " + shown(value));
        out = TDateTime{days};
        return;
    }
    std::optional<TDateTime> date;
    if (value.is_string())
        date = parseDateText(value.get<std::string>(), '.');
    if (!date)
        fail(path, "not a date: " + shown(value));
    out = *date;
}
template <class T, size_t N>
void decode(const json& value, const std::string& path, std::array<T, N>& out) {
    if (!value.is_array() || value.size() != N)
        fail(path, "not an array of " + std::to_string(N) + " values");
    for (size_t i = 0; i < N; ++i)
        decode(value[i], path + "[" + std::to_string(i) + "]", out[i]);
}
void decode(const json& value, const std::string& path, std::vector<Currency>& out) {
    if (!value.is_array())
        fail(path, "not an array");
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        Currency amount;
        decode(value[i], path + "[" + std::to_string(i) + "]", amount);
        out.push_back(amount);
    }
}

const json* member(const json& in, const char* name) {
    auto it = in.find(name);
    return it == in.end() ? nullptr : &*it;
}

// The names of the records a record holds, which its JSON object may carry.
struct ChildNames {
    std::set<std::string>& names;
    template <class C>
    void object(const char* name, C&) {
        names.insert(name);
    }
    template <class L>
    void list(const char* name, L&, uint8_t) {
        names.insert(name);
    }
};

// Reads the record's own fields from a JSON object; any key that is neither a
// field nor a record it holds is an error.
template <class R>
void readOwnFields(const json& in, const std::string& path, R& record) {
    if (!in.is_object())
        fail(path.empty() ? "(return)" : path, "not an object");
    std::set<std::string> known;
    VisitFields(record, [&](const char* name, auto& value) {
        known.insert(name);
        if (const json* given = member(in, name))
            decode(*given, JoinRecordPath(path, name), value);
    });
    ChildNames children{known};
    VisitChildren(record, children);
    if constexpr (requires { record.Incomes; })
        known.insert("TotalIncome");
    for (auto it = in.begin(); it != in.end(); ++it)
        if (!known.count(it.key()))
            fail(JoinRecordPath(path, excerptText(it.key())), "unknown field");
}

template <class R>
void readChildren(const json& in, const std::string& path, R& record);

template <class R>
void recordFromJson(const json& in, const std::string& path, R& record) {
    readOwnFields(in, path, record);
    readChildren(in, path, record);
}

struct ChildrenReader {
    const json& in;
    const std::string& path;
    template <class C>
    void object(const char* name, C& child) {
        if (const json* given = member(in, name))
            recordFromJson(*given, JoinRecordPath(path, name), child);
    }
    template <class L>
    void list(const char* name, L& items, uint8_t kindBit) {
        const std::string listPath = JoinRecordPath(path, name);
        const json* array = member(in, name);
        if (!array)
            return;
        if (!array->is_array())
            fail(listPath, "not an array");
        if (array->empty())
            return;
        if constexpr (requires { items.Exists(); }) {
            if (!items.Exists())
                fail(listPath, "records need IncomeKinds bit " + std::to_string(kindBit));
        }
        for (size_t i = 0; i < array->size(); ++i)
            AppendListItem(items, [&](auto& item) {
                recordFromJson((*array)[i], listPath + "[" + std::to_string(i) + "]", item);
            });
    }
};

template <class R>
void readChildren(const json& in, const std::string& path, R& record) {
    ChildrenReader children{in, path};
    VisitChildren(record, children);
    // The total is the sum of the incomes; a different figure is a contradiction.
    if constexpr (requires { record.Incomes; }) {
        if (const json* total = member(in, "TotalIncome")) {
            const std::string totalPath = JoinRecordPath(path, "TotalIncome");
            Currency given;
            decode(*total, totalPath, given);
            if (given != record.TotalIncome)
                fail(totalPath, "is not the sum of Incomes (" + record.TotalIncome.toText() + ")");
        }
    }
}

// The deepest nesting of arrays and objects in JSON text, brackets inside
// strings not counted; one linear pass (the library's own depth callback
// costs quadratic time on long arrays of objects).
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

ordered_json DeclarationToJson(const mTDeclaration& d) { return recordToJson(d); }

std::unique_ptr<mTDeclaration> DeclarationFromJson(const json& in) {
    auto d = std::make_unique<mTDeclaration>();
    readOwnFields(in, "", *d);
    // The lists come with their income kinds.
    const uint8_t kinds = d->IncomeKinds;
    d->IncomeKinds = 0;
    d->SetIncomeKinds(kinds);
    readChildren(in, "", *d);
    return d;
}

std::unique_ptr<mTDeclaration> DeclarationFromJsonText(const std::string& text) {
    // A return nests a few levels; far deeper input is refused before it is
    // parsed, so that no recursion over it can exhaust the stack.
    if (nestingDepth(text) > kMaxJsonDepth)
        throw JsonError("not valid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors and numbers beyond every range alike; the library
        // quotes the offending token, which may be huge.
        throw JsonError("not valid JSON: " + excerptText(e.what()));
    }
    return DeclarationFromJson(parsed);
}

} // namespace velmar
