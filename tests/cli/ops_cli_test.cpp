// Every operation subcommand writes the same bytes as its menu command.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/ops/ops_commands.h"
#include "commands/ops/ops_menu.h"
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
using testing::writeBytes;
using testing::writeGridFile;

// Rough terrain with codes 1..4 mixed in, on cells of 50 m by 30 m.
float terrain(int x, int y) {
    // On the diagonals where x + y is a multiple of 5 the cell holds a small whole number instead
    // of a height: (2, 3) gives 6 % 4 + 1 = 3.
    if ((x + y) % 5 == 0) return static_cast<float>((x * y) % 4 + 1);
    // With x and y from 1 up this stays above 73 (100 - 37.3 + 11.1), so a height can't be
    // mistaken for one of the codes 1..4. The remainder is taken before the factor 0.37, which
    // adds a step of 0 to 1.48.
    return static_cast<float>(100 + 37.3 * std::sin(x * 0.9) + 11.1 * y + (x * 7 + y * 3) % 5 * 0.37);
}

// Runs each operation twice on the same input, once through the menu command with scripted dialogs
// and once through the command line, and compares the two files byte for byte.
TEST(CliOps, EverySubcommandWritesTheMenuCommandsFile) {
    TempDir dir;
    const std::string in = dir.path("dem.ts2");
    writeGridFile(in, 7, 5, terrain, "標高", 0.35f, 0.15f);
    // The second operand passes through zero and below it: (1, 2) gives 0 and (1, 5) gives -0.75.
    // That puts values on both sides of the divide case's threshold of -0.6.
    writeGridFile(dir.path("pop.ts2"), 7, 5, [](int x, int y) { return x * 0.5f - y * 0.25f; }, "人口", 0.35f, 0.15f);
    // Four entries, as many as terrain has codes, with a negative one among them.
    writeBytes(dir.path("table.txt"), "10\r\n20\r\n30\r\n-4\r\n");
    const std::string pop = quote(dir.path("pop.ts2"));

    struct Case {
        MenuId item;
        // In the order the command asks for them; divide and percent take the threshold before the
        // file. std::any keeps the exact type, so optional<float> and optional<double> can't stand
        // in for each other.
        std::vector<std::any> dialogs;  // answers before the save dialog
        std::string args;               // between IN and -o
        std::string name;
    };
    using Path = std::optional<std::string>;
    // The first divide case gives the dialog 1.0 but passes no --threshold, so it also pins the
    // command line's default to 1.0.
    const Case cases[] = {
        {menu::OpeSmoothItem, {}, "", "smooth"},
        {menu::OpeReliefEnergyItem, {}, "", "relief-energy"},
        {menu::OpelapItem, {}, "", "laplacian"},
        {menu::OpeGradientItem, {}, "", "gradient"},
        {menu::OpeAspectItem, {}, "", "aspect"},
        {menu::OpeResample2Item, {}, "", "resample-half"},
        {menu::OpeResample2CatItem, {}, "", "resample-half-category"},
        {menu::OpeResample2ArbItem, {std::optional<ArraySize>(ArraySize{13, 9})}, "--to 13,9", "resample"},
        {menu::OpeLookupItem, {Path(dir.path("table.txt"))}, quote(dir.path("table.txt")), "lookup"},
        {menu::OpeAddVarItem, {Path(dir.path("pop.ts2"))}, pop, "add"},
        {menu::OpeAddConItem, {std::optional<double>(0.1)}, "--const 0.1", "add"},
        {menu::OpeSubtractVarItem, {Path(dir.path("pop.ts2"))}, pop, "subtract"},
        {menu::OpeSubtractConItem, {std::optional<double>(-2.5e-3)}, "--const -2.5e-3", "subtract"},
        {menu::OpeMultiplyVarItem, {Path(dir.path("pop.ts2"))}, pop, "multiply"},
        {menu::OpeMultiplyConItem, {std::optional<double>(3.3)}, "--const 3.3", "multiply"},
        {menu::OpeDivideItem, {std::optional<float>(1.0f), Path(dir.path("pop.ts2"))}, pop, "divide"},
        {menu::OpeDivideItem, {std::optional<float>(-0.6f), Path(dir.path("pop.ts2"))}, pop + " --threshold -0.6",
         "divide"},
        {menu::OpePercentItem, {std::optional<float>(0.7f), Path(dir.path("pop.ts2"))}, pop + " --threshold 0.7",
         "percent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.args);
        // A new state and session for each case, so no dataset or leftover answer reaches the next
        // one.
        AppState s;
        ScriptedUi ui;
        Session session(s, ui);
        ui.chooseFile(in);
        FileOpenItemClick(session);
        for (const std::any& answer : c.dialogs) ui.answers.push_back(answer);
        // Queued last, because the save dialog comes after the command's own questions.
        ui.chooseFile(dir.path("menu.ts2"));
        runCommand(session, CommandTable()[c.item]);
        ASSERT_TRUE(ui.errors.empty()) << ui.errors[0];
        // An answer left over means the command asked fewer questions than the case lists.
        ASSERT_TRUE(ui.answers.empty());

        // The output name has no extension here; the file is read back as cli.ts2, so the command
        // has to add it.
        const auto r = runCli(c.name + " " + quote(in) + " " + c.args + " -o " + quote(dir.path("cli")));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Both file names are reused in each round. The checks above must stop the test first, or
        // a failed run would compare the files of the round before.
        EXPECT_EQ(readBytes(dir.path("cli.ts2")), readBytes(dir.path("menu.ts2")));
    }

    // The distance from the picked point, as the click on the plane map saves it.
    AppState s;
    ScriptedUi ui;
    Session session(s, ui);
    ui.chooseFile(in);
    FileOpenItemClick(session);
    ui.chooseFile(dir.path("menu.ts2"));
    // Called directly with the picked point, since no menu item or dialog supplies it. The numbers
    // must equal those of --from below. On cells of 0.05 by 0.03 the point lies off the cell
    // centres: 0.123 / 0.05 is 2.46.
    SaveDistanceFromPoint(session, 0.123f, 0.0875f);
    const auto r = runCli("distance " + quote(in) + " --from 0.123,0.0875 -o " + quote(dir.path("cli.ts2")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBytes(dir.path("cli.ts2")), readBytes(dir.path("menu.ts2")));
}

// The help lists the operations in the order it always has, which is not
// quite the menu's (laplacian after aspect there, the arbitrary resampling
// between the two halvings).
TEST(CliOps, TheHelpListsTheOperationsInItsOwnOrder) {
    const auto r = runCli("--help");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string heading = "Operations (write a new .ts2 file; IN is not changed):\n";
    const auto start = r.out.find(heading);
    ASSERT_NE(start, std::string::npos) << r.out;
    std::istringstream group(r.out.substr(start + heading.size()));
    std::vector<std::string> names;
    // The group ends at the first empty line. The first word of each line counts as a name, so an
    // operation's help must stay on one line; a wrapped line would add a false name.
    for (std::string line, name; std::getline(group, line) && !line.empty();)
        if (std::istringstream(line) >> name) names.push_back(name);
    // Compares the whole list, so a missing, added or moved operation fails. A new subcommand has
    // to be entered here too.
    EXPECT_EQ(names, (std::vector<std::string>{"smooth", "relief-energy", "laplacian", "gradient", "aspect", "distance",
                                               "resample-half", "resample-half-category", "resample", "lookup", "add",
                                               "subtract", "multiply", "divide", "percent", "fill"}));
}

TEST(CliOps, OutGetsTs2UnlessItEndsInExactlyTs2) {
    TempDir dir;
    writeGridFile(dir.path("a.ts2"), 3, 3, testing::cellCode);
    // The ending is matched with its case and another extension is kept: r.txt becomes r.txt.ts2
    // and R.TS2 becomes R.TS2.ts2, while r.ts2 stays as it is.
    for (const auto& [out, written] : {std::pair{"r.txt", "r.txt.ts2"}, {"R.TS2", "R.TS2.ts2"}, {"r.ts2", "r.ts2"}}) {
        const auto r = runCli("smooth " + quote(dir.path("a.ts2")) + " -o " + quote(dir.path(out)));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(readBytes(dir.path(written)).empty()) << written;
    }
}

TEST(CliOps, RefusalsWriteNothing) {
    TempDir dir;
    writeGridFile(dir.path("a.ts2"), 4, 3, testing::cellCode);
    writeGridFile(dir.path("narrow.ts2"), 2, 3, testing::cellCode);
    writeGridFile(dir.path("b.ts2"), 3, 3, testing::cellCode);
    writeBytes(dir.path("bad.txt"), "1\r\nx\r\n");
    const std::string a = quote(dir.path("a.ts2"));
    struct Case {
        std::string args;
        int exitCode;
        std::string errPart;
    };
    // Code 1 is for arguments that read well but don't fit the files, such as --to 3,3 on a grid 4
    // cells wide; code 2 is for a wrong command line. The first --to case falls below the lower
    // limit and the second passes the upper one by 1.
    const Case cases[] = {
        {"gradient " + quote(dir.path("narrow.ts2")), 1, "narrow.ts2: the grid has 2 x 3 cells"},
        {"resample " + a + " --to 3,3", 1, "must lie between the grid's counts 4 x 3 and 1200"},
        {"resample " + a + " --to 5,1201", 1, "must lie between"},
        {"lookup " + a + " " + quote(dir.path("bad.txt")), 1, "bad.txt: line 2: not an integer"},
        {"add " + a + " " + quote(dir.path("b.ts2")), 1, "b.ts2: the grid has 3 x 3 cells, the dataset 4 x 3"},
        {"add " + a, 2, "give either SECOND.ts2 or --const C"},
        {"multiply " + a + " " + quote(dir.path("b.ts2")) + " --const 2", 2, "excludes"},
        {"divide " + a + " --threshold 2", 2, "SECOND is required"},
        {"distance " + a + " --from 1", 2, "--from"},
    };
    for (const Case& c : cases) {
        const auto r = runCli(c.args + " -o " + quote(dir.path("out.ts2")));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << c.args << "\n" << r.err;
        // Relies on readBytes giving an empty string for a file that doesn't exist. The cases
        // share out.ts2, so one that wrote it would fail the later ones as well.
        EXPECT_TRUE(readBytes(dir.path("out.ts2")).empty()) << c.args;
    }
}

}  // namespace
}  // namespace tessel2
