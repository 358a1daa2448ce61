// A file set stopped in the middle of its save, by a kill or by a signal,
// never holds a new data file beside the sidecars of another save, and a
// signal leaves no temporary file behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset/dataset_files.h"
#include "core/geo/georeference.h"
#include "core/geo/sidecars.h"
#include "core/io/files.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::TempDir;

const Georeference First{std::string(Wgs84Wkt), 135, 40, 1.0 / 1200, 1.0 / 1200};
const Georeference Second{std::string(WebMercatorWkt), 15000000, 4800000, 30, 30};

AppState dataset(float value, const std::optional<Georeference>& g) {
    AppState s;
    s.setHeader({"r", "v", "m", 1, 3, 2, 1, 1});
    s.Data.fill(3, 2, value);
    s.Georef = g;
    return s;
}

// Runs `body` in a child process; how the child ended (its wait status).
int inChild(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            body();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The hidden temporary files in a folder.
std::vector<std::string> temporaries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root()))
        if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
    return names;
}

int stopAfter = 0;
void killAfterStop(int steps) {
    if (steps == stopAfter) ::raise(SIGKILL);
}

// Killed after each change of a save over an earlier one (the new sidecars
// or the removal of stale ones, then the data file): whenever the data file
// is the new one, so are its sidecars.
TEST(StagedOutputs, AKillAtAnyRenameLeavesNoNewDataFileBesideOldSidecars) {
    for (const std::optional<Georeference>& next : {std::optional(Second), std::optional<Georeference>()}) {
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE((next ? "new sidecars, killed after change " : "no sidecars, killed after change ") +
                         std::to_string(k));
            TempDir dir;
            const std::string path = dir.path("a.ts2");
            saveDataset(path, dataset(1, First));
            stopAfter = k;
            const int status = inChild([&] {
                setCommitStepHook(killAfterStop);
                saveDataset(path, dataset(2, next));
            });
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            const bool newData = readDataFile(path).values.front() == 2;
            EXPECT_EQ(newData, k == 3);  // the data file changes last
            if (newData) {
                EXPECT_EQ(readSidecars(path).georef, next);
            }
            // The next save takes the temporary files the killed one left.
            saveDataset(path, dataset(3, First));
            EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
        }
    }
}

// SIGINT, SIGTERM and SIGHUP during a save: the temporary files go, the
// earlier files stay as they were, and the signal ends the process as it
// would have.
TEST(StagedOutputs, ASignalRemovesTheTemporaryFilesOfTheOutputsBeingWritten) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        TempDir dir;
        const std::string path = dir.path("a.ts2");
        saveDataset(path, dataset(1, First));
        const std::string before = testing::readBytes(path);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (const int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);  // as a shell starts a command
            removeTemporariesOnSignals();
            StagedOutputs out;
            saveDataset(out, path, dataset(2, Second));
            saveMask(out, dir.path("m.ts2"), dataset(2, Second));
            (void)::write(ready[1], "x", 1);
            for (;;) ::pause();
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        EXPECT_EQ(temporaries(dir).size(), 6u);  // the data files and their sidecars, staged
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
        EXPECT_EQ(testing::readBytes(path), before);
        EXPECT_FALSE(std::filesystem::exists(dir.path("m.ts2")));
    }
}

}  // namespace
}  // namespace tessel2
