// Draws the stop picture of a cancelled calculation (Stop-256.png): a red
// octagon with a white rim and a white bar on black. Black pixels are left out
// when the picture is placed over a result, so the black is its background.
// Run by hand (target hdrq_stop_picture) with the output file as argument;
// the PNG it writes is committed beside this file.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "Stop-256.png";
    constexpr int kSize = 256;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));

    auto octagon = [](double radius) {
        QPolygonF polygon;
        const double c = kSize / 2.0;
        for (int i = 0; i < 8; ++i) {
            const double angle = (22.5 + 45.0 * i) * M_PI / 180.0;
            polygon << QPointF(c + radius * std::cos(angle), c + radius * std::sin(angle));
        }
        return polygon;
    };

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawPolygon(octagon(120.0));
    painter.setBrush(QColor(200, 24, 24));
    painter.drawPolygon(octagon(108.0));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRoundedRect(QRectF(52.0, 112.0, 152.0, 32.0), 6.0, 6.0);
    painter.end();

    if (!image.save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}
