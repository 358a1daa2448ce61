/*
 * Collects the elevation models of a list of files into one vector, in the order they are met.
 * Each path is taken as a zip archive or as plain XML; archives go through readArchive, which
 * calls itself for an archive inside, and both ways end in readDemXml. An exception from any file
 * or entry ends the whole read, and the models gathered so far are dropped.
 */
#include "survey/fgdem_files.h"

#include <algorithm>
#include <memory>

#include "core/error.h"
#include "core/import/import_result.h"
#include "core/io/files.h"
#include "survey/fgdem_xml.h"
#include "survey/zip_archive.h"

namespace tessel2::survey {

namespace {

// Archives inside archives are opened this deep, no deeper.
constexpr int DeepestArchive = 2;

// The suffix must be given in lower case, as only the name's letters are folded: "A.ZIP" ends with
// ".zip".
bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = name[name.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != suffix[i]) return false;
    }
    return true;
}

bool startsLikeZip(std::string_view head) { return head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06"); }

// The models of an archive's XML entries, and of the archives inside it.
void readArchive(const ZipArchive& zip, int depth, std::vector<DemMesh>& meshes) {
    // The vector may already hold models of earlier files, so success is judged by growth, not by
    // whether it is empty.
    const size_t before = meshes.size();
    for (std::uint64_t i = 0; i < zip.entryCount(); ++i) {
        const std::string entry = zip.entryName(i);
        if (endsWithIgnoringCase(entry, ".xml")) {
            const std::unique_ptr<ByteStream> in = zip.open(i);
            // An XML entry without a DEM adds nothing here; one that readDemXml refuses throws.
            for (DemMesh& m : readDemXml(*in)) meshes.push_back(std::move(m));
        } else if (endsWithIgnoringCase(entry, ".zip") && depth < DeepestArchive) {
            // The inner name joins both, as in "a.zip:b.zip", so that messages tell where an entry
            // lies.
            const ZipArchive inner(zip.read(i), zip.name() + ":" + entry);
            readArchive(inner, depth + 1, meshes);
        }
    }
    // Only the outermost archive complains; an inner one without models is passed over.
    if (depth == 1 && meshes.size() == before)
        throw Error("アーカイブ \"" + zip.name() + "\" には基盤地図情報の標高モデル（DEM を含む XML ファイル）がありません。",
                    zip.name() + ": the archive holds no elevation model of the national survey (no XML file with a DEM)");
}

}  // namespace

std::vector<DemMesh> readDemArchive(std::string bytes, const std::string& name) {
    std::vector<DemMesh> meshes;
    readArchive(ZipArchive(std::move(bytes), name), 1, meshes);
    return meshes;
}

std::vector<DemMesh> readDemFiles(const std::vector<std::string>& paths) {
    std::vector<DemMesh> meshes;
    for (const std::string& path : paths) {
        InputFile file(path);
        char head[4] = {};
        // A file of under four bytes gives a shorter head, which then matches no signature.
        const size_t headSize = static_cast<size_t>(std::min<std::uint64_t>(sizeof head, file.size()));
        file.readAt(0, head, headSize);
        if (endsWithIgnoringCase(path, ".zip") || startsLikeZip(std::string_view(head, headSize))) {
            readArchive(ZipArchive(path), 1, meshes);
            continue;
        }
        std::vector<DemMesh> found = readDemXml(file);
        // Unlike an archive's entry, a file given by itself must hold a DEM.
        if (found.empty())
            failImport(path, "基盤地図情報の標高モデル（DEM）の XML ではありません（DEM 要素がありません）。",
                       "not an FG-GML elevation model of the national survey (the XML has no DEM element)");
        for (DemMesh& m : found) meshes.push_back(std::move(m));
    }
    return meshes;
}

DemMosaic readDemMosaic(const std::vector<std::string>& paths, const std::optional<DemBox>& box) {
    // The check for an empty list is needed because front() of an empty vector is undefined.
    return DemMosaic(readDemFiles(paths), paths.empty() ? std::string() : folderOf(paths.front()), box);
}

}  // namespace tessel2::survey
