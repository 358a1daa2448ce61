#pragma once

#include <cstddef>

namespace tessel2 {

// The size of a huge page, the unit in which the system may supply memory
// that asks for them.
inline constexpr size_t HugePageBytes = size_t{2} << 20;

// Memory of its own straight from the system: an anonymous mapping, zero,
// whose pages are supplied as they are first touched (untouched ones cost
// nothing). From HugePageBytes on it starts on a huge page's boundary,
// spans whole huge pages and asks for them, which a system that offers them
// (transparent huge pages in "madvise" or "always" mode) supplies 2 MB at a
// time: a first touch instead of 512, each of which costs more than the
// work done in its page on a virtual machine. Elsewhere it gets 4 KB pages.
class PageMemory {
public:
    explicit PageMemory(size_t bytes);
    ~PageMemory();
    PageMemory(const PageMemory&) = delete;
    PageMemory& operator=(const PageMemory&) = delete;

    char* data() const { return start_; }
    size_t size() const { return size_; }
    // Hands the pages back; they read as zero again when next touched.
    // False when the system refused.
    bool release();

private:
    char* start_ = nullptr;
    size_t size_ = 0;
};

}  // namespace tessel2
