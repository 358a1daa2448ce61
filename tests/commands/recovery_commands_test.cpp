/*
 * Covers keeping unsaved changes in a recovery file and offering them again at a later start. A
 * RecoveryKeeper is told of the session's state by follow, which sets or clears the time a write
 * is due and removes the file once nothing waits, while write stores the dataset. The other half
 * is OfferRecoveredDatasets, which looks for files left by ended programs and asks whether to
 * restore, keep or discard each. Times and process identities are handed in by the tests, so no
 * test waits for a clock or needs a second process.
 */
#include "commands/frame/recovery_commands.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <bit>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include "commands/dataview/data_view_commands.h"
#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/frame/frame_commands.h"
#include "commands/masks/masks_menu.h"
#include "commands/masks/undo_commands.h"
#include "core/recovery/recovery_file.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

namespace fs = std::filesystem;
using testing::cellCode;
using testing::fillDataset;
using testing::readBytes;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using Clock = RecoveryKeeper::Clock;

// Given to follow as the present moment; due times are compared with it, so its own value does not
// matter.
const Clock::time_point T0{std::chrono::hours(1000)};
// The wall-clock time stored with the file, which the recovery question later shows to the user.
const auto Written = std::chrono::system_clock::time_point(std::chrono::seconds(1718000000));

// A program of the same boot that has ended: this process's id with another start.
ProcessIdentity endedProgram(int n = 1) {
    // An id can be used again by a later process, so the start time is part of the identity.
    // Different values of n make different ended programs.
    ProcessIdentity p = currentProcess();
    p.startTicks += static_cast<std::uint64_t>(n);
    return p;
}

// Compares floats by their bits, because a NaN is unequal even to itself and 0 equals -0. The
// headers go first: once they agree, the counts of one state are valid bounds for both. Mask
// values count even while the mask is inactive; FilePath and Modified are not compared.
bool sameCells(const AppState& a, const AppState& b) {
    if (!sameBits(a.header(), b.header()) || a.MaskActive != b.MaskActive) return false;
    for (int x = 1; x <= a.XCount; ++x)
        for (int y = 1; y <= a.YCount; ++y)
            if (std::bit_cast<std::uint32_t>(a.Data[x][y]) != std::bit_cast<std::uint32_t>(b.Data[x][y]) ||
                std::bit_cast<std::uint32_t>(a.MaskData[x][y]) != std::bit_cast<std::uint32_t>(b.MaskData[x][y]))
                return false;
    return true;
}

class RecoveryCommands : public ::testing::Test {
protected:
    TempDir dir;
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};

    // Fixes the time zone, as the recovery question shows local time. In the POSIX form the offset
    // is what is added to local time to reach UTC, so JST-9 is nine hours ahead of UTC.
    void SetUp() override {
        ui.session = &session;
        ::setenv("TZ", "JST-9", 1);  // POSIX form: no time zone files needed
        ::tzset();
    }
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }

    // A 6 by 5 dataset as opened from a.ts2 in the test's folder.
    void openDataset() {
        // Sets up by hand the state an opened dataset has, without writing a.ts2; the file exists
        // only after a test saves.
        fillDataset(s, 6, 5, cellCode);
        s.FilePath = dir.path("a.ts2");
        s.DataViewOpen = true;
        EnableDatasetMenus(session.Menu, true, false);
        DataViewActivated(session.Menu);
        session.Caption = datasetCaption(s);
    }
    void edit(float value, int x = 1, int y = 1) {
        // The answer has to be queued first, as the double-click opens the edit dialog at once.
        ui.answer(EditAnswer{EditAction::Ok, value});
        runCommand(session, [x, y](Session& z) { DataViewGridDblClick(z, x, y); });
    }
    // What the file holds, adopted as a dataset.
    static AppState recovered(const std::string& path) {
        // Adopts into an empty state, so that whatever matches in a comparison came out of the
        // file.
        AppState r;
        adoptRecovered(r, readRecoveryFile(path));
        return r;
    }
};

TEST_F(RecoveryCommands, TheFileIsWrittenOnTheScheduleAndGoesWhenNothingWaits) {
    RecoveryKeeper keeper(RecoveryFiles(dir.path("recovery"), currentProcess()));
    const std::string own = keeper.files().ownPath();
    openDataset();
    // Opened but not modified, so there is nothing to schedule.
    keeper.follow(session, T0);
    EXPECT_FALSE(keeper.due()) << "nothing waits";

    edit(5);
    keeper.follow(session, T0);
    // Only follow has been told of the edit, and the due time is counted from the moment it was
    // given.
    EXPECT_EQ(keeper.due(), T0 + std::chrono::seconds(2));
    // A change that waits on a dialog is not written in the middle.
    session.History.changing = true;
    keeper.write(session, Written);
    EXPECT_FALSE(fs::exists(own));
    session.History.changing = false;
    keeper.write(session, Written);
    EXPECT_TRUE(sameCells(recovered(own), s));
    // A write that succeeds clears the due time until follow sees another change.
    EXPECT_FALSE(keeper.due());

    // Each way in which nothing is left to keep removes it; Cancel at the
    // save question keeps it.
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"undone to the state saved",
         [&] {
             while (session.Menu.enabled(menu::UndoItem)) runCommand(session, UndoItemClick);
         }},
        {"saved", [&] { runCommand(session, FileSaveItemClick); }},
        {"closed after いいえ",
         [&] {
             // The loop's Cancel has been used up by the close before it, so this is the next
             // answer taken.
             ui.answer(Answer::No);
             runCommand(session, FileCloseItemClick);
         }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        if (!s.DataViewOpen) openDataset();
        edit(7, 2, 2);
        keeper.follow(session, T0);
        // The file has to exist before each ending, or its absence afterwards would prove nothing.
        keeper.write(session, Written);
        ASSERT_TRUE(fs::exists(own));
        ui.answer(Answer::Cancel);
        runCommand(session, FileCloseItemClick);
        keeper.follow(session, T0);
        EXPECT_TRUE(fs::exists(own));
        end();
        // The keeper learns how the dataset ended only here; follow alone removes the file, with
        // no further write.
        keeper.follow(session, T0);
        EXPECT_FALSE(fs::exists(own));
        EXPECT_FALSE(keeper.due());
    }
}

// File New: the window follows the dataset as its Data View shows, before
// the command marks it modified; the new dataset is kept all the same.
TEST_F(RecoveryCommands, ANewDatasetIsKeptThoughItsWindowFollowedItBeforeItWasMarked) {
    RecoveryKeeper keeper(RecoveryFiles(dir.path("recovery"), currentProcess()));
    // Makes follow run inside File New, at the moment the view appears, and once more after the
    // command. The second call must notice that the dataset has become modified, though it is the
    // same dataset as before.
    ui.onShowDataView = [&] { keeper.follow(session, T0); };
    ui.answer(std::optional<ArraySize>(ArraySize{3, 2}));
    runCommand(session, FileNewItemClick);
    keeper.follow(session, T0);
    ASSERT_TRUE(s.Modified && s.DataViewOpen);
    EXPECT_EQ(keeper.due(), T0 + std::chrono::seconds(2));
    keeper.write(session, Written);
    EXPECT_TRUE(sameCells(recovered(keeper.files().ownPath()), s));
}

// Restores the process's limit of file size and the signal it raises.
class FileSizeLimit {
public:
    // Lowers only the soft limit; the hard one is passed back unchanged, because an ordinary
    // process could not raise it again. SIGXFSZ ends the process by default, so it is ignored, and
    // a write beyond the limit fails with an error code instead.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit before the old handler returns, so no write can meet the limit while the
    // signal is deadly again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(RecoveryCommands, AWriteThatFailsIsToldOnceOnTheStatusLineAndTheEditingGoesOn) {
    // A regular file standing where a folder is needed makes creating the folder below it fail.
    writeBytes(dir.path("plain"), "a regular file");
    struct Case {
        const char* what;
        std::string folder;
        rlim_t fileSize;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder that cannot be made", dir.path("plain") + "/recovery", RLIM_INFINITY, "途中にフォルダでないもの"},
        {"a full disk", dir.path("full"), 64, "ファイルが大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.statusTexts.clear();
        // A new keeper for each case, so that the message given in one case does not silence the
        // next.
        RecoveryKeeper keeper(RecoveryFiles(c.folder, currentProcess()));
        openDataset();
        // Three failing writes against the single status text expected below: the first failure is
        // told and the repeats are not.
        for (float value : {1.0f, 2.0f, 3.0f}) {
            edit(value);
            keeper.follow(session, T0);
            // The limit holds for the whole process, so it lives only to the end of this pass, and
            // edits and checks run without it.
            const FileSizeLimit limit(c.fileSize);
            keeper.write(session, Written);
        }
        ASSERT_EQ(ui.statusTexts.size(), 1u);
        EXPECT_NE(ui.statusTexts[0].find("変更を復元用に書き残せません"), std::string::npos) << ui.statusTexts[0];
        EXPECT_NE(ui.statusTexts[0].find(c.reason), std::string::npos) << ui.statusTexts[0];
        EXPECT_TRUE(ui.messages.empty() && ui.errors.empty()) << "no box";
        // The last of the three edits is in the data, so a failed write neither blocked nor rolled
        // back anything.
        EXPECT_EQ(s.Data[1][1], 3);
        // Even the write cut off at 64 bytes must leave no partial file under the name a later
        // start would look for.
        EXPECT_FALSE(fs::exists(keeper.files().ownPath()));
    }
}

TEST_F(RecoveryCommands, TheQuestionRestoresKeepsOrDiscards) {
    // What an ended run left: an unsaved dataset with a mask and a size
    // typed to more digits than the Data View shows.
    AppState left;
    fillDataset(left, 4, 3, cellCode);
    left.FilePath = dir.path("dem.ts2");
    left.FileTitle = "dem.ts2";
    left.XSizeKm = 1.2345678f;
    // A NaN with the quiet bit clear and a payload in its low bits. Storing it as text, or
    // converting it on the way, would lose the pattern that sameCells compares.
    left.Data[2][2] = std::bit_cast<float>(0x7fa00001u);
    left.MaskData.fill(4, 3, -1);
    left.MaskActive = true;
    struct Case {
        RecoveryAnswer answer;
        bool restored, fileStays;
    };
    for (const Case& c : {Case{RecoveryAnswer::Restore, true, false}, Case{RecoveryAnswer::Keep, false, true},
                          Case{RecoveryAnswer::Discard, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        TempDir folder;
        const RecoveryFiles ended(folder.root().string(), endedProgram());
        ended.write(left, Written);
        // Same folder, other identity: the file of the ended program is a foreign one to this run
        // and so is offered.
        const RecoveryFiles files(folder.root().string(), currentProcess());
        AppState fresh;
        ScriptedUi freshUi;
        Session start(fresh, freshUi);
        freshUi.answer(c.answer);
        runCommand(start, [&](Session& z) { OfferRecoveredDatasets(z, files); });
        ASSERT_EQ(freshUi.questions.size(), 1u);
        // Written at 06:13:20 UTC, told in local time (Tokyo: UTC + 9).
        EXPECT_EQ(freshUi.questions[0], "|前回終了したときに保存されていなかった変更があります（" + left.FilePath +
                                            "、2024/06/10 15:13）。復元しますか？");
        // Keep leaves the file for a later start. After Restore or Discard it must be gone, or the
        // same question would come back.
        EXPECT_EQ(fs::exists(ended.ownPath()), c.fileStays);
        EXPECT_EQ(fresh.DataViewOpen, c.restored);
        if (!c.restored) continue;
        EXPECT_TRUE(sameCells(fresh, left));
        EXPECT_TRUE(fresh.Modified);
        // The star marks unsaved changes and the suffix the active mask, so both flags came
        // through the file.
        EXPECT_EQ(windowCaption(start), "*Tessel2 [dem.ts2] -masked");
        EXPECT_FALSE(start.Menu.enabled(menu::FileSaveItem)) << "saved by 名前を付けて保存";
        EXPECT_TRUE(start.Menu.enabled(menu::FileSaveAsItem));
        EXPECT_EQ(freshUi.dataViewsShown, 1);
        // No keeper takes part here: the command itself writes the new file, so the restored
        // changes are on disk again before any edit.
        EXPECT_TRUE(fs::exists(files.ownPath())) << "now this run's own file";
        // Save As proposes the file it came from.
        freshUi.cancelFileDialog();
        runCommand(start, FileSaveAsItemClick);
        EXPECT_EQ(freshUi.saveDialogs.back().fileName, left.FilePath);
    }
}

TEST_F(RecoveryCommands, ADamagedFileIsToldAndSetAsideAndARunningProgramsFileIsLeftAlone) {
    // The name is built like a real recovery file's, so that the search takes it for one and fails
    // on its content.
    const std::string damaged = dir.path(recoveryFileName(endedProgram()));
    writeBytes(damaged, "試験\r\n標高\r\n");
    AppState other;
    fillDataset(other, 2, 2, cellCode);
    // This process plays a program that runs: its file is not offered.
    const RecoveryFiles running(dir.root().string(), currentProcess());
    running.write(other, Written);

    const RecoveryFiles files(dir.root().string(), endedProgram(2));
    runCommand(session, [&](Session& z) { OfferRecoveredDatasets(z, files); });
    EXPECT_TRUE(ui.questions.empty());
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find(damaged + ".damaged"), std::string::npos) << ui.errors[0];
    EXPECT_FALSE(fs::exists(damaged));
    // Set aside means renamed with the bytes untouched, so the content can still be examined.
    EXPECT_EQ(readBytes(damaged + ".damaged"), "試験\r\n標高\r\n");
    EXPECT_TRUE(fs::exists(running.ownPath()));
    EXPECT_FALSE(s.DataViewOpen);
}

// A dataset already open (a file named on the command line) comes first:
// its save question, and Cancel there keeps it and the recovery file.
TEST_F(RecoveryCommands, AnOpenDatasetIsClosedFirstAfterItsQuestion) {
    AppState left;
    // Its size and its constant cells differ from the open 6 by 5 dataset, so the two cannot be
    // confused in the last comparison.
    fillDataset(left, 3, 3, [](int, int) { return 1.0f; });
    const RecoveryFiles ended(dir.root().string(), endedProgram());
    ended.write(left, Written);
    openDataset();
    // Leaves an unsaved change, without which closing would ask nothing and the second queued
    // answer would stay unused.
    edit(9);
    const RecoveryFiles files(dir.root().string(), currentProcess());
    ui.answer(RecoveryAnswer::Restore);
    // Answers are taken in the order queued: first the recovery question, then the save question
    // for the open dataset.
    ui.answer(Answer::Cancel);
    runCommand(session, [&](Session& z) { OfferRecoveredDatasets(z, files); });
    EXPECT_EQ(s.Data[1][1], 9);
    EXPECT_TRUE(fs::exists(ended.ownPath()));

    // A second offer is possible only because the cancelled one left the file in place.
    ui.answer(RecoveryAnswer::Restore);
    ui.answer(Answer::No);
    runCommand(session, [&](Session& z) { OfferRecoveredDatasets(z, files); });
    // Answering No dropped the edit to 9, and the recovered dataset took the place of the open
    // one.
    EXPECT_TRUE(sameCells(s, left));
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem)) << "a fresh history";
}

}  // namespace
}  // namespace tessel2
