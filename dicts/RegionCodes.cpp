#include "dicts/RegionList.h"

#include <cstdio>

namespace velmar {

namespace {

std::optional<std::size_t> regionRow(int regionCode) {
    if (regionCode < 0 || regionCode > 99)
        return std::nullopt;
    char code[3];
    std::snprintf(code, sizeof code, "%02d", regionCode);
    return findRowByCode(regionRows(), code);
}

} // namespace

std::optional<std::size_t> preselectRegion(int regionCode) { return regionRow(regionCode == 0 ? 1 : regionCode); }

std::string regionName(int regionCode) {
    const auto row = regionRow(regionCode);
    return row ? regionRows()[*row].name : std::string();
}

} // namespace velmar
