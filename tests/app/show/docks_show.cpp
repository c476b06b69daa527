// Shows the main window with a loaded bracket and one of its windows for a
// look on a (virtual) display. Not shipped, not a test:
//   hdrq_docks_show exposure|timeline|panorama|history <image files...>
// exposure: the exposure dock floating with the master-dominant preset and
//           the automatic paint colours;
// timeline: the undo timeline floating with three real undo points;
// panorama: the panorama viewer on the merged picture;
// history: the history viewer over the loaded series, a saved project and
//          a dozen more series entries of other pictures and ages.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <QDate>

#include <algorithm>
#include <clocale>
#include <vector>

#include "exposure.h"
#include "exposureseries.h"
#include "historystore.h"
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
            // Three undo points of the loaded bracket, each a little brighter.
            for (int level = 0; level < 3; ++level) {
                if (level > 0 && window.Series()) {
                    window.Series()->m_vExposures.first()->m_fGlobalWeight += 0.3f;
                    window.Series()->HDR(false, true);
                }
                window.setUndoAct->trigger();
            }
            dock->setFloating(true);
            dock->show();
            dock->resize(900, 193);
            dock->move(200, 700);
        } else if (mode == "history") {
            // A saved project, then more entries: series of other pictures,
            // some older.
            if (window.Series() && window.SaveProjectFromFilePath(QDir::homePath() + "/Belichtung.hdrQuorbel"))
                window.saveProject();
            CHistoryStore store(window.UserFolder());
            std::vector<unsigned short> picture(320 * 200 * 3);
            // Each entry its own three picture files (equal lists are one entry).
            auto bracket = [](int n) {
                QStringList files;
                const QString folder = QDir::homePath() + QString("/Reise %1/").arg(2014 + n);
                QDir().mkpath(folder);
                for (int k = 0; k < 3; ++k) {
                    QFile f(folder + QString("IMG_%1.jpg").arg(4711 + 10 * n + k));
                    if (f.open(QIODevice::WriteOnly)) files << f.fileName();
                }
                return files;
            };
            for (int n = 0; n < 12; ++n) {
                // A sky over a dark ground, its colour turning from entry to entry.
                for (size_t i = 0; i < picture.size(); ++i) {
                    const size_t x = (i / 3) % 320, y = (i / 3) / 320;
                    const int c = int(i % 3);
                    const bool ground = y > 120 + (x * (n + 3)) % 40;
                    const size_t tint = c == n % 3 ? 26000 : 12000;
                    picture[i] = (unsigned short)std::min<size_t>(
                        65535, ground ? 4000 + x * 40 : tint + (200 - y) * 150 + x * 30);
                }
                SHistoryEntryData d;
                d.seriesLoaded = true;
                d.imagePaths = bracket(n);
                d.hasMaster = true;
                d.cameraData = QString("Testkamera %1").arg(n + 1);
                d.width = 4000 + 16 * unsigned(n);
                d.height = 3000;
                d.result = picture.data();
                d.resultWidth = 320;
                d.resultHeight = n % 4 == 3 ? 120 : 200;
                d.date = QDate::currentDate().addDays(-3 * n);
                store.CreateEntry(d);
            }
            // The pointer over the middle entry, so that its lines show.
            QTimer::singleShot(2500, &window, [&window] {
                HDRHistoryView* v = window.m_pHistoryView;
                const QPoint middle(v->m_iViewWidth / 2, int(0.65 * v->m_iViewHeight) - 20);
                QCursor::setPos(v->m_pView->viewport()->mapToGlobal(middle));
            });
            window.historyShow();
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
