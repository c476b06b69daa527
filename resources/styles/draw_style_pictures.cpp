// Draws the style sheet's ten 16 x 16 pictures into a folder:
//   hdrq_draw_style_pictures <folder>
// The check box indicators (checked / unchecked, each normal, hover, pressed
// and disabled) and the two combo box arrows in resources/styles/pictures were
// made with it; run it again after changing a drawing.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// One check box state: the outline, the two ends of the fill from top to bottom, and the tick,
// which matters for the checked pictures alone.
struct SLook {
    QColor frame;
    QColor top;
    QColor bottom;
    QColor mark;
};

// The fill is needed because a new QImage starts with undefined pixels; whatever the painters
// leave untouched stays see-through.
QImage Blank()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage CheckBox(bool checked, const SLook& look)
{
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 1, 0, 15);
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.setPen(QPen(look.frame, 1.0));
    p.setBrush(fill);
    // The half-pixel offsets put the 1-pixel outline on whole pixels: the edge at 1.5 covers
    // exactly 1 to 2, so the straight sides stay sharp under antialiasing.
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(4.0, 8.0);
        tick.lineTo(6.8, 11.0);
        tick.lineTo(12.0, 4.5);
        p.setPen(QPen(look.mark, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

// The flag changes the brightness only; the triangle points down either way, with its tip at (8,
// 11).
QImage Arrow(bool open)
{
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(open ? QColor(250, 250, 250) : QColor(215, 215, 215));
    const QPointF tri[] = {{3.5, 6.0}, {12.5, 6.0}, {8.0, 11.0}};
    p.drawPolygon(tri, 3);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders, so a nested path may be given.
    if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;

    const struct {
        const char* suffix;
        SLook look;
    } states[] = {
        {"", {QColor(20, 20, 20), QColor(235, 235, 235), QColor(190, 190, 190), QColor(30, 30, 30)}},
        {"_hover", {QColor(20, 20, 20), QColor(255, 255, 255), QColor(215, 215, 230), QColor(30, 30, 30)}},
        {"_pressed", {QColor(20, 20, 20), QColor(170, 170, 180), QColor(210, 210, 220), QColor(10, 10, 10)}},
        {"_disabled", {QColor(90, 90, 90), QColor(150, 150, 150), QColor(130, 130, 130), QColor(95, 95, 95)}},
    };
    // A failed save is counted and the remaining pictures are still drawn; one failure is enough
    // for exit code 1.
    int failures = 0;
    for (const auto& s : states) {
        for (bool checked : {true, false}) {
            // The suffix ends the base name: "_hover" with checked set gives
            // checkbox_checked_hover.png.
            const QString name = QString("checkbox_%1%2.png").arg(checked ? "checked" : "unchecked", s.suffix);
            if (!CheckBox(checked, s.look).save(folder.filePath(name))) ++failures;
        }
    }
    if (!Arrow(false).save(folder.filePath("combobox_downarrow.png"))) ++failures;
    if (!Arrow(true).save(folder.filePath("combobox_downarrow_on.png"))) ++failures;
    return failures == 0 ? 0 : 1;
}
