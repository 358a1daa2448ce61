/*
 * Gives a test a private folder on disk and byte-exact access to the files in it. A TempDir
 * creates its folder when constructed and deletes it when destroyed, so paths handed out by path()
 * are good only while the object lives. writeBytes and readBytes move whole files through strings
 * in binary mode, which keeps CR LF pairs and zero bytes as they are.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tessel2::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "tessel2";
        // A slash, as in the name of a parameterized test, would nest folders, and the destructor
        // would remove just the innermost.
        for (char& c : name)
            if (c == '/') c = '_';
        // The random suffix keeps apart two TempDirs alive in one test, whose names are otherwise
        // equal.
        path_ = std::filesystem::temp_directory_path() / ("tessel2-" + name + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& root() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tessel2::testing
