// Draws the application's fourteen 32 x 32 cursor pictures into a folder:
//   hdrq_paint_cursors <folder>
// The pictures in resources/cursors were made with it; run it again after
// changing a drawing. Hot spots live with the cursor set (widgets/hdrcursor).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

const QColor kInk(20, 20, 20);
const QColor kPaper(250, 250, 250);

QPen Outline(qreal width = 1.2) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A pointer arrow with its tip at (x, y), scaled.
QPolygonF ArrowShape(qreal x, qreal y, qreal s)
{
    // Offsets from the tip, 12 wide and 19.5 high at scale 1. At 0.8, drawn from (0.6, 0.6), the
    // arrow ends at x = 0.6 + 9.6 = 10.2 and leaves the lower right of the picture to the tool
    // marks, which start at about 14.5.
    const QPointF pts[] = {{0, 0}, {0, 17}, {4, 13}, {7, 19.5}, {9.5, 18.5}, {6.5, 12}, {12, 12}};
    QPolygonF poly;
    for (const QPointF& p : pts) poly << QPointF(x + p.x() * s, y + p.y() * s);
    return poly;
}

void DrawArrow(QPainter& p, qreal s = 1.0)
{
    p.setPen(Outline());
    p.setBrush(kPaper);
    // The tip sits half the 1.2 pen width inside the picture, so the outline is not cut off at the
    // edge.
    p.drawPolygon(ArrowShape(0.6, 0.6, s));
}

void DrawHand(QPainter& p, bool closed)
{
    p.setPen(Outline(1.0));
    p.setBrush(kPaper);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(2.5, 7.5, 12, 9), 3, 3);
    // Both finger positions reach into the palm, which starts at 7.5: open fingers span 1 to 10,
    // closed ones 5.5 to 14.5.
    const qreal fingerTop = closed ? 5.5 : 1.0;
    for (int i = 0; i < 4; ++i) hand.addRoundedRect(QRectF(3.0 + i * 3.0, fingerTop, 2.6, 9), 1.3, 1.3);
    if (!closed) hand.addRoundedRect(QRectF(0.5, 8.5, 3, 6), 1.5, 1.5);
    // Merges the overlapping rectangles into one outline. Drawn as they are, their inner edges
    // would show and the default odd-even fill would leave overlaps empty.
    p.drawPath(hand.simplified());
}

void DrawBrushMark(QPainter& p, bool stamp, bool soft, const QColor& colour)
{
    const QRectF area(15.5, 15.5, 14, 14);
    QBrush brush(colour);
    if (soft) {
        // Radius 7 is half the side of the area. A stamp's corners lie farther out, about 9.9 from
        // the centre, and keep the faint end colour with alpha 40.
        QRadialGradient g(area.center(), 7);
        g.setColorAt(0, colour);
        g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 40));
        brush = QBrush(g);
    }
    p.setPen(Outline(1.0));
    p.setBrush(brush);
    if (stamp)
        p.drawRect(area);
    else
        p.drawEllipse(area);
}

void DrawGhost(QPainter& p)
{
    QPainterPath ghost;
    ghost.moveTo(16, 30);
    ghost.lineTo(16, 21);
    // Angles count counter-clockwise from three o'clock, so 180 starts at the left side and the
    // negative sweep passes over the top to the right, (29, 20.5).
    ghost.arcTo(QRectF(16, 14, 13, 13), 180, -180);
    ghost.lineTo(29, 30);
    ghost.lineTo(26.5, 28);
    ghost.lineTo(24, 30);
    ghost.lineTo(21.5, 28);
    ghost.lineTo(19, 30);
    ghost.lineTo(16, 30);
    p.setPen(Outline(1.0));
    p.setBrush(kPaper);
    p.drawPath(ghost);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(19.5, 19.5, 2, 2.5));
    p.drawEllipse(QRectF(23.5, 19.5, 2, 2.5));
}

void DrawEraser(QPainter& p, bool stamp)
{
    p.save();
    p.translate(22.5, 22.5);
    p.rotate(-35);
    p.setPen(Outline(1.0));
    p.setBrush(QColor(235, 140, 150));
    p.drawRect(QRectF(-7, -4, 9, 8));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2, -4, 5, 8));
    // Ends the rotation, so the dashed frame below stands upright.
    p.restore();
    if (stamp) {
        p.setPen(QPen(kInk, 1.0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(14.5, 14.5, 16, 16));
    }
}

void DrawPipette(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.8, 31.2), QPointF(7, 25));
    p.save();
    p.translate(16, 16);
    // Lays the local x axis on the diagonal x + y = 32, where the tip line also lies: 0.8 + 31.2
    // and 7 + 25.
    p.rotate(-45);
    p.setPen(Outline(1.0));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(-10, -3, 16, 6), 1.5, 1.5);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(6, -4.5, 3, 9));
    p.drawRoundedRect(QRectF(9, -3.5, 8, 7), 3.5, 3.5);
    p.restore();
}

void DrawCross(QPainter& p)
{
    const QPointF c(16, 16);
    // The wide light pass comes first; the dark one on top leaves a rim of (3.0 - 1.2) / 2 = 0.9
    // on each side, so the cross shows on dark and light pictures alike.
    for (const auto& [pen, width] : {std::pair{kPaper, 3.0}, std::pair{kInk, 1.2}}) {
        p.setPen(QPen(pen, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(c.x(), 3), QPointF(c.x(), 12));
        p.drawLine(QPointF(c.x(), 20), QPointF(c.x(), 29));
        p.drawLine(QPointF(3, c.y()), QPointF(12, c.y()));
        p.drawLine(QPointF(20, c.y()), QPointF(29, c.y()));
    }
    p.setPen(Outline(1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 2.5, 2.5);
}

void DrawDragDirection(QPainter& p)
{
    QPainterPath arrows;
    const QPointF c(8.5, 8.5);
    for (int i = 0; i < 4; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        // Points are rotated first and then moved to the centre. The arrow pointing up has its tip
        // at 8.5 - 8 = 0.5, so the four together span 0.5 to 16.5 both ways.
        t.rotate(90 * i);
        QPolygonF head;
        head << QPointF(0, -8) << QPointF(3.5, -4.5) << QPointF(1.2, -4.5) << QPointF(1.2, -1.2)
             << QPointF(-1.2, -1.2) << QPointF(-1.2, -4.5) << QPointF(-3.5, -4.5);
        arrows.addPolygon(t.map(head));
        arrows.closeSubpath();
    }
    p.setPen(Outline(1.0));
    p.setBrush(kPaper);
    p.drawPath(arrows.simplified());
}

void DrawFill(QPainter& p)
{
    p.save();
    p.translate(19, 14);
    p.rotate(35);
    p.setPen(Outline(1.0));
    p.setBrush(kPaper);
    QPolygonF bucket;
    bucket << QPointF(-7, -5) << QPointF(7, -5) << QPointF(5.5, 9) << QPointF(-5.5, 9);
    p.drawPolygon(bucket);
    p.setBrush(Qt::NoBrush);
    // drawArc() takes sixteenths of a degree: this is the upper half of the circle, the bucket's
    // handle.
    p.drawArc(QRectF(-6, -12, 12, 12), 0, 180 * 16);
    p.restore();
    // The paint pours down to the hot spot.
    QPainterPath drop;
    drop.moveTo(10.5, 21.5);
    drop.cubicTo(QPointF(7, 17), QPointF(8, 12), QPointF(12, 10));
    drop.cubicTo(QPointF(13, 14), QPointF(13.5, 18), QPointF(10.5, 21.5));
    p.setPen(Outline(1.0));
    p.setBrush(QColor(60, 120, 220));
    p.drawPath(drop);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QColor paint(230, 60, 60), smooth(70, 160, 230), ghost(250, 250, 250);
    // The name becomes part of the file name, "Fill" giving Cursor_Fill.png. Lambdas that capture
    // the colours by reference are only called while main() still runs.
    const std::pair<const char*, std::function<void(QPainter&)>> pictures[] = {
        {"Arrow", [](QPainter& p) { DrawArrow(p); }},
        {"Pipette", DrawPipette},
        {"ClosedHand", [](QPainter& p) { DrawHand(p, true); }},
        {"OpenHand", [](QPainter& p) { DrawHand(p, false); }},
        {"Cross", DrawCross},
        {"Paint", [&](QPainter& p) { DrawArrow(p, 0.8); DrawBrushMark(p, false, false, paint); }},
        {"PaintStamp", [&](QPainter& p) { DrawArrow(p, 0.8); DrawBrushMark(p, true, false, paint); }},
        {"Smooth", [&](QPainter& p) { DrawArrow(p, 0.8); DrawBrushMark(p, false, true, smooth); }},
        {"SmoothStamp", [&](QPainter& p) { DrawArrow(p, 0.8); DrawBrushMark(p, true, true, smooth); }},
        {"DeGhost", [](QPainter& p) { DrawArrow(p, 0.8); DrawGhost(p); }},
        {"Clear", [](QPainter& p) { DrawArrow(p, 0.8); DrawEraser(p, false); }},
        {"ClearStamp", [](QPainter& p) { DrawArrow(p, 0.8); DrawEraser(p, true); }},
        {"DragDirection", DrawDragDirection},
        {"Fill", DrawFill},
    };
    for (const auto& [name, draw] : pictures) {
        QImage image(32, 32, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without this, the parts not drawn on would hold
        // garbage.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        painter.end();
        const QString path = folder.filePath(QString("Cursor_%1.png").arg(name));
        // The folder must exist, as nothing here creates it. The first failed save ends the run,
        // and the pictures already written stay.
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
