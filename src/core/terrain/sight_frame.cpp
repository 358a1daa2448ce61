/*
 * Checks an eye and its surroundings, then packs them into the frame that sight lines share. Every
 * check comes before the first field is filled, so a caller gets either a complete frame or an
 * Error. The limits are stored in the form the frame's per-cell tests use: a squared distance and
 * a lowering per square metre.
 */
#include "core/terrain/sight_frame.h"

#include <string>

#include "core/dataset/format_value.h"
#include "core/error.h"

namespace tessel2 {

namespace {

// Texts are built by appending: GCC 12 takes a literal plus a temporary for
// overlapping copies (-Wrestrict).
std::string cellText(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

// The range is checked first, so that the mask and the heights are asked only about a cell inside
// the grid.
void checkEyeCell(const GridView& view, const MaskView& mask, int x, int y) {
    const std::string cell = cellText(x, y);
    if (!view.contains(x, y)) {
        const std::string nx = std::to_string(view.xCount), ny = std::to_string(view.yCount);
        throw Error("観測点 " + cell + " はデータの範囲（1～" + nx + ", 1～" + ny + "）の外にあります。",
                    "the observer " + cell + " lies outside the grid of " + nx + " x " + ny + " cells");
    }
    if (!mask.takesPart(x, y))
        throw Error("観測点 " + cell + " はマスクの外にあります。", "the observer " + cell + " lies outside the mask");
    // The eye's height is built on this ground, and a NaN here would carry into eyeZ.
    if (!std::isfinite(view.at(x, y)))
        throw Error("観測点 " + cell + " のセルには値がありません。",
                    "the observer's cell " + cell + " holds no height");
}

}  // namespace

void checkHeightAboveGround(double height, const char* japaneseName, const char* englishName) {
    // Written as a negated >= because NaN fails every comparison and is refused with the
    // negatives; infinity passes it and needs the second test.
    if (!(height >= 0) || !std::isfinite(height))
        throw Error(std::string(japaneseName) + "の高さには 0 以上の数を入力してください。",
                    std::string(englishName) + " height must be a number of 0 or more");
}

SightFrame sightFrame(const GridView& view, const MaskView& mask, CellSpacing spacing, const Eye& eye) {
    checkEyeCell(view, mask, eye.x, eye.y);
    checkHeightAboveGround(eye.height, "観測点", "the observer's");
    if (eye.maxDistance && !(*eye.maxDistance >= 0 && std::isfinite(*eye.maxDistance)))
        throw Error("最大距離には 0 以上の数を入力してください。",
                    "the greatest distance must be a number of 0 or more");
    const double c = eye.curvature.coefficient;
    // The coefficient is checked only while the curvature is on; when off, it is never used.
    if (eye.curvature.on && !(c >= 0 && c <= 1))
        throw Error("曲率の係数には 0～1 の数を入力してください。", "the curvature coefficient must lie in 0..1");
    if (!(spacing.dx > 0 && spacing.dy > 0 && std::isfinite(spacing.dx) && std::isfinite(spacing.dy))) {
        const std::string dx = FormatValue(spacing.dx), dy = FormatValue(spacing.dy);
        throw Error(
            "セルの大きさ（" + dx + " × " + dy + " m）が正の有限な値ではないため、見通しを計算できません。",
            "cannot trace sight lines on cells of " + dx + " x " + dy + " m: the spacing must be positive and finite");
    }

    SightFrame f;
    f.view = view;
    f.mask = mask;
    f.x = eye.x;
    f.y = eye.y;
    // Ground at 100 m and an eye height of 1.6 m put the eye at 101.6 m.
    f.eyeZ = static_cast<double>(view.at(eye.x, eye.y)) + eye.height;
    f.dx = spacing.dx;
    f.dy = spacing.dy;
    // Dividing once here leaves only a product with the squared distance: at 10 km the default
    // coefficient lowers the ground by 0.85714 * 1e8 / 12756274, about 6.72 m.
    f.drop = eye.curvature.on ? c / EarthDiameterMetres : 0;
    // Squared to compare with distance2 without a root. With no limit the field keeps its
    // infinity, which no distance exceeds; a limit of 0 leaves only the eye's own cell.
    if (eye.maxDistance) f.maxDistance2 = *eye.maxDistance * *eye.maxDistance;
    return f;
}

}  // namespace tessel2
