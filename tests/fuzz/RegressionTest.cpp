// Inputs that once crashed a fuzz target or broke one of its promises, kept as
// small files under fuzz/regression/<target>/ and replayed here: a crash or an
// abort fails the test.
#include "fuzz/FuzzBodies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace velmar;

TEST(FuzzRegression, EveryKeptInputPasses) {
    const std::filesystem::path root = VELMAR_FUZZ_REGRESSION;
    size_t replayed = 0;
    for (const auto& target : fuzz::targets()) {
        const std::filesystem::path folder = root / target.name;
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            target.body(reinterpret_cast<const uint8_t*>(input.data()), input.size());
            ++replayed;
        }
    }
    // Every folder under fuzz/regression belongs to a target.
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        bool known = false;
        for (const auto& target : fuzz::targets())
            known = known || entry.path().filename() == target.name;
        EXPECT_TRUE(known) << entry.path();
    }
    EXPECT_GT(replayed, 0u);
}
