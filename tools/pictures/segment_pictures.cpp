#include "segment_pictures.h"

#include "paint_kit.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <array>

namespace pictures {

namespace {

// Segment centre lines inside the 21 x 40 cell (before slanting).
constexpr double kLeft = 5.0;
constexpr double kRight = 16.0;
constexpr double kTop = 3.6;
constexpr double kMiddle = 20.0;
constexpr double kBottom = 36.4;
constexpr double kThickness = 4.4;
constexpr double kGap = 0.75;   // pulls segment tips back from the corners
constexpr double kSlant = 0.07; // pixels to the right per pixel upwards, about 4 degrees

// Red of a real LED display, and the faint red of a dark segment behind its filter.
const QColor kLit(255, 38, 18);
const QColor kDark(46, 9, 6);

enum Segment : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

constexpr std::array<unsigned, 10> kDigitSegments{
    A | B | C | D | E | F,     // 0
    B | C,                     // 1
    A | B | D | E | G,         // 2
    A | B | C | D | G,         // 3
    B | C | F | G,             // 4
    A | C | D | F | G,         // 5
    A | C | D | E | F | G,     // 6
    A | B | C,                 // 7
    A | B | C | D | E | F | G, // 8
    A | B | C | D | F | G,     // 9
};

// Shear about the cell's middle row, so the characters lean forward.
QTransform slant()
{
    return QTransform(1.0, 0.0, -kSlant, 1.0, kSlant * kMiddle, 0.0);
}

// Six-sided segments with 45-degree bevels at both ends.
QPolygonF horizontal(double x0, double x1, double y)
{
    const double h = kThickness / 2.0;
    return QPolygonF({{x0, y}, {x0 + h, y - h}, {x1 - h, y - h}, {x1, y}, {x1 - h, y + h}, {x0 + h, y + h}});
}

QPolygonF vertical(double x, double y0, double y1)
{
    const double h = kThickness / 2.0;
    return QPolygonF({{x, y0}, {x + h, y0 + h}, {x + h, y1 - h}, {x, y1}, {x - h, y1 - h}, {x - h, y0 + h}});
}

std::array<QPolygonF, 7> segmentShapes()
{
    const double g = kGap;
    return {
        horizontal(kLeft + g, kRight - g, kTop),     // A
        vertical(kRight, kTop + g, kMiddle - g),     // B
        vertical(kRight, kMiddle + g, kBottom - g),  // C
        horizontal(kLeft + g, kRight - g, kBottom),  // D
        vertical(kLeft, kMiddle + g, kBottom - g),   // E
        vertical(kLeft, kTop + g, kMiddle - g),      // F
        horizontal(kLeft + g, kRight - g, kMiddle),  // G
    };
}

// Paints dark and lit shapes on black and adds the slight bloom of a lit LED.
template <typename Paint>
QImage cell(int width, Paint paint)
{
    QImage image(width, kCellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QImage light = layer(width, kCellHeight);
    {
        QPainter p(&image);
        QPainter q(&light);
        for (QPainter *painter : {&p, &q}) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setTransform(slant());
            painter->setPen(Qt::NoPen);
        }
        paint(p, q);
    }
    addGlow(image, light, 1.1, 0.45);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage segmentCell(unsigned lit)
{
    return cell(kDigitWidth, [lit](QPainter &p, QPainter &light) {
        const auto shapes = segmentShapes();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const bool on = (lit & (1u << i)) != 0;
            p.setBrush(on ? kLit : kDark);
            p.drawPolygon(shapes[i]);
            if (on) {
                light.setBrush(kLit);
                light.drawPolygon(shapes[i]);
            }
        }
    });
}

// A lit dot of about segment thickness, centred at (x, y) before slanting.
void dot(QPainter &p, QPainter &light, double x, double y)
{
    const double s = kThickness * 0.9;
    const QRectF square(x - s / 2.0, y - s / 2.0, s, s);
    for (QPainter *painter : {&p, &light}) {
        painter->setBrush(kLit);
        painter->drawRoundedRect(square, 0.9, 0.9);
    }
}

} // namespace

QImage digitPicture(int digit)
{
    return segmentCell(kDigitSegments.at(static_cast<std::size_t>(digit)));
}

QImage blankPicture() { return segmentCell(0); }

QImage minusPicture() { return segmentCell(G); }

QImage colonPicture()
{
    return cell(kColonWidth, [](QPainter &p, QPainter &light) {
        dot(p, light, kColonWidth / 2.0, (kTop + kMiddle) / 2.0 + 0.6);
        dot(p, light, kColonWidth / 2.0, (kMiddle + kBottom) / 2.0 - 0.6);
    });
}

QImage periodPicture()
{
    // Moved right by the slant at the bottom row, so the leaning dot stays inside.
    return cell(kPointWidth, [](QPainter &p, QPainter &light) {
        dot(p, light, kPointWidth / 2.0 + (kBottom - kMiddle) * kSlant * 0.55, kBottom);
    });
}

QImage composeDisplay(int width, const std::vector<std::pair<int, QImage>> &pictures)
{
    QImage display(width, 42, QImage::Format_RGB32);
    display.fill(Qt::black);
    QPainter p(&display);
    for (const auto &[x, picture] : pictures)
        p.drawImage(x, 1, picture);
    return display;
}

} // namespace pictures
