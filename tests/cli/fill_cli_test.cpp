// 演算 > 欠損値の補間 and tessel2-cli fill: the cells outside the mask filled
// from the cells around them, the same file from the menu and the batch
// tool, the mask kept beside the result.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <string>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::readBytes;
using testing::runCli;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;

// A tilted plane of 12 x 9 cells with a hole of 3 x 2 cells masked out.
float plane(int x, int y) { return 100 + 3.5f * x - 2.25f * y; }
bool inHole(int x, int y) { return x >= 5 && x <= 7 && y >= 4 && y <= 5; }

class CliFill : public ::testing::Test {
protected:
    TempDir dir;
    std::string in = dir.path("plane.ts2");

    void SetUp() override {
        // The hole holds 0, as an import left its gaps before they were filled.
        writeGridFile(in, 12, 9, [](int x, int y) { return inHole(x, y) ? 0.0f : plane(x, y); }, "標高", 1.2f, 0.9f);
        writeGridFile(dir.path("plane.t2m"), 12, 9, [](int x, int y) { return inHole(x, y) ? -1.0f : 0.0f; });
    }

    // The result the menu command saves, with these answers to its question
    // and radius.
    std::string fromTheMenu(Answer method, double radius) {
        AppState s;
        ScriptedUi ui;
        Session session(s, ui);
        ui.chooseFile(in);
        FileOpenItemClick(session);
        EXPECT_TRUE(s.MaskActive);
        ui.answers.push_back(method);
        ui.answers.push_back(std::optional<double>(radius));
        ui.chooseFile(dir.path("menu.ts2"));
        runCommand(session, CommandTable()[menu::OpeFillItem]);
        EXPECT_TRUE(ui.errors.empty()) << ui.errors[0];
        EXPECT_TRUE(ui.answers.empty());
        return readBytes(dir.path("menu.ts2"));
    }
};

TEST_F(CliFill, TheSmoothFillRestoresAPlaneAndTheMenuWritesTheSameFile) {
    const std::string menu = fromTheMenu(Answer::No, 40);
    const auto r = runCli("fill " + quote(in) + " --method smooth -o " + quote(dir.path("cli.ts2")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBytes(dir.path("cli.ts2")), menu);
    const DataFile result = readDataFile(dir.path("cli.ts2"));
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 12; ++x) {
            const float v = result.values[static_cast<size_t>(y - 1) * 12 + static_cast<size_t>(x - 1)];
            if (inHole(x, y))
                EXPECT_NEAR(v, plane(x, y), 1e-4) << x << "," << y;
            else
                EXPECT_EQ(v, plane(x, y)) << x << "," << y;
        }
    // The result keeps the mask: the hole is still without data.
    const DataFile mask = readDataFile(dir.path("cli.t2m"));
    EXPECT_EQ(mask.values[3 * 12 + 4], -1);
    EXPECT_EQ(mask.values[0], 0);
}

TEST_F(CliFill, TheWaterFillIsAFlatSurfaceAtTheLowestShore) {
    const std::string menu = fromTheMenu(Answer::Yes, 2);
    const auto r = runCli("fill " + quote(in) + " --radius 2 -o " + quote(dir.path("cli.ts2")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBytes(dir.path("cli.ts2")), menu);
    const DataFile result = readDataFile(dir.path("cli.ts2"));
    // Cell (6, 4): the square of radius 1 holds the row above, whose lowest
    // value is that of column 5.
    EXPECT_EQ(result.values[3 * 12 + 5], plane(5, 3));
}

TEST_F(CliFill, NothingToFillOrBadOptionsWriteNothing) {
    writeGridFile(dir.path("whole.ts2"), 4, 3, plane);
    writeGridFile(dir.path("inside.ts2"), 4, 3, [](int, int) { return 0.0f; });
    const struct {
        std::string args;
        int exitCode;
        std::string said;
    } cases[] = {
        {quote(in) + " --no-mask", 1, "no mask is in force"},
        {quote(dir.path("whole.ts2")) + " --mask " + quote(dir.path("inside.ts2")), 1, "there is nothing to fill"},
        {quote(in) + " --radius 0", 2, "--radius: the search radius 0 must lie in 1..1200 cells"},
        {quote(in) + " --method flat", 2, "--method"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = runCli("fill " + c.args + " -o " + quote(dir.path("out.ts2")));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.ts2")));
    }
}

}  // namespace
}  // namespace tessel2
