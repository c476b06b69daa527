// Shows the main window with a loaded bracket and one of its windows for a
// look on a (virtual) display. Not shipped, not a test:
//   hdrq_docks_show exposure|timeline|panorama <image files...>
// exposure: the exposure dock floating with the master-dominant preset and
//           the automatic paint colours;
// timeline: the undo timeline floating with three entries;
// panorama: the panorama viewer on the merged picture.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <clocale>
#include <vector>

#include "exposureseries.h"
#include "hdricons.h"
#include "hdrmainwindow.h"
#include "hdrprogresswindow.h"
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
        if (mode == "exposure") {
            HDRExposureDockWidget* dock = window.m_pExposureSeriesDock;
            dock->setFloating(true);
            dock->show();
            dock->resize(330, 940);
            dock->move(1200, 20);
            dock->UpdateDisplay(window.Series(), false);
            dock->m_pPresetComboBox->setCurrentIndex(5);
            dock->AutoSelectWeightColors();
            window.WeightColorSelected(false);
            dock->SetHighlighted(true);
        } else if (mode == "timeline") {
            HDRTimelineDockWidget* dock = window.m_pTimelineDockWidget;
            dock->setFloating(true);
            dock->show();
            dock->resize(900, 193);
            dock->move(200, 700);
            // Three levels with pictures of three brightnesses.
            std::vector<unsigned short> picture(160 * 120 * 3);
            for (int level = 0; level < 3; ++level) {
                for (size_t i = 0; i < picture.size(); ++i)
                    picture[i] = (unsigned short)(((i / 3) % 160) * 200 + level * 12000 + (i % 3) * 3000);
                QDir().mkpath(HDRTimelineDockWidget::LevelFolder(level));
                dock->AddItem(picture.data(), 160, 120, level, QString("14.12.2026 - 00:5%1:00").arg(level),
                              level == 2);
            }
        } else if (mode == "panorama") {
            // The result of the post-processing step, then the viewer through
            // the window's own action (counted, modal).
            // Without the workflow's post-processing step there is no result
            // buffer yet: the viewer looks at the merged HDR picture instead.
            window.m_pPanoramaView->SetResultSource(
                [&window](int& w, int& h) { return window.GetActualHDRBuffer(&w, &h); });
            window.panoramaView();
        }
    });
    const int code = app.exec();
    ReleaseAll();
    return code;
}
