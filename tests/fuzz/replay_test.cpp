// Every fuzz target replays its seed corpus (fuzz/corpus/TARGET) and every
// input that once made it fail (fuzz/crashes/TARGET) under the sanitizers of
// the checked build, so that a fixed crash stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "support/temp_dir.h"
#include "targets.h"

namespace tessel2::fuzz {
namespace {

namespace fs = std::filesystem;

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, SeedsAndSavedCrashInputs) {
    const FuzzTarget* target = findFuzzTarget(GetParam());
    ASSERT_TRUE(target);
    int seeds = 0;
    for (const char* folder : {"corpus", "crashes"}) {
        const fs::path dir = fs::path(TESSEL2_FUZZ_DIR) / folder / target->name;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
            // Named before it runs: a sanitizer stops the whole program.
            std::cerr << "replaying " << entry.path().string() << '\n';
            runFuzzTarget(*target, testing::readBytes(entry.path().string()));
            seeds += folder == std::string("corpus");
        }
    }
    EXPECT_GT(seeds, 0) << "no seed in fuzz/corpus/" << target->name;
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const FuzzTarget& t : fuzzTargets()) names.emplace_back(t.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(targetNames()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
}  // namespace tessel2::fuzz
