// Draws the speed benchmark's pictures into the folder given as argument:
// Benchmark1.png (2560 x 512, five 512 x 512 scenes side by side with texture,
// hard edges, saturated colour and smooth areas, so that every kernel has
// visible work), Tacho.png (63 x 63 dial from -120 to +120 degrees, red to
// yellow to green) and Star000/025/050/075/100.png (16 x 16 stars filled by
// quarters). Deterministic: the same files on every run. Run by hand (target
// hdrq_draw_benchmark_pictures); the PNGs it writes are committed beside it.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Many scene coordinates are written out for this size, such as the frame of 392 in Drawing(), so
// changing it alone does not scale the pictures.
constexpr int kSize = 512;

// A small deterministic generator for grain.
struct Lcg {
    uint32_t state;
    int next(int range)
    {
        state = state * 1664525u + 1013904223u;
        // Gives 0 to range - 1; range must be above 0. The shift drops the lowest bits, which
        // repeat after very few steps in a generator that wraps at 2^32.
        return int((state >> 8) % uint32_t(range));
    }
};

void Grain(QImage& image, QRect area, int amount, uint32_t seed)
{
    Lcg rng{seed};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Needs a 32-bit format, as the strip's RGB32 is; qRgb() below sets alpha to 255.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // For amount 6, next(13) gives 0 to 12 and d runs from -6 to 6. The same d goes to all
            // three channels, so the grain changes mainly brightness, not hue.
            const int d = rng.next(2 * amount + 1) - amount;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255), qBound(0, qBlue(p) + d, 255));
        }
    }
}

// 1: a landscape - sky gradient, sun, layered hills, textured meadow.
void Landscape(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(20, 60, 150));
    sky.setColorAt(1, QColor(250, 190, 120));
    p.fillRect(0, 0, kSize, 320, sky);
    p.setPen(Qt::NoPen);
    QRadialGradient sun(380, 150, 60);
    sun.setColorAt(0, QColor(255, 255, 230));
    sun.setColorAt(1, QColor(255, 160, 40, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(380, 150), 60, 60);
    const QColor hills[3] = {QColor(70, 90, 120), QColor(40, 110, 60), QColor(90, 150, 40)};
    // Drawn from far to near, each layer 60 lower and covering the one behind. The first edge
    // stays between 230 and 290, above the sky's end at 320, so no unpainted strip remains.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path(QPointF(0, kSize));
        for (int x = 0; x <= kSize; x += 8)
            path.lineTo(x, 260 + 60 * layer + 30 * std::sin(x * (0.011 + 0.007 * layer) + layer));
        path.lineTo(kSize, kSize);
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    p.setPen(QPen(QColor(30, 70, 20), 2));
    for (int i = 0; i < 120; ++i) {
        // Multiplying and wrapping scatters the blades without a random generator: i = 14 gives x
        // = 518 % 512 = 6. As 37 and 512 share no factor, no x repeats.
        const int x = (i * 37) % kSize, y = 420 + (i * 53) % 90;
        p.drawLine(x, y, x + (i % 7) - 3, y - 12 - i % 9);
    }
}

// 2: buildings - hard edges, window grids, a checkered square.
void Buildings(QPainter& p)
{
    p.fillRect(0, 0, kSize, kSize, QColor(170, 200, 230));
    // The widths add up to 512, so the row fills the scene exactly.
    const int widths[6] = {70, 95, 60, 110, 80, 97};
    int x = 0;
    for (int b = 0; b < 6; ++b) {
        const int top = 120 + (b * 71) % 160;
        p.fillRect(x, top, widths[b], kSize - top, QColor(90 + 25 * b, 80 + 13 * b, 70 + 9 * b));
        for (int wy = top + 12; wy < kSize - 20; wy += 24)
            for (int wx = x + 8; wx < x + widths[b] - 14; wx += 18)
                p.fillRect(wx, wy, 10, 14, (wx + wy) % 3 ? QColor(250, 230, 140) : QColor(30, 40, 60));
        x += widths[b];
    }
    // The square ends at 16 + 8 * 12 = 112, just above the highest roof at 120.
    for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 8; ++cx)
            p.fillRect(16 + 12 * cx, 16 + 12 * cy, 12, 12, (cx + cy) % 2 ? Qt::black : Qt::white);
}

// 3: saturated colour - a hue wheel of patches and overlapping discs.
void Colours(QPainter& p)
{
    p.fillRect(0, 0, kSize, kSize, QColor(40, 40, 40));
    for (int i = 0; i < 64; ++i) {
        const QColor c = QColor::fromHsv((i * 360 / 64) % 360, 255, 230);
        p.fillRect(16 + (i % 8) * 60, 16 + (i / 8) * 60, 52, 52, c);
    }
    p.setPen(Qt::NoPen);
    const QColor discs[3] = {QColor(255, 0, 0, 150), QColor(0, 255, 0, 150), QColor(0, 0, 255, 150)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(discs[i]);
        // 2.094 is about a third of a full turn in radians. With a radius of 130 around points 110
        // from (200, 260), all three discs cover that middle and blend there.
        p.drawEllipse(QPointF(200 + 110 * std::cos(i * 2.094), 260 + 110 * std::sin(i * 2.094)), 130, 130);
    }
}

// 4: smooth areas - soft radial shading and rings.
void Smooth(QPainter& p)
{
    QRadialGradient face(250, 230, 300);
    face.setColorAt(0, QColor(240, 200, 170));
    face.setColorAt(0.6, QColor(160, 100, 80));
    face.setColorAt(1, QColor(30, 20, 30));
    p.fillRect(0, 0, kSize, kSize, face);
    p.setBrush(Qt::NoBrush);
    for (int r = 20; r < 260; r += 18) {
        p.setPen(QPen(QColor(255, 255, 255, 40 + r / 4), 3));
        // The largest radius is 254, which keeps the rings inside the 512 wide scene.
        p.drawEllipse(QPointF(256, 256), r, r * 0.8);
    }
}

// 5: a drawing - fine stripes, lines and text.
void Drawing(QPainter& p)
{
    p.fillRect(0, 0, kSize, kSize, QColor(235, 230, 215));
    for (int i = 0; i < kSize; i += 6) {
        p.setPen(QPen(QColor(40, 40, 60), 1 + (i / 6) % 3));
        // All lines cross at (256, 256), so the stripes grow finer towards the middle.
        p.drawLine(i, 0, kSize - i, kSize);
    }
    p.setPen(QPen(QColor(180, 30, 30), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(60, 60, 392, 392);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRect(60, 180, 392, 160), Qt::AlignCenter, QStringLiteral("HDR 512"));
}

QImage Strip()
{
    QImage strip(5 * kSize, kSize, QImage::Format_RGB32);
    strip.fill(Qt::black);
    void (*const scenes[5])(QPainter&) = {Landscape, Buildings, Colours, Smooth, Drawing};
    for (int i = 0; i < 5; ++i) {
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing);
        // Set before translate(), so it is in strip coordinates: scene 2 starts at 1024. After
        // translate() the offset would count twice and clip that scene away.
        p.setClipRect(i * kSize, 0, kSize, kSize);
        p.translate(i * kSize, 0);
        scenes[i](p);
    }
    // Runs after the painters are gone, since it writes to the pixels directly; the fixed seed
    // makes each run give the same grain.
    Grain(strip, strip.rect(), 6, 12345u);
    return strip;
}

QImage Dial()
{
    constexpr int kDial = 63;
    QImage dial(kDial, kDial, QImage::Format_ARGB32);
    dial.fill(Qt::transparent);
    QPainter p(&dial);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1.5));
    p.setBrush(QColor(20, 20, 20, 220));
    p.drawEllipse(QPointF(31.5, 31.5), 30, 30);
    // The scale: angle 0 points up, positive turns clockwise.
    for (int a = -120; a <= 120; a += 4) {
        // For example a = -60 gives h = 0.5 and the colour (255, 127, 0); a = 60 gives h = 1.5 and
        // (127, 255, 0).
        const float h = (120.0f + a) / 120.0f;  // 0 red, 1 yellow, 2 green
        const QColor c = h < 1 ? QColor(255, int(255 * h), 0) : QColor(int(255 * (2 - h)), 255, 0);
        const double rad = a * M_PI / 180.0;
        const double inner = a % 20 == 0 ? 20 : 23;
        p.setPen(QPen(c, a % 20 == 0 ? 2.5 : 1.5));
        p.drawLine(QPointF(31.5 + inner * std::sin(rad), 31.5 - inner * std::cos(rad)),
                   QPointF(31.5 + 28 * std::sin(rad), 31.5 - 28 * std::cos(rad)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    p.drawEllipse(QPointF(31.5, 31.5), 3, 3);
    return dial;
}

QImage Star(int quarters)
{
    QImage star(16, 16, QImage::Format_ARGB32);
    star.fill(Qt::transparent);
    QPolygonF shape;
    for (int i = 0; i < 10; ++i) {
        // Outer and inner points alternate in steps of 36 degrees, beginning straight up: the
        // first point is (8, 8.3 - 7.5) = (8, 0.8).
        const double r = i % 2 ? 3.2 : 7.5, a = -M_PI / 2 + i * M_PI / 5;
        shape << QPointF(8 + r * std::cos(a), 8.3 + r * std::sin(a));
    }
    QPainter p(&star);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawPolygon(shape);
    if (quarters > 0) {
        // Three quarters clip at x = 12. The gold covers the grey star only up to there; the
        // outline follows after clipping is off, so it is whole.
        p.setClipRect(QRectF(0, 0, 16.0 * quarters / 4.0, 16));
        p.setBrush(QColor(255, 200, 0));
        p.drawPolygon(shape);
        p.setClipping(false);
    }
    p.setPen(QPen(QColor(60, 40, 0), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(shape);
    return star;
}

}  // namespace

int main(int argc, char** argv)
{
    // The text of the drawing scene needs the font database.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = Strip().save(folder + "/Benchmark1.png") && Dial().save(folder + "/Tacho.png");
    const char* names[5] = {"Star000", "Star025", "Star050", "Star075", "Star100"};
    // save() stands before ok, so each star is still tried after a failure; the other way round,
    // && would skip it.
    for (int q = 0; q < 5; ++q) ok = Star(q).save(folder + "/" + names[q] + ".png") && ok;
    if (!ok) std::fprintf(stderr, "could not write the pictures\n");
    return ok ? 0 : 1;
}
