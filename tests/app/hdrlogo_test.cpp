// The maker's logo on the main toolbar: its name stays readable on the dark
// toolbar of the usual styles and on the light one, with and without the
// news mark.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>

namespace {

// How many pixels of the logo's name area, laid over the background, are
// at least this much lighter (positive) or darker (negative) than it.
int ContrastingPixels(const QImage& logo, const QColor& background, int minDifference)
{
    QImage shown(logo.size(), QImage::Format_RGB32);
    shown.fill(background);
    QPainter(&shown).drawImage(0, 0, logo);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 17; x < shown.width(); ++x) {
            const int difference = shown.pixelColor(x, y).lightness() - background.lightness();
            if (minDifference > 0 ? difference >= minDifference : difference <= minDifference) ++count;
        }
    return count;
}

}  // namespace

TEST(MakerLogo, NameReadableOnDarkAndLightToolbars)
{
    for (const char* name : {"Tarnwold", "TarnwoldNews"}) {
        const QIcon icon = QIcon::fromTheme(name);
        ASSERT_FALSE(icon.isNull()) << name;
        const QImage logo = icon.pixmap(QSize(64, 28)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(logo.size(), QSize(64, 28)) << name;
        // The letters of the name cover well over a hundred pixels at 9 pixels' height.
        EXPECT_GT(ContrastingPixels(logo, QColor(0x2e, 0x2e, 0x2e), 120), 100) << name << " on the dark toolbar";
        EXPECT_GT(ContrastingPixels(logo, QColor(0xd8, 0xd8, 0xd8), -120), 100) << name << " on the light toolbar";
    }
}
