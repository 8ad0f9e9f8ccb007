// The title picture shown after login: the laboratory's name, a spinning neutron star
// with its radio beams, and the two things students measure: pulses that sweep from
// high to low frequency (dispersion) and the pulse train once the sweep is removed.

#include "paint_kit.h"
#include "scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace pictures {

namespace {

// Paints the title picture into one window-sized image, one layer after another: a sky with
// blurred nebula patches and stars, the title and a gold rule, a neutron star with field lines and
// glowing beams, a frequency-against-time waterfall, the summed pulse train, and a caption.
// titlePicture seeds one Rng and passes it to the background, waterfall and pulse-train painters
// in that order, so the random draws each painter gets depend on that call order. Glowing parts
// are drawn into separate layer images, which are blurred or glowed and then added back onto the
// picture. The band, period, sweep and first-pulse constants are shared by both panels, so their
// pulses stand in the same columns.
constexpr double kPi = std::numbers::pi;
const QColor kGold(222, 184, 112);
const QColor kCyan(120, 222, 255);
const QColor kLabel(150, 172, 204);

// The simulated observation shown in both panels.
constexpr double kTopMHz = 1500.0;
constexpr double kBottomMHz = 1100.0;
constexpr double kPeriod = 78.0;    // plot pixels
constexpr double kSweep = 74.0;     // delay at the bottom of the band, plot pixels
// Negative so that pulse 0 starts left of the plot: its top channel lands at -52 and stays hidden,
// while its bottom channel, delayed by about 74, lands at about 22 and shows.
constexpr double kFirstPulse = -52.0;
constexpr double kPulseWidth = 2.4;

// Scales the cold-plasma 1/ν² law so that the delay is 0 at kTopMHz and exactly kSweep at
// kBottomMHz. At 1300 MHz: (5.917e-7 − 4.444e-7) / 3.820e-7 ≈ 0.386, times 74 gives about 28.5 px.
double delayAt(double mhz)
{
    const double span = 1.0 / (kBottomMHz * kBottomMHz) - 1.0 / (kTopMHz * kTopMHz);
    return kSweep * (1.0 / (mhz * mhz) - 1.0 / (kTopMHz * kTopMHz)) / span;
}

// Interpolates linearly between neighbouring stops on each channel. For v = 0.66 (between 0.60 and
// 0.72) f = 0.5, so red = (186 + 228) / 2 = 207. Alpha is left fully opaque.
QColor heat(double v)
{
    // Black through purple and orange to pale yellow.
    static const std::array<std::pair<double, QColor>, 9> stops{{
        {0.00, QColor(0, 0, 6)},      {0.15, QColor(28, 12, 68)},   {0.30, QColor(82, 16, 108)},
        {0.45, QColor(134, 34, 106)}, {0.60, QColor(186, 54, 84)},  {0.72, QColor(228, 90, 50)},
        {0.85, QColor(249, 142, 14)}, {0.95, QColor(249, 204, 54)}, {1.00, QColor(252, 255, 170)},
    }};
    v = std::clamp(v, 0.0, 1.0);
    // The stop positions rise strictly, so the divisor below is never zero. v = 0 matches on the
    // first pass with f = 0, which gives the first colour.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (v <= stops[i].first) {
            const double f = (v - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            const QColor &a = stops[i - 1].second, &b = stops[i].second;
            return QColor::fromRgbF(static_cast<float>(a.redF() + f * (b.redF() - a.redF())),
                                    static_cast<float>(a.greenF() + f * (b.greenF() - a.greenF())),
                                    static_cast<float>(a.blueF() + f * (b.blueF() - a.blueF())));
        }
    }
    // Reached only when no stop compares as at least v, as with a NaN, which std::clamp passes
    // through.
    return stops.back().second;
}

// Uses rng for the cloud positions and sizes, for the star field's 460 stars and for three
// bright-star colours, so the number of draws here shifts every later painter's values.
void paintBackground(QImage &image, Rng &rng)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kWindowHeight);
    sky.setColorAt(0.0, QColor(4, 5, 18));
    sky.setColorAt(0.5, QColor(9, 12, 34));
    sky.setColorAt(1.0, QColor(3, 4, 14));
    p.fillRect(image.rect(), sky);

    // Nebulous clouds, violet to the left, blue to the right.
    QImage cloud = layer(kWindowWidth, kWindowHeight);
    {
        QPainter q(&cloud);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(Qt::NoPen);
        // Each patch scatters count soft discs about its centre using normal offsets, with
        // vertical spread 0.7 of horizontal. Each disc is only alpha 12 at its centre, so colour
        // builds up where many overlap.
        struct Patch { QPointF centre; double spread; QColor colour; int count; };
        for (const Patch &patch : {Patch{{150, 250}, 70, QColor(110, 50, 160), 90},
                                   Patch{{90, 150}, 60, QColor(60, 60, 150), 50},
                                   Patch{{500, 90}, 90, QColor(40, 80, 160), 70},
                                   Patch{{560, 380}, 60, QColor(90, 40, 130), 40}}) {
            for (int i = 0; i < patch.count; ++i) {
                const QPointF c = patch.centre + QPointF(rng.normal() * patch.spread, rng.normal() * patch.spread * 0.7);
                const double r = rng.uniform(18, 46);
                QRadialGradient g(c, r);
                QColor inner = patch.colour;
                inner.setAlpha(12);
                QColor outer = patch.colour;
                outer.setAlpha(0);
                g.setColorAt(0.0, inner);
                g.setColorAt(1.0, outer);
                q.setBrush(g);
                q.drawEllipse(c, r, r);
            }
        }
    }
    // The 6 px blur merges the separate discs into continuous haze before it is laid over the sky.
    p.drawImage(0, 0, blurred(cloud, 6.0));
    paintStarField(p, QRectF(0, 0, kWindowWidth, kWindowHeight), 460, rng, 0.9);
    for (const QPointF &c : {QPointF(40, 40), QPointF(604, 30), QPointF(300, 380)})
        paintBrightStar(p, c, 0.8, starColour(rng));
}

void paintTitle(QImage &image)
{
    const double cx = kWindowWidth / 2.0;
    paintText(image, centredText(QStringLiteral("SKYHOLLOW RADIO OBSERVATORY"), pixelFont(sansFamily(), 12, false, 5), cx, 34),
              QColor(140, 180, 222), QColor(0, 0, 0, 0), 0);

    // The fill gradient below runs from y 50 to 86, which brackets the glyphs set on baseline 82,
    // so the title fades from white at the top to blue at the bottom.
    const QPainterPath title = centredText(QStringLiteral("The Pulsar Laboratory"), pixelFont(serifFamily(), 41, true, 1), cx, 82);
    QLinearGradient fill(0, 50, 0, 86);
    fill.setColorAt(0.0, QColor(255, 255, 255));
    fill.setColorAt(0.65, QColor(222, 236, 255));
    fill.setColorAt(1.0, QColor(168, 204, 240));
    paintText(image, title, fill, QColor(70, 140, 255, 120), 6.0);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double y = 102;
    // The same ±180 px span as the line below, so the rule fades to transparent exactly at both
    // ends.
    QLinearGradient rule(cx - 180, 0, cx + 180, 0);
    rule.setColorAt(0.0, QColor(kGold.red(), kGold.green(), kGold.blue(), 0));
    rule.setColorAt(0.5, kGold);
    rule.setColorAt(1.0, QColor(kGold.red(), kGold.green(), kGold.blue(), 0));
    p.setPen(QPen(QBrush(rule), 1.2));
    p.drawLine(QPointF(cx - 180, y), QPointF(cx + 180, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // A 10 × 8 diamond centred on the rule.
    p.drawPolygon(QPolygonF({{cx - 5, y}, {cx, y - 4}, {cx + 5, y}, {cx, y + 4}}));
}

// Neutron star with its dipole field, two radio beams and the spin axis.
void paintNeutronStar(QImage &image, QPointF star)
{
    // The magnetic axis is tilted 24° from the vertical spin axis. Screen y points down, so axis
    // points up and to the right, and across is its perpendicular.
    const double tilt = 24.0 * kPi / 180.0;
    const QPointF axis(std::sin(tilt), -std::cos(tilt));   // magnetic axis, screen
    const QPointF across(-axis.y(), axis.x());

    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);

        // Spin axis.
        QPen dashed(QColor(170, 190, 220, 150), 1.0, Qt::DashLine);
        dashed.setDashPattern({5, 4});
        p.setPen(dashed);
        p.drawLine(QPointF(star.x(), 136), QPointF(star.x(), 398));

        // Closed dipole field lines, r = L sin^2(theta) from the magnetic axis.
        p.setBrush(Qt::NoBrush);
        // Four shells. The alpha of 120 − shell makes outer loops fainter: 96 for shell 24, 40 for
        // shell 80.
        for (double shell : {24.0, 38.0, 56.0, 80.0}) {
            p.setPen(QPen(QColor(110, 190, 255, static_cast<int>(120 - shell)), 1.0));
            for (int side = -1; side <= 1; side += 2) {
                QPainterPath line;
                bool first = true;
                // Starts and stops 0.16 rad short of the poles, where r tends to zero. Points with
                // r < 13 would fall on the 12 px star and are skipped; resetting first makes the
                // path resume with moveTo instead of drawing a line across the gap. For shell 24,
                // only θ ≈ 0.83 to 2.31 survives.
                for (double theta = 0.16; theta <= kPi - 0.16; theta += 0.02) {
                    const double r = shell * std::sin(theta) * std::sin(theta);
                    if (r < 13.0) {
                        first = true;
                        continue;
                    }
                    // Maps polar (r, θ) from the magnetic frame to the screen: r·cosθ along the
                    // axis and r·sinθ across it, mirrored by side.
                    const QPointF point = star + axis * (r * std::cos(theta)) + across * (side * r * std::sin(theta));
                    if (first)
                        line.moveTo(point);
                    else
                        line.lineTo(point);
                    first = false;
                }
                p.drawPath(line);
            }
        }
    }

    // Beams from the magnetic poles, then the star itself, both glowing.
    QImage light = layer(kWindowWidth, kWindowHeight);
    {
        QPainter q(&light);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(Qt::NoPen);
        // The beam widens from 3 px at the star to length·tan 8° ≈ 20 px at the tip. The tip is
        // rounded by a curve reaching 10 px beyond it.
        const double half = 8.0 * kPi / 180.0;
        const double length = 142.0;
        for (int side = -1; side <= 1; side += 2) {
            const QPointF dir = axis * side;
            const QPointF norm(-dir.y(), dir.x());
            const QPointF tip = star + dir * length;
            QPainterPath beam;
            beam.moveTo(star + norm * 3.0);
            beam.lineTo(tip + norm * (length * std::tan(half)));
            beam.quadTo(tip + dir * 10.0, tip - norm * (length * std::tan(half)));
            beam.lineTo(star - norm * 3.0);
            beam.closeSubpath();
            QLinearGradient fade(star, tip + dir * 10.0);
            fade.setColorAt(0.0, QColor(200, 236, 255, 190));
            fade.setColorAt(0.4, QColor(110, 190, 255, 90));
            fade.setColorAt(1.0, QColor(80, 150, 255, 0));
            q.setBrush(fade);
            q.drawPath(beam);
        }
        // The gradient ends at radius 40 but the disc is 44, so the outer 4 px ring takes the
        // final, fully transparent colour.
        QRadialGradient halo(star, 40);
        halo.setColorAt(0.0, QColor(180, 220, 255, 170));
        halo.setColorAt(1.0, QColor(120, 180, 255, 0));
        q.setBrush(halo);
        q.drawEllipse(star, 44, 44);
    }
    {
        QPainter p(&image);
        // Plus adds the lightly blurred light layer to the pixels already there, so beams brighten
        // the field lines instead of covering them. addGlow then adds a wider 5 px glow.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawImage(0, 0, blurred(light, 1.0));
    }
    addGlow(image, light, 5.0, 0.35);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Rotation: an ellipse round the spin axis, its back half behind the star.
    const QRectF orbit(star.x() - 34, star.y() - 9, 68, 18);
    QPen ring(kGold, 1.6);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawArc(orbit, 0, 180 * 16);

    // Offsetting the gradient centre up and left puts the highlight on the upper-left of the 12 px
    // disc.
    QRadialGradient body(star + QPointF(-4, -4), 15);
    body.setColorAt(0.0, QColor(255, 255, 255));
    body.setColorAt(0.5, QColor(200, 226, 255));
    body.setColorAt(1.0, QColor(96, 140, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(star, 12, 12);

    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawArc(orbit, 180 * 16, 180 * 16);
    // Arrow head on the front half, moving to the right.
    const QPointF head(star.x() + 14, star.y() + 8.6);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPolygon(QPolygonF({head + QPointF(6, -0.8), head + QPointF(-2, -4.2), head + QPointF(-1, 3.6)}));

    // Labels.
    const QFont small = pixelFont(sansFamily(), 11, false, 0.5);
    QPainterPath spin;
    spin.addText(star.x() + 7, 146, small, QStringLiteral("spin axis"));
    p.fillPath(spin, kLabel);
    const QPointF beamEnd = star + axis * 118.0 + across * 20.0;
    QPainterPath beamLabel;
    beamLabel.addText(beamEnd.x() + 6, beamEnd.y() + 4, small, QStringLiteral("radio beam"));
    p.fillPath(beamLabel, kLabel);
    // "magnetic field" above the outermost loop, with a short leader down to it.
    const QPointF loop = star - across * 80.0;
    QPainterPath fieldLabel;
    fieldLabel.addText(loop + QPointF(-44, -30), small, QStringLiteral("magnetic field"));
    p.fillPath(fieldLabel, kLabel);
    p.setPen(QPen(QColor(kLabel.red(), kLabel.green(), kLabel.blue(), 150), 0.8));
    p.drawLine(loop + QPointF(0, -25), loop + QPointF(0, -3));
}

// Leaves the caller's painter with NoPen and this brush set. An empty caption adds no glyphs.
void paintPanelFrame(QPainter &p, const QRectF &frame, const QString &caption)
{
    p.setPen(QPen(QColor(82, 112, 154), 1.0));
    p.setBrush(QColor(5, 9, 22, 225));
    p.drawRoundedRect(frame, 4, 4);
    QPainterPath text;
    text.addText(frame.left() + 10, frame.top() + 15, pixelFont(sansFamily(), 10, true, 2.5), caption);
    p.setPen(Qt::NoPen);
    p.fillPath(text, QColor(160, 186, 220));
}

// Frequency against time: each pulse arrives later at lower frequencies.
void paintWaterfall(QImage &image, Rng &rng, const QRectF &frame)
{
    // Insets leave room for tick labels (48 left), the caption (22 top) and the time label (24
    // bottom). For the 282 × 208 frame, plot is 222 × 162, which gives 40 channels (162 / 4
    // rounded down) and 111 bins.
    const QRect plot(static_cast<int>(frame.left()) + 48, static_cast<int>(frame.top()) + 22,
                     static_cast<int>(frame.width()) - 60, static_cast<int>(frame.height()) - 46);
    const int channelHeight = 4;
    const int binWidth = 2;
    const int channels = plot.height() / channelHeight;
    const int bins = plot.width() / binWidth;

    // Two sines with random phases give each channel a gain of about 0.85 ± 0.32 (0.53 to 1.17),
    // so pulse brightness varies across the band.
    std::vector<double> gain(static_cast<std::size_t>(channels));
    const double phase1 = rng.uniform(0, 2 * kPi), phase2 = rng.uniform(0, 2 * kPi);
    for (int c = 0; c < channels; ++c)
        gain[static_cast<std::size_t>(c)] = 0.85 + 0.2 * std::sin(c * 0.45 + phase1) + 0.12 * std::sin(c * 1.3 + phase2);
    std::vector<double> strength;
    // Six strengths, one per pulse index in the loops below, which also run to 6.
    for (int k = 0; k < 6; ++k)
        strength.push_back(rng.uniform(0.7, 1.05));

    // Only the top channels·channelHeight rows (160 of 162 here) are ever written, and the
    // drawImage call below copies only that filled region.
    QImage data(plot.width(), plot.height(), QImage::Format_RGB32);
    for (int c = 0; c < channels; ++c) {
        // The channel's centre frequency, with channel 0 at the top: c = 0 gives 1500 − 400·0.5/40
        // = 1495 MHz.
        const double mhz = kTopMHz + (kBottomMHz - kTopMHz) * (c + 0.5) / channels;
        const double delay = delayAt(mhz);
        for (int b = 0; b < bins; ++b) {
            const double t = b * binWidth + binWidth / 2.0;
            // A noise floor of 0.1 ± 0.085 plus six Gaussian pulses of width 2.4 px, each centred
            // at kFirstPulse + k·kPeriod + this channel's delay.
            double v = 0.1 + 0.085 * rng.normal();
            for (int k = 0; k < 6; ++k) {
                const double d = (t - kFirstPulse - k * kPeriod - delay) / kPulseWidth;
                v += 0.85 * strength[static_cast<std::size_t>(k)] * gain[static_cast<std::size_t>(c)] * std::exp(-0.5 * d * d);
            }
            const QRgb colour = heat(v).rgb();
            // Each (channel, bin) value fills its own 2 × 4 pixel block.
            for (int y = c * channelHeight; y < (c + 1) * channelHeight; ++y)
                for (int x = b * binWidth; x < (b + 1) * binWidth; ++x)
                    data.setPixel(x, y, colour);
        }
    }
    const int used = channels * channelHeight;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintPanelFrame(p, frame, QStringLiteral("DISPERSED PULSES"));
    p.drawImage(plot.topLeft(), data, QRect(0, 0, bins * binWidth, used));
    p.setPen(QPen(QColor(90, 120, 160), 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1 px pen on whole pixels just outside the drawn data.
    p.drawRect(QRectF(plot.left() - 0.5, plot.top() - 0.5, bins * binWidth + 1, used + 1));

    // The cold-plasma sweep, dashed over one pulse: delay grows as 1 / frequency squared.
    QPainterPath sweep;
    for (int i = 0; i <= 40; ++i) {
        const double mhz = kTopMHz + (kBottomMHz - kTopMHz) * i / 40.0;
        // Follows pulse 2, shifted 7 px left so the dashes run beside the pulse rather than on it.
        // It runs from plot.left + 97 at the top to plot.left + 171 at the bottom.
        const QPointF point(plot.left() + kFirstPulse + 2 * kPeriod + delayAt(mhz) - 7, plot.top() + used * i / 40.0);
        if (i == 0)
            sweep.moveTo(point);
        else
            sweep.lineTo(point);
    }
    QPen dash(QColor(255, 255, 255, 200), 1.0, Qt::DashLine);
    dash.setDashPattern({3, 3});
    p.setPen(dash);
    p.drawPath(sweep);

    // Axes.
    const QFont tick = pixelFont(sansFamily(), 10, false);
    p.setPen(Qt::NoPen);
    // Three ticks: 1500, 1300 and 1100 MHz at the top, middle and bottom of the filled rows.
    for (int i = 0; i <= 2; ++i) {
        const double mhz = kTopMHz + (kBottomMHz - kTopMHz) * i / 2.0;
        const double y = plot.top() + used * i / 2.0;
        QPainterPath label;
        label.addText(0, 0, tick, QString::number(static_cast<int>(mhz)));
        const QRectF ink = label.boundingRect();
        // Right-aligns each number 6 px left of the plot and centres it vertically on its tick.
        p.fillPath(label.translated(plot.left() - 6 - ink.right(), y + ink.height() / 2.0 - 0.5), kLabel);
        p.fillRect(QRectF(plot.left() - 4, y - 0.5, 3, 1), kLabel);
    }
    p.save();
    p.translate(frame.left() + 13, plot.top() + used / 2.0);
    p.rotate(-90);
    p.fillPath(centredText(QStringLiteral("frequency (MHz)"), tick, 0, 0), kLabel);
    p.restore();
    p.fillPath(centredText(QStringLiteral("time \u2192"), tick, plot.left() + bins * binWidth / 2.0, plot.top() + used + 15), kLabel);

    QPainterPath law;
    // Stroking a dark 2.5 px outline before the light fill keeps the formula readable over bright
    // parts of the heat map.
    law.addText(plot.left() + 8, plot.top() + used - 8, pixelFont(sansFamily(), 11, true), QStringLiteral("\u0394t \u221D DM / \u03BD\u00B2"));
    p.setPen(QPen(QColor(0, 0, 0, 160), 2.5));
    p.drawPath(law);
    p.setPen(Qt::NoPen);
    p.fillPath(law, QColor(236, 242, 255));
}

// The same pulses with the sweep removed: a sharp pulse every period.
void paintPulseTrain(QImage &image, Rng &rng, const QRectF &frame)
{
    // For the 282 × 56 frame the plot is 222 × 40.
    const QRectF plot(frame.left() + 48, frame.top() + 8, frame.width() - 60, frame.height() - 16);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // No top caption; the rotated "SUM" label below takes its place.
        paintPanelFrame(p, QRectF(frame), QString());
        QPainterPath caption;
        caption.addText(0, 0, pixelFont(sansFamily(), 10, true, 1.5), QStringLiteral("SUM"));
        p.save();
        p.translate(frame.left() + 18, frame.center().y());
        p.rotate(-90);
        const QRectF ink = caption.boundingRect();
        p.fillPath(caption.translated(-ink.center().x(), ink.height() / 2.0), QColor(160, 186, 220));
        p.restore();
        p.setPen(QPen(QColor(40, 60, 96), 1.0));
        // Seven lines, which divide the width into six equal columns.
        for (int i = 0; i <= 6; ++i) {
            const double x = plot.left() + plot.width() * i / 6.0;
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        // The trace's zero baseline, 4 px above the plot bottom.
        p.drawLine(QPointF(plot.left(), plot.bottom() - 4), QPointF(plot.right(), plot.bottom() - 4));
    }

    QPainterPath trace;
    for (double x = 0; x <= plot.width(); x += 0.5) {
        double v = 0.04 * rng.normal();
        for (int k = 0; k < 6; ++k) {
            // The offset reduces to kFirstPulse, so pulse k sits at −52 + 78k. Pulses 1 to 3 show
            // at x = 26, 104 and 182; pulse 0 (−52) and pulse 4 (260) fall outside 0..222.
            const double d = (x - (kFirstPulse + 2.0 * kPeriod - 2.0 * kPeriod) - k * kPeriod) / 1.7;
            v += 0.92 * std::exp(-0.5 * d * d);
        }
        // A 0.92 peak rises 0.92 × (40 − 8) ≈ 29 px above the baseline.
        const QPointF point(plot.left() + x, plot.bottom() - 4 - v * (plot.height() - 8));
        // x starts at 0 and steps by 0.5, which is exact in binary, so this test is true only for
        // the first point.
        if (x == 0)
            trace.moveTo(point);
        else
            trace.lineTo(point);
    }
    // The layer holds only the trace. addGlow spreads it into a halo, then the sharp, lighter
    // trace is drawn on top.
    QImage light = layer(kWindowWidth, kWindowHeight);
    {
        QPainter q(&light);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(QPen(kCyan, 1.6));
        q.drawPath(trace);
    }
    addGlow(image, light, 2.5, 0.9);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 240, 255), 1.1));
    p.drawPath(trace);
}

void paintCaption(QImage &image)
{
    paintText(image,
              centredText(QStringLiteral("Receive pulsars  \u00B7  measure their periods  \u00B7  measure their dispersion"),
                          pixelFont(sansFamily(), 13, false, 0.5), kWindowWidth / 2.0, 422),
              QColor(176, 196, 224), QColor(0, 0, 0, 0), 0);
}

} // namespace

QImage titlePicture()
{
    // Fixed seed. The painters below draw from this one generator in call order, so reordering
    // them changes every random detail.
    Rng rng(0x9017AB5ull);
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    paintBackground(image, rng);
    paintTitle(image);
    paintNeutronStar(image, QPointF(166, 262));
    // The panels stack with a 10 px gap (124.5–332.5 and 342.5–398.5). Half-pixel origins put the
    // frames' 1 px outlines on whole pixels.
    paintWaterfall(image, rng, QRectF(330.5, 124.5, 282, 208));
    paintPulseTrain(image, rng, QRectF(330.5, 342.5, 282, 56));
    paintCaption(image);
    // The painting is done with alpha, and the returned image is opaque RGB32.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace pictures
