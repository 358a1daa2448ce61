/*
 * Looks up the Qt module's entry point, calls it once and keeps the reference it returns for later
 * calls.
 */
#include "core/io/module_loader.h"
#include "imageio/qt_port.h"

namespace tessel2::imageio::port {

QtPictures& qtPictures() {
    // A load that throws leaves the static unset, so the next call tries again.
    static QtPictures& pictures = reinterpret_cast<Entry>(loadModuleEntry(
        {TESSEL2_QT_MODULE_NAME, TESSEL2_QT_MODULE_INSTALLED, TESSEL2_QT_MODULE_BUILT, EntryPoint, "Qt の GUI ライブラリ", "Qt's GUI library"}))();
    return pictures;
}

}  // namespace tessel2::imageio::port
