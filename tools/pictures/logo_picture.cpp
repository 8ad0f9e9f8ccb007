// The start-up logo: an emblem (a dish on a hill receiving the waves of a pulsar) over
// a pulse-train rule and the observatory's name.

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
// Centre of the emblem disc in window pixels; the background glow, the ripples and every shape
// inside the disc are placed relative to it.
const QPointF kEmblem(317, 142);
// Disc radius; the inner clip is 7 px smaller and the first background ripple sits 34 px outside
// it.
constexpr double kEmblemRadius = 100.0;
const QColor kGold(222, 184, 112);
const QColor kCyan(120, 214, 255);

// Sky gradient, a soft glow behind the emblem, stars and ripples; this runs first because
// everything else draws over it, and its random draws come first from the shared generator.
void paintBackground(QImage &image, Rng &rng)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kWindowHeight);
    sky.setColorAt(0.0, QColor(3, 6, 17));
    sky.setColorAt(0.45, QColor(8, 17, 42));
    sky.setColorAt(1.0, QColor(3, 6, 16));
    p.fillRect(image.rect(), sky);

    QRadialGradient glow(kEmblem, 300);
    glow.setColorAt(0.0, QColor(40, 80, 150, 90));
    glow.setColorAt(0.5, QColor(20, 50, 110, 30));
    glow.setColorAt(1.0, QColor(20, 50, 110, 0));
    p.fillRect(image.rect(), glow);

    // 480 stars over the whole window; these draws fix the generator state that every later star
    // and noise sample sees.
    paintStarField(p, QRectF(0, 0, kWindowWidth, kWindowHeight), 480, rng, 0.9);
    // The bright stars have fixed positions; only their colours come from the generator.
    for (const QPointF &c : {QPointF(64, 52), QPointF(560, 88), QPointF(96, 300), QPointF(590, 360)})
        paintBrightStar(p, c, 0.9, starColour(rng));

    // Faint ripples spreading from the emblem.
    p.setBrush(Qt::NoBrush);
    // Radii run from 134 to 364 px in 46 px steps while alpha falls from 26 to 6, so the outer
    // rings fade.
    for (int i = 0; i < 6; ++i) {
        const double r = kEmblemRadius + 34 + i * 46;
        p.setPen(QPen(QColor(110, 170, 230, 26 - i * 4), 1.0));
        p.drawEllipse(kEmblem, r, r);
    }
}

// The dish in flat emblem style, standing with its foot at `foot`, tilted by `tilt`
// degrees clockwise from straight up.
void paintEmblemDish(QPainter &p, QPointF foot, double tilt)
{
    // save/restore brackets the translate and rotate below, so the caller's clip and transform
    // come back unchanged.
    p.save();
    p.setPen(Qt::NoPen);

    // Pedestal and hub.
    const QPointF hub = foot + QPointF(0, -26);
    // A trapezoid 30 px wide at the foot, narrowing to 12 px at the hub 26 px higher; it is drawn
    // before the rotation, so it stays upright at any tilt.
    QPainterPath pedestal;
    pedestal.moveTo(foot + QPointF(-15, 0));
    pedestal.lineTo(hub + QPointF(-6, 0));
    pedestal.lineTo(hub + QPointF(6, 0));
    pedestal.lineTo(foot + QPointF(15, 0));
    pedestal.closeSubpath();
    QLinearGradient pedestalFill(foot + QPointF(-15, 0), foot + QPointF(15, 0));
    pedestalFill.setColorAt(0.0, QColor(150, 168, 196));
    pedestalFill.setColorAt(1.0, QColor(70, 86, 116));
    p.setBrush(pedestalFill);
    p.drawPath(pedestal);

    // From here on, coordinates are the dish's own frame, with negative y along its axis; with
    // screen y pointing down, Qt's positive rotation turns the dish clockwise.
    p.translate(hub);
    p.rotate(tilt);
    p.translate(0, -16);  // bowl centre above the hub, along the axis

    // Back of the bowl.
    const double rx = 48, depth = 30;
    QPainterPath bowl;
    bowl.moveTo(-rx, 0);
    // The curve bulges towards positive y, away from the pointing direction, which forms the back
    // half of the bowl below the aperture line.
    bowl.cubicTo(-rx * 0.9, depth * 0.9, rx * 0.9, depth * 0.9, rx, 0);
    bowl.closeSubpath();
    QLinearGradient bowlFill(-rx, 0, rx, 0);
    bowlFill.setColorAt(0.0, QColor(228, 236, 248));
    bowlFill.setColorAt(0.55, QColor(170, 188, 214));
    bowlFill.setColorAt(1.0, QColor(92, 110, 142));
    p.setBrush(bowlFill);
    p.drawPath(bowl);

    // The concave inside, seen slightly from the front.
    QLinearGradient inside(-rx, 0, rx, 0);
    inside.setColorAt(0.0, QColor(70, 96, 140));
    inside.setColorAt(1.0, QColor(150, 176, 214));
    p.setBrush(inside);
    // A flat 48 by 9 ellipse across the aperture stands for the face; it is filled first and then
    // outlined, so the outline sits on top.
    p.drawEllipse(QPointF(0, 0), rx, 9);
    p.setPen(QPen(QColor(240, 246, 255), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), rx, 9);

    // Feed support and feed.
    const QPointF focus(0, -38);
    p.setPen(QPen(QColor(220, 230, 245), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-rx * 0.78, 3), focus);
    p.drawLine(QPointF(rx * 0.78, 3), focus);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawRoundedRect(QRectF(-4, -44, 8, 9), 2, 2);
    p.restore();
}

// The pulsar beams are painted into their own layer so they can get a glow, which forces this
// painter to end and start again partway through.
void paintEmblem(QImage &image, Rng &rng)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = kEmblemRadius;

    // Disc and rim.
    QRadialGradient disc(kEmblem + QPointF(0, -40), r * 1.3);
    disc.setColorAt(0.0, QColor(26, 56, 112));
    disc.setColorAt(1.0, QColor(6, 14, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(kEmblem, r, r);

    // Everything inside the disc is clipped to this circle, 7 px inside the edge, which leaves a
    // band for the rims drawn after restore.
    QPainterPath inner;
    inner.addEllipse(kEmblem, r - 7, r - 7);
    p.save();
    p.setClipPath(inner);

    paintStarField(p, QRectF(kEmblem.x() - r, kEmblem.y() - r, 2 * r, 2 * r), 70, rng, 0.8);

    // A pulsar at upper right: core and its two beams.
    const QPointF pulsar = kEmblem + QPointF(46, -50);
    // With screen y pointing down, this angle aims up and to the right; side -1 reverses the
    // direction, so the two beams point opposite ways.
    const double beamAngle = -62.0 * kPi / 180.0;
    QImage light = layer(kWindowWidth, kWindowHeight);
    {
        QPainter q(&light);
        q.setRenderHint(QPainter::Antialiasing);
        q.setClipPath(inner);
        q.setPen(Qt::NoPen);
        for (int side = -1; side <= 1; side += 2) {
            const QPointF dir(std::cos(beamAngle) * side, std::sin(beamAngle) * side);
            const QPointF normal(-dir.y(), dir.x());
            // Each beam is a triangle from the pulsar to a base 20 px wide, 70 px away, fading to
            // transparent along its length.
            const QPointF tip = pulsar + dir * 70.0;
            QPainterPath beam;
            beam.moveTo(pulsar);
            beam.lineTo(tip + normal * 10.0);
            beam.lineTo(tip - normal * 10.0);
            beam.closeSubpath();
            QLinearGradient fade(pulsar, tip);
            fade.setColorAt(0.0, QColor(200, 240, 255, 230));
            fade.setColorAt(1.0, QColor(120, 210, 255, 0));
            q.setBrush(fade);
            q.drawPath(beam);
        }
        q.setBrush(QColor(220, 245, 255));
        q.drawEllipse(pulsar, 4.5, 4.5);
    }
    p.drawImage(0, 0, light);
    p.restore();
    // addGlow opens its own painter on image, and only one painter may be active on a device, so p
    // ends here; begin restarts from a default state, so the hint and clip are set again.
    p.end();
    addGlow(image, light, 4.0, 0.8);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.setClipPath(inner);
    // The bright point is painted after the glow, so the blur does not soften it.
    paintStar(p, pulsar, 2.2, QColor(255, 255, 255));

    // Waves from the pulsar towards the dish.
    p.setBrush(Qt::NoBrush);
    // The vector (-70, 62) points left and down on screen; atan2 gives about 138.5 degrees
    // measured with y down.
    const double towardsDish = std::atan2(62.0, -70.0) * 180.0 / kPi;  // screen angle
    for (int i = 0; i < 4; ++i) {
        // Radii 22, 36, 50 and 64, with alpha 230 down to 95 and width 2.0 down to 1.25: each wave
        // is farther out, fainter and thinner.
        const double radius = 22 + i * 14;
        QPen pen(QColor(kGold.red(), kGold.green(), kGold.blue(), 230 - i * 45), 2.0 - i * 0.25);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // The Qt start angle is the screen angle negated minus 22: about -160.5 degrees, truncated
        // to -2567 in sixteenths; the 44 degree span centres each arc on the direction.
        const QRectF box(pulsar.x() - radius, pulsar.y() - radius, 2 * radius, 2 * radius);
        // Qt angles run anticlockwise with y up.
        p.drawArc(box, static_cast<int>((-towardsDish - 22) * 16), 44 * 16);
    }

    // Hill and the dish.
    QPainterPath hill;
    // The top edge runs from the disc's left side, 70 px below centre, to its right side, 62 px
    // below; the path then closes through the bounding square's lower corners, and the clip rounds
    // it off.
    hill.moveTo(kEmblem.x() - r, kEmblem.y() + 70);
    hill.cubicTo(kEmblem.x() - 40, kEmblem.y() + 44, kEmblem.x() + 30, kEmblem.y() + 46, kEmblem.x() + r, kEmblem.y() + 62);
    hill.lineTo(kEmblem.x() + r, kEmblem.y() + r);
    hill.lineTo(kEmblem.x() - r, kEmblem.y() + r);
    hill.closeSubpath();
    QLinearGradient hillFill(0, kEmblem.y() + 44, 0, kEmblem.y() + r);
    hillFill.setColorAt(0.0, QColor(16, 30, 58));
    hillFill.setColorAt(1.0, QColor(5, 10, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(hillFill);
    p.drawPath(hill);
    p.setPen(QPen(QColor(70, 120, 190, 120), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hill);

    paintEmblemDish(p, kEmblem + QPointF(-30, 54), 42.0);
    p.restore();

    // Rims: gold outside, a thin cyan line inside.
    p.setBrush(Qt::NoBrush);
    // A 2.6 px pen centred 1.3 px inside the radius puts the rim's outer edge exactly on the disc
    // edge.
    p.setPen(QPen(kGold, 2.6));
    p.drawEllipse(kEmblem, r - 1.3, r - 1.3);
    // At r - 6 this line lies just outside the 7 px clip, between the clipped contents and the
    // gold rim.
    p.setPen(QPen(QColor(kCyan.red(), kCyan.green(), kCyan.blue(), 150), 1.0));
    p.drawEllipse(kEmblem, r - 6, r - 6);
}

// A received pulse train used as a rule between the emblem and the name.
void paintPulseRule(QImage &image, double y, double left, double right, Rng &rng)
{
    QPainterPath trace;
    // Pulses repeat every 47 px, starting 30 px from the left end, and the trace is sampled every
    // half pixel.
    const double period = 47.0;
    const double first = left + 30.0;
    for (double x = left; x <= right; x += 0.5) {
        double v = 0.35 * rng.normal();
        // Every pulse is a gaussian 17 px high with a 2.2 px width, summed at every sample;
        // distant pulses add almost nothing.
        for (double centre = first; centre < right; centre += period) {
            const double d = (x - centre) / 2.2;
            v += 17.0 * std::exp(-0.5 * d * d);
            const double d2 = (x - centre - 6.0) / 2.5;
            v += 4.0 * std::exp(-0.5 * d2 * d2);  // a weak trailing component
        }
        // x starts exactly at left and steps by 0.5, which is exact in floating point, so only the
        // first sample starts the path; subtracting v makes pulses rise, because screen y grows
        // downwards.
        if (x == left)
            trace.moveTo(x, y - v);
        else
            trace.lineTo(x, y - v);
    }
    // Transparent at both ends and full cyan from 20% to 80% of the width, so the rule fades in
    // and out.
    QLinearGradient fade(left, 0, right, 0);
    fade.setColorAt(0.0, QColor(kCyan.red(), kCyan.green(), kCyan.blue(), 0));
    fade.setColorAt(0.2, kCyan);
    fade.setColorAt(0.8, kCyan);
    fade.setColorAt(1.0, QColor(kCyan.red(), kCyan.green(), kCyan.blue(), 0));

    // The trace is drawn twice: a wider stroke into a layer that becomes the glow, then a thinner
    // sharp stroke over it.
    QImage light = layer(kWindowWidth, kWindowHeight);
    {
        QPainter q(&light);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(QPen(QBrush(fade), 1.6));
        q.drawPath(trace);
    }
    addGlow(image, light, 3.0, 1.0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QBrush(fade), 1.3));
    p.drawPath(trace);
}

void paintName(QImage &image)
{
    const double cx = kWindowWidth / 2.0;

    // Baseline at y 330; the fill gradient from 286 to 330 covers the letters above the baseline
    // and is lightest at the top.
    const QPainterPath name = centredText(QStringLiteral("SKYHOLLOW"), pixelFont(serifFamily(), 58, true, 9), cx, 330);
    QLinearGradient nameFill(0, 286, 0, 330);
    nameFill.setColorAt(0.0, QColor(255, 255, 255));
    nameFill.setColorAt(0.6, QColor(226, 234, 248));
    nameFill.setColorAt(1.0, QColor(186, 200, 226));
    paintText(image, name, nameFill, QColor(80, 150, 255, 110), 6.0);

    const QPainterPath what = centredText(QStringLiteral("RADIO OBSERVATORY"), pixelFont(sansFamily(), 17, false, 7), cx, 363);
    // A fully transparent glow colour makes paintText skip the glow layer.
    paintText(image, what, QColor(150, 196, 236), QColor(0, 0, 0, 0), 0);

    // "VORN Exercise" between two short gold rules with diamonds.
    const QFont exerciseFont = pixelFont(sansFamily(), 20, true, 2);
    const QPainterPath exercise = centredText(QStringLiteral("VORN Exercise"), exerciseFont, cx, 406);
    paintText(image, exercise, kGold, QColor(0, 0, 0, 0), 0);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The rules sit at the vertical middle of the inked text, not the middle of the font's line
    // box.
    const QRectF ink = exercise.boundingRect();
    const double y = ink.center().y();
    for (int side = -1; side <= 1; side += 2) {
        // Each rule starts 16 px clear of the text and runs 96 px outward while fading; side -1 is
        // the left rule.
        const double inner = side < 0 ? ink.left() - 16 : ink.right() + 16;
        const double outer = inner + side * 96;
        QLinearGradient fade(inner, 0, outer, 0);
        fade.setColorAt(0.0, kGold);
        fade.setColorAt(1.0, QColor(kGold.red(), kGold.green(), kGold.blue(), 0));
        p.setPen(QPen(QBrush(fade), 1.2));
        p.drawLine(QPointF(inner, y), QPointF(outer, y));
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        QPolygonF diamond({{inner - side * 3.5, y}, {inner + side * 0.5, y - 4}, {inner + side * 4.5, y}, {inner + side * 0.5, y + 4}});
        p.drawPolygon(diamond);
    }
}

} // namespace

QImage logoPicture()
{
    // A fixed seed gives the same picture on every run; the steps share this generator in this
    // order, so reordering them or changing a star count alters every later random choice.
    Rng rng(0x5C7401105ull);
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    paintBackground(image, rng);
    paintEmblem(image, rng);
    paintPulseRule(image, 272, 120, kWindowWidth - 120, rng);
    paintName(image);
    // Alpha is dropped here; the opaque sky fill covers every pixel.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace pictures
