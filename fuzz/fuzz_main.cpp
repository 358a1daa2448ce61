// The libFuzzer entry points: `tessel2_fuzz --target=NAME [libFuzzer flags]`
// runs one reader (libFuzzer leaves flags that begin with "--" alone);
// `tessel2_fuzz --list` names every reader.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "targets.h"

namespace {

const tessel2::fuzz::FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string_view name;
    for (int i = 1; i < *argc; ++i) {
        const std::string_view arg = (*argv)[i];
        if (arg == "--list") {
            for (const auto& t : tessel2::fuzz::fuzzTargets()) std::printf("%s\n", t.name);
            std::exit(0);
        }
        if (arg.starts_with("--target=")) name = arg.substr(9);
    }
    target = tessel2::fuzz::findFuzzTarget(name);
    if (!target) {
        std::fprintf(stderr, "tessel2_fuzz: give --target=NAME, one of:");
        for (const auto& t : tessel2::fuzz::fuzzTargets()) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessel2::fuzz::runFuzzTarget(*target, {reinterpret_cast<const char*>(data), size});
    return 0;
}
