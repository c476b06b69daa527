// Draws the application's own pictures that no icon set supplies:
//   hdrq_draw_app_pictures <icon folder> <installation images folder>
// writes the maker's logo "drawn_tarnwold.png" and its news variant
// "drawn_tarnwold_news.png" (64 x 28) into the icon folder, and the splash
// picture "startuppro.png" (600 x 360) and the start screen's picture
// "backpro.png" (420 x 240, transparent, shown on the style's background
// colour) into the images folder. The committed
// pictures were made with it; run it again after changing a drawing.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// Three overlapping exposures fanned out: the product's mark.
void DrawMark(QPainter& p, const QRectF& box)
{
    const QColor tones[3] = {QColor(40, 60, 110), QColor(230, 150, 40), QColor(250, 235, 190)};
    const qreal w = box.width() * 0.55;
    const qreal h = box.height() * 0.7;
    for (int i = 0; i < 3; ++i) {
        const QRectF r(box.left() + i * (box.width() - w) / 2.0, box.top() + (2 - i) * (box.height() - h) / 2.0, w,
                       h);
        p.setPen(QPen(QColor(20, 20, 20), qMax<qreal>(1.0, box.height() / 28.0)));
        p.setBrush(tones[i]);
        p.drawRoundedRect(r, r.height() * 0.15, r.height() * 0.15);
    }
}

QImage Logo(bool news)
{
    QImage image(64, 28, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMark(p, QRectF(1, 5, 15, 18));
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // Light letters with a dark rim: the toolbar is dark in most styles and
    // light in one; dark letters alone vanished on the dark ones.
    const QRectF textBox(17, 0, 47, 28);
    p.setPen(QColor(20, 20, 20, 200));
    for (const QPointF& offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        p.drawText(textBox.translated(offset), Qt::AlignVCenter | Qt::AlignLeft, "Tarnwold");
    p.setPen(QColor(225, 225, 225));
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, "Tarnwold");
    if (news) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QPointF(58, 6), 5, 5);
        p.setPen(Qt::white);
        font.setPixelSize(8);
        p.setFont(font);
        p.drawText(QRectF(53, 1, 10, 10), Qt::AlignCenter, "!");
    }
    return image;
}

QImage Splash()
{
    QImage image(600, 360, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0.0, QColor(18, 26, 48));
    sky.setColorAt(0.6, QColor(70, 60, 90));
    sky.setColorAt(1.0, QColor(200, 120, 60));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(QPointF(450, 250), 90);
    sun.setColorAt(0.0, QColor(255, 245, 210));
    sun.setColorAt(0.3, QColor(255, 200, 120, 200));
    sun.setColorAt(1.0, QColor(255, 160, 80, 0));
    p.fillRect(image.rect(), sun);
    QPainterPath hills;
    hills.moveTo(0, 300);
    hills.cubicTo(120, 240, 220, 320, 340, 270);
    hills.cubicTo(430, 235, 520, 290, 600, 260);
    hills.lineTo(600, 360);
    hills.lineTo(0, 360);
    p.fillPath(hills, QColor(15, 18, 24));
    DrawMark(p, QRectF(40, 50, 110, 90));
    QFont font("DejaVu Sans");
    font.setPixelSize(44);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(240, 240, 240));
    p.drawText(QRectF(170, 50, 420, 60), Qt::AlignLeft | Qt::AlignVCenter, "HDR Quorbel");
    font.setPixelSize(22);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRectF(172, 105, 420, 34), Qt::AlignLeft | Qt::AlignVCenter, "4 Pro");
    return image;
}

QImage StartScreen()
{
    QImage image(420, 240, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMark(p, QRectF(150, 20, 120, 96));
    QFont font("DejaVu Sans");
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(200, 200, 200));
    p.drawText(QRectF(0, 130, 420, 56), Qt::AlignCenter, "HDR Quorbel");
    font.setPixelSize(20);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(160, 160, 160));
    p.drawText(QRectF(0, 188, 420, 32), Qt::AlignCenter, "4 Pro");
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <icon folder> <images folder>\n", argv[0]);
        return 2;
    }
    // Text needs the font database of an application object.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString icons = QString::fromLocal8Bit(argv[1]);
    const QString images = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(icons);
    QDir().mkpath(images);
    const bool ok = Logo(false).save(icons + "/drawn_tarnwold.png") &&
                    Logo(true).save(icons + "/drawn_tarnwold_news.png") &&
                    Splash().save(images + "/startuppro.png") && StartScreen().save(images + "/backpro.png");
    return ok ? 0 : 1;
}
