#pragma once

#include <cstddef>
#include <vector>

#include "core/terrain/panorama_peaks.h"

namespace tessel2 {

// Where the names of the peaks go in a panorama, as geometry: the text is
// drawn elsewhere, into boxes of the sizes its font gives.

struct LabelSize {
    int width = 0, height = 0;
};

struct PeakLabel {
    std::size_t peak = 0;  // the index of its peak
    int x = 0, y = 0;      // the box's top left pixel
    int width = 0, height = 0;
    int lineX = 0;                    // the thin line from the box's foot down to the peak:
    int lineTop = 0, lineBottom = 0;  // rows lineTop..lineBottom (none when lineTop > lineBottom)
};

// A label for every visible peak that finds room, the higher peaks first
// (equal heights: the more prominent first): in the sky above the skyline's
// highest point, in tiers stacked upwards from a little above it; in each
// tier centred over the peak, else pushed left or right of it as far as the
// line still meets the box. A label takes the first place where its box
// keeps clear of every box placed before (by LabelGap) and of every line,
// and its line crosses no box and no other line; a label that finds no
// place is left out: the lower summit's label gives way. sizes[i] is the
// size of peak i's label.
std::vector<PeakLabel> placePeakLabels(const std::vector<PeakInView>& peaks, const std::vector<LabelSize>& sizes);

inline constexpr int LabelGap = 2;

}  // namespace tessel2
