/*
 * Runs the import commands end to end against a scripted user interface and files written to a
 * temporary directory. A test queues the answers the dialogs will give, runs one handler through a
 * session, then reads the results from the application state, the session's menus and caption, and
 * the lists the scripted interface recorded. Successful imports are checked for grid values, mask,
 * titles and menus; refused or cancelled ones for leaving the start state in place. Cells are
 * addressed as [x][y] from 1, so pixel or file offsets counted from 0 appear one higher in the
 * expectations.
 */
#include "commands/imports/imports_menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/frame/command_table.h"
#include "commands/masks/masks_menu.h"
#include "core/dataset/data_file.h"
#include "support/import_fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::bmpFile;
using testing::cp932;
using testing::crlfLines;
using testing::meshHeaderRecord;
using testing::meshRecord;
using testing::ScriptedUi;
using testing::readBytes;
using testing::TempDir;
using testing::TokyoCorners;
using testing::writeBytes;

// Expected entry in errorBoxes when a chosen centre lies outside the data. The GTOPO30, GLCC and
// SRTM tests share it. These refusals are recorded apart from the errors list, which holds
// failures such as an unreadable file.
constexpr const char* RangeBox = "Tessel2|指定された緯度・経度がデータの範囲にありません。";

// Gives each test its own state, interface, session and directory. GoogleTest builds a new fixture
// object per test, so nothing carries over between tests, but several runs inside one test do
// share these members.
class ImportCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    // Built from the two members above, so it has to be declared after them: members are
    // initialised in declaration order.
    Session session{s, ui};
    TempDir dir;

    // The menu state a dataset-creating command leaves, from the start state.
    static MenuState datasetMenus(bool saveAllowed, bool masked) {
        MenuState menu;
        // Applied to a default MenuState, so comparing the result with a session's whole menu also
        // catches an item that was switched by mistake.
        EnableDatasetMenus(menu, saveAllowed, masked);
        return menu;
    }

    // Everything that must stay as it was when an import fails or is cancelled.
    void expectNothingChanged() {
        // Compares with the values of a fresh start, not with a snapshot, so it holds only while
        // the fixture's session has not completed an import. The centre last entered is left out
        // on purpose of the comparison: a refused centre is still remembered.
        EXPECT_EQ(ui.dataViewsShown, 0);
        EXPECT_EQ(session.Menu, MenuState());
        EXPECT_EQ(session.Caption, "Tessel2");
        EXPECT_EQ(s.header(), Header{});
        EXPECT_EQ(s.FilePath, "");
        EXPECT_FALSE(s.MaskActive);
        EXPECT_EQ(s.MaskData[1][1], 0);
        EXPECT_FALSE(s.DataViewOpen);
        EXPECT_EQ(ui.busyDepth, 0);
    }
};

TEST_F(ImportCommands, EveryImportItemHasItsHandlerFilterAndEndState) {
    const auto fixtures = testing::writeImportFixtures(dir.root());
    // Rows stand in the same order as the fixtures, because the loop below pairs them by index. A
    // new import format needs its row at the matching position in both.
    struct Case {
        MenuId item;
        const char* filter;
        bool saveAllowed, masked;
        const char* title;
    } cases[] = {
        {menu::ImportGSI50Item, "地理院50mﾒｯｼｭﾌｧｲﾙ(*mem)|*mem", false, true, "富士_ELV50m.ts2"},
        {menu::ImportGSI250Item, "地理院250mﾒｯｼｭﾌｧｲﾙ(*sem)|*sem", false, true, "富士_ELV250m.ts2"},
        {menu::ImportGSI1000Item, "地理院1kmﾒｯｼｭﾌｧｲﾙ(*tem)|*tem", false, true, "富士_ELV1km.ts2"},
        {menu::ImportGSI5Item, "地理院5mﾒｯｼｭﾌｧｲﾙ(*lem)|*lem", false, true, "5339451"},
        {menu::ImportGSI_LU100Item, "国土数値情報ﾌｧｲﾙ(*lus)|*lus", false, false, "533900.ts2"},
        {menu::ImportDDIItem, "細密数値情報ﾌｧｲﾙ(*tdu)|*tdu", false, false, "53394611.ts2"},
        {menu::ImportGtopo30Item, "USGS GTOPO30ﾌｧｲﾙ(*dem)|*dem", false, true, "USGSdata.ts2"},
        {menu::ImportGlccItem, "GLCCﾌｧｲﾙ(*img)|*img", false, false, "USGSdata.ts2"},
        {menu::ImportSrtmItem, "SRTMﾌｧｲﾙ(*asc)|*asc", false, true, "N39_45_E135_15.ts2"},
        {menu::ImportBMPItem, "BMPﾌｧｲﾙ(*bmp)|*bmp", true, false, "Untitled.ts2"},
    };
    const CommandTable table;
    // Asserted rather than expected, since the loop indexes cases with a position taken from
    // fixtures.
    ASSERT_EQ(std::size(cases), fixtures.size());
    for (size_t i = 0; i < fixtures.size(); ++i) {
        const Case& c = cases[i];
        AppState state;
        ScriptedUi scripted;
        Session fresh(state, scripted);
        // Starts as true so that the check after the import can see that the command reset it.
        state.ClosingDataset = true;
        scripted.chooseFile(fixtures[i].path);
        if (c.item == menu::ImportGtopo30Item || c.item == menu::ImportGlccItem)
            scripted.answer(std::optional<GeoCenter>());  // closed: the centre last accepted
        // The dialog is closed without OK, so the import falls back on the centre held in the
        // state. It is set here to a position the fixture file has data for.
        if (c.item == menu::ImportGtopo30Item) state.CenterLat = 39, state.CenterLon = 101;
        if (c.item == menu::ImportGlccItem) state.CenterLat = 35, state.CenterLon = 135;
        if (c.item == menu::ImportSrtmItem) scripted.answer(std::optional<SrtmCenter>(SrtmCenter{39, 45, 135, 15}));
        ASSERT_NE(table[c.item], nullptr) << fixtures[i].kind;
        runCommand(fresh, table[c.item]);

        const std::string kind = fixtures[i].kind;
        // Stops here on a failed import, before the checks below report a long row of
        // consequences.
        ASSERT_EQ(scripted.errors, std::vector<std::string>()) << kind;
        // Its format says so too: the walk expects what the format says.
        const ImportFormat& format = *importFormatOfKind(kind);
        EXPECT_EQ(format.item.id, c.item) << kind;
        EXPECT_EQ(format.saveAllowed, c.saveAllowed) << kind;
        EXPECT_EQ(format.masked, c.masked ? MaskedResult::Always : MaskedResult::Never) << kind;
        // The filter is recorded when the dialog opens. Afterwards the session's own dialog must
        // be back on the ts2 filter, or the next Open command would list the import's files.
        EXPECT_EQ(scripted.openDialogs.at(0).filter, c.filter) << kind;
        EXPECT_EQ(fresh.OpenDialog.filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2") << kind;
        EXPECT_EQ(fresh.Menu, datasetMenus(c.saveAllowed, c.masked)) << kind;
        EXPECT_EQ(state.MaskActive, c.masked) << kind;
        EXPECT_EQ(state.FileTitle, c.title) << kind;
        // Most titles are joined to the folder of the chosen file. A picture becomes Untitled.ts2
        // in the current working directory instead, wherever the bitmap was.
        const std::string folder =
            c.item == menu::ImportBMPItem ? std::filesystem::current_path().string() + "/" : dir.path("");
        EXPECT_EQ(state.FilePath, folder + c.title) << kind;
        EXPECT_EQ(fresh.Caption, "Tessel2 [" + std::string(c.title) + "]" + (c.masked ? " -masked" : "")) << kind;
        EXPECT_EQ(state.HeaderFlag, 1) << kind;
        EXPECT_FALSE(state.Modified) << kind;
        EXPECT_TRUE(state.DataViewOpen) << kind;
        EXPECT_FALSE(state.ClosingDataset) << kind;
        EXPECT_EQ(scripted.dataViewsShown, 1) << kind;
        EXPECT_EQ(scripted.busyDepth, 0) << kind;
        // An answer left in the queue would mean that a dialog the case expects was not shown.
        EXPECT_TRUE(scripted.answers.empty()) << kind;
    }
}

TEST_F(ImportCommands, MeshImportMasksCellsWithoutDataAndReportsUnreadableFields) {
    // One flag per mesh row, '1' where a record follows in the file. Here only the first row has
    // one, so the other 199 rows have no data and end up masked.
    std::string flags(200, '0');
    flags[0] = '1';
    writeBytes(dir.path("m.mem"),
               crlfLines({meshHeaderRecord(TokyoCorners, "ABC" + cp932("　") + "DEF", flags),
                          meshRecord(200, [](int x) { return x == 1 ? "123" : x == 2 ? "-9999" : x == 3 ? "ab" : "0"; })}));
    // Five is neither masked (-1) nor unmasked (0), so a mask cell the import fails to write,
    // including the border at 0 and 1201, keeps a value that the checks reject.
    s.MaskData.fill(5);
    ui.chooseFile(dir.path("m.mem"));
    runCommand(session, ImportGSI50ItemClick);

    // The region name ends at the full-width space: "ABC", space, "DEF" gives ABC, which is also
    // the start of the proposed title.
    EXPECT_EQ(s.header(), (Header{"ABC", "標高", "m", 1, 200, 200, 91.07f, 74.12f}));
    // Heights are stored in tenths of a metre, so the field 123 becomes 12.3. Fields 2 (-9999) and
    // 3 (not a number) are masked, but just the latter is counted in the message; a plain 0 in
    // field 4 is a real height and stays visible.
    EXPECT_EQ(s.Data[1][1], 12.3f);
    EXPECT_EQ(s.MaskData[1][1], 0);
    EXPECT_EQ(s.MaskData[2][1], -1);
    EXPECT_EQ(s.MaskData[3][1], -1);
    EXPECT_EQ(s.MaskData[4][1], 0);
    EXPECT_EQ(s.MaskData[4][2], -1);
    EXPECT_EQ(s.MaskData[0][0], -1);
    EXPECT_EQ(s.MaskData[1201][1201], -1);
    EXPECT_EQ(session.Caption, "Tessel2 [ABC_ELV50m.ts2] -masked");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("数値でない値の欄が 1 個"), std::string::npos) << ui.messages[0];
    EXPECT_FALSE(session.Menu.enabled(menu::FileSaveItem));
    EXPECT_TRUE(session.Menu.usable(menu::RemoveMaskItem));

    // Save As proposes the mesh file's folder and the title.
    ui.chooseFile(dir.path("saved.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_EQ(ui.saveDialogs.at(0).fileName, dir.path("ABC_ELV50m.ts2"));
    EXPECT_EQ(readDataFile(dir.path("saved.ts2")).header, s.header());
}

TEST_F(ImportCommands, CancelledOrFailedImportsLeaveTheStateAsItWas) {
    ui.cancelFileDialog();
    runCommand(session, ImportGSI50ItemClick);
    expectNothingChanged();

    // The header flags row 1 as present but the file ends without its record, so reading fails
    // after the header was accepted. Nothing read up to then may reach the state.
    writeBytes(dir.path("short.mem"), crlfLines({meshHeaderRecord(TokyoCorners, "A", "1" + std::string(199, '0'))}));
    ui.chooseFile(dir.path("short.mem"));
    runCommand(session, ImportGSI50ItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find(dir.path("short.mem")), std::string::npos) << ui.errors[0];
    expectNothingChanged();

    // This file is not written, so the import fails. The errors list keeps growing within a test,
    // hence the count of two.
    ui.chooseFile(dir.path("xy.lus"));
    runCommand(session, ImportGSI_LU100ItemClick);
    EXPECT_EQ(ui.errors.size(), 2u);
    expectNothingChanged();
}

TEST_F(ImportCommands, Gtopo30AsksTheCentreWithTheTilesRangeAndRefusesCentresOutside) {
    const std::string path = dir.path("E100N40.DEM");
    // The data sits where a centre at 9°S, 139°E needs it. With 120 cells to a degree and the
    // tile's corner at 40°N, 100°E, the window starts at row (40 + 9 - 1) × 120 = 5760 and column
    // (139 - 100 - 1) × 120 = 4560. Its 240 cells a side end exactly on the tile's last row and
    // column.
    testing::writeWindow(path, testing::GtopoSize, testing::GtopoRowBytes, 2, 5760, 4560,
                         [](int, int) { return testing::bigEndian16(-9999); });
    ui.chooseFile(path);
    ui.answer(std::optional<GeoCenter>(GeoCenter{-10, 139}));
    runCommand(session, ImportGtopo30ItemClick);
    ASSERT_EQ(ui.gtopo30Dialogs.size(), 1u);
    // The tile spans 40 to -10 and 100 to 140 degrees. The offered centres stay one degree inside,
    // because the window reaches one degree to each side; -10 is therefore refused.
    EXPECT_EQ(ui.gtopo30Dialogs[0], (Gtopo30DialogTexts{"緯度（39 ～ -9）", "経度（101 ～ 139）", "39", "101"}));
    EXPECT_EQ(ui.errorBoxes, std::vector<std::string>{RangeBox});
    EXPECT_EQ(s.CenterLat, -10);  // accepted with OK, kept for the next use
    expectNothingChanged();

    // Closing the dialog without OK keeps the centre last accepted.
    s.CenterLat = -9;
    ui.chooseFile(path);
    ui.answer(std::optional<GeoCenter>());
    runCommand(session, ImportGtopo30ItemClick);
    EXPECT_EQ(ui.errorBoxes.size(), 1u);
    EXPECT_EQ(s.RegionName, "E139S9");
    // The tile's -9999 marks a cell without data: it is stored as height 0 and masked.
    EXPECT_EQ(s.Data[240][240], 0);
    EXPECT_EQ(s.MaskData[240][240], -1);
    EXPECT_EQ(session.Caption, "Tessel2 [USGSdata.ts2] -masked");

    // A file name that does not place the tile: an error before any dialog.
    ScriptedUi other;
    AppState fresh;
    Session second(fresh, other);
    other.chooseFile(dir.path("tile.dem"));
    runCommand(second, ImportGtopo30ItemClick);
    EXPECT_EQ(other.errors.size(), 1u);
    EXPECT_TRUE(other.gtopo30Dialogs.empty());
}

TEST_F(ImportCommands, GlccClearsTheMaskAndRefusesCentresOffTheGlobe) {
    const auto fixtures = testing::writeImportFixtures(dir.root());
    // Position 7 is the GLCC file in the order of the fixtures, the same order as the table in the
    // first test.
    const std::string glcc = fixtures.at(7).path;
    ui.chooseFile(glcc);
    ui.answer(std::optional<GeoCenter>(GeoCenter{90, 0}));
    runCommand(session, ImportGlccItemClick);
    EXPECT_EQ(ui.gtopo30Dialogs.at(0), (Gtopo30DialogTexts{"緯度（-89 ～ 89）", "経度（-179 ～ 179）", "35", "135"}));
    EXPECT_EQ(ui.errorBoxes, std::vector<std::string>{RangeBox});
    expectNothingChanged();

    // A fully masked grid beforehand shows that the import clears the mask, border cells included.
    s.MaskData.fill(-1);
    ui.chooseFile(glcc);
    ui.answer(std::optional<GeoCenter>(GeoCenter{35, 135}));
    runCommand(session, ImportGlccItemClick);
    EXPECT_EQ(s.header(), (Header{"E135N35", "土地被覆", "分類", 1, 240, 240, 182.14f, 222.35f}));
    // The file's values follow (row + column) % 24. For 35°N, 135°E the window starts at row (90 -
    // 35 - 1) × 120 = 6480 and column (135 + 180 - 1) × 120 = 37680; x = 2 is one column further,
    // so the class is 44161 % 24 = 1.
    EXPECT_EQ(s.Data[2][1], (6480 + 37681) % 24);
    EXPECT_EQ(s.MaskData[1201][0], 0);
    EXPECT_FALSE(s.MaskActive);
    EXPECT_EQ(session.Caption, "Tessel2 [USGSdata.ts2]");
}

TEST_F(ImportCommands, SrtmDialogShowsTheTilesRangeInDegreesAndMinutes) {
    // The corner in the file lies slightly off the whole degree and is rounded: 134.9996 counts as
    // 135. The range stays 15 minutes inside the five-degree tile, so 35 to 40 becomes 35_15 to
    // 39_45. South and west are shown as positive numbers with their own labels.
    struct Case {
        std::string xll, yll;
        SrtmDialogTexts texts;
    } cases[] = {
        {"134.99958333333", "34.99958333333", {"北緯（35_15 ～ 39_45）", "東経（135_15 ～ 139_45）", "37", "30", "137", "30"}},
        {"-140.00041667", "-35.00041667", {"南緯（30_15 ～ 34_45）", "西経（135_15 ～ 139_45）", "33", "30", "138", "30"}},
    };
    for (const auto& c : cases) {
        ScriptedUi scripted;
        Session fresh(s, scripted);
        // Header only: the dialog and the range check must come before any cell is read, or this
        // would end in a read error instead of the range box.
        writeBytes(dir.path("t.asc"), testing::srtmHeader(c.xll, c.yll));
        scripted.chooseFile(dir.path("t.asc"));
        // One minute beyond the first tile's limit of 39_45, and well outside the second tile. The
        // longitude is inside both, so the latitude alone causes the refusal.
        scripted.answer(std::optional<SrtmCenter>(SrtmCenter{39, 46, 137, 30}));
        runCommand(fresh, ImportSrtmItemClick);
        EXPECT_EQ(scripted.srtmDialogs.at(0), c.texts);
        EXPECT_EQ(scripted.errorBoxes, std::vector<std::string>{RangeBox});
        EXPECT_EQ(scripted.dataViewsShown, 0);
        EXPECT_EQ(scripted.busyDepth, 0);
    }
    // The refused minutes stay in the state, as with the GTOPO30 centre.
    EXPECT_EQ(s.SrtmLatMin, 46);

    // The northernmost and westernmost centre allowed. Its half-degree window is 600 cells a side
    // and begins at the tile's first row and column, so cell [600][600] comes from row 599, column
    // 599.
    writeBytes(dir.path("w.asc"), testing::srtmFile(0, 0));
    ui.chooseFile(dir.path("w.asc"));
    ui.answer(std::optional<SrtmCenter>(SrtmCenter{39, 45, 135, 15}));
    runCommand(session, ImportSrtmItemClick);
    EXPECT_EQ(s.RegionName, "N39_45_E135_15");
    EXPECT_EQ(s.Data[600][600], 599599);
    EXPECT_EQ(s.MaskData[3][2], -1);
    EXPECT_EQ(session.Caption, "Tessel2 [N39_45_E135_15.ts2] -masked");
}

TEST_F(ImportCommands, LandUseImportsClearAMaskLeftFromTheDatasetBefore) {
    s.MaskData[3][3] = -1;  // the Data View of a masked import was closed
    // Secondary rows run from 0 to 7, so the record belongs nowhere. The import still succeeds,
    // reports one record, and leaves the cells at 15, the value of a cell no record filled.
    std::string record = "53398000";  // secondary row 8: no cell of the mesh
    for (int i = 0; i < 100; ++i) record += " 1";
    writeBytes(dir.path("5339.lus"), crlfLines({record}));
    ui.chooseFile(dir.path("5339.lus"));
    runCommand(session, ImportGSI_LU100ItemClick);
    EXPECT_EQ(s.MaskData[3][3], 0);
    EXPECT_FALSE(s.MaskActive);
    EXPECT_EQ(s.Data[1][1], 15);
    EXPECT_TRUE(session.Menu.usable(menu::NewMaskItem));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("1 個のレコード"), std::string::npos) << ui.messages[0];
}

TEST_F(ImportCommands, PicturesOfEveryDepthBecomeGreyLevels) {
    // White, black, red, (1, 1, 2) and a grey in the top row; blue below.
    const Rgb colours[] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {1, 1, 2}, {200, 100, 50}};
    auto pixel = [&](int x, int y) { return y == 0 ? colours[x] : Rgb{0, 0, 255}; };
    struct Case {
        int bpp;
        float grey[5];
        float blue;
    } cases[] = {
        {4, {255, 0, 85, 1, 116}, 85},
        {8, {255, 0, 85, 1, 116}, 85},
        {24, {255, 0, 85, 1, 116}, 85},
        {32, {255, 0, 85, 1, 116}, 85},
        // Five bits per channel, widened by a shift of three bits: white is
        // (248, 248, 248), (200, 100, 50) is (200, 96, 48), (1, 1, 2) is black.
        {16, {248, 0, 82, 0, 114}, 82},
    };
    // Stored bottom-up, and top-down (a negative height, as many programs write it).
    for (const bool topDown : {false, true})
        for (const auto& c : cases) {
            AppState state;
            ScriptedUi scripted;
            Session fresh(state, scripted);
            // A name left from an earlier dialog must not be proposed for the picture.
            fresh.OpenDialog.fileName = "previous";
            writeBytes(dir.path("p.bmp"), bmpFile(5, 3, c.bpp, pixel, topDown));
            scripted.chooseFile(dir.path("p.bmp"));
            runCommand(fresh, ImportBMPItemClick);
            ASSERT_EQ(scripted.errors, std::vector<std::string>()) << c.bpp << " top-down " << topDown;
            EXPECT_EQ(scripted.openDialogs.at(0).fileName, "") << c.bpp;
            // A pixel counts as 0.1 km, so 5 by 3 pixels give 0.5 by 0.3 km.
            EXPECT_EQ(state.header(), (Header{"画像", "濃度", "ｸﾞﾚｲｽｹｰﾙ値", 1, 5, 3, 0.5f, 0.3f})) << c.bpp;
            for (int x = 1; x <= 5; ++x)
                EXPECT_EQ(state.Data[x][1], c.grey[x - 1]) << c.bpp << " x=" << x << " top-down " << topDown;
            // The bottom row differs from the top one, so a picture read upside down fails here.
            EXPECT_EQ(state.Data[5][3], c.blue) << c.bpp << " top-down " << topDown;
            EXPECT_TRUE(fresh.Menu.enabled(menu::FileSaveItem));
        }
    // One bit: black and white.
    for (const bool topDown : {false, true}) {
        AppState state;
        ScriptedUi scripted;
        Session fresh(state, scripted);
        // Nine pixels need a second byte in each row at one bit per pixel; column 9 checks its
        // first bit.
        writeBytes(dir.path("m.bmp"),
                   bmpFile(9, 2, 1, [](int x, int y) { return (x + y) % 2 ? Rgb{255, 255, 255} : Rgb{}; }, topDown));
        scripted.chooseFile(dir.path("m.bmp"));
        runCommand(fresh, ImportBMPItemClick);
        ASSERT_TRUE(scripted.errors.empty()) << scripted.errors.front();
        EXPECT_EQ(state.Data[1][1], 0);
        EXPECT_EQ(state.Data[2][1], 255);
        EXPECT_EQ(state.Data[9][2], 255);
        EXPECT_EQ(state.Data[9][1], 0);
    }
}

// A picture cut short is refused naming the file, whatever its depth, also as
// ImageMagick writes it (with a BITMAPV5 header, or run-length encoded).
TEST_F(ImportCommands, PicturesCutShortAreRefused) {
    auto pixel = [](int x, int y) { return Rgb{static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 9}; };
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const int bpp : {1, 4, 8, 16, 24, 32})
        for (const bool topDown : {false, true})
            pictures.emplace_back(std::to_string(bpp) + (topDown ? " top-down" : ""), bmpFile(6, 4, bpp, pixel, topDown));
    for (const char* name : {"v5_24.bmp", "rle8.bmp", "mono.bmp"})
        pictures.emplace_back(name, readBytes(std::string(TESSEL2_TEST_DATA "/imagemagick/") + name));
    for (const auto& [name, whole] : pictures) {
        // The whole picture imports; without its last byte, or its last four, it
        // is refused. (The run-length picture without its last byte has lost only
        // half its end-of-picture code: every row is whole; its last four bytes
        // end the last row and the picture.)
        writeBytes(dir.path("p.bmp"), whole);
        // The whole picture goes into a separate session, so that the fixture's session stays at
        // its start state for expectNothingChanged.
        AppState state;
        ScriptedUi scripted;
        Session fresh(state, scripted);
        scripted.chooseFile(dir.path("p.bmp"));
        runCommand(fresh, ImportBMPItemClick);
        ASSERT_TRUE(scripted.errors.empty()) << name << ": " << scripted.errors.front();
        EXPECT_EQ(state.XCount, name.ends_with(".bmp") ? 7 : 6) << name;
        // Bitmap rows are padded to four bytes: six pixels at 24 bits are 18 bytes plus 2 of
        // padding. The cut of one byte then takes only padding, and the file is refused all the
        // same.
        for (const size_t cut : {name == "rle8.bmp" ? whole.size() / 2 : 1, size_t{4}}) {
            const size_t before = ui.errors.size();
            writeBytes(dir.path("p.bmp"), whole.substr(0, whole.size() - cut));
            ui.chooseFile(dir.path("p.bmp"));
            runCommand(session, ImportBMPItemClick);
            ASSERT_EQ(ui.errors.size(), before + 1) << name << " less " << cut;
            EXPECT_NE(ui.errors.back().find("\"" + dir.path("p.bmp") + "\" が途中で終わっています"), std::string::npos)
                << ui.errors.back();
            expectNothingChanged();
        }
    }
}

TEST_F(ImportCommands, PicturesLargerThanTheGridAreRefusedFromTheirHeader) {
    // Header only, no pixels: decoding would fail, so the refusal comes from the header.
    for (auto [w, h, topDown] : {std::tuple{1201, 10, false}, std::tuple{10, 1201, false}, std::tuple{10, 1201, true}}) {
        // 54 bytes are the 14-byte file header and the 40-byte info header. The top-down case has
        // a negative height, so the limit has to be tested on its absolute value.
        writeBytes(dir.path("big.bmp"), bmpFile(w, h, 24, [](int, int) { return Rgb{}; }, topDown).substr(0, 54));
        ui.chooseFile(dir.path("big.bmp"));
        runCommand(session, ImportBMPItemClick);
        // A picture too large is answered with a message, not an error, and the dialog filter is
        // put back on this path too.
        EXPECT_EQ(ui.messages.back(), "1200×1200ピクセルより大きな画像を開くことはできません。");
        EXPECT_EQ(session.OpenDialog.filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");
        expectNothingChanged();
    }
    EXPECT_TRUE(ui.errors.empty());

    writeBytes(dir.path("edge.bmp"), bmpFile(1200, 1200, 24, [](int x, int y) {
                   return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0};
               }));
    ui.chooseFile(dir.path("edge.bmp"));
    runCommand(session, ImportBMPItemClick);
    EXPECT_EQ(s.XCount, 1200);
    EXPECT_EQ(s.XSizeKm, 120);
    // The channels wrap at 256, so the last pixel is (175, 175, 0) and its grey level 350 / 3 =
    // 116.
    EXPECT_EQ(s.Data[1200][1200], (1199 % 256 + 1199 % 256) / 3);

    ui.chooseFile(dir.path("nothing.bmp"));
    runCommand(session, ImportBMPItemClick);
    EXPECT_EQ(ui.errors.size(), 1u);
}

}  // namespace
}  // namespace tessel2
