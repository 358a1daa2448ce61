/*
 * Implements the port::Gdal interface inside the module by handing each call to a function of the
 * module's namespace, and gives the program its one instance. The program finds the entry function
 * by name and from then on calls through the interface alone.
 */
#include "gis/module/gdal_session.h"

namespace tessel2::gis::module {

namespace {

class GdalPort final : public port::Gdal {
public:
    std::unique_ptr<port::Raster> open(const std::string& path) override { return openRaster(path); }
    std::string geoTiff(const port::FloatBand& band, const port::Frame& frame) override {
        return floatGeoTiff(band, frame);
    }
    std::string geoTiff(const port::RgbPixels& picture, const port::Frame& frame) override {
        return rgbGeoTiff(picture, frame);
    }
    std::vector<port::WrittenFile> lineLayer(const port::HeightLines& lines, const std::string& crsWkt,
                                             const std::string& driver, const std::string& fileName) override {
        // The qualification is needed: inside the class the plain name finds this member first,
        // which would call itself without end. The same holds for vectorFeatures and lonLat below.
        return module::lineLayer(lines, crsWkt, driver, fileName);
    }
    port::VectorFeatures vectorFeatures(const std::string& path, const std::string& crsWkt) override {
        return module::vectorFeatures(path, crsWkt);
    }
    port::Ellipsoid ellipsoid(const std::string& crsWkt) override { return ellipsoidOf(crsWkt); }
    void lonLat(const std::string& crsWkt, port::LonLatDirection direction, double* x, double* y,
                std::size_t count) override {
        module::lonLat(crsWkt, direction, x, y, count);
    }
};

}  // namespace

}  // namespace tessel2::gis::module

// Looked up by name (port::EntryPoint) when the module is loaded.
extern "C" tessel2::gis::port::Gdal& tessel2_gdal_port() {
    // Built on the first call and owned by the module; callers get a reference and cannot delete
    // it, as the interface's destructor is protected. The function's name and signature must stay
    // in step with port::EntryPoint and port::Entry.
    static tessel2::gis::module::GdalPort port;
    return port;
}
