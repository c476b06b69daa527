// Draws the two overlay pictures of the image preview: the film-strip tile
// that scrolls along the picture's edges while an animation plays
// (Filmstreifen.png) and the heat-map legend (HeatMapSkala.png), a vertical
// false-colour scale from cold (bottom) to hot (top) with tick marks.
// Run by hand (target hdrq_draw_preview_pictures) with the output folder as
// argument; the PNGs it writes are committed beside this file.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

int main(int argc, char** argv)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");

    // Film strip: 32 x 20, dark band with two light sprocket holes.
    {
        QImage strip(32, 20, QImage::Format_ARGB32);
        strip.fill(QColor(20, 20, 20, 230));
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 230, 220));
        p.drawRoundedRect(QRectF(4, 5, 9, 10), 2, 2);
        p.drawRoundedRect(QRectF(20, 5, 9, 10), 2, 2);
        p.end();
        if (!strip.save(folder + "/Filmstreifen.png")) return 1;
    }

    // Heat-map legend: 30 x 200, framed gradient with ticks every 20 pixels.
    {
        constexpr int kW = 30;
        constexpr int kH = 200;
        QImage legend(kW, kH, QImage::Format_ARGB32);
        legend.fill(QColor(0, 0, 0, 160));
        QPainter p(&legend);
        QLinearGradient g(0, kH - 4, 0, 4);
        g.setColorAt(0.0, QColor(0, 0, 160));
        g.setColorAt(0.25, QColor(0, 160, 255));
        g.setColorAt(0.5, QColor(0, 220, 0));
        g.setColorAt(0.75, QColor(255, 230, 0));
        g.setColorAt(1.0, QColor(255, 0, 0));
        p.fillRect(QRect(4, 4, 14, kH - 8), g);
        p.setPen(QColor(224, 224, 224));
        p.drawRect(QRect(3, 3, 15, kH - 7));
        for (int y = 4; y <= kH - 4; y += 24) p.drawLine(20, y, 26, y);
        p.end();
        if (!legend.save(folder + "/HeatMapSkala.png")) return 1;
    }
    return 0;
}
