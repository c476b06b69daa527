// The main window's arrangement: the default layout, "window.ini", the view
// commands that show and hide docks, the hide-interface mode and the openers
// of the modal tool windows.
#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

#include "QZ_Global.h"
#include "exposureseries.h"
#include "hdraboutwindow.h"
#include "hdrmainwindow.h"
#include "sequenceplayer.h"
#include "hdrprogress.h"
#include "hdrwelcomewindow.h"
#include "project.h"

namespace {

constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kStateKey = "window/state";
constexpr const char* kPresetsWidthKey = "presetsdock/width";
constexpr const char* kPresetsHeightKey = "presetsdock/height";
constexpr const char* kInfoActKey = "infoact/checked";
constexpr const char* kInfoWidthKey = "infodock/width";
constexpr const char* kInfoHeightKey = "infodock/height";
constexpr const char* kExifActKey = "exifact/checked";
constexpr const char* kHistogramActKey = "histogramact/checked";
constexpr const char* kFrameColorActKey = "framecoloract/checked";
constexpr const char* kAdditionalKey = "imagepreview/additional/checked";
constexpr const char* kCompareActKey = "comparewindowact/checked";
constexpr const char* kTimelineActKey = "timelinewindowact/checked";

// Delay before a progress window appears.
constexpr unsigned kProgressDelayMs = 500;

int RunModal(QDialog* dialog) { return GUI::HasModalAnswer() ? GUI::AnswerModal(dialog) : dialog->exec(); }

void SetCheckedSilently(QAction* action, bool checked)
{
    if (!action) return;
    const bool blocked = action->blockSignals(true);
    action->setChecked(checked);
    action->blockSignals(blocked);
}

QRect AvailableArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A stored dock size: both keys present, each clamped to the available
// screen area so a damaged file cannot blow a dock up beyond the screen.
bool StoredSize(const QSettings& ini, const char* widthKey, const char* heightKey, QSize* size)
{
    if (!ini.contains(widthKey) || !ini.contains(heightKey)) return false;
    const QRect area = AvailableArea();
    const uint w = ini.value(widthKey).toUInt();
    const uint h = ini.value(heightKey).toUInt();
    *size = QSize(int(std::min<uint>(w, uint(std::max(0, area.width())))),
                  int(std::min<uint>(h, uint(std::max(0, area.height())))));
    return true;
}

}  // namespace

// ---- default arrangement and "window.ini" ----------------------------------------------------------

void HDRMainWindow::restoreDefaultWindowState()
{
    HandleStatisticValue("m_iWindowsResetted", 1);

    toolBar->show();
    addToolBar(Qt::TopToolBarArea, toolBar);
    addToolBar(Qt::TopToolBarArea, toolBarImage);

    const struct {
        QDockWidget* dock;
        Qt::DockWidgetArea area;
    } workflowDocks[] = {{m_pHDROperatorDock, Qt::RightDockWidgetArea},
                         {m_pExposureSeriesDock, Qt::LeftDockWidgetArea},
                         {m_pPresetsDockWidget, Qt::LeftDockWidgetArea},
                         {m_pPostProcessingDockWidget, Qt::RightDockWidgetArea}};
    for (const auto& d : workflowDocks) {
        d.dock->setFloating(false);
        addDockWidget(d.area, d.dock);
    }

    // The EXIF and histogram docks open docked at the left: floating, they
    // covered the HDR and expert docks at the right.
    m_pExifDock->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, m_pExifDock);
    m_pExifDock->setVisible(showExifAct->isChecked());
    m_pHistogramDock->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, m_pHistogramDock);
    m_pHistogramDock->setVisible(showHistogramAct->isChecked());

    m_pInfoDockWidget->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pInfoDockWidget);
    showInfoAct->setChecked(false);
    showInfoClicked();
    m_pInfoDockWidget->EnableFixedSize(m_pExposureSeries != nullptr);

    m_pInfoDockWidgetStart->setFloating(false);
    addDockWidget(Qt::TopDockWidgetArea, m_pInfoDockWidgetStart);
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());

    if (frameColorAct->isChecked()) frameColorAct->toggle();
    m_pImagePreview->m_pAdditionalButton->setChecked(false);

    // 80 % of the screen, the frame centred in the available area.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect full = screen->geometry();
        resize(int(float(full.width()) * 0.8f), int(float(full.height()) * 0.8f));
        QRect frame = frameGeometry();
        const QRect area = screen->availableGeometry();
        frame.moveCenter(QPoint((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2));
        move(frame.topLeft());
    }

    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, toolBarPaint);

    const QPoint p = pos();

    m_pCompareDockWidget->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, m_pCompareDockWidget);
    m_pCompareDockWidget->setVisible(compareWindowAct->isChecked());
    m_pCompareDockWidget->SetDefaultSizing(true);

    m_pTimelineDockWidget->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pTimelineDockWidget);
    m_pTimelineDockWidget->setVisible(timelineWindowAct->isChecked());
    m_pTimelineDockWidget->move(p.x() + 40, p.y() + 120);
    m_pTimelineDockWidget->SetDefaultSizing(true);

    tabifyDockWidget(m_pTimelineDockWidget, m_pInfoDockWidget);

    // The left column is one group of tabs: the step's dock (exposure or
    // presets, never both shown) and the EXIF, histogram and compare docks a
    // user opens beside it. Stacked, their least heights (300 + 312 + 224 +
    // 312) pushed the window past the bottom of a laptop screen.
    const QList<QDockWidget*> beside = {m_pPresetsDockWidget, m_pExifDock, m_pHistogramDock, m_pCompareDockWidget};
    for (QDockWidget* d : beside) tabifyDockWidget(m_pExposureSeriesDock, d);
    // Their tabs run down the column's side, where the EXIF dock's title
    // with its picture's path leaves the other names room to be read.
    setDockOptions(dockOptions() | QMainWindow::VerticalTabs);
}

void HDRMainWindow::resetWindowState()
{
    restoreDefaultWindowState();
    m_pWelcomeWindow->Reset();
}

void HDRMainWindow::persistentWindowState(bool save)
{
    if (save) {
        QSettings ini(WindowStatePath(), QSettings::IniFormat);
        ini.setValue(kGeometryKey, saveGeometry());
        ini.setValue(kStateKey, saveState(0));
        ini.setValue(kPresetsWidthKey, m_pPresetsDockWidget->geometry().width());
        ini.setValue(kPresetsHeightKey, m_pPresetsDockWidget->geometry().height());
        ini.setValue(kInfoActKey, showInfoAct->isChecked());
        ini.setValue(kInfoWidthKey, m_pInfoDockWidget->geometry().width());
        ini.setValue(kInfoHeightKey, m_pInfoDockWidget->geometry().height());
        ini.setValue(kExifActKey, showExifAct->isChecked());
        ini.setValue(kHistogramActKey, showHistogramAct->isChecked());
        ini.setValue(kFrameColorActKey, frameColorAct->isChecked());
        ini.setValue(kAdditionalKey, m_pImagePreview->m_pAdditionalButton->isChecked());
        ini.setValue(kCompareActKey, compareWindowAct->isChecked());
        ini.setValue(kTimelineActKey, timelineWindowAct->isChecked());
        ini.sync();
        return;
    }

    const QSettings ini(WindowStatePath(), QSettings::IniFormat);
    // A blob the toolkit refuses leaves the default arrangement as it is.
    if (ini.contains(kGeometryKey)) restoreGeometry(ini.value(kGeometryKey).toByteArray());
    if (ini.contains(kStateKey)) restoreState(ini.value(kStateKey).toByteArray(), 0);
    QSize size;
    if (StoredSize(ini, kPresetsWidthKey, kPresetsHeightKey, &size)) m_pPresetsDockWidget->resize(size);
    if (ini.contains(kInfoActKey)) SetCheckedSilently(showInfoAct, ini.value(kInfoActKey).toBool());
    if (StoredSize(ini, kInfoWidthKey, kInfoHeightKey, &size)) m_pInfoDockWidget->resize(size);
    if (ini.contains(kExifActKey)) SetCheckedSilently(showExifAct, ini.value(kExifActKey).toBool());
    if (ini.contains(kHistogramActKey)) {
        const bool on = ini.value(kHistogramActKey).toBool();
        SetCheckedSilently(showHistogramAct, on);
        SetCheckedSilently(showHistogramMenuAct, on);
    }
    // The frame colour is the one switch whose change must reach the preview.
    if (ini.contains(kFrameColorActKey) && frameColorAct->isChecked() != ini.value(kFrameColorActKey).toBool())
        frameColorAct->toggle();
    // The extra tools follow the restored state (the toggle shows or hides them).
    if (ini.contains(kAdditionalKey)) m_pImagePreview->m_pAdditionalButton->setChecked(ini.value(kAdditionalKey).toBool());
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());
    if (ini.contains(kCompareActKey)) SetCheckedSilently(compareWindowAct, ini.value(kCompareActKey).toBool());
    if (ini.contains(kTimelineActKey)) SetCheckedSilently(timelineWindowAct, ini.value(kTimelineActKey).toBool());
}

// ---- view commands -----------------------------------------------------------------------------------

void HDRMainWindow::SetShowInfoActChecked(bool checked)
{
    SetCheckedSilently(showInfoAct, checked);
    showInfoClicked();
}

void HDRMainWindow::showInfoClicked()
{
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
}

void HDRMainWindow::showInfoClickedExternal(bool checked) { showInfoAct->setChecked(checked); }

void HDRMainWindow::infoDockClosed() { showInfoAct->setChecked(false); }

void HDRMainWindow::showExifClicked()
{
    if (showExifAct->isChecked()) HandleStatisticValue("m_iExifViewed", 1);
    ShowDockOnTop(m_pExifDock, showExifAct->isChecked());
}

void HDRMainWindow::exifDockClosed() { showExifAct->setChecked(false); }

void HDRMainWindow::showHistogramClicked(QAction* sender)
{
    // The two "Histogramm" actions are twins.
    if (sender != showHistogramAct && sender != showHistogramMenuAct) return;
    QAction* twin = sender == showHistogramAct ? showHistogramMenuAct : showHistogramAct;
    twin->setChecked(sender->isChecked());
    ShowDockOnTop(m_pHistogramDock, sender->isChecked());
}

void HDRMainWindow::histogramDockClosed()
{
    showHistogramAct->setChecked(false);
    showHistogramMenuAct->setChecked(false);
}

void HDRMainWindow::OnCompareWindowAct() { ShowDockOnTop(m_pCompareDockWidget, compareWindowAct->isChecked()); }

void HDRMainWindow::ShowDockOnTop(QDockWidget* dock, bool show)
{
    dock->setVisible(show);
    // Opened among the tabs of its column, it is the one shown.
    if (show) dock->raise();
}
void HDRMainWindow::OnCompareWindowClosed() { compareWindowAct->setChecked(false); }
void HDRMainWindow::OnTimelineWindowAct()
{
    m_pTimelineDockWidget->setVisible(timelineWindowAct->isChecked());
    // It shares its place with the info dock as a tab: shown, it comes to the
    // front instead of waiting behind the info tab.
    if (timelineWindowAct->isChecked()) m_pTimelineDockWidget->raise();
}
void HDRMainWindow::OnTimelineWindowClosed() { timelineWindowAct->setChecked(false); }

void HDRMainWindow::dockVisibilityChanged(bool visible)
{
    // A dock made visible selects its workflow step.
    if (!visible) return;
    QObject* s = sender();
    if (s == m_pExposureSeriesDock) updateDockWidgets(eExposureDock);
    if (s == m_pHDROperatorDock) updateDockWidgets(eHDROperatorDock);
    if (s == m_pPresetsDockWidget) updateDockWidgets(ePresetsDock);
    if (s == m_pPostProcessingDockWidget) updateDockWidgets(ePostProcessingDock);
}

// A click in a workflow dock makes its step current, but only while the dock
// stands in the window: a hidden dock (the start page, a cancelled batch run)
// must not bring itself and its step back.
void HDRMainWindow::highlightPostProcessingDockWidget()
{
    if (IProject::s_bLoading) return;
    if (!m_pPostProcessingDockWidget || !m_pPostProcessingDockWidget->isVisibleTo(this)) return;
    updateDockWidgets(ePostProcessingDock);
}

void HDRMainWindow::highlightPresetsDockWidget()
{
    if (IProject::s_bLoading) return;
    if (!m_pPresetsDockWidget || !m_pPresetsDockWidget->isVisibleTo(this)) return;
    updateDockWidgets(ePresetsDock);
}

void HDRMainWindow::showWelcomeWindow()
{
    if (m_iWelcomeShown != 0) return;
    m_iWelcomeShown = 1;
    m_pWelcomeWindow->setModal(false);
    m_pWelcomeWindow->show();
}

void HDRMainWindow::frameColorClicked(bool ambient)
{
    frameColorAct->setText(ambient ? tr("Rahmenfarbe: Ambient") : tr("Rahmenfarbe: Graukarte"));
}

void HDRMainWindow::hideAllSubWindows()
{
    toolBarPaint->hide();
    m_pExposureSeriesDock->raise();
    m_pExposureSeriesDock->hide();
    m_pHDROperatorDock->hide();
    if (m_pOptionsWindow->ResetHDRAlgorithmChecked()) {
        const bool blocked = m_pHDROperatorDock->blockSignals(true);
        m_pHDROperatorDock->ResetAllValues();
        m_pHDROperatorDock->blockSignals(blocked);
    }
    m_pPresetsDockWidget->raise();
    m_pPresetsDockWidget->hide();
    m_pPostProcessingDockWidget->hide();
    m_pCurrentPostProcessing = nullptr;
    m_pExifDock->hide();
    m_pHistogramDock->hide();
    m_pImagePreview->hide();
    toolBarImage->hide();
    m_pCompareDockWidget->hide();
    m_pTimelineDockWidget->hide();
}

// ---- hide-interface mode -------------------------------------------------------------------------------

bool HDRMainWindow::IsFullscreen() const { return showFullscreenAct && showFullscreenAct->isChecked(); }

void HDRMainWindow::SetFullscreenTo(bool on)
{
    if (!showFullscreenAct) return;
    showFullscreenAct->setChecked(on);
    showFullscreenClicked();
}

void HDRMainWindow::showFullscreenClicked()
{
    QWidget* const widgets[11] = {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
                                  m_pPostProcessingDockWidget, m_pHistogramDock, m_pExifDock,
                                  m_pInfoDockWidget, toolBarPaint, toolBar,
                                  m_pCompareDockWidget, m_pTimelineDockWidget};
    QAction* const actions[8] = {editExposureLatitudeAct, editWeightMapsAct, postProcessingAct,
                                 showInfoAct, showExifAct, showHistogramAct,
                                 showHistogramMenuAct, restoreDefaultWindowStateAct};
    if (showFullscreenAct->isChecked()) {
        m_SavedGeometry = geometry();
        m_bWasMaximised = isMaximized();
        showFullScreen();
        m_pImagePreview->FitToScreen();
        // The paint toolbar's own visibility changes must not end the
        // weight-map editing here.
        const bool paintBlocked = toolBarPaint->blockSignals(true);
        for (int i = 0; i < 11; ++i) m_abHiddenVisible[i] = !widgets[i]->isHidden();
        for (QWidget* w : widgets) w->hide();
        toolBarPaint->blockSignals(paintBlocked);
        for (QAction* a : actions)
            if (a) a->setEnabled(false);
    } else {
        setGeometry(m_SavedGeometry);
        if (m_bWasMaximised)
            showMaximized();
        else
            showNormal();
        m_pImagePreview->m_pActualSizeButton->click();
        const bool paintBlocked = toolBarPaint->blockSignals(true);
        for (int i = 0; i < 11; ++i) widgets[i]->setVisible(m_abHiddenVisible[i]);
        toolBarPaint->blockSignals(paintBlocked);
        for (QAction* a : actions)
            if (a) a->setEnabled(true);
    }
}

// ---- tool-window openers ---------------------------------------------------------------------------------

void HDRMainWindow::properties()
{
    HandleStatisticValue("m_iOptionsOpened", 1);
    RunModal(m_pOptionsWindow);
    if (!m_pExposureSeries || !m_pOptionsWindow->IsApplied()) return;
    // New limits may leave too many undo levels.
    AutoDeleteTimeline(false);
    {
        HDRProgressThread progress(1, kProgressDelayMs);
        m_pExposureSeries->HasStateChanged(true);
        TakeOperatorSettings();
        m_pExposureSeries->HDR(false, true);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "HDR Erzeugung"));
        progress.Quit();
    }
    if (m_pExposureSeriesDock->isVisible()) {
        updateExposureDisplay(true, true, false);
        return;
    }
    HDRProgressThread progress(3, kProgressDelayMs);
    for (unsigned category : {5u, 12u, 13u}) HDRProgressThread::OpenCategory(category, false);
    HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
    m_pCurrentPostProcessing = nullptr;
    m_pPresetsDockWidget->CreateAllPreviews(true);
    m_pImagePreview->SetRefreshButtonEnabled(false);
    progress.Quit();
    // The merged picture is what the view shows until a preset's result
    // replaces it.
    if (!m_pCurrentPostProcessing) ShowSeriesResult();
}

void HDRMainWindow::statistic() { RunModal(m_pStatisticWindow); }

void HDRMainWindow::benchmark()
{
    HandleStatisticValue("m_iBenchmarkOpened", 1);
    RunModal(m_pBenchmarkWindow);
}

void HDRMainWindow::about()
{
    HandleStatisticValue("m_iAboutOpened", 1);
    RunModal(m_pAboutWindow);
}

void HDRMainWindow::PausePresetPreviews()
{
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible()) m_pPresetsDockWidget->StopAllPreviews();
}

void HDRMainWindow::ResumePresetPreviews()
{
    // Only the selected tile renders at once; the others follow on the
    // presets dock's timer.
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible()) m_pPresetsDockWidget->CreateAllPreviews(true);
}

void HDRMainWindow::sequencePlayer()
{
    HandleStatisticValue("m_iSequencePlayerOpened", 1);
    PausePresetPreviews();
    m_pSequencePlayer->Show();
    ResumePresetPreviews();
}

void HDRMainWindow::panoramaView()
{
    HandleStatisticValue("m_iPanoramaViewerOpened", 1);
    PausePresetPreviews();
    RunModal(m_pPanoramaView);
    ResumePresetPreviews();
}
