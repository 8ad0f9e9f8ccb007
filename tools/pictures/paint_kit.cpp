/*
 * Drawing tools shared by the picture generators: a seeded random generator, a gaussian-like blur
 * built from box passes and an additive glow, star painters, font checks and text as painter paths
 * with shadow and glow, reduction to an 8-bit palette, and BMP writing that reads each file back
 * to verify it. The usual flow draws light into a transparent layer(), hands it to addGlow, then
 * paints sharp shapes on top. Every random choice comes from an Rng passed by reference, so a
 * picture repeats exactly for a given seed and call order. toIndexed builds a palette by weighted
 * median cut, refines it, and maps pixels directly or with serpentine error diffusion.
 */
#include "paint_kit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace pictures {

// ---------------------------------------------------------------------------------------
// Random numbers

std::uint64_t Rng::next()
{
    // The state only ever advances by the fixed increment; each output is a copy of it scrambled
    // by two xor-shift-and-multiply rounds and a final xor-shift, so the sequence depends on the
    // seed alone.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // The top 53 bits scaled by 2^-53 give a value in [0, 1), and every step is exactly
    // representable in a double.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::normal()
{
    // Box-Muller; the first factor avoids log(0).
    const double u1 = 1.0 - uniform();
    const double u2 = uniform();
    // Two uniform draws per call; the sine partner of the pair is discarded.
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

// ---------------------------------------------------------------------------------------
// Blur and glow

QImage layer(int width, int height)
{
    // Filled because a new QImage holds undefined pixels; callers draw light or shadow into it and
    // composite it over an image of the same size.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

namespace {

// Box widths whose three successive passes approximate a gaussian of deviation sigma.
std::array<int, 3> boxRadii(double sigma)
{
    // Example: sigma 4 gives ideal sqrt(65) ≈ 8.06, lower 7, upper 9 and m = -48 / -32 = 1.5,
    // rounded to 2, so two passes of radius 3 and one of radius 4; sigma 1.6 gives three passes of
    // radius 1.
    const int passes = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // A box of width w has variance (w² - 1) / 12; m is how many of the three passes use the lower
    // width so that the summed variance comes closest to sigma squared.
    const double m = (12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes)
                     / (-4.0 * lower - 4.0);
    const int smaller = static_cast<int>(std::lround(m));
    std::array<int, 3> radii{};
    for (int i = 0; i < passes; ++i)
        radii[i] = ((i < smaller ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass along a line of `count` samples spaced `stride` apart, zero outside.
void boxLine(float *data, int count, int stride, int radius, std::vector<float> &scratch)
{
    // A running sum over a window of 2*radius+1 samples, always divided by the full width, so
    // samples beyond the ends count as zero and the edges darken.
    scratch.assign(static_cast<std::size_t>(count), 0.0f);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    double sum = 0.0;
    // Samples 0 to radius-1 are summed first, and the first loop step adds sample radius to
    // complete the window for index 0; the min guards lines shorter than the radius.
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += data[static_cast<std::ptrdiff_t>(i) * stride];
    for (int i = 0; i < count; ++i) {
        const int enter = i + radius;
        const int leave = i - radius - 1;
        if (enter < count)
            sum += data[static_cast<std::ptrdiff_t>(enter) * stride];
        if (leave >= 0)
            sum -= data[static_cast<std::ptrdiff_t>(leave) * stride];
        scratch[static_cast<std::size_t>(i)] = static_cast<float>(sum) * scale;
    }
    // Results go through scratch because the running sum still subtracts original samples the
    // window has passed; writing in place would subtract blurred values instead.
    for (int i = 0; i < count; ++i)
        data[static_cast<std::ptrdiff_t>(i) * stride] = scratch[static_cast<std::size_t>(i)];
}

} // namespace

QImage blurred(const QImage &image, double sigma)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width();
    const int h = source.height();
    // The result is always premultiplied ARGB; a non-positive sigma or an empty image returns the
    // converted copy unblurred.
    if (sigma <= 0.0 || w == 0 || h == 0)
        return source;

    // Alpha and the three premultiplied colours are blurred as separate float planes, so
    // transparent pixels add no colour to their neighbours.
    std::array<std::vector<float>, 4> planes;
    for (auto &plane : planes)
        plane.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            planes[0][i] = static_cast<float>(qAlpha(line[x]));
            planes[1][i] = static_cast<float>(qRed(line[x]));
            planes[2][i] = static_cast<float>(qGreen(line[x]));
            planes[3][i] = static_cast<float>(qBlue(line[x]));
        }
    }
    std::vector<float> scratch;
    // Each radius is one box pass across rows and down columns on all four planes; radius 0 would
    // change nothing and is skipped.
    for (int radius : boxRadii(sigma)) {
        if (radius <= 0)
            continue;
        for (auto &plane : planes) {
            for (int y = 0; y < h; ++y)
                boxLine(plane.data() + static_cast<std::ptrdiff_t>(y) * w, w, 1, radius, scratch);
            for (int x = 0; x < w; ++x)
                boxLine(plane.data() + x, h, w, radius, scratch);
        }
    }
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            auto clamp = [](float v, int limit) {
                return std::clamp(static_cast<int>(std::lround(v)), 0, limit);
            };
            // Colour is capped at the rounded alpha, so every pixel stays valid premultiplied
            // data.
            const int a = clamp(planes[0][i], 255);
            line[x] = qRgba(clamp(planes[1][i], a), clamp(planes[2][i], a), clamp(planes[3][i], a), a);
        }
    }
    return result;
}

void addGlow(QImage &target, const QImage &light, double sigma, double strength)
{
    // The blurred light is added rather than blended: bright areas saturate towards white, and
    // transparent areas leave the target unchanged.
    QImage glow = blurred(light, sigma);
    if (strength != 1.0) {
        for (int y = 0; y < glow.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
            for (int x = 0; x < glow.width(); ++x) {
                const QRgb c = line[x];
                // Alpha and colour are scaled alike to keep the premultiplied relation, and colour
                // is capped again at the new alpha after rounding.
                auto s = [strength](int v) { return std::clamp(static_cast<int>(v * strength + 0.5), 0, 255); };
                const int a = s(qAlpha(c));
                line[x] = qRgba(std::min(s(qRed(c)), a), std::min(s(qGreen(c)), a), std::min(s(qBlue(c)), a), a);
            }
        }
    }
    QPainter p(&target);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(0, 0, glow);
}

// ---------------------------------------------------------------------------------------
// Stars

void paintStar(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    // A radius below 1 dims the star instead of shrinking it: 0.5 gives core alpha 0.5 over a 1.25
    // px disc, while 2.2 gives full alpha over 2.75 px.
    const double strength = std::clamp(radius, 0.0, 1.0);
    const double r = std::max(radius, 1.0) * 1.25;
    QColor core = colour;
    core.setAlphaF(static_cast<float>(strength));
    QColor mid = colour;
    mid.setAlphaF(static_cast<float>(strength * 0.45));
    QColor edge = colour;
    edge.setAlphaF(0.0f);
    QRadialGradient g(centre, r);
    g.setColorAt(0.0, core);
    g.setColorAt(0.45, mid);
    g.setColorAt(1.0, edge);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    p.restore();
}

// A faint halo six radii wide, four fading rays along the axes, and an ordinary white star on top.
void paintBrightStar(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    QColor halo = colour;
    halo.setAlpha(70);
    QColor none = colour;
    none.setAlpha(0);
    QRadialGradient g(centre, radius * 6.0);
    g.setColorAt(0.0, halo);
    g.setColorAt(1.0, none);
    p.setBrush(g);
    p.drawEllipse(centre, radius * 6.0, radius * 6.0);

    const double ray = radius * 6.5;
    for (int i = 0; i < 4; ++i) {
        const double angle = i * std::numbers::pi / 2.0;
        const QPointF tip = centre + QPointF(std::cos(angle) * ray, std::sin(angle) * ray);
        QLinearGradient lg(centre, tip);
        QColor c = colour;
        c.setAlpha(150);
        lg.setColorAt(0.0, c);
        lg.setColorAt(1.0, none);
        p.setPen(QPen(QBrush(lg), 0.8));
        p.drawLine(centre, tip);
    }
    p.setPen(Qt::NoPen);
    paintStar(p, centre, radius, QColor(255, 255, 255));
    p.restore();
}

QColor starColour(Rng &rng)
{
    // One draw: about 14% of stars get the first tint, 12% the second, 6% the third and 68% the
    // near-white default.
    const double u = rng.uniform();
    if (u < 0.14)
        return QColor(196, 214, 255);
    if (u < 0.26)
        return QColor(255, 241, 214);
    if (u < 0.32)
        return QColor(255, 214, 172);
    return QColor(246, 246, 255);
}

void paintStarField(QPainter &p, const QRectF &area, int count, Rng &rng, double brightness)
{
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.uniform(area.left(), area.right()), rng.uniform(area.top(), area.bottom()));
        const double u = rng.uniform();
        // Cubing the draw makes most stars faint: radius spans 0.25 to 1.3 times brightness, and a
        // draw of 0.5 gives only about 0.38.
        const double radius = (0.25 + 1.05 * u * u * u) * brightness;
        paintStar(p, c, radius, starColour(rng));
    }
}

// ---------------------------------------------------------------------------------------
// Fonts and text

QString sansFamily() { return QStringLiteral("DejaVu Sans"); }
QString serifFamily() { return QStringLiteral("DejaVu Serif"); }

// Exits with status 2 unless both families are listed and match exactly in regular and bold, since
// a substitute font would change every text path.
void requireFonts()
{
    const QStringList wanted{sansFamily(), serifFamily()};
    const QStringList files{
        QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf"),
        QStringLiteral("DejaVuSerif.ttf"), QStringLiteral("DejaVuSerif-Bold.ttf")};
    auto missing = [&] {
        const QStringList present = QFontDatabase::families();
        for (const QString &family : wanted)
            if (!present.contains(family))
                return true;
        return false;
    };
    // The files are loaded from the fixed path only when a family is absent; load failures are not
    // reported here but caught by the checks below.
    if (missing()) {
        // Without fontconfig knowing them, try the usual Debian location directly.
        for (const QString &file : files)
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + file);
    }
    bool resolved = !missing();
    // QFontInfo reports the font actually matched, which catches a database that lists a family
    // but substitutes another at 20 px.
    for (const QString &family : wanted)
        for (bool bold : {false, true})
            resolved = resolved && QFontInfo(pixelFont(family, 20, bold)).family() == family;
    if (!resolved) {
        std::fprintf(stderr, "make_pictures: the DejaVu Sans and DejaVu Serif fonts are needed "
                             "(Debian package fonts-dejavu-core)\n");
        std::exit(2);
    }
}

QFont pixelFont(const QString &family, double pixelSize, bool bold, double letterSpacing)
{
    QFont font(family);
    // Sizes are whole pixels, so 58.4 becomes 58.
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No hinting and no font merging keep outlines the same across systems and stop glyphs being
    // borrowed from another family.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    if (letterSpacing != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QPainterPath centredText(const QString &text, const QFont &font, double centreX, double baselineY)
{
    QPainterPath path;
    // addText puts the baseline at y 0; centring uses the path's ink box, not the advance width.
    path.addText(0.0, 0.0, font, text);
    const QRectF ink = path.boundingRect();
    // Example: ink from x 2 to 98 has its middle at 50, so centreX 320 shifts the path by 270.
    return path.translated(centreX - (ink.left() + ink.right()) / 2.0, baselineY);
}

void paintText(QImage &image, const QPainterPath &path, const QBrush &fill, const QColor &glow, double glowSigma)
{
    // Painted in order: a blurred drop shadow, the optional glow, then the sharp fill over both.
    QImage shadow = layer(image.width(), image.height());
    {
        QPainter q(&shadow);
        q.setRenderHint(QPainter::Antialiasing);
        // The shadow is offset 1.2 px right and 1.8 px down, then blurred with sigma 1.6.
        q.fillPath(path.translated(1.2, 1.8), QColor(0, 0, 0, 210));
    }
    {
        QPainter p(&image);
        p.drawImage(0, 0, blurred(shadow, 1.6));
    }
    // A zero-alpha glow colour skips the glow, and glowSigma is then unused.
    if (glow.alpha() > 0) {
        QImage light = layer(image.width(), image.height());
        {
            QPainter q(&light);
            q.setRenderHint(QPainter::Antialiasing);
            q.fillPath(path, glow);
        }
        addGlow(image, light, glowSigma, 1.0);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, fill);
}

// ---------------------------------------------------------------------------------------
// Colour reduction

namespace {

struct Entry {
    std::array<double, 3> rgb;
    double count;
};

// Channel weights for colour distance: the eye tells greens apart best, blues worst.
constexpr std::array<double, 3> kWeight{3.0, 4.0, 2.0};

double distance2(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    double d = 0.0;
    for (int c = 0; c < 3; ++c)
        d += kWeight[c] * (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

struct Box {
    std::size_t begin, end;  // range in the entry array
    double error;            // weighted squared error about the mean
    int axis;                // channel of greatest spread
};

// One pass collects count-weighted sums; sum2 - sum²/n is the weighted sum of squared deviations,
// so error is the box's total weighted spread and axis its largest channel.
Box describe(const std::vector<Entry> &entries, std::size_t begin, std::size_t end)
{
    std::array<double, 3> sum{}, sum2{};
    double n = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 3; ++c) {
            sum[c] += entries[i].rgb[c] * entries[i].count;
            sum2[c] += entries[i].rgb[c] * entries[i].rgb[c] * entries[i].count;
        }
        n += entries[i].count;
    }
    Box box{begin, end, 0.0, 0};
    double best = -1.0;
    for (int c = 0; c < 3; ++c) {
        const double variance = kWeight[c] * (sum2[c] - sum[c] * sum[c] / n);
        box.error += variance;
        if (variance > best) {
            best = variance;
            box.axis = c;
        }
    }
    // A box holding one colour cannot be split, so its error is set to 0 and it is never chosen.
    if (end - begin < 2)
        box.error = 0.0;
    return box;
}

std::vector<std::array<double, 3>> medianCut(std::vector<Entry> &entries, int colours)
{
    std::vector<Box> boxes{describe(entries, 0, entries.size())};
    // Splits the box with the largest error until there are `colours` boxes or every error is 0;
    // entries are reordered in place within each box's range.
    while (static_cast<int>(boxes.size()) < colours) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box &a, const Box &b) { return a.error < b.error; });
        if (worst->error <= 0.0)
            break;
        const Box box = *worst;
        const int axis = box.axis;
        // Sorting only this box's range keeps the other boxes' ranges valid.
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  entries.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [axis](const Entry &a, const Entry &b) { return a.rgb[axis] < b.rgb[axis]; });
        double total = 0.0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += entries[i].count;
        double running = 0.0;
        std::size_t split = box.begin + 1;
        // The cut falls after the first entry where the running count reaches half the total,
        // never at either end, so both halves keep an entry. Example: counts 1, 1, 5 give running
        // totals 1 then 2, the loop ends, and the cut falls after the second entry.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            running += entries[i].count;
            split = i + 1;
            if (running >= total / 2.0)
                break;
        }
        *worst = describe(entries, box.begin, split);
        boxes.push_back(describe(entries, split, box.end));
    }
    std::vector<std::array<double, 3>> palette;
    // Each palette colour is the count-weighted mean of its box, not the box's centre.
    for (const Box &box : boxes) {
        std::array<double, 3> mean{};
        double n = 0.0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                mean[c] += entries[i].rgb[c] * entries[i].count;
            n += entries[i].count;
        }
        for (double &v : mean)
            v /= n;
        palette.push_back(mean);
    }
    return palette;
}

std::size_t nearest(const std::vector<std::array<double, 3>> &palette, const std::array<double, 3> &rgb)
{
    // Linear scan; on a tie the lower index wins.
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double d = distance2(palette[i], rgb);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

QImage toIndexed(const QImage &image, int colours, bool dither)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();

    std::unordered_map<QRgb, double> histogram;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            histogram[line[x] | 0xFF000000u] += 1.0;
    }
    std::vector<Entry> entries;
    entries.reserve(histogram.size());
    for (const auto &[rgb, count] : histogram)
        entries.push_back({{double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb))}, count});
    // A fixed order, so that the result does not depend on the hash table.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.rgb < b.rgb; });

    std::vector<std::array<double, 3>> palette;
    // With no more distinct colours than allowed, the palette is exact and every pixel maps to
    // itself, which is why dithering is skipped in that case below.
    const bool exact = static_cast<int>(entries.size()) <= colours;
    if (exact) {
        for (const Entry &e : entries)
            palette.push_back(e.rgb);
    } else {
        palette = medianCut(entries, colours);
        // Six rounds move each palette colour to the count-weighted mean of the colours nearest to
        // it.
        for (int round = 0; round < 6; ++round) {
            std::vector<std::array<double, 4>> sums(palette.size(), {0.0, 0.0, 0.0, 0.0});
            for (const Entry &e : entries) {
                auto &s = sums[nearest(palette, e.rgb)];
                for (int c = 0; c < 3; ++c)
                    s[c] += e.rgb[c] * e.count;
                s[3] += e.count;
            }
            // A palette colour that no entry chose this round keeps its previous value.
            for (std::size_t i = 0; i < palette.size(); ++i)
                if (sums[i][3] > 0.0)
                    for (int c = 0; c < 3; ++c)
                        palette[i][c] = sums[i][c] / sums[i][3];
        }
        // Rounding makes the dithering error below use the same values as the stored colour table.
        for (auto &colour : palette)
            for (double &v : colour)
                v = std::round(v);
    }

    QList<QRgb> table;
    for (const auto &c : palette)
        table.push_back(qRgb(int(c[0]), int(c[1]), int(c[2])));
    QImage result(w, h, QImage::Format_Indexed8);
    result.setColorTable(table);
    // Clear the row padding too (fill() leaves it alone): the BMP writer copies it out.
    std::memset(result.bits(), 0, static_cast<std::size_t>(result.sizeInBytes()));

    if (!dither || exact) {
        // Each distinct colour is matched once and then taken from the cache.
        std::unordered_map<QRgb, uchar> cache;
        for (int y = 0; y < h; ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            uchar *out = result.scanLine(y);
            for (int x = 0; x < w; ++x) {
                const QRgb key = in[x] | 0xFF000000u;
                auto found = cache.find(key);
                if (found == cache.end()) {
                    const std::array<double, 3> rgb{double(qRed(key)), double(qGreen(key)), double(qBlue(key))};
                    found = cache.emplace(key, static_cast<uchar>(nearest(palette, rgb))).first;
                }
                out[x] = found->second;
            }
        }
        return result;
    }

    // Serpentine Floyd-Steinberg; the diffused error is damped a little so that flat
    // areas stay calm.
    const double damping = 0.85;
    // Error rows have an extra slot at each end and are indexed by x + 1, so error spread past an
    // image edge lands in padding that is never read.
    std::vector<std::array<double, 3>> current(static_cast<std::size_t>(w) + 2), below(static_cast<std::size_t>(w) + 2);
    for (int y = 0; y < h; ++y) {
        // Even rows run left to right and odd rows right to left; dir puts the 7/16 share on the
        // next pixel in the current direction.
        const bool forward = (y % 2) == 0;
        std::fill(below.begin(), below.end(), std::array<double, 3>{0.0, 0.0, 0.0});
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = result.scanLine(y);
        for (int step = 0; step < w; ++step) {
            const int x = forward ? step : w - 1 - step;
            const int dir = forward ? 1 : -1;
            std::array<double, 3> want{double(qRed(in[x])), double(qGreen(in[x])), double(qBlue(in[x]))};
            for (int c = 0; c < 3; ++c)
                want[c] = std::clamp(want[c] + current[static_cast<std::size_t>(x) + 1][c], 0.0, 255.0);
            const std::size_t index = nearest(palette, want);
            out[x] = static_cast<uchar>(index);
            for (int c = 0; c < 3; ++c) {
                // Example: wanting 200 and getting 180 leaves 20, damped to 17; 7.44 goes ahead,
                // 3.19 below and behind, 5.31 straight below and 1.06 below and ahead.
                const double e = (want[c] - palette[index][c]) * damping;
                current[static_cast<std::size_t>(x + dir) + 1][c] += e * 7.0 / 16.0;
                below[static_cast<std::size_t>(x - dir) + 1][c] += e * 3.0 / 16.0;
                below[static_cast<std::size_t>(x) + 1][c] += e * 5.0 / 16.0;
                below[static_cast<std::size_t>(x + dir) + 1][c] += e * 1.0 / 16.0;
            }
        }
        // The filled next row becomes current; the old current row is cleared at the start of the
        // next row and reused.
        std::swap(current, below);
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// Saving

bool writeBmp(const QImage &image, const QString &path, QString *error)
{
    // error must point to a QString, since every failure writes to it.
    if (!image.save(path, "BMP")) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    // Read back the way the program loads pictures: by file name alone, whatever the suffix.
    const QImage back(path);
    if (back.isNull()) {
        *error = QStringLiteral("Qt cannot read back ") + path;
        return false;
    }
    if (back.size() != image.size()) {
        *error = QStringLiteral("size changed on reading back ") + path;
        return false;
    }
    // Both images go through RGB32 so an indexed original and whatever format the reader returns
    // compare by colour, with alpha masked off.
    const QImage a = image.convertToFormat(QImage::Format_RGB32);
    const QImage b = back.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((la[x] & 0xFFFFFFu) != (lb[x] & 0xFFFFFFu)) {
                *error = QStringLiteral("pixels changed on reading back ") + path;
                return false;
            }
        }
    }
    return true;
}

} // namespace pictures
