#pragma once
// What each fuzz target does with one input. Any outcome but a crash, a hang,
// an access outside a buffer or a broken promise (which aborts) is fine. The
// libFuzzer mains and the regression test that replays fuzz/regression share
// these bodies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmar::fuzz {

using Body = void (*)(const uint8_t* data, size_t size);

// A JSON return through the computation, the export and the check.
void json(const uint8_t* data, size_t size);
// The tax-office classifier (dBASE) import.
void soun(const uint8_t* data, size_t size);
// The dictionary XML readers.
void oksm(const uint8_t* data, size_t size);
void okved(const uint8_t* data, size_t size);
void currencyRates(const uint8_t* data, size_t size);
void inspectionNumbers(const uint8_t* data, size_t size);
void incomeCodes(const uint8_t* data, size_t size);
// The paper form laid out from the XML text of a return.
void form(const uint8_t* data, size_t size);
// An employers' 2-НДФЛ certificate file read and carried into a new return.
void ndfl2(const uint8_t* data, size_t size);
// A broker's statement read, planned into a return and computed.
void brokerStatement(const uint8_t* data, size_t size);

struct Target {
    const char* name; // also the folder of its seeds and regression inputs
    Body body;
};
const std::vector<Target>& targets();

} // namespace velmar::fuzz
