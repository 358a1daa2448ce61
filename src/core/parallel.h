#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace tessel2 {

// How many parts a job of `items` is worth cutting into: one per processor,
// each of at least `itemsPerPart` items, and at most 8.
inline int parallelParts(size_t items, size_t itemsPerPart) {
    const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp<size_t>(std::min(processors, items / itemsPerPart), 1, 8));
}

// Runs work(0) .. work(parts - 1) at once, part 0 on the calling thread, and
// returns when all are done. The work must not throw.
template <class Work>
void runInParallel(int parts, const Work& work) {
    std::vector<std::jthread> helpers;
    for (int part = 1; part < parts; ++part) helpers.emplace_back([&work, part] { work(part); });
    work(0);
}

}  // namespace tessel2
