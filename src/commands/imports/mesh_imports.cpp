/*
 * Describes the mesh formats as constant records and offers them as one span. Each record ties a
 * menu item and a file filter to a reader from core/import. A click handler passes its record to
 * importFromMenu, which calls the record's import function, importWholeFile, and that calls the
 * record's reader on the chosen file.
 */
#include "commands/imports/mesh_imports.h"

#include "commands/imports/import_steps.h"
#include "core/import/elevation_mesh.h"
#include "core/import/land_use.h"
#include "core/import/mesh5m.h"

namespace tessel2 {

namespace {

// The item holds the click handler, and the handler, defined below, refers back to this record;
// the declaration in the header makes that circle possible. The lambda captures nothing, so it can
// be part of a constexpr record.
constexpr ImportFormat Gsi50{
    .item = {menu::ImportGSI50Item, 2, "地理院50mメッシュ(&5)", "", true, ImportGSI50ItemClick},
    .kind = "gsi50",
    .reads = "the national survey's 50 m elevation mesh (.mem)",
    .filter = "地理院50mﾒｯｼｭﾌｧｲﾙ(*mem)|*mem",
    .import = importWholeFile,
    .read = [](const ImportChoices& c) { return readElevationMesh(c.input(), ElevationMesh::Mesh50m); },
    .extensions = ".mem",
    .masked = MaskedResult::Always,
};

// Shares readElevationMesh with the 50 m and 1 km meshes; only the ElevationMesh value tells the
// reader which one it has.
constexpr ImportFormat Gsi250{
    .item = {menu::ImportGSI250Item, 2, "地理院250mメッシュ(&2)", "", true, ImportGSI250ItemClick},
    .kind = "gsi250",
    .reads = "the national survey's 250 m elevation mesh (.sem)",
    .filter = "地理院250mﾒｯｼｭﾌｧｲﾙ(*sem)|*sem",
    .import = importWholeFile,
    .read = [](const ImportChoices& c) { return readElevationMesh(c.input(), ElevationMesh::Mesh250m); },
    .extensions = ".sem",
    .masked = MaskedResult::Always,
};

constexpr ImportFormat Gsi1km{
    .item = {menu::ImportGSI1000Item, 2, "地理院1kmメッシュ(&1)", "", true, ImportGSI1000ItemClick},
    .kind = "gsi1km",
    .reads = "the national survey's 1 km elevation mesh (.tem)",
    .filter = "地理院1kmﾒｯｼｭﾌｧｲﾙ(*tem)|*tem",
    .import = importWholeFile,
    .read = [](const ImportChoices& c) { return readElevationMesh(c.input(), ElevationMesh::Mesh1km); },
    .extensions = ".tem",
    .masked = MaskedResult::Always,
};

constexpr ImportFormat Gsi5m{
    .item = {menu::ImportGSI5Item, 2, "地理院5mメッシュ(&E)", "", true, ImportGSI5ItemClick},
    .kind = "gsi5m",
    .reads = "the national survey's 5 m elevation mesh (.lem)",
    .filter = "地理院5mﾒｯｼｭﾌｧｲﾙ(*lem)|*lem",
    .import = importWholeFile,
    .read = [](const ImportChoices& c) { return readMesh5m(c.input()); },
    .extensions = ".lem",
    .masked = MaskedResult::Always,
};

// Sets no masked value, unlike the elevation meshes, so the default of ImportFormat holds.
constexpr ImportFormat Ddi{
    .item = {menu::ImportDDIItem, 2, "細密数値情報(&U)", "", true, ImportDDIItemClick},
    .kind = "ddi",
    .reads = "detailed land use (.tdu)",
    .filter = "細密数値情報ﾌｧｲﾙ(*tdu)|*tdu",
    .import = importWholeFile,
    .read = [](const ImportChoices& c) { return readDetailedLandUse(c.input()); },
    .extensions = ".tdu",
};

// listedBefore repeats the kind string of Ddi, so a change to that kind has to be made here too.
// It does not move the menu item, which follows the array below.
constexpr ImportFormat LandUse100{
    .item = {menu::ImportGSI_LU100Item, 2, "土地利用100mメッシュ(&L)", "", true, ImportGSI_LU100ItemClick},
    .kind = "landuse100",
    .reads = "the national survey's 100 m land-use mesh (.lus)",
    .listedBefore = "ddi",
    .filter = "国土数値情報ﾌｧｲﾙ(*lus)|*lus",
    .import = importWholeFile,
    .read = [](const ImportChoices& c) { return readLandUse100m(c.input()); },
    .extensions = ".lus",
};

// The order here is the order in the menu, and a format left out of the array gets no menu item.
constexpr ImportFormat MeshImports[] = {Gsi50, Gsi250, Gsi1km, Gsi5m, Ddi, LandUse100};

}  // namespace

void ImportGSI50ItemClick(Session& session) { importFromMenu(session, Gsi50); }
void ImportGSI250ItemClick(Session& session) { importFromMenu(session, Gsi250); }
void ImportGSI1000ItemClick(Session& session) { importFromMenu(session, Gsi1km); }
void ImportGSI5ItemClick(Session& session) { importFromMenu(session, Gsi5m); }
void ImportDDIItemClick(Session& session) { importFromMenu(session, Ddi); }
void ImportGSI_LU100ItemClick(Session& session) { importFromMenu(session, LandUse100); }

// The array has static storage, so the span stays valid after the return.
std::span<const ImportFormat> meshImports() { return MeshImports; }

}  // namespace tessel2
