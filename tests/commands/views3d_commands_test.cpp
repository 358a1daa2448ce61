#include "commands/views3d/views3d_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "commands/files/files_menu.h"
#include "commands/frame/command_table.h"
#include "commands/frame/dialog_entries.h"
#include "commands/views3d/views3d_menu.h"
#include "core/dataset/format_value.h"
#include "core/ops/geometry.h"
#include "core/render/scene/viewpoint_window.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;

class Views3dCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};

    // A 30 x 20 dataset over 6 x 4 km, a tilted plane with a ridge.
    void SetUp() override {
        testing::fillDataset(s, 30, 20, [](int x, int y) { return float(100 + 7 * x + 3 * y + (x == 15 ? 40 : 0)); },
                             6, 4);
        s.DataViewOpen = true;
        EnableDatasetMenus(session.Menu, true, false);
    }

    void run(Command command) { runCommand(session, command); }

    // Nothing left by a cancelled command.
    void expectNoView() {
        EXPECT_TRUE(ui.reliefViews.empty());
        EXPECT_TRUE(ui.surfaceViews.empty());
        EXPECT_FALSE(s.ReliefOpen);
        EXPECT_FALSE(s.SurfaceOpen);
        EXPECT_FALSE(s.DialogCancelled);
        EXPECT_EQ(ui.busyDepth, 0);
    }
};

TEST_F(Views3dCommands, ReliefAsksMagnificationAndLightThenDraws) {
    s.MaskData[2][2] = -1;
    ui.answerMagnification(2.5f);
    ui.answerClicks({{100, 120}});
    run(DrawReliefNormalItemClick);

    EXPECT_EQ(ui.magnificationDialogs, std::vector<std::string>{"1"});
    ASSERT_EQ(ui.lightSourceWindows.size(), 1u);
    const SmallMapWindow& w = ui.lightSourceWindows[0];
    EXPECT_EQ(w.message, "光源をクリックしてください。");
    EXPECT_EQ(w.place, (WindowRect{125, 150, 150, 100}));
    // The small map runs from the lowest value (grey 0) to the highest.
    EXPECT_EQ(s.RangeMin, 110);
    EXPECT_EQ(s.RangeMax, 370);
    EXPECT_EQ(w.map, ReliefSmallMap(dataCells(s), s.RangeMin, s.RangeMax));

    EXPECT_EQ(s.Magnification, 2.5f);
    EXPECT_EQ(s.LightVector.x, normalised(ReliefLightFromClick(100, 120, 4)).x);
    EXPECT_EQ(s.LightVector.z, normalised(ReliefLightFromClick(100, 120, 4)).z);
    ASSERT_EQ(ui.reliefViews.size(), 1u);
    const ReliefPicture& p = ui.reliefViews[0];
    EXPECT_EQ(p.relief, testing::plainReliefOf(s).relief);
    EXPECT_EQ(p.clientWidth, 900 + 16);
    EXPECT_EQ(p.clientHeight, 616);
    EXPECT_TRUE(s.ReliefOpen);
    EXPECT_FALSE(s.DialogCancelled);
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(Views3dCommands, SurfaceTakesTheEyeThenTheLight) {
    ui.answerMagnification(3);
    // Below the map, level with its centre: the eye south of the region.
    ui.answerClicks({{200, 300}, {120, 110}});
    ui.answerEye(2.75f, 50);
    run(DrawSurface2ItemClick);

    ASSERT_EQ(ui.viewpointWindows.size(), 1u);
    EXPECT_EQ(ui.viewpointWindows[0].message, "視点をクリックしてください。");
    EXPECT_EQ(ui.windowMessages, std::vector<std::string>{"光源をクリックしてください。"});
    const CornerHeights corners = testing::cornerHeightsOf(s);
    EXPECT_EQ(ui.viewpointWindows[0].map, SurfaceSmallMap(mapGridOf(s), corners));
    EXPECT_EQ(s.MeanHeight, MeanCornerHeight(corners));
    // The eye where the click puts it, the height and the angle as entered.
    EXPECT_EQ(s.Viewpoint.x, 3);
    EXPECT_EQ(s.Viewpoint.y, 6);
    EXPECT_EQ(s.Viewpoint.z, 2.75f);
    EXPECT_EQ(s.FocalLength, 50);
    EXPECT_EQ(s.ViewTarget.x, 3);
    EXPECT_EQ(s.ViewTarget.y, 2);
    EXPECT_EQ(s.ViewTarget.z, static_cast<float>(s.MeanHeight));
    // The dialog proposed half the horizontal distance (4 km) above the mean height.
    ASSERT_EQ(ui.eyeDialogs.size(), 1u);
    EXPECT_EQ(ui.eyeDialogs[0].first, FormatValue(static_cast<float>(2 + s.MeanHeight)));
    EXPECT_EQ(ui.eyeDialogs[0].second, "35");
    const TVector3 light = normalised(SurfaceLightFromClick(120, 110, 4));
    EXPECT_EQ(s.LightVector.x, light.x);
    EXPECT_EQ(s.LightVector.y, light.y);

    ASSERT_EQ(ui.surfaceViews.size(), 1u);
    EXPECT_EQ(ui.surfaceViews[0].surface, testing::plainSurfaceOf(s, corners).surface);
    EXPECT_EQ(ui.surfaceViews[0].clientWidth, 976);
    EXPECT_EQ(ui.surfaceViews[0].clientHeight, 616);
    EXPECT_TRUE(s.SurfaceOpen);
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(Views3dCommands, AnEyeStraightAboveTheCentreIsRefusedAndAnotherClickAwaited) {
    // 3 x 600 cells over 0.03 x 6 km: the small map is no pixel wide, and a
    // click at the window's centre lies straight above the target.
    testing::fillDataset(s, 3, 600, [](int x, int y) { return float(x + y); }, 0.03f, 6);
    ui.answerMagnification(1);
    ui.answerClicks({{200, 200}, {200, 300}, {120, 110}});
    ui.answerEye(5, 35);
    run(DrawSurface2ItemClick);

    EXPECT_EQ(ui.messages, std::vector<std::string>{EyeWithoutViewMessage});
    // The refused click asked nothing; the next one went on as usual.
    EXPECT_EQ(ui.eyeDialogs.size(), 1u);
    EXPECT_EQ(ui.windowMessages, (std::vector<std::string>{"視点をクリックしてください。", "光源をクリックしてください。"}));
    EXPECT_EQ(s.Viewpoint.y, 9);
    ASSERT_EQ(ui.surfaceViews.size(), 1u);
    EXPECT_TRUE(s.SurfaceOpen);
}

TEST_F(Views3dCommands, EveryCancelLeavesNoViewAndTheFlagsFalse) {
    const struct {
        const char* name;
        Command command;
        std::function<void(ScriptedUi&)> answers;
    } cases[] = {
        {"relief, magnification", DrawReliefNormalItemClick, [](ScriptedUi& u) { u.cancelMagnification(); }},
        {"relief, light window closed", DrawReliefNormalItemClick,
         [](ScriptedUi& u) {
             u.answerMagnification(1);
             u.answerClicks({});
         }},
        {"surface, magnification", DrawSurface2ItemClick, [](ScriptedUi& u) { u.cancelMagnification(); }},
        {"surface, viewpoint window closed at the eye", DrawSurface2ItemClick,
         [](ScriptedUi& u) {
             u.answerMagnification(1);
             u.answerClicks({});
         }},
        {"surface, elevation dialog", DrawSurface2ItemClick,
         [](ScriptedUi& u) {
             u.answerMagnification(1);
             u.answerClicks({{200, 300}});
             u.cancelEye();
         }},
        {"surface, viewpoint window closed at the light", DrawSurface2ItemClick,
         [](ScriptedUi& u) {
             u.answerMagnification(1);
             u.answerClicks({{200, 300}});
             u.answerEye(2, 35);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A view of the kind is open: it goes at once, whatever follows.
        s.ReliefOpen = s.SurfaceOpen = true;
        ui.viewsClosed.clear();
        c.answers(ui);
        run(c.command);
        const ViewKind kind = c.command == DrawReliefNormalItemClick ? ViewKind::ReliefView : ViewKind::SurfaceView;
        EXPECT_EQ(ui.viewsClosed, std::vector<ViewKind>{kind});
        (kind == ViewKind::ReliefView ? s.SurfaceOpen : s.ReliefOpen) = false;
        expectNoView();
        EXPECT_TRUE(ui.answers.empty());
        EXPECT_TRUE(ui.errors.empty());
    }
}

TEST_F(Views3dCommands, GridsTooSmallAreRefusedBeforeAnyDialog) {
    for (const auto& [x, y] : {std::pair{2, 10}, {10, 2}}) {
        testing::fillDataset(s, x, y, [](int, int) { return 1.0f; });
        for (Command command : {DrawReliefNormalItemClick, DrawSurface2ItemClick}) {
            ui.errors.clear();
            run(command);
            ASSERT_EQ(ui.errors.size(), 1u);
            EXPECT_NE(ui.errors[0].find("縦横とも 3 以上"), std::string::npos) << ui.errors[0];
            EXPECT_TRUE(ui.magnificationDialogs.empty());
            expectNoView();
        }
    }
}

TEST_F(Views3dCommands, TheLightWindowsShowWhatAClickGivesAndMarkTheEye) {
    // Over the light-source window: the light a click there gives, the way
    // the relief's light comes from (-4, -3.2, 4): azimuth 308.66, altitude 37.99.
    ui.answerMagnification(1);
    ui.answerClicks({{100, 120}});
    run(DrawReliefNormalItemClick);
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"光源 方位 308.7° 高度 38.0°", ""}));

    // The Viewpoint Setting window clears the line, keeps it empty over the eye's place (the
    // line may hold another view's text), marks the eye's place, then shows the light
    // towards (-3.2, -3.6, 4).
    ui.statusTexts.clear();
    ui.answerMagnification(1);
    ui.answerClicks({{200, 300}, {120, 110}});
    ui.answerEye(2, 35);
    run(DrawSurface2ItemClick);
    EXPECT_EQ(ui.windowMarks, (std::vector<std::pair<int, int>>{{200, 300}}));
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"", "", "光源 方位 318.4° 高度 39.7°", ""}));
}

TEST_F(Views3dCommands, ADraggedLightDrawsTheDataTheReliefWasDrawnFrom) {
    s.MaskData[2][2] = -1;
    ui.answerMagnification(2.5f);
    ui.answerClicks({{100, 120}});
    run(DrawReliefNormalItemClick);
    ASSERT_TRUE(ui.reliefScene);
    ReliefScene& scene = *ui.reliefScene;
    EXPECT_EQ(scene.statusText(), "光源 方位 308.7° 高度 38.0°");
    EXPECT_EQ(scene.draw().relief, ui.reliefViews[0].relief);

    // The commands move on: the dataset is edited, the mask changes, WorkData fills.
    AppState before;
    static_cast<StateValues&>(before) = s;
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 21; ++y) {
            before.Data[x][y] = s.Data[x][y];
            before.MaskData[x][y] = s.MaskData[x][y];
        }
    s.Data[10][10] = 5000;
    s.MaskData[2][2] = 0;
    s.MaskData[5][5] = -1;
    s.XSizeKm = 3;

    // Half way to the right of the 900 x 600 picture's centre: from the east, 60 degrees up.
    ReliefViewLightDrag(session, scene, 600, 300);
    EXPECT_EQ(ui.statusTexts.back(), "光源 方位 90.0° 高度 60.0°");
    EXPECT_EQ(scene.light(), (LightAngles{90, 60}));
    before.LightVector = reliefLight({90, 60});
    EXPECT_EQ(scene.draw().relief, testing::plainReliefOf(before).relief);
    EXPECT_NE(scene.draw().relief, ui.reliefViews[0].relief);
}

TEST_F(Views3dCommands, TheSurfaceEyeOrbitsAndZoomsOnTheMetre) {
    ui.answerMagnification(1);
    ui.answerClicks({{200, 300}, {120, 110}});
    ui.answerEye(2.75f, 50);
    run(DrawSurface2ItemClick);
    ASSERT_TRUE(ui.surfaceScene);
    SurfaceScene& scene = *ui.surfaceScene;
    const TVector3 target = s.ViewTarget;
    EXPECT_EQ(scene.statusText(), "視点 3.000, 6.000 km 高さ 2.750 km 光源 方位 318.4° 高度 39.7°");

    // A quarter turn to the right: the eye from the south of the target to its west.
    scene.beginOrbit();
    SurfaceViewOrbitDrag(session, scene, 180, 0);
    const TVector3 eye = scene.eye();
    EXPECT_NEAR(eye.x, target.x - 4, 0.0005);
    EXPECT_NEAR(eye.y, target.y, 0.0005);
    EXPECT_NEAR(eye.z, 2.75, 0.0005);
    EXPECT_EQ(ui.statusTexts.back(), "視点 " + kmText(eye.x) + ", " + kmText(eye.y) + " km 高さ " + kmText(eye.z) +
                                         " km 光源 方位 318.4° 高度 39.7°");
    // Each coordinate is the float a dialog or --eye-km reads from its text.
    for (const float v : {eye.x, eye.y, eye.z}) EXPECT_EQ(v, readFloatEntry(kmText(v)));

    // One notch forward: 0.9 of the distance, the direction kept.
    const auto distance = [&](TVector3 e) {
        return std::hypot(double(e.x) - target.x, double(e.y) - target.y, double(e.z) - target.z);
    };
    SurfaceViewWheel(session, scene, 1);
    EXPECT_NEAR(distance(scene.eye()), 0.9 * distance(eye), 0.002);
    EXPECT_NEAR(scene.eye().y, target.y, 0.0005);

    // Shift + drag: the light from the east, 60 degrees up.
    SurfaceViewLightDrag(session, scene, 630, 300);
    EXPECT_EQ(scene.light(), (LightAngles{90, 60}));

    // The picture is the surface from those values, whatever the commands do meanwhile.
    AppState expected;
    static_cast<StateValues&>(expected) = s;
    s.MaskData[3][3] = -1;
    expected.Viewpoint = scene.eye();
    expected.LightVector = surfaceLight({90, 60});
    EXPECT_EQ(scene.draw().surface, testing::plainSurfaceOf(expected, testing::cornerHeightsOf(s)).surface);
}

TEST_F(Views3dCommands, ViewEventsTheMenuAndTheStatusLine) {
    CommandTable table;
    EXPECT_EQ(table[menu::DrawReliefNormalItem], DrawReliefNormalItemClick);
    EXPECT_EQ(table[menu::DrawSurface2Item], DrawSurface2ItemClick);
    ui.answerMagnification(1);
    ui.answerClicks({{100, 120}});
    run(DrawReliefNormalItemClick);
    ui.answerMagnification(1);
    ui.answerClicks({{200, 300}, {120, 110}});
    ui.answerEye(2, 35);
    run(DrawSurface2ItemClick);

    session.Menu.set(menu::FileSavePicItem, false);
    ui.statusTexts.clear();
    SceneViewFormActivate(session, ui.surfaceScene->statusText());
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    SceneViewFormDeactivate(session);
    SceneViewFormActivate(session, ui.reliefScene->statusText());
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{ui.surfaceScene->statusText(), "", ui.reliefScene->statusText()}));

    // A view that closes while another is active leaves that one's text.
    ui.active = ViewKind::ReliefView;
    ui.statusTexts.clear();
    SurfaceViewFormClose(session);
    EXPECT_FALSE(s.SurfaceOpen);
    EXPECT_TRUE(ui.statusTexts.empty());
    ReliefViewFormClose(session);
    EXPECT_FALSE(s.ReliefOpen);
    EXPECT_EQ(ui.statusTexts, std::vector<std::string>{""});
}

}  // namespace
}  // namespace tessel2
