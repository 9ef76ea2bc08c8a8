#include "model/RecordWalk.h"

#include <array>
#include <cstring>
#include <optional>

namespace velmar {

namespace {

// Each field as "path.name=value" text that differs whenever the values do.
struct FieldLines {
    std::vector<std::string>& lines;
    std::string prefix;

    static std::string text(const std::string& v) { return "\"" + v + "\""; }
    static std::string text(Currency v) { return std::to_string(v.units()); }
    static std::string text(const std::optional<Currency>& v) { return v ? text(*v) : "null"; }
    static std::string text(TDateTime v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v.days, sizeof bits);
        return std::to_string(bits);
    }
    template <class T>
        requires std::is_integral_v<T>
    static std::string text(T v) {
        return std::to_string(v);
    }
    template <class T, size_t N>
    static std::string text(const std::array<T, N>& values) {
        std::string out = "[";
        for (const auto& value : values)
            out += text(value) + ",";
        return out + "]";
    }
    static std::string text(const std::vector<Currency>& values) {
        std::string out = "[";
        for (Currency value : values)
            out += text(value) + ",";
        return out + "]";
    }

    template <class T>
    void operator()(const char* name, const T& value) {
        lines.push_back(prefix + name + "=" + text(value));
    }
};

std::vector<std::string> fieldLines(const mTDeclaration& declaration) {
    std::vector<std::string> lines;
    WalkRecords(declaration, [&](const std::string& path, const auto& record) {
        lines.push_back(path + ":");
        VisitFields(record, FieldLines{lines, path.empty() ? "" : path + "."});
    });
    return lines;
}

} // namespace

bool EqualRecords(const mTDeclaration& a, const mTDeclaration& b) { return fieldLines(a) == fieldLines(b); }

} // namespace velmar
