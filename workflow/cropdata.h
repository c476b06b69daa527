// Crop and caption settings of one save, as the crop window answers them:
// the relative selection, the aspect ratio (width over height; zero or
// negative means free), the subtitle and how it is drawn. Until the crop
// window exists it answers "accepted, no selection".
#pragma once

#include <QFont>
#include <QString>

struct SCropData {
    float fLeft = 0.0f;
    float fRight = 1.0f;
    float fTop = 0.0f;
    float fBottom = 1.0f;
    float fAspect = 0.0f;
    bool bSelectionValid = false;
    QString strText;
    bool bTextBackground = false;
    QFont font = QFont(QStringLiteral("DejaVu Sans"));
    // Text height as a fraction of the picture height.
    float fTextSize = 0.05f;
    // 0 bottom centre, 1 bottom left, 2 bottom right, 3 top centre.
    int iTextPosition = 0;
};

struct SCropResult {
    bool bAccepted = false;
    SCropData data;
};

// Draws the caption onto a picture of the crop's size (the crop window's
// text drawing; white text on the given picture).
class QImage;
void DrawCropText(QImage& picture, const SCropData& crop);
