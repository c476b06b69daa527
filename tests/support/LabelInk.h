// Whether a label's letters are cut at its bottom: the ink of its text
// reaches the label's last pixel row. The background is the colour the top
// row shows most.
#pragma once

#include <QImage>
#include <QLabel>
#include <QMap>

#include <cstdlib>

namespace labelink {

inline bool InkOnLastRow(QLabel* label)
{
    const QImage img = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> top;
    for (int x = 0; x < img.width(); ++x) ++top[img.pixel(x, 0)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = top.cbegin(); it != top.cend(); ++it)
        if (it.value() > most) most = it.value(), ground = it.key();
    const int y = img.height() - 1;
    for (int x = 0; x < img.width(); ++x)
        if (std::abs(qGray(img.pixel(x, y)) - qGray(ground)) > 24) return true;
    return false;
}

}  // namespace labelink
