// Shows the main window in the HDR step for a look on a (virtual) display.
// Not shipped, not a test:
//   hdrq_hdrstep_show paint|crop <image files...>
// paint: weight painting on, the brush chosen, one stroke across the picture
//        through the preview label's drawEnded; the preview shows the merged
//        picture blended with the weight maps;
// crop:  the series crop window with a selection, as the crop button opens it.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QToolBar>

#include <clocale>

#include "exposureseries.h"
#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrpreviewlabel.h"
#include "hdrprogresswindow.h"
#include "hdrslider.h"
#include "options.h"
#include "startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    COptions::getInstance()->init();
    HDRIcons::InstallTheme();
    HDRProgressWindow::Install();
    InitEngine();
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    HDRMainWindow window(-1, StartMessageFromArguments(args.mid(2), QDir::currentPath()), OperatingSystemText(0));
    window.show();
    QTimer::singleShot(4000, &window, [&window, mode] {
        if (!window.Series()) return;
        window.editExposureLatitude();
        if (mode == "paint") {
            window.editWeightMapsAct->trigger();
            window.paintBrushAct->trigger();
            window.paintColorBlueAct->trigger();
            window.Preview()->m_pWeightSlider->SetValueF(0.6f);
            // A stroke from left to right across the middle of the picture.
            _QPreviewLabel* label = window.Preview()->m_pPreviewLabel;
            const QPixmap shown = window.Preview()->Pixmap();
            const int w = shown.isNull() ? label->width() : shown.width();
            const int h = shown.isNull() ? label->height() : shown.height();
            QVarLengthArray<QPoint> points;
            for (int i = 1; i < 20; ++i) points.append(QPoint(w * i / 20, h / 2 + (i % 2 ? -h / 40 : h / 40)));
            const CExposureSeries* s = window.Series();
            const float size = float(std::max(s->m_uiWidth, s->m_uiHeight)) * 0.12f;
            for (int pass = 0; pass < 4; ++pass) emit label->drawEnded(points, size, 2.0f);
        } else if (mode == "crop") {
            window.CropWindowES()->SetSelectionRel(0.15f, 0.8f, 0.2f, 0.85f);
            window.OnImageCrop();
        }
    });
    const int code = app.exec();
    ReleaseAll();
    return code;
}
