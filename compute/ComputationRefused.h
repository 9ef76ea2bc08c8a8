#pragma once
#include <stdexcept>

namespace velmar {

// The computation's own refusal of a return it cannot compute (amounts beyond
// what it can hold); anything else it throws is a fault of the program.
class EComputationRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velmar
