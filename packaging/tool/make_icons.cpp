// Draws the program's icon: writes the SVG and the PNG sizes of the icon theme from one
// set of shapes, so the two never drift apart (no SVG renderer is needed at build time).
// Usage: make_icons <output folder> <size>...

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

/// A shape on a 256 × 256 canvas: a rounded square, a filled polygon, a circle, or a
/// stroked polyline.
struct Shape {
    // kind decides which of points and size are read: the square and the circle use only
    // points[0], the polygon and the line use every point, and polygons leave size at 0 because
    // nothing reads it.
    enum Kind { RoundedSquare, Polygon, Circle, Line } kind;
    std::vector<QPointF> points; // the square's corner, the circle's centre
    // Both outputs derive the square's corner radius as size / 6, so the 224 side gives a radius
    // of about 37.33.
    double size; // the square's side and corner radius, the circle's radius, the line's width
    const char* colour;
};

// The table is a function-local static, built once on the first call and shared by Svg and Png.
// This one table is what keeps the SVG and the PNGs drawing the same shapes.
const std::vector<Shape>& IconShapes() {
    static const std::vector<Shape> shapes{
        {Shape::RoundedSquare, {{16, 16}}, 224, "#1f5fa8"},
        // An open book: two pages either side of the spine.
        {Shape::Polygon, {{36, 70}, {122, 86}, {122, 204}, {36, 188}}, 0, "#ffffff"},
        {Shape::Polygon, {{134, 86}, {220, 70}, {220, 188}, {134, 204}}, 0, "#f2f5fa"},
        {Shape::Line, {{52, 102}, {106, 112}}, 7, "#9bb3d6"},
        {Shape::Line, {{52, 126}, {106, 136}}, 7, "#9bb3d6"},
        {Shape::Line, {{52, 150}, {106, 160}}, 7, "#9bb3d6"},
        {Shape::Line, {{150, 112}, {204, 102}}, 7, "#9bb3d6"},
        // A passed test: a tick in a green circle over the right page.
        {Shape::Circle, {{186, 184}}, 44, "#2f9e4f"},
        {Shape::Line, {{164, 184}, {180, 200}, {208, 168}}, 12, "#ffffff"},
    };
    return shapes;
}

// Joins the points as space-separated "x,y" pairs, the form SVG polygon and polyline points take.
// For example, {52,102},{106,112} gives "52,102 106,112". QString::arg of a double uses the 'g'
// format, so whole coordinates print without a decimal point.
QString Points(const std::vector<QPointF>& points) {
    QStringList parts;
    for (const QPointF& p : points) {
        parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    }
    return parts.join(QLatin1Char(' '));
}

QString Svg() {
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                                 "height=\"256\" viewBox=\"0 0 256 256\">\n");
    for (const Shape& s : IconShapes()) {
        switch (s.kind) {
        case Shape::RoundedSquare:
            // %3 appears twice, so width and height both take the side, and rx is size / 6, the
            // same radius Png passes to drawRoundedRect.
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" rx=\"%4\" "
                                  "fill=\"%5\"/>\n")
                       .arg(s.points[0].x())
                       .arg(s.points[0].y())
                       .arg(s.size)
                       .arg(s.size / 6)
                       .arg(QLatin1String(s.colour));
            break;
        case Shape::Polygon:
            svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n")
                       .arg(Points(s.points), QLatin1String(s.colour));
            break;
        case Shape::Circle:
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(s.points[0].x())
                       .arg(s.points[0].y())
                       .arg(s.size)
                       .arg(QLatin1String(s.colour));
            break;
        case Shape::Line:
            svg += QStringLiteral("  <polyline points=\"%1\" fill=\"none\" stroke=\"%2\" "
                                  "stroke-width=\"%3\" stroke-linecap=\"round\" "
                                  "stroke-linejoin=\"round\"/>\n")
                       .arg(Points(s.points), QLatin1String(s.colour))
                       .arg(s.size);
            break;
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

QImage Png(int size) {
    // Premultiplied ARGB filled with transparency, so everything outside the rounded square stays
    // see-through in the saved PNG.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 256 × 256 design coordinates onto the requested size, so the shape table never
    // holds pixel values. For example, 48 pixels gives a factor of 0.1875.
    painter.scale(size / 256.0, size / 256.0);
    for (const Shape& s : IconShapes()) {
        const QColor colour(QLatin1String(s.colour));
        // Pen and brush are reset for every shape because a Line leaves a pen set and the brush
        // cleared. Without the reset, the circle drawn after the lines would be outlined and
        // unfilled.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        switch (s.kind) {
        case Shape::RoundedSquare:
            painter.drawRoundedRect(QRectF(s.points[0], QSizeF(s.size, s.size)), s.size / 6,
                                    s.size / 6);
            break;
        case Shape::Polygon:
            painter.drawPolygon(QPolygonF(QList<QPointF>(s.points.begin(), s.points.end())));
            break;
        case Shape::Circle:
            // Takes a centre and two equal radii, the same centre-and-radius form the SVG circle
            // uses.
            painter.drawEllipse(s.points[0], s.size, s.size);
            break;
        case Shape::Line:
            painter.setBrush(Qt::NoBrush);
            // Round caps and joins match the SVG's stroke-linecap and stroke-linejoin, so the tick
            // looks the same in both outputs.
            painter.setPen(QPen(colour, s.size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(QPolygonF(QList<QPointF>(s.points.begin(), s.points.end())));
            break;
        }
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    // The folder and at least one size are needed. Exit code 2 means a usage error; 1 means a file
    // could not be written.
    if (argc < 3) {
        std::fputs("usage: make_icons <output folder> <size>...\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder and any missing parents. Its result is not checked, so a
    // folder that cannot be made shows up as the failure to open icon.svg.
    out.mkpath(QStringLiteral("."));
    QFile svg(out.filePath(QStringLiteral("icon.svg")));
    // The SVG is written before any PNG, and a failed open or a failed write ends the run with 1.
    // The file closes when svg leaves scope.
    if (!svg.open(QIODevice::WriteOnly) || svg.write(Svg().toUtf8()) < 0) {
        std::fputs("make_icons: cannot write icon.svg\n", stderr);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so "abc", "0" and negative sizes all fail
        // the size <= 0 test below. PNGs written before that point stay on disk.
        const int size = QString::fromLatin1(argv[i]).toInt();
        // The file name comes from the parsed number, so the argument "048" writes icon-48.png.
        // save picks the PNG format from the suffix.
        if (size <= 0 || !Png(size).save(out.filePath(QStringLiteral("icon-%1.png").arg(size)))) {
            std::fprintf(stderr, "make_icons: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
