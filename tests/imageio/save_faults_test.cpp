// Every save (dataset, operation result, mask, picture, recovery file) survives faults: into
// a folder that cannot be written, onto a full disk, and killed between its
// first write and its rename. The previous file stays byte for byte, the
// failure is told in words, and no temporary file stays behind once a later
// save succeeds.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/dataset/app_state.h"
#include "core/dataset/dataset_files.h"
#include "core/error.h"
#include "core/recovery/recovery_file.h"
#include "imageio/image_io.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;

// A save of one kind; `version` picks one of two different contents. The
// large version takes long enough for a kill to land in its middle.
struct Save {
    const char* kind;
    const char* fileName;
    std::function<void(const std::string& path, int version)> write;
};

AppState& stateOf(int version) {
    static AppState small, large;
    AppState& s = version == 0 ? small : large;
    const int n = version == 0 ? 3 : 1200;
    s.setHeader({"試験", "標高", "m", 1, n, n, 10, 10});
    s.XCount2 = s.YCount2 = n;
    s.VariableName2 = "結果";
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y) {
            s.Data[x][y] = static_cast<float>(x * 1.25 + y / 7.0 + version);
            s.WorkData[x][y] = -s.Data[x][y];
            s.MaskData[x][y] = (x + y) % 3 ? 0 : -1;
        }
    return s;
}

RgbImage pictureOf(int version) {
    RgbImage image(version == 0 ? 4 : 1200, version == 0 ? 3 : 600);
    // Noise, so that a PNG of the large version stays large.
    std::uint32_t noise = 12345u + static_cast<std::uint32_t>(version);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            image.at(x, y) = {static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16), 90};
        }
    return image;
}

const Save Saves[] = {
    {"dataset", "a.ts2", [](const std::string& p, int v) { saveDataset(p, stateOf(v)); }},
    {"result", "r.ts2", [](const std::string& p, int v) { saveResult(p, stateOf(v)); }},
    {"resized result", "rr.ts2", [](const std::string& p, int v) { saveResizedResult(p, stateOf(v)); }},
    {"mask", "m.ts2", [](const std::string& p, int v) { saveMask(p, stateOf(v)); }},
    {"picture", "p.bmp", [](const std::string& p, int v) { writeImage(p, pictureOf(v)); }},
    {"PNG picture", "p.png", [](const std::string& p, int v) { writeImage(p, pictureOf(v)); }},
    {"recovery file", "1-2-0123456789abcdef0123456789abcdef.ts2",
     [](const std::string& p, int v) {
         writeRecoveryFile(p, stateOf(v), std::chrono::system_clock::time_point(std::chrono::hours(480000)));
     }},
};

// Every name in the folder other than `keep`.
std::vector<std::string> othersIn(const fs::path& folder, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
    return names;
}

// Runs a save in a child process set up by `prepare`; the child's error
// message in English, or "saved" when the save went through.
std::string saveInChild(const Save& save, const std::string& path, const std::function<void()>& prepare) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        prepare();
        std::string told = "saved";
        try {
            save.write(path, 1);
        } catch (const Error& e) {
            told = e.english();
        }
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], told.data(), told.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return told;
}

TEST(SaveFaults, AFolderThatCannotBeWrittenIsToldAndNothingIsMade) {
    for (const Save& save : Saves) {
        SCOPED_TRACE(save.kind);
        TempDir dir;
        testing::writeBytes(dir.path("plain"), "a regular file");
        // CI runs as root, which ignores permission bits: the folder is a regular file.
        const std::string path = dir.path("plain") + "/" + save.fileName;
        try {
            save.write(path, 0);
            ADD_FAILURE() << "saved under a regular file";
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), path + ": cannot write file (Not a directory)");
            EXPECT_NE(e.japanese().find("書き込めません"), std::string::npos);
        }
        EXPECT_EQ(othersIn(dir.root(), "plain"), std::vector<std::string>());
        EXPECT_EQ(readBytes(dir.path("plain")), "a regular file");
    }
}

TEST(SaveFaults, AFullDiskLeavesThePreviousFileAndNoTemporaryFile) {
    for (const Save& save : Saves) {
        SCOPED_TRACE(save.kind);
        TempDir dir;
        const std::string path = dir.path(save.fileName);
        save.write(path, 0);
        const std::string previous = readBytes(path);
        // The disk fills up after 4096 bytes of the new file.
        const std::string told = saveInChild(save, path, [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(told, path + ": cannot write file (File too large)");
        EXPECT_TRUE(readBytes(path) == previous);
        EXPECT_EQ(othersIn(dir.root(), save.fileName), std::vector<std::string>());
    }
}

TEST(SaveFaults, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
    std::mt19937 random(20240613);
    for (const Save& save : Saves) {
        SCOPED_TRACE(save.kind);
        TempDir dir;
        const std::string path = dir.path(save.fileName);
        save.write(path, 1);
        const std::string large = readBytes(path);
        save.write(path, 0);
        const std::string small = readBytes(path);

        // A child saves the two versions in turn, without end; it is killed at a
        // random moment soon after a save has made its temporary file.
        std::set<std::string> leftBehind;
        for (int kill = 0; kill < 4; ++kill) {
            const pid_t child = ::fork();
            if (child == 0)
                for (int version = 1;; version = 1 - version) save.write(path, version);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            auto newTemporaryFile = [&] {
                for (const std::string& name : othersIn(dir.root(), save.fileName))
                    if (!leftBehind.contains(name)) return true;
                return false;
            };
            while (!newTemporaryFile() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            const std::string now = readBytes(path);
            ASSERT_TRUE(now == small || now == large) << "a damaged file after a kill (" << now.size() << " bytes)";
            for (const std::string& name : othersIn(dir.root(), save.fileName)) leftBehind.insert(name);
        }
        EXPECT_GE(leftBehind.size(), 1u) << "no kill landed between the first write and the rename";
        // The next successful save leaves nothing else behind.
        save.write(path, 0);
        EXPECT_TRUE(readBytes(path) == small);
        EXPECT_EQ(othersIn(dir.root(), save.fileName), std::vector<std::string>());
    }
}

}  // namespace
}  // namespace tessel2
