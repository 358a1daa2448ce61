/*
 * Places labels greedily: the peaks are ranked, then each in turn tries tiers from the lowest up,
 * with three horizontal positions in each, until its box and line clear the labels already
 * accepted. An accepted label is never moved, so it can only block later ones. The result comes in
 * rank order, not input order; `peak` leads back to the input.
 */
#include "core/terrain/panorama_labels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tessel2 {

namespace {

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    // With exclusive edges, a box ending at right = 100 and a gap of 2 is met by one starting at
    // 101 but not at 102.
    bool meets(const Box& o, int gap) const {
        return left < o.right + gap && o.left < right + gap && top < o.bottom + gap && o.top < bottom + gap;
    }
};

Box boxOf(const PeakLabel& l) { return {l.x, l.y, l.x + l.width, l.y + l.height}; }
// lineBottom is a row of the line itself, hence the + 1.
Box lineOf(const PeakLabel& l) { return {l.lineX, l.lineTop, l.lineX + 1, l.lineBottom + 1}; }

bool fits(const PeakLabel& label, const std::vector<PeakLabel>& placed) {
    const Box box = boxOf(label), line = lineOf(label);
    for (const PeakLabel& other : placed) {
        const Box otherBox = boxOf(other), otherLine = lineOf(other);
        if (box.meets(otherBox, LabelGap) || box.meets(otherLine, 0) || line.meets(otherBox, 0) ||
            line.meets(otherLine, 0))
            return false;
    }
    return true;
}

}  // namespace

std::vector<PeakLabel> placePeakLabels(const std::vector<PeakInView>& peaks, const std::vector<LabelSize>& sizes) {
    std::vector<std::size_t> order(peaks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Summit &sa = peaks[a].summit, &sb = peaks[b].summit;
        return sa.height != sb.height ? sa.height > sb.height : sa.prominence > sb.prominence;
    });
    // The tallest label sets the pitch, so boxes in different tiers keep LabelGap whatever their
    // heights.
    int pitch = 0;
    for (const LabelSize& s : sizes) pitch = std::max(pitch, s.height + LabelGap);
    // The first tier's foot a few rows above the skyline's highest point.
    const int firstFoot = static_cast<int>(PanoramaFrame::SkylineTop) - 3 * LabelGap;

    std::vector<PeakLabel> placed;
    for (const std::size_t i : order) {
        const PeakInView& peak = peaks[i];
        // Read even for hidden peaks, so `sizes` needs an entry for each peak.
        const LabelSize size = sizes[i];
        if (!peak.visible || size.width <= 0 || size.width > PanoramaWidth || size.height <= 0) continue;
        PeakLabel label;
        label.peak = i;
        label.width = size.width;
        label.height = size.height;
        label.lineX = std::clamp(static_cast<int>(std::floor(peak.x)), 0, PanoramaWidth - 1);
        label.lineBottom = static_cast<int>(std::floor(peak.y)) - LabelGap;
        bool found = false;
        // With all heights 14 the pitch is 16 and the feet are 84, 68, 52, 36 and 20.
        for (int foot = firstFoot; !found && foot - size.height >= 0; foot -= pitch) {
            label.y = foot - size.height;
            label.lineTop = foot;
            const int centred = label.lineX - size.width / 2;
            // Centred, then with the line under the box's last column, then under its first.
            for (const int x : {centred, label.lineX - size.width + 1, label.lineX}) {
                label.x = std::clamp(x, 0, PanoramaWidth - size.width);
                if (label.lineX < label.x || label.lineX >= label.x + size.width) continue;
                if ((found = fits(label, placed))) break;
            }
        }
        if (found) placed.push_back(label);
    }
    return placed;
}

}  // namespace tessel2
