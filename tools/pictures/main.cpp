// make_pictures <folder> [--preview <folder>]
//
// Draws the picture files of the program folder into <folder>. With --preview it also
// writes PNG copies and sample seven-segment displays composed the way the console
// composes them, for looking at.

#include "paint_kit.h"
#include "scenes.h"
#include "segment_pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// How a picture is reduced before writing: a 256-colour palette without or with error diffusion,
// or 24-bit colour.
enum class Storage { Indexed, IndexedDithered, TrueColour };

struct Picture {
    QString file;
    std::function<QImage()> draw;
    Storage storage;
};

// Every picture the program folder needs, each with its file name and reduction; the names are
// written exactly as given, case included.
std::vector<Picture> programPictures()
{
    using namespace pictures;
    std::vector<Picture> list{
        {QStringLiteral("VORNLOGO.BMP"), logoPicture, Storage::IndexedDithered},
        {QStringLiteral("PULSRLAB.BMP"), titlePicture, Storage::IndexedDithered},
        {QStringLiteral("RERAVEVE.ZUR"), telescopePicture, Storage::IndexedDithered},
    };
    // The lambda captures d by value, so each entry draws its own digit.
    for (int d = 0; d <= 9; ++d)
        list.push_back({QStringLiteral("Digit_%1.bmp").arg(d), [d] { return digitPicture(d); }, Storage::Indexed});
    list.push_back({QStringLiteral("blank.bmp"), blankPicture, Storage::Indexed});
    list.push_back({QStringLiteral("colon.bmp"), colonPicture, Storage::Indexed});
    list.push_back({QStringLiteral("period.bmp"), periodPicture, Storage::Indexed});
    list.push_back({QStringLiteral("minus.bmp"), minusPicture, Storage::Indexed});
    return list;
}

// Yields a null image when the file cannot be read.
QImage load(const QDir &dir, const QString &file)
{
    return QImage(dir.filePath(file));
}

// Sample displays: the RA display with tenths, the LST display, two declinations.
void writePreviews(const QDir &pictures, const QDir &preview)
{
    // The previews work from the files already written, so they show what was stored, after colour
    // reduction.
    std::vector<QImage> digit;
    for (int d = 0; d <= 9; ++d)
        digit.push_back(load(pictures, QStringLiteral("Digit_%1.bmp").arg(d)));
    const QImage colon = load(pictures, QStringLiteral("colon.bmp"));
    const QImage period = load(pictures, QStringLiteral("period.bmp"));
    const QImage minus = load(pictures, QStringLiteral("minus.bmp"));
    const QImage blank = load(pictures, QStringLiteral("blank.bmp"));

    // Glyphs go at fixed x offsets; h, m and s must be 0 to 99, and a negative tenths leaves out
    // the period and the tenths digit, as in the 142 px sample.
    auto time = [&](int width, int h, int m, int s, int tenths) {
        std::vector<std::pair<int, QImage>> parts{
            {1, digit[h / 10]}, {22, digit[h % 10]}, {44, colon}, {49, digit[m / 10]}, {70, digit[m % 10]},
            {92, colon}, {98, digit[s / 10]}, {120, digit[s % 10]}};
        if (tenths >= 0) {
            parts.push_back({141, period});
            parts.push_back({146, digit[tenths]});
        }
        return pictures::composeDisplay(width, parts);
    };
    // The first slot holds the minus sign, or a blank for positive angles.
    auto angle = [&](bool negative, int d, int m, int s) {
        return pictures::composeDisplay(170, {{1, negative ? minus : blank}, {26, digit[d / 10]}, {47, digit[d % 10]},
                                              {69, colon}, {74, digit[m / 10]}, {95, digit[m % 10]},
                                              {117, colon}, {123, digit[s / 10]}, {145, digit[s % 10]}});
    };
    const std::vector<QImage> displays{time(170, 12, 34, 56, 7), time(142, 8, 19, 0, -1),
                                       angle(true, 5, 6, 7), angle(false, 89, 59, 59)};

    // One sheet at natural size and one enlarged four times, on a grey panel.
    const int gap = 8;
    int height = gap;
    for (const QImage &d : displays)
        height += d.height() + gap;
    // 170 px is the widest display, so each one fits inside the 8 px margin.
    QImage sheet(170 + 2 * gap, height, QImage::Format_RGB32);
    sheet.fill(QColor(96, 100, 108));
    {
        QPainter p(&sheet);
        int y = gap;
        for (const QImage &d : displays) {
            p.drawImage(gap, y, d);
            y += d.height() + gap;
        }
    }
    sheet.save(preview.filePath(QStringLiteral("displays.png")));
    // Fast transformation keeps hard pixel edges when enlarging four times.
    sheet.scaled(sheet.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(preview.filePath(QStringLiteral("displays_x4.png")));

    // Room for 14 glyphs, ten digits and four symbols, at 22 px each.
    QImage all(14 * 22, 40, QImage::Format_RGB32);
    all.fill(QColor(96, 100, 108));
    {
        QPainter p(&all);
        int x = 0;
        for (const QImage &d : digit) {
            p.drawImage(x, 0, d);
            x += d.width() + 1;
        }
        for (const QImage &d : {blank, minus, colon, period}) {
            p.drawImage(x, 0, d);
            x += d.width() + 1;
        }
    }
    all.scaled(all.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(preview.filePath(QStringLiteral("characters_x4.png")));
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the tool run without a display; an explicit setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    QString outFolder, previewFolder;
    bool usable = true;
    // --preview consumes the next argument, and the first argument not starting with '-' is the
    // output folder; a second folder, an unknown option or a trailing --preview makes the call
    // unusable.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--preview") && i + 1 < args.size())
            previewFolder = args[++i];
        else if (outFolder.isEmpty() && !args[i].startsWith(QLatin1Char('-')))
            outFolder = args[i];
        else
            usable = false;
    }
    if (!usable || outFolder.isEmpty()) {
        std::fprintf(stderr, "usage: make_pictures <folder> [--preview <folder>]\n");
        return 1;
    }
    // This check comes before any drawing because the text paths depend on these fonts; it ends
    // the program with status 2 if they are absent.
    pictures::requireFonts();

    const QDir out(outFolder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(outFolder)) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(outFolder));
        return 1;
    }
    QDir preview;
    if (!previewFolder.isEmpty()) {
        QDir().mkpath(previewFolder);
        preview = QDir(previewFolder);
    }

    // The first write failure stops the run with status 1, leaving the files already written in
    // place.
    for (const Picture &picture : programPictures()) {
        QImage image = picture.draw();
        switch (picture.storage) {
        case Storage::Indexed: image = pictures::toIndexed(image, 256, false); break;
        case Storage::IndexedDithered: image = pictures::toIndexed(image, 256, true); break;
        case Storage::TrueColour: image = image.convertToFormat(QImage::Format_RGB888); break;
        }
        QString error;
        if (!pictures::writeBmp(image, out.filePath(picture.file), &error)) {
            std::fprintf(stderr, "make_pictures: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%-14s %3d x %3d  %s\n", qPrintable(picture.file), image.width(), image.height(),
                    image.format() == QImage::Format_Indexed8 ? "8-bit indexed" : "24-bit");
        if (!previewFolder.isEmpty())
            load(out, picture.file).save(preview.filePath(picture.file.section(QLatin1Char('.'), 0, 0) + ".png"));
    }
    if (!previewFolder.isEmpty())
        writePreviews(out, preview);
    return 0;
}
