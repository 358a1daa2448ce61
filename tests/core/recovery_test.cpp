/*
 * Checks that changes not yet saved outlive the program that held them. The tests write an
 * AppState to a recovery file, read it back and adopt it into another state, then compare the two
 * cell by cell in bits. On top of that, RecoveryFiles names files by process identity, lists those
 * whose writer has ended, sets damaged ones aside and hands each to one program. A forked child
 * plays the other program, so the pipes and signals around it must keep their order. The schedule
 * is tested with made-up times and needs no waiting.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/dataset/data_file.h"
#include "core/error.h"
#include "core/geo/georeference.h"
#include "core/recovery/recovery_file.h"
#include "core/recovery/recovery_schedule.h"
#include "core/recovery/recovery_store.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Datasets are compared by bits because == fails on a NaN even against itself and takes -0 for 0.
std::uint32_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }
float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// The recovery file in the fuzz corpus carries this same time, so a change here breaks the test
// that reads it.
const auto Written = std::chrono::system_clock::time_point(std::chrono::seconds(1718000000));

// A 5 by 4 dataset with what a data file cannot hold: NaNs with payloads, -0,
// values of more than seven digits, a region name without a CP932 form, a
// mask with a NaN in it, a georeference.
void unsavedDataset(AppState& s) {
    testing::fillDataset(s, 5, 4, testing::cellCode);
    s.setHeader({"한국의 산", "標高", "m", 1, 5, 4, 12.345678f, -0.0f});
    // A signalling NaN (quiet bit clear), then a quiet one with the sign bit set. Arithmetic on
    // the way to the file or back could quiet the first, and a text form would lose both payloads.
    s.Data[1][1] = fromBits(0x7fa00001u);
    s.Data[2][1] = fromBits(0xffc0beefu);
    s.Data[3][1] = -0.0f;
    s.Data[4][1] = 1.23456789f;
    s.Data[5][4] = fromBits(1u);  // the smallest subnormal
    // The whole mask is -1 first, so that the 0 and the NaN below stand out as single cells.
    s.MaskData.fill(5, 4, -1);
    s.MaskData[2][2] = 0;
    s.MaskData[3][3] = fromBits(0x7fc12345u);
    s.MaskActive = true;
    s.Georef = Georeference{std::string(Wgs84Wkt), 139.123456789012345, 35.5, 1.0 / 1200, 1.0 / 1200, "/data/a.prj"};
    s.FilePath = "/data/富士.ts2";
    s.FileTitle = "富士.ts2";
}

void expectSameDataset(const AppState& a, const AppState& b) {
    EXPECT_EQ(a.header(), b.header());
    // The header's == would let a height of 0 pass for -0, so the sizes are compared once more by
    // bits.
    EXPECT_EQ(bitsOf(a.XSizeKm), bitsOf(b.XSizeKm));
    EXPECT_EQ(bitsOf(a.YSizeKm), bitsOf(b.YSizeKm));
    for (int x = 1; x <= a.XCount; ++x)
        for (int y = 1; y <= a.YCount; ++y) {
            EXPECT_EQ(bitsOf(a.Data[x][y]), bitsOf(b.Data[x][y])) << x << "," << y;
            EXPECT_EQ(bitsOf(a.MaskData[x][y]), bitsOf(b.MaskData[x][y])) << x << "," << y;
        }
    EXPECT_EQ(a.MaskActive, b.MaskActive);
    // On a mismatch this leaves the function before the dereference below; the paths are then not
    // compared, and the calling test runs on.
    ASSERT_EQ(a.Georef.has_value(), b.Georef.has_value());
    if (a.Georef) {
        EXPECT_TRUE(*a.Georef == *b.Georef);
        // Checked on its own, so that the test does not rest on == covering the path.
        EXPECT_EQ(a.Georef->crsFile, b.Georef->crsFile);
    }
    EXPECT_EQ(a.FilePath, b.FilePath);
    EXPECT_EQ(a.FileTitle, b.FileTitle);
}

TEST(RecoveryFile, GivesTheDatasetBackBitForBit) {
    TempDir dir;
    AppState s;
    unsavedDataset(s);
    const std::string path = dir.path("r.ts2");
    writeRecoveryFile(path, s, Written);

    // It is a data file as Save writes it, the text the file cannot hold as "?".
    Header shown = s.header();
    shown.RegionName = "?";
    // Only the beginning is compared: the recovery record follows the text in the same file.
    const std::string text = encodeDataFile(shown, s.Data, path);
    EXPECT_EQ(readBytes(path).substr(0, text.size()), text);

    AppState recovered;
    const RecoveredDataset file = readRecoveryFile(path);
    EXPECT_EQ(file.written, Written);
    adoptRecovered(recovered, file);
    expectSameDataset(recovered, s);
    // What was recovered is in no saved file yet, so the state must count as modified.
    EXPECT_TRUE(recovered.Modified);
}

TEST(RecoveryFile, ANewDatasetTakesLittleBeyondItsText) {
    TempDir dir;
    AppState s;
    testing::fillDataset(s, 1200, 1200, [](int, int) { return 0.0f; });
    const std::string path = dir.path("r.ts2");
    // 1200 x 1200 cells are 1.44 million floats, 5.76 MB if stored one by one; the limit of 200
    // bytes below holds only if equal cells are stored together.
    writeRecoveryFile(path, s, Written);
    // The cells are one run; a mask all 0 takes nothing.
    EXPECT_LT(readBytes(path).size() - encodeDataFile(s.header(), s.Data, path).size(), 200u);
    AppState recovered;
    // The file holds no mask, so adopting it must clear a mask left from before, not just skip it.
    recovered.MaskData[7][7] = -1;
    adoptRecovered(recovered, readRecoveryFile(path));
    expectSameDataset(recovered, s);
    EXPECT_TRUE(recovered.MaskData.knownZero());
}

TEST(RecoveryFile, ReadsAFileWrittenByAnotherProgram) {
    // Python's struct and zlib wrote it (fuzz/make_seeds.py).
    const RecoveredDataset file = readRecoveryFile(TESSEL2_FUZZ_CORPUS "/recovery-file/three-by-two.ts2");
    AppState s;
    adoptRecovered(s, file);
    EXPECT_EQ(s.header(), (Header{"試験", "標高", "m", 1, 3, 2, 1.5f, 0.0f}));
    // The size is -0, which the comparison of headers above cannot tell from 0.
    EXPECT_EQ(bitsOf(s.YSizeKm), 0x80000000u);
    // Each inner pair is one column: data[0] holds x = 1 with y = 1 and 2. 0x80000000 is -0 and 1u
    // the smallest subnormal.
    const std::uint32_t data[3][2] = {{bitsOf(1), 0x7fa00001u}, {0x80000000u, bitsOf(2.5f)}, {1u, 0xffc0beefu}};
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 2; ++y) {
            EXPECT_EQ(bitsOf(s.Data[x][y]), data[x - 1][y - 1]) << x << "," << y;
            EXPECT_EQ(s.MaskData[x][y], x == 1 || (x == 2 && y == 1) ? -1 : 0) << x << "," << y;
        }
    EXPECT_TRUE(s.MaskActive);
    ASSERT_TRUE(s.Georef);
    EXPECT_TRUE(*s.Georef == (Georeference{"LOCAL_CS[\"x\"]", 0, 300, 100, 100}));
    EXPECT_EQ(s.FilePath, "/data/a.ts2");
    EXPECT_EQ(file.written, Written);
}

// A file named as the recovery file of a program that has ended: this
// process's id with another start time, as when the id was taken again.
std::string endedProgramsName() {
    ProcessIdentity ended = currentProcess();
    ended.startTicks += 1;
    return recoveryFileName(ended);
}

TEST(RecoveryFiles, ADamagedFileIsSetAsideAndTold) {
    TempDir dir;
    AppState s;
    unsavedDataset(s);
    writeRecoveryFile(dir.path("good"), s, Written);
    const std::string good = readBytes(dir.path("good"));
    fs::remove(dir.path("good"));
    Header shown = s.header();
    shown.RegionName = "?";
    // The length of this text is where the record starts in the good file; the cuts and the
    // changed byte below are placed by it.
    const std::string text = encodeDataFile(shown, s.Data, "");

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string changed = good;
    // Flips one bit and leaves the length and the footer as they were, so that only the checksum
    // can tell.
    changed[text.size() + 60] ^= 0x10;
    const Case cases[] = {
        {"empty", "", "cut, or no recovery file"},
        {"cut in the values", good.substr(0, text.size() / 2), "cut, or no recovery file"},
        {"cut in the record", good.substr(0, text.size() + 30), "cut, or no recovery file"},
        {"cut in the footer", good.substr(0, good.size() - 3), "cut, or no recovery file"},
        {"a byte of the record changed", changed, "its checksum does not match"},
        {"a data file without a record", text, "cut, or no recovery file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        // The name must be that of an ended program: list() passes over the files of running ones,
        // and the damage would go unseen.
        const std::string path = folder.path(endedProgramsName());
        writeBytes(path, c.bytes);
        // Files of other names are no recovery files and stay as they are;
        // the temporary file of a write that its program did not live to
        // finish goes, while that of a running program stays.
        const std::string others[] = {"notes.ts2", "." + recoveryFileName(currentProcess()) + ".Ab12Cd"};
        for (const std::string& other : others) writeBytes(folder.path(other), "x");
        const std::string leftOver = folder.path("." + endedProgramsName() + ".Xy34Zw");
        writeBytes(leftOver, "half a file");

        RecoveryFiles files(folder.root().string());
        // Listing also acts on the folder: it moves the damaged file and deletes the left-over
        // temporary one.
        const RecoveryListing listing = files.list();
        EXPECT_TRUE(listing.entries.empty());
        ASSERT_EQ(listing.setAside.size(), 1u);
        EXPECT_EQ(listing.setAside[0].english(),
                  path + ": not a usable recovery file (" + c.reason + "); moved to " + path + ".damaged");
        EXPECT_NE(listing.setAside[0].japanese().find("使えません"), std::string::npos);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(readBytes(path + ".damaged") == c.bytes);
        for (const std::string& other : others) EXPECT_EQ(readBytes(folder.path(other)), "x");
        EXPECT_FALSE(fs::exists(leftOver));
        // Told once: the next start finds nothing.
        const RecoveryListing again = files.list();
        // The name ending in .damaged is no longer that of a recovery file, so it is not examined
        // again.
        EXPECT_TRUE(again.entries.empty());
        EXPECT_TRUE(again.setAside.empty());
    }
}

// A second program: a child process that writes its recovery file and runs
// until it is killed.
class OtherProgram {
public:
    // Returns once the child has reported its file as written, so a test can list the folder at
    // once. One pipe carries that report, the other keeps the child waiting.
    explicit OtherProgram(const std::string& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(hold_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Nothing may be thrown out of the child: it would unwind into the test runner and go
            // on with the parent's tests. For the same reason it leaves by _exit.
            try {
                AppState s;
                unsavedDataset(s);
                // Made after the fork, so the file is named by the child's process id, not the
                // parent's.
                RecoveryFiles(folder).write(s, Written);
            } catch (...) {
                ::_exit(1);  // the test reads no "w" and fails
            }
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "w", 1);
            char c;
            // Blocks until the child is killed. The child holds a copy of the pipe's write end
            // itself, so closing the parent's ends does not wake it.
            [[maybe_unused]] const ssize_t never = ::read(hold_[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        // With the parent's write end closed, a child that ended without reporting gives end of
        // file here, and the check fails where it would otherwise hang.
        EXPECT_EQ(::read(ready[0], &c, 1), 1) << "the other program wrote no recovery file";
        ::close(ready[0]);
    }
    ~OtherProgram() {
        ::close(hold_[0]);
        ::close(hold_[1]);
        // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may
        // signal. After kill() the child is still unreaped, so its id cannot have passed to
        // another process.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int pid() const { return pid_; }
    // Killed, and ended but not yet waited for.
    void kill() {
        ::kill(pid_, SIGKILL);
        // WNOWAIT waits for the end but leaves the child a zombie. Its process id still exists
        // then, so list() must not take an existing id as proof that the program runs.
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }

private:
    // -1 until the fork, and after one that failed.
    int pid_ = -1;
    int hold_[2] = {-1, -1};
};

TEST(RecoveryFiles, TwoProgramsNeverTakeEachOthersFile) {
    TempDir dir;
    const std::string folder = dir.path("recovery");
    OtherProgram other(folder);
    AppState mine;
    testing::fillDataset(mine, 3, 3, testing::cellCode);
    RecoveryFiles files(folder);
    files.write(mine, Written);
    // Neither this program's own file nor that of the other, running, is offered.
    EXPECT_TRUE(files.list().entries.empty());

    other.kill();
    const RecoveryListing listing = files.list();
    // One entry, the killed child's; this program's own file is still left out.
    ASSERT_EQ(listing.entries.size(), 1u);
    const RecoveryEntry& entry = listing.entries[0];
    EXPECT_EQ(entry.writer.pid, other.pid());
    EXPECT_EQ(entry.written, Written);
    EXPECT_EQ(entry.fileTitle, "富士.ts2");
    EXPECT_EQ(entry.filePath, "/data/富士.ts2");

    // Of two programs that take it at once, one gets it.
    ProcessIdentity third = currentProcess();
    // Another start time makes a third identity within this one process; no third process is
    // needed.
    third.startTicks += 2;
    RecoveryFiles thirdFiles(folder, third);
    AppState recovered, untouched;
    // Restoring also moves the claim: the file becomes this program's own, in place of the one
    // written from `mine`, so the recovered changes stay covered.
    files.restore(entry, recovered);
    AppState expected;
    unsavedDataset(expected);
    expectSameDataset(recovered, expected);
    EXPECT_EQ(readRecoveryFile(files.ownPath()).fileTitle, "富士.ts2");  // now this program's own
    try {
        // The entry comes from the earlier listing and still names a file that has since been
        // taken.
        thirdFiles.restore(entry, untouched);
        ADD_FAILURE() << "restored twice";
    } catch (const Error& e) {
        EXPECT_EQ(e.english(), entry.path + ": another Tessel2 has already restored this recovery file");
    }
    // A refused restore must leave the state it was given as it was, here without cells.
    EXPECT_EQ(untouched.XCount, 0);
}

TEST(RecoveryFiles, AProgramOfAnotherBootOrAnIdTakenAgainHasEnded) {
    const ProcessIdentity self = currentProcess();
    EXPECT_TRUE(isRunning(self));
    EXPECT_EQ(writerOf(recoveryFileName(self)), self);
    ProcessIdentity reused = self, otherBoot = self;
    reused.startTicks += 1;
    // Process id and start time are still those of this running process; the boot alone decides.
    otherBoot.bootId = "0123456789abcdef0123456789abcdef";
    EXPECT_FALSE(isRunning(reused));
    EXPECT_FALSE(isRunning(otherBoot));
    // Only the exact form that recoveryFileName gives is accepted. Refused here: no boot id, a
    // further suffix, a leading zero in the process id, capitals in the boot id.
    for (const char* name :
         {"12-34.ts2", "12-34-0123456789abcdef0123456789abcdef.ts2.damaged",
          "012-34-0123456789abcdef0123456789abcdef.ts2", "12-34-0123456789ABCDEF0123456789ABCDEF.ts2"})
        EXPECT_FALSE(writerOf(name)) << name;
}

TEST(RecoveryFiles, AFolderThatCannotBeMadeIsToldAndANewOneIsTheUsersAlone) {
    TempDir dir;
    writeBytes(dir.path("plain"), "a regular file");
    AppState s;
    testing::fillDataset(s, 3, 3, testing::cellCode);
    try {
        // The parent is a regular file, so making the folder fails with ENOTDIR, and the message
        // names the parent, not the folder asked for.
        RecoveryFiles(dir.path("plain") + "/recovery").write(s, Written);
        ADD_FAILURE() << "written under a regular file";
    } catch (const Error& e) {
        EXPECT_EQ(e.english(), "cannot keep the changes for recovery: " + dir.path("plain") +
                                   ": cannot make folder (Not a directory)");
        EXPECT_NE(e.japanese().find("復元用"), std::string::npos);
    }
    EXPECT_EQ(readBytes(dir.path("plain")), "a regular file");

    const RecoveryFiles files(dir.path("state/Tessel2/recovery"));
    files.write(s, Written);
    // Each level that had to be made is checked, not just the last: all have mode 0700.
    for (const char* made : {"state", "state/Tessel2", "state/Tessel2/recovery"})
        EXPECT_EQ(fs::status(dir.path(made)).permissions(), fs::perms::owner_all) << made;
    files.removeOwn();
    EXPECT_FALSE(fs::exists(files.ownPath()));
}

// Sets an environment variable for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // Copied before the change, since setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Not copied: the name must outlive the object, as the string literals used here do.
    const char* name_;
    // Empty if the variable was unset, which is not the same as set to an empty string; the
    // destructor restores either.
    std::optional<std::string> old_;
};

TEST(RecoveryFiles, TheFolderIsInTheUsersStateFolder) {
    const EnvironmentVariable home("HOME", "/home/kazu");
    const std::pair<const char*, const char*> cases[] = {
        {"/var/state", "/var/state/Tessel2/recovery"},
        {nullptr, "/home/kazu/.local/state/Tessel2/recovery"},
        {"", "/home/kazu/.local/state/Tessel2/recovery"},
        {"state", "/home/kazu/.local/state/Tessel2/recovery"},  // not absolute: ignored
    };
    for (const auto& [state, folder] : cases) {
        // Named, so that it lasts through the check; a temporary would put the old value back at
        // once.
        const EnvironmentVariable xdg("XDG_STATE_HOME", state);
        EXPECT_EQ(recoveryFolder(), folder) << (state ? state : "(unset)");
    }
}

TEST(RecoverySchedule, WritesAfterAPauseAndAtTheLongestWhileChangesGoOn) {
    using namespace std::chrono_literals;
    using Clock = RecoverySchedule::Clock;
    const Clock::time_point t0{};
    // Times count from t0. A write is due 2 s after the last change but at most 30 s after the
    // first: changes up to 7.5 s give 9.5 s, while those from 5 s to 35 s give 35 s, not 37 s.
    struct Case {
        const char* what;
        std::vector<Clock::duration> changes;
        std::optional<Clock::duration> due;
    };
    const Case cases[] = {
        {"nothing changed", {}, std::nullopt},
        {"one change", {5s}, 7s},
        {"changes with short pauses", {5s, 6s, 7500ms}, 9500ms},
        {"changes that go on",
         {5s,  6s,  7s,  8s,  9s,  10s, 11s, 12s, 13s, 14s, 15s, 16s, 17s, 18s, 19s, 20s,
          21s, 22s, 23s, 24s, 25s, 26s, 27s, 28s, 29s, 30s, 31s, 32s, 33s, 34s, 35s},
         35s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecoverySchedule schedule;
        for (const auto at : c.changes) schedule.changed(t0 + at);
        EXPECT_EQ(schedule.due(), c.due ? std::optional(t0 + *c.due) : std::nullopt);
    }
    // Once written, the next change starts the wait afresh.
    RecoverySchedule schedule;
    schedule.changed(t0);
    // Now due at 30 s, the limit from the first change, not at 31 s.
    schedule.changed(t0 + 29s);
    schedule.written();
    EXPECT_EQ(schedule.due(), std::nullopt);
    schedule.changed(t0 + 40s);
    // 40 + 2 s: had written() kept the first change at 0, this would still be 30 s.
    EXPECT_EQ(schedule.due(), t0 + 42s);
}

}  // namespace
}  // namespace tessel2
