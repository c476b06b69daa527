// Draws ":/FilterSearch.png", the magnifier at the left edge of the filter
// search field: a ring and a handle in light grey at the left of a
// transparent picture as wide as the field, so the style sheet's repeated
// background shows it once. Run once: hdrq_draw_filtersearch <output.png>.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    QImage image(300, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(200, 200, 200), 2.0);
    p.setPen(pen);
    p.drawEllipse(QRectF(4.0, 5.0, 8.0, 8.0));
    pen.setWidthF(2.5);
    p.setPen(pen);
    p.drawLine(QPointF(11.5, 12.5), QPointF(16.0, 17.0));
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
