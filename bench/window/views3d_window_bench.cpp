// Frames of the live 3-D views on the largest grid, as the windows draw
// them: a move of the pointer over the picture, the relief or the surface's
// preview drawn, put into the picture control and painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <memory>

#include "app/frame/main_form.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/render/picture_inputs.h"
#include "core/render/relief.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "synthetic_dem.h"

namespace {

using namespace tessel2;

// The main window with the 1200 x 1200 grid in its state and both views
// open, drawn as the menu commands draw them: magnification 1, the light
// clicked north-west of the centre, the eye south of the region at the
// proposed height.
struct LiveViews {
    TMainForm form;

    LiveViews() {
        AppState& s = form.state();
        bench::makeSyntheticDem(s);
        s.Magnification = 1;
        s.LightVector = normalised(ReliefLightFromClick(100, 100, s.YSizeKm));
        auto relief = std::make_unique<ReliefScene>(s, reliefParams(s), std::nullopt);
        const ReliefPicture reliefPicture = relief->draw();
        form.ui().showReliefView(reliefPicture, std::move(relief));

        CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
        s.MeanHeight = MeanCornerHeight(corners);
        const EyeAndTarget placed = eyeByClick(200, 300, s.XSizeKm, s.YSizeKm, s.MeanHeight);
        s.Viewpoint = placed.eye;
        s.ViewTarget = placed.target;
        s.FocalLength = 35;
        s.LightVector = normalised(SurfaceLightFromClick(120, 110, s.YSizeKm));
        auto surface = std::make_unique<SurfaceScene>(s, std::move(corners), surfaceParams(s), std::nullopt);
        const SurfacePicture surfacePicture = surface->draw();
        form.ui().showSurfaceView(surfacePicture, std::move(surface));
        form.show();
        QApplication::processEvents();
    }
};

void send(QWidget* picture, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, picture->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
}

// Moves the pointer around a circle on the picture with the left button
// held, one frame per move.
void dragFrames(benchmark::State& state, QWidget* picture, int radius) {
    const QPoint centre = picture->rect().center();
    send(picture, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const double a = 0.05 * step++;
        const QPoint at = centre + QPoint(static_cast<int>(radius * std::cos(a)), static_cast<int>(radius * std::sin(a)));
        send(picture, QEvent::MouseMove, at, Qt::LeftButton);
        QApplication::processEvents();  // the drawing of the latest move
        picture->repaint();
    }
    // After the loop the timing has stopped: the release and its full
    // picture are not counted.
    send(picture, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

std::unique_ptr<LiveViews> sharedViews;

LiveViews& views() {
    if (!sharedViews) sharedViews = std::make_unique<LiveViews>();
    return *sharedViews;
}

void BM_ReliefLightDragFrame(benchmark::State& state) {
    auto* view = qobject_cast<TfrmRelief*>(views().form.view(ViewKind::ReliefView));
    dragFrames(state, view->imgRelief, 120);
}
BENCHMARK(BM_ReliefLightDragFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_SurfaceOrbitPreviewFrame(benchmark::State& state) {
    auto* view = qobject_cast<TfrmSurface*>(views().form.view(ViewKind::SurfaceView));
    dragFrames(state, view->imgSurface, 60);
}
BENCHMARK(BM_SurfaceOrbitPreviewFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

// The views live as long as the application (destroyed in main).
void releaseLiveViews() { sharedViews.reset(); }
