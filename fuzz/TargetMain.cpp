// One libFuzzer target; VELMAR_FUZZ_TARGET names its body in FuzzBodies.
#include "fuzz/FuzzBodies.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const velmar::fuzz::Body body = [] {
        for (const auto& target : velmar::fuzz::targets())
            if (std::strcmp(target.name, VELMAR_FUZZ_TARGET) == 0)
                return target.body;
        __builtin_trap();
    }();
    body(data, size);
    return 0;
}
