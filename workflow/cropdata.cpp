#include "cropdata.h"

#include <QImage>
#include <QPainter>

void DrawCropText(QImage& picture, const SCropData& crop)
{
    if (crop.strText.isEmpty() || picture.isNull()) return;
    QPainter painter(&picture);
    QFont font = crop.font;
    font.setPixelSize(std::max(1, int(crop.fTextSize * float(picture.height()))));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int margin = std::max(1, picture.height() / 40);
    const QRect area = picture.rect().adjusted(margin, margin, -margin, -margin);
    int flags = Qt::AlignBottom | Qt::AlignHCenter;
    switch (crop.iTextPosition) {
    case 1: flags = Qt::AlignBottom | Qt::AlignLeft; break;
    case 2: flags = Qt::AlignBottom | Qt::AlignRight; break;
    case 3: flags = Qt::AlignTop | Qt::AlignHCenter; break;
    default: break;
    }
    painter.drawText(area, flags, crop.strText);
}
