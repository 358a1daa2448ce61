#include "core/dataset/grid.h"

#include <sys/mman.h>

#include <cmath>
#include <cstdint>

namespace tessel2 {

namespace {

constexpr size_t HugePage = size_t{2} << 20;
// The grid rounded up to whole huge pages (6 MB).
constexpr size_t MappedBytes = (sizeof(TGridArray) + HugePage - 1) / HugePage * HugePage;

}  // namespace

// The grid lies in an anonymous mapping of its own: zero pages the system
// supplies on first touch. The mapping starts on a 2 MB boundary and asks
// for huge pages, which a system that offers them (transparent huge pages
// in "madvise" or "always" mode) supplies 2 MB at a time: a whole grid is
// then three first touches instead of some 1400, each of which costs more
// than the work done in its page on a virtual machine, and the columns of
// a grid read across share three entries of the processor's page cache.
// Elsewhere the grid simply gets 4 KB pages.
Grid::Grid() {
    void* p = ::mmap(nullptr, MappedBytes + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = (address + HugePage - 1) / HugePage * HugePage;
    if (start > address) ::munmap(p, start - address);
    if (const std::uintptr_t end = address + MappedBytes + HugePage; end > start + MappedBytes)
        ::munmap(reinterpret_cast<void*>(start + MappedBytes), end - (start + MappedBytes));
    ::madvise(reinterpret_cast<void*>(start), MappedBytes, MADV_HUGEPAGE);  // a hint: no huge pages is no error
    cells_ = reinterpret_cast<TGridArray*>(start);
}

Grid::~Grid() {
    if (cells_) ::munmap(cells_, MappedBytes);
}

void Grid::fill(float value) {
    if (value == 0 && !std::signbit(value)) {
        // The pages go back to the system, which supplies them zero again
        // when they are next touched.
        if (::madvise(cells_, MappedBytes, MADV_DONTNEED) == 0) {
            zero_ = true;
            return;
        }
    }
    for (auto& column : *cells_) column.fill(value);
    zero_ = value == 0 && !std::signbit(value);
}

}  // namespace tessel2
