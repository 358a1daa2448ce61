// make_assets OUT_FOLDER: draws the program's pictures, assets/splash.png
// (640 × 400), a shaded relief of a synthetic terrain with the program's
// name, and the program's icon: a volcano of square tiles coloured and shaded
// as its maps colour and shade a grid, as a scalable SVG
// (icons/tessel2.svg) and pictures of 48, 64 and 256 pixels
// (icons/tessel2-48.png, icon.png, icons/tessel2-256.png). Run once by hand
// when they need to change:
//   QT_QPA_PLATFORM=offscreen build/release/tools/make_assets assets

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Gradient noise: a pseudo-random unit gradient at each lattice point,
// blended with a quintic fade (no lattice seams in the shading).
double gradientDot(int ix, int iy, int seed, double dx, double dy) {
    // The sum is done in unsigned 32-bit arithmetic, where overflow wraps by definition, so
    // negative lattice coordinates are fine and the same ix, iy and seed give the same gradient on
    // each run.
    std::uint32_t h = static_cast<std::uint32_t>(ix) * 374761393u + static_cast<std::uint32_t>(iy) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Maps the whole 32-bit range onto one turn, from 0 up to just under 2π, so the gradient has
    // length 1 and only its direction varies.
    const double angle = h * (6.283185307179586 / 4294967296.0);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

double gradientNoise(double x, double y, int seed) {
    // The floor must come before the cast, which truncates towards zero: x = -0.3 has to give ix =
    // -1 and fx = 0.7, or the cells on both sides of zero would run together.
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const double sx = fade(fx), sy = fade(fy);
    // Each corner gets the offset measured from itself, hence fx - 1 and fy - 1. At a lattice
    // point the offset is zero, so the noise there is exactly 0.
    const double a = gradientDot(ix, iy, seed, fx, fy), b = gradientDot(ix + 1, iy, seed, fx - 1, fy);
    const double c = gradientDot(ix, iy + 1, seed, fx, fy - 1), d = gradientDot(ix + 1, iy + 1, seed, fx - 1, fy - 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;  // about -0.7 .. 0.7
}

// Elevation in metres: ridged octaves, warped a little so that the ridges
// wind, over a broad rise from a coastal plain at the lower left.
double terrain(double x, double y) {
    // Separate seeds make the x and y shifts independent. They also differ from the octave seeds 3
    // to 8 below, so the warp does not follow the ridges. The shift stays within about 28 units.
    const double wx = x + 40 * gradientNoise(x / 200, y / 200, 101);
    const double wy = y + 40 * gradientNoise(x / 200, y / 200, 202);
    double ridges = 0, amplitude = 1, frequency = 1.0 / 220;
    for (int octave = 0; octave < 6; ++octave) {
        // Folding the noise at zero makes crests: noise 0 gives n = 1, while noise of 0.7 either
        // way gives n = 0.02. Squaring then widens the valleys and keeps the crests narrow.
        const double n = 1 - std::fabs(gradientNoise(wx * frequency, wy * frequency, octave + 3)) * 1.4;
        ridges += amplitude * n * n;
        amplitude *= 0.48;
        frequency *= 2.1;
    }
    // 640 and 400 match the splash size at scale 1. The lower left corner gives -0.35, clamped to
    // 0, so the height there is -120 and counts as water; the upper right gives 1.15.
    const double rise = std::clamp(0.9 * x / 640 + 0.6 * (1 - y / 400) - 0.35, 0.0, 1.2);
    return (ridges - 0.55) * 1500 * rise + rise * 900 - 120;
}

QRgb tint(double h) {
    struct Stop {
        double h;
        int r, g, b;
    };
    // Heights must strictly ascend, because the search takes the first stop not below h and
    // divides by the gap to the one before. The stops at 0 and 1 are this close to keep the
    // shoreline sharp.
    static const Stop stops[] = {{0, 70, 120, 170},     {1, 96, 150, 92},      {400, 150, 176, 104},
                                 {900, 196, 180, 120},  {1500, 160, 120, 88},  {2100, 236, 232, 228}};
    if (h <= 0) return qRgb(stops[0].r, stops[0].g, stops[0].b);
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        if (h <= stops[i].h) {
            const Stop &a = stops[i - 1], &b = stops[i];
            // For example, h = 650 lies between 400 and 900, so t = 0.5 and the colour is (173,
            // 178, 112).
            const double t = (h - a.h) / (b.h - a.h);
            return qRgb(static_cast<int>(a.r + t * (b.r - a.r)), static_cast<int>(a.g + t * (b.g - a.g)),
                        static_cast<int>(a.b + t * (b.b - a.b)));
        }
    }
    return qRgb(stops[std::size(stops) - 1].r, stops[std::size(stops) - 1].g, stops[std::size(stops) - 1].b);
}

// Relief shading: each cell's normal from its neighbours, lit from the north-west at 45°.
QImage shadedRelief(int width, int height, double scale, double left = 0, double top = 0) {
    // One extra cell on each side lets the slope formula below read both neighbours at the
    // picture's edges without special cases.
    std::vector<double> h(static_cast<std::size_t>((width + 2) * (height + 2)));
    auto at = [&](int x, int y) -> double& { return h[static_cast<std::size_t>((y + 1) * (width + 2) + x + 1)]; };
    for (int y = -1; y <= height; ++y)
        for (int x = -1; x <= width; ++x) at(x, y) = terrain(left + x * scale, top + y * scale);
    // A unit vector pointing towards the light. Image y grows downwards, so negative y is north.
    const double light[3] = {-0.5, -0.5, std::sqrt(0.5)};
    // One terrain unit counts as 30 m. Including the scale keeps slopes right when the samples lie
    // closer together or further apart.
    const double cellMetres = 30 * scale;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (at(x + 1, y) - at(x - 1, y)) / (2 * cellMetres);
            const double dy = (at(x, y + 1) - at(x, y - 1)) / (2 * cellMetres);
            const double length = std::sqrt(dx * dx + dy * dy + 1);
            const double shade = std::clamp((-dx * light[0] - dy * light[1] + light[2]) / length, 0.0, 1.0);
            // Water gets a constant factor, so the relief below zero stays invisible. Flat land
            // gets about 0.92 and a slope facing the light up to 1.15, which is why the channels
            // are capped at 255.
            const double f = at(x, y) <= 0 ? 0.85 : 0.35 + 0.8 * shade;
            const QRgb c = tint(at(x, y));
            image.setPixel(x, y, qRgb(std::min(255, static_cast<int>(qRed(c) * f)),
                                      std::min(255, static_cast<int>(qGreen(c) * f)),
                                      std::min(255, static_cast<int>(qBlue(c) * f))));
        }
    }
    return image;
}

// The icon on a 256-unit square: a rounded tile of deep water and on it a
// volcano with a crater, cut into 9 x 9 square tiles. Each tile has the tint
// of its height, shaded by the light from the north-west.
struct IconTile {
    QRectF place;
    QColor colour;
};
constexpr double IconUnits = 256;
const QRectF IconBackground(8, 8, 240, 240);
constexpr double IconCorner = 44;
const QColor IconWater(36, 78, 120);

// The narrow second bell is taken out of the wide one: the centre is at about 1280 m, while the
// rim around r = 0.2 stands near 1730 m. Far from the cone the -420 brings the ground below zero,
// so the outer tiles become water.
double volcano(double x, double y) {  // x, y in -1 .. 1; height in metres
    const double r = std::hypot(x - 0.06, y + 0.04);
    const double cone = 2600 * std::exp(-r * r / 0.30);
    const double crater = 900 * std::exp(-r * r / 0.02);
    return cone - crater - 420 + 200 * x * y;
}

std::vector<IconTile> iconTiles() {
    constexpr int n = 9;
    // The same margin serves both axes: 30 + 196 + 30 = 256 centres the grid in the icon.
    constexpr double left = 30, size = 196, pitch = size / n, gap = 2.5;
    std::vector<IconTile> tiles;
    const double light[3] = {-0.5, -0.5, std::sqrt(0.5)};
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto at = [&](double di, double dj) {
                // Offsets are in tiles from the tile's centre, so ±0.5 reaches its edges. With n =
                // 9, i = 0 has its centre at -0.889, i = 4 at 0 and i = 8 at 0.889.
                return volcano(-1 + (2 * (i + di) + 1) / n, -1 + (2 * (j + dj) + 1) / n);
            };
            const double h = at(0, 0);
            // Slopes exaggerated, so that the shading tells the cone at any size.
            const double dx = (at(0.5, 0) - at(-0.5, 0)) / 900, dy = (at(0, 0.5) - at(0, -0.5)) / 900;
            const double length = std::sqrt(dx * dx + dy * dy + 1);
            const double shade = std::clamp((-dx * light[0] - dy * light[1] + light[2]) / length, 0.0, 1.0);
            const double f = h <= 0 ? 1.0 : 0.45 + 0.8 * shade;
            const QRgb c = tint(h);
            // Half the gap is left on each side, so neighbouring tiles stand 2.5 units apart and
            // the background shows between them as grid lines.
            tiles.push_back({QRectF(left + i * pitch + gap / 2, left + j * pitch + gap / 2, pitch - gap, pitch - gap),
                             QColor(std::min(255, static_cast<int>(qRed(c) * f)),
                                    std::min(255, static_cast<int>(qGreen(c) * f)),
                                    std::min(255, static_cast<int>(qBlue(c) * f)))});
        }
    }
    return tiles;
}

// Writes the same background and tiles that iconPicture paints, so a change to the shapes or the
// corner radius of 3 has to be made in both.
QString iconSvg() {
    QString svg = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                          "viewBox=\"0 0 256 256\">\n"
                          "  <title>Tessel2</title>\n"
                          "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                      .arg(IconBackground.x())
                      .arg(IconBackground.y())
                      .arg(IconBackground.width())
                      .arg(IconBackground.height())
                      .arg(IconCorner)
                      .arg(IconWater.name());
    // The placeholder %3 appears twice and one argument fills both, so the width also serves as
    // the height; this relies on the tiles being square.
    for (const IconTile& tile : iconTiles())
        svg += QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" rx=\"3\" fill=\"%4\"/>\n")
                   .arg(tile.place.x(), 0, 'f', 2)
                   .arg(tile.place.y(), 0, 'f', 2)
                   .arg(tile.place.width(), 0, 'f', 2)
                   .arg(tile.colour.name());
    return svg + "</svg>\n";
}

QImage iconPicture(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the area outside the rounded background is never
    // painted, so it must be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on drawing is in the 256-unit icon coordinates whatever the picture's size; at 48
    // pixels one unit is 0.1875 pixel.
    painter.scale(pixels / IconUnits, pixels / IconUnits);
    painter.setPen(Qt::NoPen);
    painter.setBrush(IconWater);
    painter.drawRoundedRect(IconBackground, IconCorner, IconCorner);
    for (const IconTile& tile : iconTiles()) {
        painter.setBrush(tile.colour);
        painter.drawRoundedRect(tile.place, 3, 3);
    }
    return image;
}

// The point is the left end of the text's baseline, not its top corner.
void outlinedText(QPainter& painter, const QPointF& at, const QString& text, const QFont& font, QColor fill) {
    QPainterPath path;
    path.addText(at, font, text);
    painter.setPen(QPen(QColor(20, 30, 40, 200), 3));
    // The stroke is centred on the glyph edge, so filling afterwards hides its inner half and
    // leaves a 1.5-pixel rim. In the reverse order the stroke would eat into the letters.
    painter.drawPath(path);
    painter.fillPath(path, fill);
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any text is drawn, since Qt's fonts need it. It also removes the options
    // Qt itself recognises from argc and argv, so the count is checked only afterwards.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    QImage splash = shadedRelief(640, 400, 1.0);
    {
        // The block ends the painter before the splash is saved.
        QPainter painter(&splash);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(0, 250, 640, 150, QColor(0, 0, 0, 70));
        // If a named font is not installed, Qt substitutes another, so the lettering depends on
        // the machine that runs this.
        QFont title("IPAPMincho");
        title.setPixelSize(84);
        title.setBold(true);
        title.setItalic(true);
        outlinedText(painter, {40, 340}, "Tessel2", title, QColor(255, 250, 235));
        QFont subtitle("IPAPGothic");
        subtitle.setPixelSize(20);
        outlinedText(painter, {44, 376}, "地形データの表示と解析", subtitle, QColor(255, 250, 235));
    }
    QFile svg(folder + "/icons/tessel2.svg");
    // The folder is made first, because saving does not create directories. The chain stops at the
    // first failure, and files already written by then remain.
    const bool written = QDir(folder).mkpath("icons") && splash.save(folder + "/splash.png") &&
                         iconPicture(64).save(folder + "/icon.png") &&
                         iconPicture(48).save(folder + "/icons/tessel2-48.png") &&
                         iconPicture(256).save(folder + "/icons/tessel2-256.png") &&
                         svg.open(QIODevice::WriteOnly) && svg.write(iconSvg().toUtf8()) > 0;
    if (!written) {
        std::fprintf(stderr, "make_assets: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
