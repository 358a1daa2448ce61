/*
 * Keeps the files beside a data file in step with it: its position as a world file and a .prj, its
 * mask as a data file of its own. On saving, the stage functions hand writes and removals to the
 * caller's StagedOutputs, including removals of sidecars that no longer apply. On reading, an
 * Error or a bad form becomes a note in two languages and the data is used without that sidecar.
 * Paths are derived from the data file's name, so standard streams are skipped.
 */
#include "core/geo/sidecars.h"

#include <sys/stat.h>

#include <filesystem>

#include "core/error.h"
#include "core/io/files.h"

namespace tessel2 {

namespace {

// Replaces the last extension alone: "a.b.ts2" becomes "a.b.t2w", and a name without one gets it
// appended. Data files that differ only in extension therefore share their sidecars.
std::string withExtension(const std::string& path, const char* extension) {
    return std::filesystem::path(path).replace_extension(extension).string();
}

// lstat does not follow links, so a dangling link counts as present and is not silently taken for
// a missing sidecar.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A sidecar's text, or nothing when it is not there; a sidecar that is there
// but cannot be read gets a note.
std::optional<std::string> readIfPresent(const std::string& path, Notice& note) {
    // Tested first so that a missing file leaves `note` untouched. Both outcomes return nothing,
    // and readSidecars tells them apart by the note.
    if (!exists(path)) return std::nullopt;
    try {
        return readWholeFile(path, LargestSmallFile);
    } catch (const Error& e) {
        note = {e.japanese(), e.english()};
        return std::nullopt;
    }
}

}  // namespace

std::string worldFilePath(const std::string& dataPath) { return withExtension(dataPath, ".t2w"); }
std::string projectionFilePath(const std::string& path) { return withExtension(path, ".prj"); }
std::string maskFilePath(const std::string& dataPath) { return withExtension(dataPath, ".t2m"); }

namespace {

// A data file named like one of its own sidecars ("a.prj", "a.t2w") is that
// sidecar's place: the data file stays, and that sidecar is neither written
// over it nor removed with it.
bool apart(const std::string& sidecar, const std::string& dataPath) {
    // Compares the paths as text, so neither file has to exist yet; "./a.prj" and "a.prj" count as
    // the same.
    return std::filesystem::path(sidecar).lexically_normal() != std::filesystem::path(dataPath).lexically_normal();
}

}  // namespace

void stageSidecars(StagedOutputs& out, const std::string& dataPath, const std::optional<Georeference>& g) {
    if (isStandardStream(dataPath)) return;  // a data file on standard output goes alone
    const std::string world = worldFilePath(dataPath);
    const std::string prj = projectionFilePath(dataPath);
    if (g) {
        if (apart(world, dataPath)) out.stage(world, worldFileText(*g));
        if (apart(prj, dataPath)) out.stage(prj, g->crs);
    } else if (apart(world, dataPath) && exists(world)) {
        // Reached only with a world file apart from the data. For data named "a.t2w" nothing is
        // removed, not even "a.prj".
        out.stageRemoval(world);
        if (apart(prj, dataPath)) out.stageRemoval(prj);
    }
}

// A null `mask` means the data goes without one. The counts are not compared here, but
// readMaskSidecar refuses a mask whose counts differ from the data's, so the caller must pass
// matching ones.
void stageMaskSidecar(StagedOutputs& out, const std::string& dataPath, const MaskSidecar* mask) {
    const std::string path = maskFilePath(dataPath);
    if (isStandardStream(dataPath) || !apart(path, dataPath)) return;
    if (mask)
        writeDataFile(out, path, mask->header, mask->values);
    else if (exists(path))
        out.stageRemoval(path);
}

// Lists candidates without looking at the disk: "a.ts2" gives "a.t2w", "a.prj" and "a.t2m", while
// "a.prj" gives just the other two.
std::vector<std::string> sidecarPaths(const std::string& dataPath) {
    std::vector<std::string> paths;
    if (isStandardStream(dataPath)) return paths;
    for (const std::string& sidecar : {worldFilePath(dataPath), projectionFilePath(dataPath), maskFilePath(dataPath)})
        if (apart(sidecar, dataPath)) paths.push_back(sidecar);
    return paths;
}

SidecarGeoreference readSidecars(const std::string& dataPath) {
    SidecarGeoreference result;
    if (isStandardStream(dataPath)) return result;  // standard input has no sidecars
    const std::string world = worldFilePath(dataPath);
    const auto worldText = readIfPresent(world, result.note);
    // Without a world file the .prj is not looked at, so a lone .prj causes no note.
    if (!worldText) return result;
    const auto prjText = readIfPresent(projectionFilePath(dataPath), result.note);
    // An empty note here means that the .prj is absent, which parseSidecars reports itself;
    // otherwise the note on the failed read is kept.
    if (!prjText && !result.note.empty()) return result;
    return parseSidecars(*worldText, prjText, dataPath);
}

// Works on the texts alone; `dataPath` serves for the names in the notes and for crsFile. The
// checks run from the world file's form to the presence of the .prj and then its form, and the
// first failure sets the note, so a result never holds both a georeference and a note.
SidecarGeoreference parseSidecars(std::optional<std::string_view> worldFile, std::optional<std::string_view> prj,
                                  const std::string& dataPath) {
    SidecarGeoreference result;
    if (!worldFile) return result;
    const std::string world = worldFilePath(dataPath);
    const std::string prjPath = projectionFilePath(dataPath);
    const std::string ignored = "; the georeference is ignored";
    const std::string ignoredJa = "位置の情報は使いません。";
    Notice problem;
    auto g = parseWorldFile(*worldFile, problem);
    if (!g) {
        result.note = {"\"" + world + "\" はワールドファイルではありません（" + problem.japanese + "）。" + ignoredJa,
                       world + ": not a world file (" + problem.english + ")" + ignored};
    } else if (!prj) {
        const std::string prjName = std::filesystem::path(prjPath).filename().string();
        result.note = {"\"" + world + "\" の隣に " + prjName + " がありません。" + ignoredJa,
                       world + ": no " + prjName + " beside it" + ignored};
    } else if (!isWktText(*prj)) {
        result.note = {"\"" + prjPath + "\" は WKT の座標参照系ではありません。" + ignoredJa,
                       prjPath + ": not a coordinate system in WKT" + ignored};
    } else {
        // parseWorldFile leaves the CRS empty, so the georeference is complete only from here on.
        g->crs = std::string(*prj);
        g->crsFile = prjPath;
        result.georef = std::move(g);
    }
    return result;
}

// Without a mask file both members stay empty, which is not a failure. Both counts must agree: a
// 100 x 50 mask beside a 50 x 100 dataset is refused although the number of cells is the same.
SidecarMask readMaskSidecar(const std::string& dataPath, int xCount, int yCount) {
    SidecarMask result;
    const std::string path = maskFilePath(dataPath);
    if (isStandardStream(dataPath) || !apart(path, dataPath) || !exists(path)) return result;
    const std::string unused = "マスクなしで開きます。";
    const std::string unusedEn = "; the dataset is opened without a mask";
    try {
        DataFile file = readDataFile(path);
        const Header& h = file.header;
        if (h.XCount == xCount && h.YCount == yCount) {
            result.mask = std::move(file);
            return result;
        }
        const auto counts = [](int x, int y, const char* by) { return std::to_string(x) + by + std::to_string(y); };
        result.note = {"\"" + path + "\" はマスクとして使えません（要素数が一致しません: マスク " +
                           counts(h.XCount, h.YCount, " × ") + "、データ " + counts(xCount, yCount, " × ") + "）。" +
                           unused,
                       path + ": the mask has " + counts(h.XCount, h.YCount, " x ") + " cells, the dataset " +
                           counts(xCount, yCount, " x ") + unusedEn};
    } catch (const Error& e) {
        result.note = {"\"" + path + "\" はマスクとして読めません（" + e.japanese() + "）。" + unused,
                       path + ": not read as a mask (" + e.english() + ")" + unusedEn};
    }
    return result;
}

// A georeference with an empty CRS counts as none here, so it can lead to the removal of an old
// .prj.
void stageProjectionFile(StagedOutputs& out, const std::string& gridPath, const std::optional<Georeference>& g) {
    if (isStandardStream(gridPath)) return;
    const std::string prj = projectionFilePath(gridPath);
    if (g && !g->crs.empty())
        out.stage(prj, g->crs);
    else if (!exists(worldFilePath(gridPath)) && exists(prj))
        out.stageRemoval(prj);
}

std::optional<std::string> readProjectionFile(const std::string& gridPath, Notice& note) {
    const std::string prj = projectionFilePath(gridPath);
    auto text = readIfPresent(prj, note);
    if (text && !isWktText(*text)) {
        note = {"\"" + prj + "\" は WKT の座標参照系ではありません。格子は位置の情報なしで読みます。",
                prj + ": not a coordinate system in WKT; the grid is read without georeference"};
        return std::nullopt;
    }
    return text;
}

}  // namespace tessel2
