// Draws the program's icon (four bevelled blocks) at every hicolor size plus a scalable SVG,
// and the About window's picture (cubes on a near-black ground that the window keys out).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <vector>

namespace {

struct Shade {
    QColor face, light, dark;
};

// Yellow, blue, red and pale violet: the blocks of the game's well, lit from the top left.
const std::array<Shade, 4> Shades{{
    {QColor(0xF2, 0xC3, 0x18), QColor(0xFB, 0xE5, 0x8A), QColor(0xB0, 0x84, 0x00)},
    {QColor(0x2E, 0x6F, 0xD8), QColor(0x8D, 0xB4, 0xF2), QColor(0x1A, 0x3F, 0x86)},
    {QColor(0xD9, 0x3A, 0x2B), QColor(0xF2, 0x9A, 0x8F), QColor(0x8E, 0x1F, 0x15)},
    {QColor(0xB9, 0xA3, 0xE6), QColor(0xE6, 0xDD, 0xF8), QColor(0x7A, 0x64, 0xAE)},
}};
const QColor Outline(0x1B, 0x1B, 0x22);

// One block of the icon as integer rectangles and bevel polygons, so that every size is
// drawn on whole pixels (a 16-pixel icon scaled down from 256 would be a blur).
struct Block {
    QRect cell, inner, face;
    QPolygon light, dark;
    Shade shade;
};

std::vector<Block> IconBlocks(int size) {
    const int gap = size < 32 ? 0 : size / 16;
    const int minMargin = std::max(1, size / 32);
    const int cell = (size - gap - 2 * minMargin) / 2;
    const int margin = (size - gap - 2 * cell) / 2;
    const int outline = std::max(1, (size + 32) / 64);
    const int bevel = std::max(1, cell / 7);
    std::vector<Block> blocks;
    for (int i = 0; i < 4; ++i) {
        Block b;
        const int col = i % 2, row = i / 2;
        b.cell = QRect(margin + col * (cell + gap), margin + row * (cell + gap), cell, cell);
        b.inner = b.cell.adjusted(outline, outline, -outline, -outline);
        b.face = b.inner.adjusted(bevel, bevel, -bevel, -bevel);
        // Polygons in edge coordinates: right and bottom are exclusive.
        const int l = b.inner.left(), t = b.inner.top();
        const int r = l + b.inner.width(), bt = t + b.inner.height();
        const int fl = b.face.left(), ft = b.face.top();
        const int fr = fl + b.face.width(), fb = ft + b.face.height();
        b.light = QPolygon({QPoint(l, t), QPoint(r, t), QPoint(fr, ft), QPoint(fl, ft), QPoint(fl, fb), QPoint(l, bt)});
        b.dark = QPolygon({QPoint(r, bt), QPoint(l, bt), QPoint(fl, fb), QPoint(fr, fb), QPoint(fr, ft), QPoint(r, t)});
        b.shade = Shades[static_cast<std::size_t>(i)];
        blocks.push_back(b);
    }
    return blocks;
}

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    for (const Block& b : IconBlocks(size)) {
        p.fillRect(b.cell, Outline);
        p.fillRect(b.inner, b.shade.face);
        // The diagonal seams of the bevel are the only slanted edges: smooth them.
        p.setRenderHint(QPainter::Antialiasing, size >= 48);
        p.setBrush(b.shade.light);
        p.drawPolygon(b.light);
        p.setBrush(b.shade.dark);
        p.drawPolygon(b.dark);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(b.face, b.shade.face);
    }
    return image;
}

QString Points(const QPolygon& poly) {
    QStringList parts;
    for (const QPoint& pt : poly) parts << QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y());
    return parts.join(QLatin1Char(' '));
}

QString Rect(const QRect& r, const QColor& c) {
    return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(c.name());
}

// The scalable icon: the 256-pixel geometry written as vectors.
QString IconSvg() {
    const int size = 256;
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size << "\" viewBox=\"0 0 "
        << size << ' ' << size << "\">\n"
        << "  <title>Morvane</title>\n";
    for (const Block& b : IconBlocks(size)) {
        out << Rect(b.cell, Outline) << Rect(b.inner, b.shade.face);
        out << "  <polygon points=\"" << Points(b.light) << "\" fill=\"" << b.shade.light.name() << "\"/>\n";
        out << "  <polygon points=\"" << Points(b.dark) << "\" fill=\"" << b.shade.dark.name() << "\"/>\n";
        out << Rect(b.face, b.shade.face);
    }
    out << "</svg>\n";
    return svg;
}

// One cube in an oblique view: the front square at (x, y) of side f, the top and the right
// side receding up and to the right by d pixels.
void DrawCube(QPainter& p, int x, int y, int f, int d, const Shade& s) {
    const QPolygon top({QPoint(x, y), QPoint(x + d, y - d), QPoint(x + f + d, y - d), QPoint(x + f, y)});
    const QPolygon side(
        {QPoint(x + f, y), QPoint(x + f + d, y - d), QPoint(x + f + d, y + f - d), QPoint(x + f, y + f)});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(s.light);
    p.drawPolygon(top);
    p.setBrush(s.dark);
    p.drawPolygon(side);
    p.setBrush(s.face);
    p.drawRect(x, y, f, f);
    // A highlight along the front face's top and left edges gives the cube its shine.
    p.setPen(QPen(s.light, 1));
    p.drawLine(x + 1, y + 1, x + f - 1, y + 1);
    p.drawLine(x + 1, y + 1, x + 1, y + f - 1);
}

// The About picture: 57 x 57, 24 bits per pixel; its near-black ground (the colour of the
// bottom-left pixel) is keyed out by the window so that the panel shows through.
QImage DrawAboutPicture() {
    QImage image(57, 57, QImage::Format_RGB888);
    image.fill(QColor(0x08, 0x08, 0x08));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int f = 15, d = 6;
    const int left = (57 - 3 * f - d) / 2;
    const int baseY = (57 - 2 * f - d) / 2 + d + f;  // top of the lower row's front squares
    // Back to front: the lower row left to right, then the cube resting on its middle.
    DrawCube(p, left, baseY, f, d, Shades[2]);
    DrawCube(p, left + f, baseY, f, d, Shades[0]);
    DrawCube(p, left + 2 * f, baseY, f, d, Shades[1]);
    DrawCube(p, left + f, baseY - f, f, d, Shades[3]);
    p.end();
    return image;
}

bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicons ASSETS_FOLDER\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    if (!assets.mkpath(QStringLiteral("icons")) || !assets.mkpath(QStringLiteral("about"))) {
        std::fprintf(stderr, "makeicons: cannot create folders in %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok &= Save(DrawIcon(size), assets.filePath(QStringLiteral("icons/morvane-%1.png").arg(size)));
    QFile svg(assets.filePath(QStringLiteral("icons/morvane.svg")));
    if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        ok &= svg.write(IconSvg().toUtf8()) >= 0;
    } else {
        std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    ok &= Save(DrawAboutPicture(), assets.filePath(QStringLiteral("about/program.png")));
    return ok ? 0 : 1;
}
