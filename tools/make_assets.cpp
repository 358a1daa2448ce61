// make_assets OUT_FOLDER: draws the program's pictures, assets/splash.png
// (640 × 400) and assets/icon.png (64 × 64): a shaded relief of a synthetic
// terrain with the program's name. Run once by hand when they need to change:
//   QT_QPA_PLATFORM=offscreen build/release/tools/make_assets assets

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Smooth noise from a hashed lattice.
double lattice(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967295.0;
}

double smoothNoise(double x, double y, int seed) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Elevation in metres: ridged octaves over a broad rise towards the upper right.
double terrain(double x, double y) {
    double height = 0, amplitude = 1, frequency = 1.0 / 160;
    for (int octave = 0; octave < 7; ++octave) {
        const double n = smoothNoise(x * frequency, y * frequency, octave + 3);
        height += amplitude * (1 - std::fabs(2 * n - 1));
        amplitude *= 0.5;
        frequency *= 2.03;
    }
    const double rise = 0.55 * x / 640 + 0.35 * (1 - y / 400);
    return std::max(0.0, (height - 0.9) * 1400 + rise * 1200 - 150);
}

QRgb tint(double h) {
    struct Stop {
        double h;
        int r, g, b;
    };
    static const Stop stops[] = {{0, 70, 120, 170},     {1, 96, 150, 92},      {400, 150, 176, 104},
                                 {900, 196, 180, 120},  {1500, 160, 120, 88},  {2100, 236, 232, 228}};
    if (h <= 0) return qRgb(stops[0].r, stops[0].g, stops[0].b);
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        if (h <= stops[i].h) {
            const Stop &a = stops[i - 1], &b = stops[i];
            const double t = (h - a.h) / (b.h - a.h);
            return qRgb(static_cast<int>(a.r + t * (b.r - a.r)), static_cast<int>(a.g + t * (b.g - a.g)),
                        static_cast<int>(a.b + t * (b.b - a.b)));
        }
    }
    return qRgb(stops[std::size(stops) - 1].r, stops[std::size(stops) - 1].g, stops[std::size(stops) - 1].b);
}

// Relief shading: each cell's normal from its neighbours, lit from the north-west at 45°.
QImage shadedRelief(int width, int height, double scale) {
    std::vector<double> h(static_cast<std::size_t>((width + 2) * (height + 2)));
    auto at = [&](int x, int y) -> double& { return h[static_cast<std::size_t>((y + 1) * (width + 2) + x + 1)]; };
    for (int y = -1; y <= height; ++y)
        for (int x = -1; x <= width; ++x) at(x, y) = terrain(x * scale, y * scale);
    const double light[3] = {-0.5, -0.5, std::sqrt(0.5)};
    const double cellMetres = 30 * scale;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (at(x + 1, y) - at(x - 1, y)) / (2 * cellMetres);
            const double dy = (at(x, y + 1) - at(x, y - 1)) / (2 * cellMetres);
            const double length = std::sqrt(dx * dx + dy * dy + 1);
            const double shade = std::clamp((-dx * light[0] - dy * light[1] + light[2]) / length, 0.0, 1.0);
            const double f = at(x, y) <= 0 ? 0.85 : 0.35 + 0.8 * shade;
            const QRgb c = tint(at(x, y));
            image.setPixel(x, y, qRgb(std::min(255, static_cast<int>(qRed(c) * f)),
                                      std::min(255, static_cast<int>(qGreen(c) * f)),
                                      std::min(255, static_cast<int>(qBlue(c) * f))));
        }
    }
    return image;
}

void outlinedText(QPainter& painter, const QPointF& at, const QString& text, const QFont& font, QColor fill) {
    QPainterPath path;
    path.addText(at, font, text);
    painter.setPen(QPen(QColor(20, 30, 40, 200), 3));
    painter.drawPath(path);
    painter.fillPath(path, fill);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    QImage splash = shadedRelief(640, 400, 1.0);
    {
        QPainter painter(&splash);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(0, 250, 640, 150, QColor(0, 0, 0, 70));
        QFont title("IPAPMincho");
        title.setPixelSize(84);
        title.setBold(true);
        title.setItalic(true);
        outlinedText(painter, {40, 340}, "Tessel2", title, QColor(255, 250, 235));
        QFont subtitle("IPAPGothic");
        subtitle.setPixelSize(20);
        outlinedText(painter, {44, 376}, "地形データの表示と解析", subtitle, QColor(255, 250, 235));
    }
    QImage icon = shadedRelief(64, 64, 4.0);
    if (!splash.save(folder + "/splash.png") || !icon.save(folder + "/icon.png")) {
        std::fprintf(stderr, "make_assets: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
