/*
 * Searches the list of import formats, by kind for the command-line tool and by file for names
 * given outside the menu.
 */
#include "commands/imports/import_format.h"

#include <algorithm>
#include <stdexcept>

#include "core/io/files.h"

namespace tessel2 {

namespace {

// Whether `extension` is one of the blank-separated `extensions`.
bool lists(std::string_view extensions, std::string_view extension) {
    for (size_t start = 0; start < extensions.size();) {
        // The last entry has no blank after it, so its end is the end of the list. Whole entries
        // are compared: ".tif" does not match ".tiff".
        const size_t end = std::min(extensions.find(' ', start), extensions.size());
        if (extensions.substr(start, end - start) == extension) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

const ImportFormat* importFormatOfKind(std::string_view kind) {
    for (const ImportFormat& format : importFormats())
        if (format.kind == kind) return &format;
    return nullptr;
}

const ImportFormat& importFormatForFile(const std::string& path) {
    const std::string extension = lowerExtension(path);
    // The extension is tested first, so a format's claims function sees only files of its own
    // extensions; among several that match, the earlier in the list wins.
    for (const ImportFormat& format : importFormats())
        if (lists(format.extensions, extension) && (!format.claims || format.claims(path))) return format;
    for (const ImportFormat& format : importFormats())
        if (format.extensions == "*") return format;
    // Reached only when no format in the list has "*" as its extensions.
    throw std::logic_error("no import opens the files no other import claims");
}

}  // namespace tessel2
