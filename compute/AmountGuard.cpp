#include "compute/AmountGuard.h"

#include "model/RecordWalk.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace velmar {

EAmountsTooLarge::EAmountsTooLarge()
    : EComputationRefused("Суммы декларации слишком велики для расчета") {}

namespace {

// Adds up the magnitude of every amount it visits, in 128 bits so that the
// adding itself cannot overflow.
class MagnitudeSum {
public:
    void operator()(const char*, Currency amount) { add(amount); }
    void operator()(const char*, const std::optional<Currency>& amount) {
        if (amount)
            add(*amount);
    }
    template <size_t N>
    void operator()(const char*, const std::array<Currency, N>& amounts) {
        for (Currency amount : amounts)
            add(amount);
    }
    template <size_t N>
    void operator()(const char*, const std::array<std::optional<Currency>, N>& amounts) {
        for (const auto& amount : amounts)
            if (amount)
                add(*amount);
    }
    void operator()(const char*, const std::vector<Currency>& amounts) {
        for (Currency amount : amounts)
            add(amount);
    }
    // Texts, codes, counts and dates carry no money.
    template <class T>
    void operator()(const char*, const T&) {}

    void add(Currency amount) {
        const __int128 units = amount.units();
        total_ += units < 0 ? -units : units;
    }
    bool within(Currency limit) const { return total_ <= limit.units(); }

private:
    __int128 total_ = 0;
};

} // namespace

void CheckComputableAmounts(const mTDeclaration& decl) {
    MagnitudeSum sum;
    WalkRecords(decl, [&](const std::string&, const auto& record) { VisitFields(record, sum); });
    if (!sum.within(kComputableAmountsTotal))
        throw EAmountsTooLarge();
}

} // namespace velmar
