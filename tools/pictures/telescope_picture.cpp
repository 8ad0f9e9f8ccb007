// The view panel's telescope picture: the observatory's steerable dish on its mount
// under a moonlit night sky, with hills, the control building and a small array on
// the far ridge.

#include "dish_tracer.h"
#include "paint_kit.h"
#include "scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace pictures {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGroundY = 214.0;  // screen row where the dish stands

// A ridge line: y(x) as a sum of a few waves with random phases.
struct Ridge {
    double base;
    double amplitude[3];
    double wavelength[3];
    double phase[3];
    // Sums three sine waves over the base height, so the ridge stays within base ± the sum of the
    // amplitudes. For example, the far ridge at x = 0 gives 180 + 5·sin 0.4 + 3·sin 2.1 + 1.2·sin
    // 4.0 ≈ 180 + 1.95 + 2.59 − 0.91 ≈ 183.6. Larger y lies lower on screen.
    double operator()(double x) const
    {
        double y = base;
        for (int i = 0; i < 3; ++i)
            y += amplitude[i] * std::sin(2.0 * kPi * x / wavelength[i] + phase[i]);
        return y;
    }
};

// Samples the ridge at every whole pixel from −2 to kViewWidth + 2, then closes the shape along
// `bottom`. The two extra pixels on each side keep the antialiased edge from leaving a gap at the
// image borders.
QPainterPath ridgePath(const Ridge &ridge, double bottom)
{
    QPainterPath path;
    path.moveTo(-2, bottom);
    for (int x = -2; x <= kViewWidth + 2; ++x)
        path.lineTo(x, ridge(x));
    path.lineTo(kViewWidth + 2, bottom);
    path.closeSubpath();
    return path;
}

// Must run first, because its fillRect is the only thing that covers every pixel of the image,
// which is created unfilled. Below row 200 the gradient keeps its last colour.
void paintSky(QImage &image, Rng &rng)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0.0, QColor(4, 7, 20));
    sky.setColorAt(0.55, QColor(11, 20, 46));
    sky.setColorAt(0.88, QColor(30, 46, 82));
    sky.setColorAt(1.0, QColor(46, 62, 96));
    p.fillRect(image.rect(), sky);

    // The Milky Way: soft light along a slanting band, with a dust lane and crowded stars.
    QImage band = layer(kViewWidth, kViewHeight);
    // `along` is not normalised, so `start + along * s` with s in [0, 1) walks the whole band.
    // `across` is the unit normal: length ≈ 429.4, so across ≈ (0.466, 0.885).
    const QPointF start(-30, 190), end(350, -10);
    const QPointF along = end - start;
    const double length = std::hypot(along.x(), along.y());
    const QPointF across(-along.y() / length, along.x() / length);
    {
        QPainter q(&band);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(Qt::NoPen);
        // 700 overlapping puffs of alpha 10 build the band's brightness where they crowd. Their
        // offsets across the band have a deviation of 16 pixels.
        for (int i = 0; i < 700; ++i) {
            const double s = rng.uniform();
            const QPointF c = start + along * s + across * (rng.normal() * 16.0);
            const double r = rng.uniform(6.0, 16.0);
            QRadialGradient g(c, r);
            const int warm = static_cast<int>(rng.uniform(0, 30));
            g.setColorAt(0.0, QColor(150 + warm, 160 + warm / 2, 200, 10));
            g.setColorAt(1.0, QColor(150, 160, 200, 0));
            q.setBrush(g);
            q.drawEllipse(c, r, r);
        }
        // DestinationOut removes band alpha under each dark puff, cutting the dust lane. The lane
        // is shifted 2 pixels to one side and kept to s in 0.15 .. 0.9, so it never reaches the
        // band's ends.
        q.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        for (int i = 0; i < 160; ++i) {
            const double s = rng.uniform(0.15, 0.9);
            const QPointF c = start + along * s + across * (rng.normal() * 4.0 - 2.0);
            const double r = rng.uniform(3.0, 8.0);
            QRadialGradient g(c, r);
            g.setColorAt(0.0, QColor(0, 0, 0, 38));
            g.setColorAt(1.0, QColor(0, 0, 0, 0));
            q.setBrush(g);
            q.drawEllipse(c, r, r);
        }
    }
    p.drawImage(0, 0, blurred(band, 2.0));

    // Stars stop at row 190 because the hills cover the rows below. Every draw advances the shared
    // rng, so changing a count here also changes the grass drawn later in paintForeground.
    paintStarField(p, QRectF(0, 0, kViewWidth, 190), 260, rng, 1.0);
    for (int i = 0; i < 260; ++i) {
        const QPointF c = start + along * rng.uniform() + across * (rng.normal() * 13.0);
        paintStar(p, c, rng.uniform(0.15, 0.6), starColour(rng));
    }
    // Fixed positions, so these stars draw nothing from the rng.
    paintBrightStar(p, QPointF(268, 30), 1.1, QColor(200, 215, 255));
    paintBrightStar(p, QPointF(36, 58), 0.9, QColor(255, 228, 200));
    paintBrightStar(p, QPointF(300, 96), 0.8, QColor(255, 255, 255));
}

void paintFarLandscape(QImage &image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Glow of the sky low over the hills.
    QLinearGradient haze(0, 150, 0, 196);
    haze.setColorAt(0.0, QColor(70, 90, 130, 0));
    haze.setColorAt(1.0, QColor(70, 90, 130, 60));
    // Rows 150 .. 196 brighten towards the horizon, up to alpha 60, behind both ridges.
    p.fillRect(QRectF(0, 150, kViewWidth, 46), haze);

    const Ridge far{180.0, {5.0, 3.0, 1.2}, {170.0, 61.0, 17.0}, {0.4, 2.1, 4.0}};
    QLinearGradient farFill(0, 165, 0, 205);
    farFill.setColorAt(0.0, QColor(30, 40, 62));
    farFill.setColorAt(1.0, QColor(18, 24, 38));
    p.setBrush(farFill);
    p.drawPath(ridgePath(far, 240));

    // A small array of dishes on the far ridge, in silhouette.
    p.setBrush(QColor(24, 32, 50));
    // Each silhouette dish stands on the far ridge at its own x. The mast rises 1.1 × size, and
    // the bowl is centred 1.35 × size above the ground and tipped 35 degrees. The bowl is a
    // quadratic curve closed by its chord.
    for (const auto &[x, size] : {std::pair{22.0, 6.5}, std::pair{41.0, 5.5}, std::pair{58.0, 4.8}}) {
        const double ground = far(x);
        p.drawRect(QRectF(x - 0.5, ground - size * 1.1, 1.2, size * 1.1));
        p.save();
        p.translate(x, ground - size * 1.35);
        p.rotate(-35);
        QPainterPath bowl;
        bowl.moveTo(-size, 0);
        bowl.quadTo(0, size * 0.95, size, 0);
        bowl.closeSubpath();
        p.drawPath(bowl);
        p.restore();
    }

    // Painted after the array, so this lower ridge (around row 197) hides whatever lies below it.
    const Ridge near{197.0, {4.0, 2.0, 0.8}, {230.0, 83.0, 23.0}, {2.3, 0.7, 1.9}};
    QLinearGradient nearFill(0, 188, 0, 240);
    nearFill.setColorAt(0.0, QColor(13, 18, 28));
    nearFill.setColorAt(1.0, QColor(6, 8, 12));
    p.setBrush(nearFill);
    p.drawPath(ridgePath(near, 240));
}

void paintBuilding(QImage &image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Control building: a low block with a flat roof, lit windows and a mast.
    const QRectF body(238, 193, 56, 20);
    p.setBrush(QColor(20, 24, 32));
    p.drawRect(body);
    p.setBrush(QColor(34, 40, 52));
    p.drawRect(QRectF(236, 191, 60, 2.5));          // roof edge
    p.setBrush(QColor(28, 32, 42));
    p.drawRect(QRectF(238, 193, 56, 1.2));          // moonlit strip under the roof
    p.setBrush(QColor(12, 14, 20));
    p.drawRect(QRectF(294, 195, 14, 18));           // side wing in shadow
    p.setBrush(QColor(26, 30, 40));
    p.drawRect(QRectF(293, 193.5, 16, 1.8));
    p.fillRect(QRectF(270.5, 172, 1.0, 19), QColor(40, 46, 58));  // mast
    p.fillRect(QRectF(267, 177, 8, 0.8), QColor(40, 46, 58));

    QImage light = layer(kViewWidth, kViewHeight);
    {
        QPainter q(&light);
        q.setPen(Qt::NoPen);
        const QColor warm(255, 196, 110);
        // Each window is painted twice on the picture, an outer frame and a brighter inner pane
        // inset by 1 pixel (2 at the bottom). Only the full window goes into the light layer that
        // feeds the glow.
        for (double x : {243.0, 251.0, 259.0, 279.0, 287.0}) {
            const QRectF window(x, 198, 5, 5);
            p.setBrush(QColor(240, 180, 96));
            p.drawRect(window);
            p.setBrush(QColor(255, 222, 160));
            p.drawRect(window.adjusted(1, 1, -1, -2));
            q.setBrush(warm);
            q.drawRect(window);
        }
        p.setBrush(QColor(190, 130, 70));
        p.drawRect(QRectF(268, 201, 5, 12));        // open door
        q.setBrush(QColor(200, 140, 80));
        q.drawRect(QRectF(268, 201, 5, 12));
        q.setBrush(QColor(255, 40, 30));
        q.drawEllipse(QPointF(271, 171.5), 1.2, 1.2);  // warning light on the mast
    }
    p.setBrush(QColor(255, 70, 50));
    p.drawEllipse(QPointF(271, 171.5), 0.9, 0.9);
    // Finishes all painting of the building before the glow is added on top.
    p.end();
    addGlow(image, light, 3.0, 0.9);
}

DishScene dishScene()
{
    DishScene scene;
    // With f/D = 0.4, focal = 0.4 × 168 = 67.2. The rim depth R²/(4·focal) = 7056 / 268.8 = 26.25.
    const double R = 84.0;
    const double focal = 0.4 * 2.0 * R;
    const double depth = R * R / (4.0 * focal);
    const double az = -36.0 * kPi / 180.0;  // turned to the viewer's left
    const double el = 47.0 * kPi / 180.0;

    const Vec3 up{0, 1, 0};
    // Unit pointing vector from azimuth and elevation: about (−0.401, 0.731, 0.552). `side` is
    // horizontal and perpendicular to it, since their dot product cancels to zero.
    const Vec3 axis{std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
    const Vec3 side{std::cos(az), 0, -std::sin(az)};        // elevation axis
    Vec3 across = axis.cross(side);
    // Flipping the sign gives `across` a positive y whatever order the cross product takes.
    if (across.y < 0)
        across = -across;
    const Vec3 facing{std::sin(az), 0, std::cos(az)};      // horizontal pointing

    const Vec3 aperture{142, -92, 0};
    // The vertex lies 26.25 behind the aperture centre along the axis. The pivot lies a further
    // 0.08·R = 6.72 behind.
    const Vec3 vertex = aperture - axis * depth;
    const Vec3 pivot = vertex - axis * (0.08 * R);           // elevation axis point

    Reflector dish;
    dish.vertex = vertex;
    dish.axis = axis;
    dish.across1 = side;
    dish.across2 = across;
    dish.focal = focal;
    dish.radius = R;
    dish.inside = {0.78, 0.80, 0.84};
    dish.outside = {0.45, 0.47, 0.5};
    dish.rings = 5;
    dish.spokes = 20;
    scene.reflectors.push_back(dish);

    const Vec3 steel{0.5, 0.52, 0.56};
    const Vec3 darkSteel{0.3, 0.32, 0.36};
    const Vec3 concrete{0.4, 0.39, 0.37};

    // Feed legs from the rim to the focus box.
    const Vec3 apex = vertex + axis * (focal * 1.04);
    for (int k = 0; k < 4; ++k) {
        const double angle = kPi / 4.0 + k * kPi / 2.0;
        const double r = 0.96 * R;
        // The foot sits on the paraboloid at radius 0.96·R = 80.64, raised along the axis by
        // r²/(4·focal) ≈ 24.2. The apex is at 1.04 × focal ≈ 69.9, just past the focus.
        const Vec3 foot = vertex + side * (r * std::cos(angle)) + across * (r * std::sin(angle))
                          + axis * (r * r / (4.0 * focal));
        scene.cylinders.push_back({foot, apex, 1.05, steel, 0.3, false});
    }
    scene.cylinders.push_back({vertex + axis * (focal * 0.9), vertex + axis * (focal * 1.16), 0.085 * R, {0.8, 0.8, 0.82}, 0.35, false});
    scene.cylinders.push_back({vertex + axis * (focal * 0.84), vertex + axis * (focal * 0.9), 0.05 * R, darkSteel, 0.2, false});

    // Mount: elevation shaft and bearings, yoke, turntable, pedestal.
    scene.cylinders.push_back({pivot - side * (0.5 * R), pivot + side * (0.5 * R), 0.06 * R, darkSteel, 0.2});
    const double deckY = pivot.y - 0.5 * R;
    // `side` has zero y, so each bearing sits at the pivot's height. That makes arm.half[1] =
    // 0.25·R, positive. The arm is a copy of the block, stretched to span from the bearing down to
    // deckY.
    for (int s = -1; s <= 1; s += 2) {
        const Vec3 bearing = pivot + side * (s * 0.44 * R);
        Box block;
        block.centre = bearing;
        block.axes[0] = side;
        block.axes[1] = up;
        block.axes[2] = facing;
        block.half[0] = 0.05 * R;
        block.half[1] = 0.07 * R;
        block.half[2] = 0.07 * R;
        block.albedo = steel;
        scene.boxes.push_back(block);
        Box arm = block;
        arm.centre = Vec3{bearing.x, (bearing.y + deckY) / 2.0, bearing.z};
        arm.half[1] = (bearing.y - deckY) / 2.0;
        arm.half[0] = 0.035 * R;
        arm.half[2] = 0.09 * R;
        scene.boxes.push_back(arm);
    }
    Box deck;
    deck.centre = Vec3{pivot.x, deckY - 0.05 * R, pivot.z};
    deck.axes[0] = side;
    deck.axes[1] = up;
    deck.axes[2] = facing;
    deck.half[0] = 0.5 * R;
    deck.half[1] = 0.05 * R;
    deck.half[2] = 0.22 * R;
    deck.albedo = steel;
    scene.boxes.push_back(deck);
    // This is the underside of the deck, since the deck's centre is 0.05·R below deckY and its
    // half height is 0.05·R.
    const double turntableTop = deckY - 0.1 * R;
    scene.cylinders.push_back({Vec3{pivot.x, turntableTop - 0.07 * R, pivot.z}, Vec3{pivot.x, turntableTop, pivot.z}, 0.24 * R, darkSteel, 0.2});
    // The pedestal ends 6 below −kGroundY; the wider footing spans from 6 below to 2 above it.
    scene.cylinders.push_back({Vec3{pivot.x, -kGroundY - 6, pivot.z}, Vec3{pivot.x, turntableTop - 0.07 * R, pivot.z}, 0.15 * R, concrete, 0.05});
    scene.cylinders.push_back({Vec3{pivot.x, -kGroundY - 6, pivot.z}, Vec3{pivot.x, -kGroundY + 2, pivot.z}, 0.28 * R, concrete, 0.05});

    scene.lighting.towardsLight = {0.62, 0.5, 0.62};
    scene.lighting.light = {0.62, 0.68, 0.86};
    scene.lighting.sky = {0.08, 0.1, 0.18};
    scene.lighting.ground = {0.02, 0.025, 0.035};
    return scene;
}

void paintForeground(QImage &image, Rng &rng)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Shadow pooling round the foot of the pedestal.
    QRadialGradient pool(QPointF(155, kGroundY + 2), 60);
    pool.setColorAt(0.0, QColor(0, 0, 0, 120));
    pool.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(pool);
    p.drawEllipse(QPointF(155, kGroundY + 2), 60, 8);

    // Fence line.
    p.setPen(QPen(QColor(30, 36, 48), 0.7));
    p.drawLine(QPointF(0, 218), QPointF(kViewWidth, 214));
    for (int x = 6; x < kViewWidth; x += 17) {
        // Follows the fence line's slope of 4 pixels over the width. For example, x = 6 gives 218
        // − 0.075 ≈ 217.9.
        const double y = 218 - x * 4.0 / kViewWidth;
        p.setPen(QPen(QColor(24, 28, 38), 1.2));
        p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
    }

    // Grass in silhouette along the bottom edge.
    p.setPen(Qt::NoPen);
    QLinearGradient ground(0, 222, 0, 240);
    ground.setColorAt(0.0, QColor(5, 7, 10, 0));
    ground.setColorAt(0.4, QColor(3, 4, 6, 255));
    p.setBrush(ground);
    p.drawRect(QRectF(0, 222, kViewWidth, 18));
    p.setPen(QPen(QColor(3, 4, 6), 0.9));
    for (int i = 0; i < 420; ++i) {
        const double x = rng.uniform(-4, kViewWidth + 4);
        // The product of two uniforms favours short blades. Its mean is 0.25, so the mean height
        // is 5.25 pixels and the maximum approaches 12.
        const double h = 3.0 + 9.0 * rng.uniform() * rng.uniform();
        const double bend = rng.uniform(-3.0, 3.0);
        const double base = 232 + rng.uniform(0, 6);
        QPainterPath blade;
        blade.moveTo(x, base);
        blade.quadTo(x + bend * 0.3, base - h * 0.6, x + bend, base - h);
        p.drawPath(blade);
    }
}

} // namespace

QImage telescopePicture()
{
    // The fixed seed makes the picture reproducible. The rng is shared in call order, sky first
    // and then foreground, so reordering these calls changes both.
    Rng rng(0x7E1E5C09Eull);
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    paintSky(image, rng);
    paintFarLandscape(image);
    paintBuilding(image);
    {
        // Drawn after the building and before the foreground, so the fence and grass pass in front
        // of the pedestal's foot.
        const QImage dish = dishScene().render(kViewWidth, kViewHeight, 4);
        QPainter p(&image);
        p.drawImage(0, 0, dish);
    }
    paintForeground(image, rng);
    {
        // Darken the corners a little.
        QPainter p(&image);
        // The centre is at (160, 108) with radius 240, and stays clear out to 144 pixels. For
        // example, a bottom corner lies 207.4 away, a fraction of 0.864, so it gets (0.864 − 0.6)
        // / 0.4 × 90 ≈ alpha 59.
        QRadialGradient vignette(QPointF(kViewWidth / 2.0, kViewHeight * 0.45), kViewWidth * 0.75);
        vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
        vignette.setColorAt(1.0, QColor(0, 0, 0, 90));
        p.fillRect(image.rect(), vignette);
    }
    // Drops the alpha channel, leaving opaque RGB pixels.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace pictures
