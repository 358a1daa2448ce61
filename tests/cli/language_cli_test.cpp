// tessel2-cli speaks the user's language on stderr, and tells its version.

#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::runShell;
using testing::TempDir;

// tessel2-cli with exactly these locale variables set (the others unset).
testing::CliResult runWithLocale(const std::string& variables, const std::string& arguments) {
    // env removes the three variables first and then applies the assignments, so a variable named
    // in the argument is set and the rest stay unset. Both strings reach the shell unquoted:
    // several assignments can be given with spaces between them, and callers must quote paths
    // themselves.
    return runShell("env -u LC_ALL -u LC_MESSAGES -u LANG " + variables + " " + quote(TESSEL2_CLI) + " " + arguments);
}

// The first variable that is set and not empty decides. With LC_ALL=C LANG=ja_JP.UTF-8 the answer
// is English, because LC_ALL is looked at before LANG.
TEST(CliLanguage, MessagesFollowLcAllThenLcMessagesThenLang) {
    TempDir dir;
    // The file is not created, so info fails with a message that exists in both languages.
    const std::string missing = quote(dir.path("missing.ts2"));
    const std::string japanese = "を読み込めません（ファイルまたはフォルダが見つかりません）。";
    const std::string english = ": cannot read file (No such file or directory)";
    const struct {
        const char* variables;
        bool inJapanese;
    } cases[] = {
        {"LANG=ja_JP.UTF-8", true},
        {"LANG=C", false},
        {"", false},
        {"LC_ALL=C LANG=ja_JP.UTF-8", false},
        {"LC_ALL=ja_JP.UTF-8 LC_MESSAGES=C LANG=C", true},
        {"LC_MESSAGES=ja_JP.UTF-8 LANG=en_GB.UTF-8", true},
        {"LC_MESSAGES=en_US.UTF-8 LANG=ja_JP.UTF-8", false},
        {"LC_ALL= LC_MESSAGES= LANG=ja_JP.eucJP", true},  // an empty variable counts as unset
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the checks below look alike for every row.
        SCOPED_TRACE(c.variables);
        const auto r = runWithLocale(c.variables, "info " + missing);
        EXPECT_EQ(r.exitCode, 1);
        // One text must be there and the other must not, so a message printed in both languages
        // fails too.
        EXPECT_NE(r.err.find(c.inJapanese ? japanese : english), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(c.inJapanese ? english : japanese), std::string::npos) << r.err;
    }
}

// Notes come with a successful run: the dataset is still read and the exit code is 0, only the
// world file is left unused.
TEST(CliLanguage, NotesToo) {
    TempDir dir;
    testing::writeGridFile(dir.path("a.ts2"), 2, 2, testing::cellCode);
    testing::writeBytes(dir.path("a.t2w"), "1\n0\n0\n-1\n0.5\n-0.5\n");  // a world file without its .prj
    const auto ja = runWithLocale("LANG=ja_JP.UTF-8", "info " + quote(dir.path("a.ts2")));
    EXPECT_EQ(ja.exitCode, 0);
    // The Japanese note puts the path in quotation marks and the English one does not, so the two
    // expected texts are built separately.
    EXPECT_NE(ja.err.find("tessel2-cli: 注: \"" + dir.path("a.t2w") + "\" の隣に a.prj がありません。位置の情報は使いません。"),
              std::string::npos)
        << ja.err;
    const auto en = runWithLocale("LANG=C", "info " + quote(dir.path("a.ts2")));
    EXPECT_NE(en.err.find("tessel2-cli: note: " + dir.path("a.t2w") + ": no a.prj beside it"), std::string::npos)
        << en.err;
}

// The option parser's own usage messages, and the program's, speak the
// same language as its other messages.
TEST(CliLanguage, UsageMessagesToo) {
    TempDir dir;
    // This file is never written. Exit code 2 therefore also shows that the command line is
    // refused before a failure to read the dataset could end the run with 1.
    const std::string d = quote(dir.path("d.ts2"));
    // Each row holds a faulty command line and a piece of the message in both languages. For
    // example, 1e39 is a valid number but lies above the largest float, about 3.4e38, so --range
    // must refuse it.
    const struct {
        std::string arguments;
        const char* japanese;
        const char* english;
    } cases[] = {
        {"", "サブコマンドを指定してください。", "A subcommand is required"},
        {"-V", "不明なオプションです: -V", "unknown option -V"},
        {"frob " + d, "不明なサブコマンドです: frob", "unknown subcommand frob"},
        {"plane " + d + " -o p.png --range 1e39,1", "--range: '1e39' は扱える数値の範囲を超えています。",
         "--range: '1e39' is not a number a float holds"},
        {"import gdal " + d, "--output を指定してください。", "--output is required"},
        {"info " + d + " more", "余計な引数があります: more", "The following argument was not expected: more"},
        {"histogram " + d + " --min x --max 1 --width 1", "--min の値 x を読み取れません。", "Could not convert: --min = x"},
        {"import mesh " + d + " -o o.ts2", "KIND: mesh は {gsi50,", "KIND: mesh not in {gsi50,"},
        {"distance " + d + " --from 1 -o o.ts2", "--from には値が 2 個必要です（1 個しかありません）。",
         "--from: At least 2 required but received 1"},
        {"mask " + d + " --polygon 0,0:1,0:1,1 --clicks 1,1 -o m.ts2", "--polygon と --clicks は一緒に指定できません。",
         "--polygon excludes --clicks"},
        {"import gdal " + d + " -o o.ts2 --reduce 0", "--reduce: K は 1 から 2147483647 までの整数で指定してください。",
         "--reduce: K must be a whole number from 1 to 2147483647"},
        {"import gdal " + d + " -o o.txt", "OUT は .ts2 で終わる名前にしてください: o.txt", "OUT must end in .ts2: o.txt"},
        {"import gdal " + d + " -o o.ts2 --mask-out o.ts2", "--output と --mask-out が同じファイル o.ts2 に書き込むことになります。",
         "--output and --mask-out would both write o.ts2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto ja = runWithLocale("LANG=ja_JP.UTF-8", c.arguments);
        EXPECT_EQ(ja.exitCode, 2);
        EXPECT_NE(ja.err.find(c.japanese), std::string::npos) << ja.err;
        // Catches a message of the option parser that slips through untranslated beside the
        // Japanese one.
        EXPECT_EQ(ja.err.find(c.english), std::string::npos) << ja.err;
        EXPECT_NE(ja.err.find("詳しくは --help または --help-all を付けて実行してください。"), std::string::npos) << ja.err;
        // The same arguments again in English: the exit code must not depend on the language.
        const auto en = runWithLocale("LANG=C", c.arguments);
        EXPECT_EQ(en.exitCode, 2);
        EXPECT_NE(en.err.find(c.english), std::string::npos) << en.err;
        EXPECT_NE(en.err.find("Run with --help or --help-all for more information."), std::string::npos) << en.err;
    }
}

TEST(CliLanguage, VersionOfTheProgram) {
    const auto r = testing::runCli("--version");
    EXPECT_EQ(r.exitCode, 0);
    // The macro has to be a string literal, as the compiler joins it with its neighbours. The
    // comparison is exact, so nothing else may go to stdout.
    EXPECT_EQ(r.out, "tessel2-cli " TESSEL2_VERSION_TEXT "\n");
}

}  // namespace
}  // namespace tessel2
