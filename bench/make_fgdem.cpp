// make_fgdem DIR: the national survey's elevation models for bench/run, in its
// FG-GML layout (UTF-8, LF):
//   DIR/FG-GML-5339-46-dem10b-20161001.xml  a 10 m model of the 2nd mesh 533946 (1125 x 750 cells, some 17 MB)
//   DIR/dem10m.asc                          the same cells as an ESRI ASCII grid, the same number texts
//   DIR/dem5a/FG-GML-5339-46-NN-DEM5A-20161001.xml  the 100 5 m models of its 3rd meshes (225 x 150 cells each)
// Heights of a few kilometres of hills with two decimals, the sea (データなし,
// -9999.) in a corner, as the survey's files hold them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "survey_fixtures.h"

namespace {

using tessel2::testing::envelopeNumber;

// Metres at (x, y) in 10 m cells from the north-west corner of the 2nd mesh.
double height(double x, double y) {
    const double h = 1400 + 300 * std::sin(x / 97.0) * std::cos(y / 61.0) + 40 * std::sin((x + 2 * y) / 53.0) +
                     2 * std::sin(x * 0.37 + y * 0.11);
    return h - 0.004 * (x - 1125) * (y - 750) / 10;
}

bool sea(double x, double y) { return x + y < 180; }

void writeModel(const std::string& path, const std::string& type, const std::string& mesh, const char* lower,
                const char* upper, int columns, int rows, double scale, int col0, int row0, FILE* asc) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fprintf(f,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<Dataset xsi:schemaLocation=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema FGD_GMLSchema.xsd\" "
                 "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema\" "
                 "gml:id=\"Dataset1\">\n"
                 "<gml:description>基盤地図情報メタデータ ID=fmdid:15-3101</gml:description>\n"
                 "<gml:name>基盤地図情報ダウンロードデータ（GML版）</gml:name>\n"
                 "<DEM gml:id=\"DEM001\">\n<fid>fgoid:10-00100-15-60101-%s</fid>\n"
                 "<type>%s</type>\n<mesh>%s</mesh>\n<coverage gml:id=\"DEM001-3\">\n<gml:boundedBy>\n"
                 "<gml:Envelope srsName=\"fguuid:jgd2011.bl\">\n<gml:lowerCorner>%s</gml:lowerCorner>\n"
                 "<gml:upperCorner>%s</gml:upperCorner>\n</gml:Envelope>\n</gml:boundedBy>\n<gml:gridDomain>\n"
                 "<gml:Grid dimension=\"2\" gml:id=\"DEM001-4\">\n<gml:limits>\n<gml:GridEnvelope>\n"
                 "<gml:low>0 0</gml:low>\n<gml:high>%d %d</gml:high>\n</gml:GridEnvelope>\n</gml:limits>\n"
                 "<gml:axisLabels>x y</gml:axisLabels>\n</gml:Grid>\n</gml:gridDomain>\n<gml:rangeSet>\n"
                 "<gml:DataBlock>\n<gml:rangeParameters>\n<gml:QuantityList uom=\"DEM構成点\"></gml:QuantityList>\n"
                 "</gml:rangeParameters>\n<gml:tupleList>\n",
                 mesh.c_str(), type.c_str(), mesh.c_str(), lower, upper, columns - 1, rows - 1);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const double gx = (col0 + x) * scale, gy = (row0 + y) * scale;
            char value[32];
            std::snprintf(value, sizeof value, "%.2f", height(gx, gy));
            std::fprintf(f, sea(gx, gy) ? "データなし,-9999.\n" : "地表面,%s\n", value);
            if (asc) std::fprintf(asc, "%s%s", x ? " " : "", sea(gx, gy) ? "-9999" : value);
        }
        if (asc) std::fputc('\n', asc);
    }
    std::fprintf(f,
                 "</gml:tupleList>\n</gml:DataBlock>\n</gml:rangeSet>\n<gml:coverageFunction>\n<gml:GridFunction>\n"
                 "<gml:sequenceRule order=\"+x-y\">Linear</gml:sequenceRule>\n<gml:startPoint>0 0</gml:startPoint>\n"
                 "</gml:GridFunction>\n</gml:coverageFunction>\n</coverage>\n</DEM>\n</Dataset>\n");
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fgdem DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "dem5a");
    FILE* asc = std::fopen((dir / "dem10m.asc").c_str(), "wb");
    std::fprintf(asc, "ncols 1125\nnrows 750\nxllcorner 139.75\nyllcorner 35.666666667\ncellsize 0.000111111111\n"
                      "NODATA_value -9999\n");
    writeModel((dir / "FG-GML-5339-46-dem10b-20161001.xml").string(), "10mメッシュ（標高）", "533946",
               "35.666666667 139.75", "35.75 139.875", 1125, 750, 1, 0, 0, asc);
    std::fclose(asc);
    // 5 m: the 3rd mesh in row t (from the south) and column w.
    for (int t = 0; t < 10; ++t)
        for (int w = 0; w < 10; ++w) {
            const std::string code = "533946" + std::to_string(t) + std::to_string(w);
            const double south = 35 + 40 / 60.0 + t * 30 / 3600.0, west = 139.75 + w * 45 / 3600.0;
            const std::string lower = envelopeNumber(south) + " " + envelopeNumber(west);
            const std::string upper = envelopeNumber(south + 30 / 3600.0) + " " + envelopeNumber(west + 45 / 3600.0);
            writeModel((dir / "dem5a" / ("FG-GML-5339-46-" + std::to_string(t) + std::to_string(w) + "-DEM5A-20161001.xml"))
                           .string(),
                       "5mメッシュ（標高）", code, lower.c_str(), upper.c_str(), 225, 150, 0.5, w * 225, (9 - t) * 150, nullptr);
        }
    return 0;
}
