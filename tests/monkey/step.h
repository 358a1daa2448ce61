#pragma once

// One step of a walk through the window, and the random numbers behind it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessel2::monkey {

// A small, fast generator whose sequence is the same on every system
// (splitmix64), so that a seed names the same walk everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1 (n > 0).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // lo .. hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True with probability percent / 100.
    bool chance(int percent) { return below(100) < percent; }
    // 0 .. 1.
    double unit() { return static_cast<double>(next() >> 11) / static_cast<double>(1ULL << 53); }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }
    // An index into weights, each chosen in proportion to its weight.
    int weighted(const std::vector<int>& weights);

private:
    std::uint64_t state_;
};

// FNV-1a over `n` bytes, going on from `h` (FnvStart to begin): the walk's
// checksums of files and datasets, and the scores of names in the pool.
inline constexpr std::uint64_t FnvStart = 1469598103934665603ULL;
inline std::uint64_t fnv1a(std::uint64_t h, const void* data, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
    return h;
}

// What a step does, as a line of a step file: "KIND TARGET SEED", e.g.
// "menu FileOpenItem 1234" or "close TfrmPlaneMap 99". The seed drives every
// choice inside the step (where to click, what to answer in each dialog), so
// a step replays alike wherever it stands in a sequence; a step whose target
// is not there (a disabled item, a window that is not open) does nothing.
struct Step {
    std::string kind;
    std::string target;
    std::uint64_t seed = 0;

    std::string text() const;
    static std::optional<Step> parse(const std::string& line);
};

// A step file: one step per line; blank lines and lines from "#" are ignored.
std::vector<Step> readSteps(const std::string& path);
void writeSteps(const std::string& path, const std::vector<Step>& steps, const std::string& comment = {});

}  // namespace tessel2::monkey
