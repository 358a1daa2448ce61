#include "core/dataset/grid.h"

#include <cmath>

namespace tessel2 {

// The grid lies in memory of its own (PageMemory): zero pages the system
// supplies on first touch, in huge pages where it offers them: a whole grid
// is then three first touches instead of some 1400, and the columns of a
// grid read across share three entries of the processor's page cache.
Grid::Grid()
    : memory_(std::make_unique<PageMemory>(sizeof(TGridArray))),
      cells_(reinterpret_cast<TGridArray*>(memory_->data())) {}

void Grid::fill(float value) {
    if (value == 0 && !std::signbit(value)) {
        // The pages go back to the system, which supplies them zero again
        // when they are next touched.
        if (memory_->release()) {
            zero_ = true;
            return;
        }
    }
    for (auto& column : *cells_) column.fill(value);
    zero_ = value == 0 && !std::signbit(value);
}

}  // namespace tessel2
