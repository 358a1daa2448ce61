/*
 * Picks the screen whose available area shares the most pixels with the frame, then fits the
 * frame's size and position to it.
 */
#include "app/frame/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tessel2 {

namespace {

long long overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

QRect availableAreaUnder(const QRect& frame) {
    const QScreen* best = QGuiApplication::primaryScreen();
    long long most = 0;
    // Only a larger overlap replaces the choice, so a tie keeps the earlier screen.
    for (const QScreen* screen : QGuiApplication::screens())
        if (const long long common = overlap(frame, screen->availableGeometry()); common > most) {
            most = common;
            best = screen;
        }
    return best ? best->availableGeometry() : frame;
}

}  // namespace

QRect frameInsideScreens(const QRect& frame) {
    const QRect area = availableAreaUnder(frame);
    const QSize size = frame.size().boundedTo(area.size());
    // The size is bounded first, since std::clamp needs an upper limit not below the lower. In an
    // area from 0, 1920 wide, a frame 800 wide at 1500 moves to 1120.
    const int left = std::clamp(frame.left(), area.left(), area.left() + area.width() - size.width());
    const int top = std::clamp(frame.top(), area.top(), area.top() + area.height() - size.height());
    return {QPoint(left, top), size};
}

}  // namespace tessel2
