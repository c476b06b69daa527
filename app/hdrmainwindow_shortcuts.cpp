// The main window's key bindings, read once at construction from the
// installation's "settings/shortcuts.ini". A missing file binds nothing.
#include <QAction>
#include <QShortcut>

#include "InstallPaths.h"
#include "ShortcutHelper.h"
#include "SePa_Window.h"
#include "variantbrowser.h"
#include "hdrmainwindow.h"
#include "stencilpainter.h"

// Reads the key bindings through a short-lived CShortcutHelper and passes them to three kinds of
// receivers: the window's menu and paint actions, free-standing shortcuts wired to the preview and
// the post-processing dock, and the tool windows. Each SetCategory call comes before the lookups
// of its group, so the order of the blocks matters. createShortcuts owns the helper; setShortcut
// borrows it through the member and can bind a key only while it exists.
QString HDRMainWindow::ShortcutFilePath() { return InstallPaths::folder("settings") + "/shortcuts.ini"; }

// A null action is skipped, so the tables below may name actions that this window did not create.
// Once createShortcuts has finished, the helper is null again and a call changes nothing.
void HDRMainWindow::setShortcut(QAction* action, const QString& name)
{
    if (!action || !m_pShortcutHelper) return;
    const QKeySequence key = m_pShortcutHelper->GetShortcut(name, CShortcutHelper::eModifierNone);
    // Setting an empty sequence would clear a key the action already has, so a name without a
    // binding leaves the action as it was.
    if (!key.isEmpty()) action->setShortcut(key);
}

void HDRMainWindow::createShortcuts()
{
    // Held in the member, not in a local, because setShortcut reads it from there.
    m_pShortcutHelper = new CShortcutHelper(ShortcutFilePath());

    m_pShortcutHelper->SetCategory("Menu");
    // Each row pairs a pointer to a member with the name looked up in the file. The string is part
    // of the file format: if a member is renamed, its string has to stay, or existing bindings are
    // lost.
    const struct {
        QAction* HDRMainWindow::*member;
        const char* name;
    } menu[] = {
        {&HDRMainWindow::newProjectAct, "newProjectAct"},
        {&HDRMainWindow::openProjectAct, "openProjectAct"},
        {&HDRMainWindow::saveProjectAct, "saveProjectAct"},
        {&HDRMainWindow::saveProjectAsAct, "saveProjectAsAct"},
        {&HDRMainWindow::loadImageAct, "loadImageAct"},
        {&HDRMainWindow::loadExposureLatitudeAct, "loadExposureLatitudeAct"},
        {&HDRMainWindow::saveResultImageAct, "saveResultImageAct"},
        {&HDRMainWindow::sendResultImageToAct, "sendResultImageToAct"},
        {&HDRMainWindow::exportExposureSeriesAct, "exportExposureSeriesAct"},
        {&HDRMainWindow::setUndoAct, "setUndoAct"},
        {&HDRMainWindow::timelineWindowAct, "timelineWindowAct"},
        {&HDRMainWindow::exitAct, "exitAct"},
        {&HDRMainWindow::rawModuleAct, "rawModuleAct"},
        {&HDRMainWindow::editExposureLatitudeAct, "editExposureLatitudeAct"},
        {&HDRMainWindow::editWeightMapsAct, "editWeightMapsAct"},
        {&HDRMainWindow::postProcessingAct, "postProcessingAct"},
        {&HDRMainWindow::rawDevelopmentAct, "rawDevelopmentAct"},
        {&HDRMainWindow::restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct"},
        {&HDRMainWindow::propertiesAct, "propertiesAct"},
        {&HDRMainWindow::batchProcessingAct, "batchProcessingAct"},
        {&HDRMainWindow::homepageAct, "homepageAct"},
        {&HDRMainWindow::aboutAct, "aboutAct"},
        {&HDRMainWindow::showInfoAct, "showInfoAct"},
        {&HDRMainWindow::showExifAct, "showExifAct"},
        {&HDRMainWindow::showHistogramMenuAct, "showHistogramMenuAct"},
        {&HDRMainWindow::showFullscreenAct, "showFullscreenAct"},
        {&HDRMainWindow::frameColorAct, "frameColorAct"},
    };
    // The member pointer is resolved here, for this window. An action created after this loop
    // would get no key.
    for (const auto& m : menu) setShortcut(this->*(m.member), m.name);

    m_pShortcutHelper->SetCategory("PaintToolBar");
    const struct {
        QAction* HDRMainWindow::*member;
        const char* name;
    } paint[] = {
        {&HDRMainWindow::paintColorRedAct, "paintColorRedAct"},
        {&HDRMainWindow::paintColorGreenAct, "paintColorGreenAct"},
        {&HDRMainWindow::paintColorBlueAct, "paintColorBlueAct"},
        {&HDRMainWindow::paintBrushAct, "paintBrushAct"},
        {&HDRMainWindow::paintStampAct, "paintStampAct"},
        {&HDRMainWindow::paintSoftenAct, "paintSoftenAct"},
        {&HDRMainWindow::paintFlatAct, "paintFlatAct"},
        {&HDRMainWindow::paintEraseAct, "paintEraseAct"},
        {&HDRMainWindow::paintSizeMinusAct, "paintSizeMinusAct"},
        {&HDRMainWindow::paintSizePlusAct, "paintSizePlusAct"},
        {&HDRMainWindow::paintFullDeGhostAct, "paintFullDeGhostAct"},
        {&HDRMainWindow::paintFullEraseAct, "paintFullEraseAct"},
    };
    for (const auto& m : paint) setShortcut(this->*(m.member), m.name);

    m_pShortcutHelper->SetCategory("Other");
    const auto none = CShortcutHelper::eModifierNone;
    // Unlike the actions above, these are objects of their own with this window passed in. The
    // result can be null, hence the tests before the connections.
    m_pZoomInShortcut = m_pShortcutHelper->CreateShortcut(this, "zoomIn", none);
    m_pZoomOutShortcut = m_pShortcutHelper->CreateShortcut(this, "zoomOut", none);
    m_pZoomActualSizeShortcut = m_pShortcutHelper->CreateShortcut(this, "zoomActualSize", none);
    m_pMagnifierLockShortcut = m_pShortcutHelper->CreateShortcut(this, "magnifierLock", none);
    // The preview is used as receiver without a test, so it has to exist before this function
    // runs.
    if (m_pZoomInShortcut)
        connect(m_pZoomInShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomInClicked);
    if (m_pZoomOutShortcut)
        connect(m_pZoomOutShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomOutClicked);
    if (m_pZoomActualSizeShortcut)
        connect(m_pZoomActualSizeShortcut, &QShortcut::activated, m_pImagePreview,
                &HDRImagePreview::actualSizeClicked);
    // The dock is tested as well; without it the shortcut exists but triggers nothing.
    if (m_pMagnifierLockShortcut && m_pPostProcessingDockWidget)
        connect(m_pMagnifierLockShortcut, &QShortcut::activated, m_pPostProcessingDockWidget,
                &HDRPostProcessingDockWidget::OnRadarLock);

    // The tool windows bind their own groups when their classes exist.
    if (m_pHistoryView) m_pHistoryView->CreateShortcuts(m_pShortcutHelper);
    // The helper is lent for the duration of the call. A tool window must take its keys now and
    // not keep the pointer, which is deleted below.
    if (m_pRawModule) m_pRawModule->CreateShortcuts(m_pShortcutHelper);
    if (m_pGeometryPainter) m_pGeometryPainter->CreateShortcuts(m_pShortcutHelper);
    if (m_pSelectivePainter) m_pSelectivePainter->CreateShortcuts(m_pShortcutHelper);
    if (m_pStencilPainter) m_pStencilPainter->CreateShortcuts(m_pShortcutHelper);
    if (m_pAlgorithmBrowser) m_pAlgorithmBrowser->CreateShortcuts(m_pShortcutHelper);

    delete m_pShortcutHelper;
    // With the pointer cleared, the test in setShortcut catches a late call that would otherwise
    // reach the deleted helper.
    m_pShortcutHelper = nullptr;
}
