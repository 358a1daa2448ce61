#pragma once

#include <span>

#include "commands/frame/session.h"
#include "commands/imports/import_format.h"

namespace tessel2 {

// The national survey's elevation meshes (50 m, 250 m, 1 km, 5 m) and the
// land-use meshes: files read whole, without a dialog of their own.

namespace menu {
inline constexpr MenuId ImportGSI50Item{"ImportGSI50Item"};
inline constexpr MenuId ImportGSI250Item{"ImportGSI250Item"};
inline constexpr MenuId ImportGSI1000Item{"ImportGSI1000Item"};
inline constexpr MenuId ImportGSI5Item{"ImportGSI5Item"};
inline constexpr MenuId ImportDDIItem{"ImportDDIItem"};
inline constexpr MenuId ImportGSI_LU100Item{"ImportGSI_LU100Item"};
}  // namespace menu

// File > インポート(&I) > ...
void ImportGSI50ItemClick(Session& session);
void ImportGSI250ItemClick(Session& session);
void ImportGSI1000ItemClick(Session& session);
void ImportGSI5ItemClick(Session& session);
void ImportDDIItemClick(Session& session);
void ImportGSI_LU100ItemClick(Session& session);

// Their formats, in menu order.
std::span<const ImportFormat> meshImports();

}  // namespace tessel2
