#pragma once

// The folder of files a walk offers in the file dialogs: data files of
// several sizes, second files, masks that fit and masks that do not, legend
// and lookup files, pictures, a file of every import kind (the survey's
// elevation models and a zip of them, folders of elevation tiles among
// them), broken files of each family, and new names for saves. It is also
// the walk's current folder.
//
// A dialog's pick depends on the step's draw and the names it could pick,
// not on their order or number: a file added to the pool changes a kept
// step's pick only where the new file is picked.

#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "monkey/step.h"

namespace tessel2::monkey {

enum class FileKind { Data, BrokenData, Legend, Lookup, Picture, Import, Broken, Other };

struct PoolFile {
    std::string name;  // relative to the pool folder
    FileKind kind = FileKind::Other;
    int xCount = 0, yCount = 0;  // of a data file
    int weight = 10;             // how often a dialog offers it
};

// What a file is on disk, to tell whether it changed: its identity and times
// for every file, and the bytes' checksum.
struct FileSignature {
    std::uintmax_t size = 0;
    std::int64_t modified = 0, changed = 0;  // ns
    std::uint64_t inode = 0;
    std::uint64_t checksum = 0;
    bool operator==(const FileSignature&) const = default;
};

class Pool {
public:
    // Makes the folder (emptied first) and every file in it.
    explicit Pool(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    const std::vector<PoolFile>& files() const { return files_; }
    // The pool's entry for a path in it, or nullptr (a new file, or outside).
    const PoolFile* find(const std::string& path) const;

    // A file to pick in an open dialog with these Qt name filters: mostly one
    // the filters show, sometimes any file, now and then one that is not there.
    std::string chooseOpen(Rng& rng, const QStringList& nameFilters) const;
    // Up to `count` different files alike, for a dialog that takes several.
    std::vector<std::string> chooseOpenFiles(Rng& rng, const QStringList& nameFilters, int count) const;
    // A folder to pick in a folder dialog: mostly one of the pool's, now and
    // then one that is not there.
    std::string chooseFolder(Rng& rng) const;
    // A name to type in a save dialog that proposes `proposed`: mostly a new
    // name (with or without an extension, in Japanese, with blanks), or the
    // proposal, a file saved before, a scratch copy, a folder, a name in a
    // folder that does not exist.
    std::string chooseSave(Rng& rng, const std::string& proposed);

    // Every file under the folder now, by path relative to it.
    std::map<std::string, FileSignature> scan() const;
    // A save of the walk wrote these files: what they are now.
    void refresh(const std::vector<std::string>& names);

private:
    struct Folder {
        std::string name;  // relative to the pool folder
        int weight = 10;
    };

    void add(const std::string& name, FileKind kind, int weight = 10, int xCount = 0, int yCount = 0);
    void makeFiles();
    void makeSurveyFiles();
    // Every import's open dialog shows a file of its format that reads:
    // std::logic_error naming an import the pool has none for.
    void requireAFileOfEveryImport() const;

    std::filesystem::path dir_;
    std::vector<PoolFile> files_;
    std::vector<Folder> folders_;
    std::vector<std::string> saved_;  // names saves of the walk wrote
    int nextName_ = 1;
};

}  // namespace tessel2::monkey
