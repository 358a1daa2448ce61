#pragma once

#include <span>
#include <string_view>

namespace tessel2::fuzz {

// One reader of outside data, fed arbitrary bytes. A reader may refuse the
// bytes (tessel2::Error); anything else that escapes, and every fault the
// sanitizers see, is a finding.
struct FuzzTarget {
    const char* name;
    void (*run)(std::string_view bytes);
};

// Every target, in the order `./dev fuzz` runs them.
std::span<const FuzzTarget> fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);

// Runs a target on one input; a refusal of the input is an ordinary outcome.
void runFuzzTarget(const FuzzTarget& target, std::string_view bytes);

}  // namespace tessel2::fuzz
