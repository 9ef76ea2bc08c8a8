#include "check/Identifiers.h"

#include "platform/CodePage.h"

namespace velmar {

namespace {

// The published INN control digit: weighted sum mod 11, then mod 10.
int controlDigit(const std::string& digits, const int* weights, size_t count) {
    int sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += (digits[i] - '0') * weights[i];
    return sum % 11 % 10;
}

bool allDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

InnResult CheckINN(const std::string& text, int mode) {
    const std::string inn(TrimText(text));
    if (inn.empty())
        return kInnEmpty;
    const size_t length = utf8Length(inn);
    if (mode == kInnAny && length != 10 && length != 12)
        return kInnNotTenOrTwelve;
    if (mode == kInnOrganisation && length != 10)
        return kInnNotTen;
    if (mode == kInnPerson && length != 12)
        return kInnNotTwelve;
    if (!allDigits(inn) || inn == "0000000000" || inn == "000000000000")
        return kInnWrong;
    static const int w10[] = {2, 4, 10, 3, 5, 9, 4, 6, 8};
    static const int w11[] = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    static const int w12[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    if (inn.size() == 10)
        return controlDigit(inn, w10, 9) == inn[9] - '0' ? kInnValid : kInnWrong;
    bool ok = controlDigit(inn, w11, 10) == inn[10] - '0' && controlDigit(inn, w12, 11) == inn[11] - '0';
    return ok ? kInnValid : kInnWrong;
}

KppResult CheckKPP(const std::string& text) {
    const std::string kpp(TrimText(text));
    if (kpp.empty())
        return kKppEmpty;
    if (utf8Length(kpp) != 9)
        return kKppNotNine;
    if (kpp == "000000000")
        return kKppZeros;
    return kKppValid;
}

bool IsInspectionCode(const std::string& text) { return text.size() == 4 && allDigits(text); }

bool IsOktmoLength(const std::string& text) {
    const size_t n = utf8Length(TrimText(text));
    return n == 8 || n == 11;
}

} // namespace velmar
