/*
 * Collects the survey's elevation models from XML files and ZIP archives into one list of meshes.
 * A DemReader gathers over all the paths of a call, descending into nested archives down to a
 * fixed depth and noting the names of those it leaves closed. finish() then hands over the meshes
 * with a notice about the closed archives, which readDemMosaic passes on to the mosaic. An
 * outermost archive or a plain XML file that yields no model ends the whole reading with an error.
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

// Archives inside archives are opened this deep, no deeper: the survey's
// order of several meshes is an archive of the meshes' archives.
constexpr int DeepestArchive = 2;

// Only `name` is folded, so `suffix` must be given in lower case: "A.ZIP" matches ".zip". Bytes
// other than A to Z are compared as they stand.
bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = name[name.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != suffix[i]) return false;
    }
    return true;
}

// The first mark opens an archive's first entry; the second is the end record, with which an
// archive without entries begins.
bool startsLikeZip(std::string_view head) { return head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06"); }

// The models of the files, and the archives passed over as too deep.
class DemReader {
public:
    DemFiles finish() {
        if (!tooDeep_.empty())
            files_.passedOver = {tooDeepJa() + "その中の標高モデルは読み込まれていません。",
                                 tooDeepEn() + (tooDeep_.size() == 1 ? "; its models are" : "; their models are") +
                                     " not imported"};
        // Moves the gathered meshes out, so finish() is the last call on a reader.
        return std::move(files_);
    }

    // The models of an archive's XML entries, and of the archives inside it.
    void readArchive(const ZipArchive& zip, int depth = 1) {
        // The reader gathers over several files; these counts tell what this archive adds from
        // what was there before.
        const size_t before = files_.meshes.size(), passedBefore = tooDeep_.size();
        for (std::uint64_t i = 0; i < zip.entryCount(); ++i) {
            const std::string entry = zip.entryName(i);
            if (endsWithIgnoringCase(entry, ".xml")) {
                const std::unique_ptr<ByteStream> in = zip.open(i);
                // An XML entry without a model adds nothing and is no error, unlike an XML file
                // named directly (see readXml).
                for (DemMesh& m : readDemXml(*in)) files_.meshes.push_back(std::move(m));
            } else if (endsWithIgnoringCase(entry, ".zip")) {
                const std::string name = zip.name() + ":" + entry;
                // The outermost archive has depth 1. With a.zip holding b.zip holding c.zip, b.zip
                // is read at depth 2 and c.zip is only noted, as "a.zip:b.zip:c.zip".
                if (depth == DeepestArchive)
                    tooDeep_.push_back(name);
                else
                    readArchive(ZipArchive(zip.read(i), name), depth + 1);
            }
        }
        // Only the outermost archive is judged, with what its inner archives added: an inner one
        // without models does not fail the rest.
        if (depth > 1 || files_.meshes.size() > before) return;
        const bool passed = tooDeep_.size() > passedBefore;
        throw Error("アーカイブ \"" + zip.name() + "\" には基盤地図情報の標高モデル（DEM を含む XML ファイル）がありません。" +
                        (passed ? tooDeepJa(passedBefore) : ""),
                    zip.name() + ": the archive holds no elevation model of the national survey (no XML file with a DEM)" +
                        (passed ? "; " + tooDeepEn(passedBefore) : ""));
    }

    void readXml(InputFile& file) {
        std::vector<DemMesh> found = readDemXml(file);
        if (found.empty())
            failImport(file.path(), "基盤地図情報の標高モデル（DEM）の XML ではありません（DEM 要素がありません）。",
                       "not an FG-GML elevation model of the national survey (the XML has no DEM element)");
        for (DemMesh& m : found) files_.meshes.push_back(std::move(m));
    }

private:
    // The archives passed over from the `from`th on: the first by name, and how many more.
    std::string tooDeepJa(size_t from = 0) const {
        // `from` must be below the size of tooDeep_, or the unsigned subtraction wraps round; both
        // callers check this first. With 3 names and `from` 1, the second is named and `more` is
        // 1.
        const size_t more = tooDeep_.size() - from - 1;
        return "アーカイブ \"" + tooDeep_[from] + "\"" + (more ? " ほか " + std::to_string(more) + " 個" : "") +
               " は深すぎるため開いていません（アーカイブはその中のアーカイブまで開きます）。";
    }
    std::string tooDeepEn(size_t from = 0) const {
        const size_t more = tooDeep_.size() - from - 1;
        return tooDeep_[from] +
               (more ? " and " + std::to_string(more) + (more == 1 ? " other archive" : " other archives") +
                           " lie too deep and were"
                     : " lies too deep and was") +
               " not opened (archives are opened two deep: an archive and the archives in it)";
    }

    DemFiles files_;
    std::vector<std::string> tooDeep_;
};

}  // namespace

DemFiles readDemArchive(std::string bytes, const std::string& name) {
    DemReader reader;
    reader.readArchive(ZipArchive(std::move(bytes), name));
    return reader.finish();
}

DemFiles readDemFiles(const std::vector<std::string>& paths) {
    DemReader reader;
    for (const std::string& path : paths) {
        InputFile file(path);
        char head[4] = {};
        // A file shorter than 4 bytes is read only to its end, and the shorter head then matches
        // neither mark.
        const size_t headSize = static_cast<size_t>(std::min<std::uint64_t>(sizeof head, file.size()));
        file.readAt(0, head, headSize);
        // Either the name or the first bytes will do, so an archive under another extension is
        // still opened as one; everything else is read as XML.
        if (endsWithIgnoringCase(path, ".zip") || startsLikeZip(std::string_view(head, headSize)))
            reader.readArchive(ZipArchive(path));
        else
            reader.readXml(file);
    }
    return reader.finish();
}

DemMosaic readDemMosaic(const std::vector<std::string>& paths, const std::optional<DemBox>& box) {
    DemFiles files = readDemFiles(paths);
    // Only the meshes are moved out here, so passedOver can still be used below. front() needs at
    // least one path, hence the empty folder for none.
    DemMosaic mosaic(std::move(files.meshes), paths.empty() ? std::string() : folderOf(paths.front()), box);
    if (!files.passedOver.empty()) mosaic.addNotice(std::move(files.passedOver));
    return mosaic;
}

}  // namespace tessel2::survey
