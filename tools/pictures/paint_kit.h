// Shared drawing helpers for the picture generator: a reproducible random source,
// blur and glow, stars, text outlines, fonts, colour reduction and saving.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace pictures {

// splitmix64: the same numbers on every platform and compiler, so the pictures are
// reproducible byte for byte.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double normal();   // mean 0, deviation 1
private:
    std::uint64_t state_;
};

// A transparent ARGB32-premultiplied canvas of the given size.
QImage layer(int width, int height);

// Approximate gaussian blur (three box passes) of an ARGB32-premultiplied image;
// outside the image counts as transparent.
QImage blurred(const QImage &image, double sigma);

// Adds a blurred copy of `light` onto `target` (additive), scaled by `strength`.
void addGlow(QImage &target, const QImage &light, double sigma, double strength);

// A soft round star of the given radius and colour; radius below 1 dims it instead.
void paintStar(QPainter &p, QPointF centre, double radius, const QColor &colour);

// A bright star with a halo and faint four-pointed rays.
void paintBrightStar(QPainter &p, QPointF centre, double radius, const QColor &colour);

// Random star colours of plausible temperatures, mostly white.
QColor starColour(Rng &rng);

// Scatters `count` stars over `area`; `brightness` scales all of them.
void paintStarField(QPainter &p, const QRectF &area, int count, Rng &rng, double brightness);

// Fonts. Only the two DejaVu families of the core package are used, regular or bold.
QString sansFamily();
QString serifFamily();
void requireFonts();  // exits with a message when the families are missing
QFont pixelFont(const QString &family, double pixelSize, bool bold, double letterSpacing = 0);

// The outline of `text` with its baseline at `baselineY`, horizontally centred on `centreX`.
QPainterPath centredText(const QString &text, const QFont &font, double centreX, double baselineY);

// Fills `path` with `fill` over a soft dark shadow and, when `glow` is not transparent,
// a blurred halo of that colour.
void paintText(QImage &image, const QPainterPath &path, const QBrush &fill, const QColor &glow, double glowSigma);

// Colour reduction to 8-bit indexed: median cut refined by a few k-means rounds,
// with optional Floyd-Steinberg dithering.
QImage toIndexed(const QImage &image, int colours, bool dither);

// Writes a BMP (whatever the file name says) and checks that Qt reads back the same pixels.
bool writeBmp(const QImage &image, const QString &path, QString *error);

} // namespace pictures
