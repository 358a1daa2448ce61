/*
 * Maps anonymous memory, small requests as they are and larger ones rounded up and aligned to huge
 * pages. Either way start_ and size_ describe what stays mapped, which release() and the
 * destructor rely on.
 */
#include "core/io/page_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace tessel2 {

PageMemory::PageMemory(size_t bytes) {
    if (bytes < HugePageBytes) {
        // mmap refuses a length of zero, so an empty request maps one byte.
        size_ = bytes == 0 ? 1 : bytes;
        void* p = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        start_ = static_cast<char*>(p);
        return;
    }
    // Mapped a huge page larger, then trimmed to a huge page's boundary.
    size_ = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    void* p = ::mmap(nullptr, size_ + HugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    // For 3 MB, size_ is 4 MB and 6 MB are mapped: from address 5 MB, start is 6 MB and 1 MB goes
    // on either side.
    const std::uintptr_t start = (address + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    if (start > address) ::munmap(p, start - address);
    if (const std::uintptr_t end = address + size_ + HugePageBytes; end > start + size_)
        ::munmap(reinterpret_cast<void*>(start + size_), end - (start + size_));
    ::madvise(reinterpret_cast<void*>(start), size_,
              MADV_HUGEPAGE);  // a hint: no huge pages is no error
    start_ = reinterpret_cast<char*>(start);
}

PageMemory::~PageMemory() { ::munmap(start_, size_); }

bool PageMemory::release() { return ::madvise(start_, size_, MADV_DONTNEED) == 0; }

}  // namespace tessel2
