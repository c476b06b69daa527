// The user's style: "stylecode.ini" in the per-user folder, the style menu
// and the application of the theme to the main window.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSettings>

#include <iostream>

#include "QZ_Global.h"
#include "hdrmainwindow.h"
#include "hdrpresetgroupbox.h"
#include "hdrstyleselectwindow.h"

namespace {

// Keeps a style, made of code, colour and border flag, in step between the ini file, m_StyleTheme
// and the widgets. A click on a style action reads the stored values, takes new ones from the
// kStyles table or the free-style dialog, writes them to file and theme, and then refreshes the
// widgets. The write has to come first, because the menu marks are set from m_StyleTheme and the
// later steps are meant to show the new style.
constexpr const char* kCodeKey = "stylecode";
constexpr const char* kColorKey = "stylecolor";
constexpr const char* kBorderKey = "styleborder";

// The seven fixed styles and the free one: code, text, icon and the colour
// and corner flag the free-style dialog starts from.
struct SStyleDef {
    // A pointer to a member, so the constant table can exist before any window does; each use
    // resolves it with this.
    QAction* HDRMainWindow::*member;
    int code;
    // QT_TRANSLATE_NOOP just marks the text for translation. It is translated where it is used, by
    // tr() in the same "HDRMainWindow" context.
    const char* text;
    const char* icon;
    int colour;
    bool border;
};
// The codes are unique, so at most one row matches a stored code. The free row's code has to equal
// CStyleTheme::kFreeStyleCode; otherwise a click on it would apply the row's colour 0 without
// opening the dialog.
const SStyleDef kStyles[] = {
    {&HDRMainWindow::styleSheet1Act, 0, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 1"), "StyleSheet1", 0x635F67,
     true},
    {&HDRMainWindow::styleSheet2Act, 1, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 2"), "StyleSheet2", 0x67675F,
     false},
    {&HDRMainWindow::styleSheet3Act, 2, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 3"), "StyleSheet3", 0x676767,
     true},
    {&HDRMainWindow::styleSheet4Act, 3, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 4"), "StyleSheet4", 0xBFBFBF,
     false},
    {&HDRMainWindow::styleSheet5Act, 4, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 5"), "StyleSheet5", 0x5F5F67,
     true},
    {&HDRMainWindow::styleSheet6Act, 5, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 6"), "StyleSheet6", 0x6F5F5F,
     false},
    {&HDRMainWindow::styleSheet7Act, 6, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 7"), "StyleSheet7", 0x6F675F,
     true},
    {&HDRMainWindow::styleSheetFreeAct, 99, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet free"), "StyleSheetFree",
     0, false},
};

constexpr const char* kSendMenuSheet =
    "QMenu { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, stop: 1 "
    "#STYLE_BACKGROUND+2); font: bold 11px; border: 1px solid #STYLE_BORDERCOLOR; color: #STYLE_TEXTCOLOR; } "
    "QMenu::item { spacing: 25px; padding: 8px 40px 8px 40px; border: 1px solid transparent; color: "
    "#STYLE_TEXTCOLOR; } QMenu::item:selected { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-1, stop: 1 #STYLE_MAINCOLOR); color: #STYLE_TEXTCOLOR; }";

int RunModal(QDialog* dialog) { return GUI::HasModalAnswer() ? GUI::AnswerModal(dialog) : dialog->exec(); }

}  // namespace

int HDRMainWindow::StyleCodeFromFolderSettings()
{
    // Used when the file does not exist: code 2 is the row "StyleSheet 3". If the file exists
    // without the key, the empty value converts to 0, which is "StyleSheet 1".
    int value = 2;
    if (QFileInfo::exists(StyleFilePath())) value = QSettings(StyleFilePath(), QSettings::IniFormat).value(kCodeKey).toInt();
    std::cout << "StyleCodeFromFolderSettings: " << value << std::endl;
    return value;
}

int HDRMainWindow::StyleColorFromFolderSettings()
{
    // The colour is stored and logged as a decimal integer: 0x676767 appears as 6776679. A file
    // without the key gives 0, not this default.
    int value = 0x5F5F5F;
    if (QFileInfo::exists(StyleFilePath()))
        value = QSettings(StyleFilePath(), QSettings::IniFormat).value(kColorKey).toInt();
    std::cout << "StyleColorFromFolderSettings: " << value << std::endl;
    return value;
}

bool HDRMainWindow::StyleBorderFromFolderSettings()
{
    // Holds for a missing file; a file without the key gives false.
    bool value = true;
    if (QFileInfo::exists(StyleFilePath()))
        value = QSettings(StyleFilePath(), QSettings::IniFormat).value(kBorderKey).toBool();
    std::cout << "StyleBorderFromFolderSettings: " << (value ? 1 : 0) << std::endl;
    return value;
}

void HDRMainWindow::StyleCodeToFolderSettings(int code, int colour, bool border)
{
    {
        // The block closes the settings object, and sync() writes the values out at once, so the
        // next reader, which opens its own QSettings, finds them.
        QSettings ini(StyleFilePath(), QSettings::IniFormat);
        ini.setValue(kCodeKey, code);
        ini.setValue(kColorKey, colour);
        ini.setValue(kBorderKey, border);
        ini.sync();
    }
    m_StyleTheme.m_iStyleCode = code;
    m_StyleTheme.m_iStyleColor = colour;
    m_StyleTheme.m_bStyleBorder = border;
}

void HDRMainWindow::setStyleSheetFromCSS()
{
    QFile file(":/styles/style.css");
    // If the resource cannot be opened, the window keeps its present style sheet.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The placeholders are filled in at this moment, so the sheet has to be set again after each
    // change of style.
    setStyleSheet(ReplaceStyleSheetCodes(text, CStyleTheme::eAllGroups));
}

void HDRMainWindow::SetStylesheetSendResultImageToMenu()
{
    if (!sendResultImageToMenu) return;
    sendResultImageToMenu->setStyleSheet(ReplaceStyleSheetCodes(kSendMenuSheet, CStyleTheme::eAllGroups));
}

void HDRMainWindow::setStyleCodeMenuActTextIcon()
{
    for (const SStyleDef& s : kStyles) {
        // A code without a row leaves title and icon as they are, and the loop below then clears
        // all the marks.
        if (s.code != m_StyleTheme.m_iStyleCode || !styleMenu) continue;
        // Built from the fixed text, not from the present title, so repeated calls do not pile up
        // suffixes. Code 1 gives "Styles... (StyleSheet 2)" in the untranslated case.
        styleMenu->setTitle(tr("Styles...") + " (" + tr(s.text) + ")");
        styleMenu->setIcon(QIcon::fromTheme(s.icon, QIcon()));
    }
    // setChecked emits toggled but not triggered.
    for (const SStyleDef& s : kStyles)
        if (QAction* a = this->*(s.member)) a->setChecked(s.code == m_StyleTheme.m_iStyleCode);
}

void HDRMainWindow::styleSheetActClicked()
{
    // The old values come from the file and serve twice: as the result if nothing is chosen, and
    // for the comparison that decides about the refresh.
    const int oldCode = StyleCodeFromFolderSettings();
    const int oldColour = StyleColorFromFolderSettings();
    const bool oldBorder = StyleBorderFromFolderSettings();
    int code = oldCode;
    int colour = oldColour;
    bool border = oldBorder;

    // Valid only in a slot called by a signal. With no matching sender the stored values pass
    // through unchanged.
    QObject* from = sender();
    for (const SStyleDef& s : kStyles) {
        if (from != this->*(s.member)) continue;
        if (s.code != CStyleTheme::kFreeStyleCode) {
            code = s.code;
            colour = s.colour;
            border = s.border;
        } else {
            // The dialog starts from the stored values, not from the free row's colour and flag.
            m_pStyleSelectWindow->SetData(oldColour, oldBorder);
            RunModal(m_pStyleSelectWindow);
            // Changed data decides, not the dialog's return code. With code 2 stored, leaving
            // colour and corners as they were keeps code 2 and does not switch to the free style.
            if (m_pStyleSelectWindow->m_iColor != oldColour || m_pStyleSelectWindow->m_bBorder != oldBorder) {
                code = CStyleTheme::kFreeStyleCode;
                colour = m_pStyleSelectWindow->m_iColor;
                border = m_pStyleSelectWindow->m_bBorder;
            }
        }
    }

    // Written even when nothing changed, so the file exists after the first click and the defaults
    // for a missing file no longer apply.
    StyleCodeToFolderSettings(code, colour, border);
    if (code == oldCode && colour == oldColour && border == oldBorder) {
        // The check marks follow the stored style even when nothing changed
        // (a triggered action toggles its own mark).
        setStyleCodeMenuActTextIcon();
        return;
    }

    setStyleCodeMenuActTextIcon();
    setStyleSheetFromCSS();
    m_pImagePreview->updateFrameColor(m_pImagePreview->m_bFrameColor);
    SetStylesheetSendResultImageToMenu();
    if (m_pHDROperatorDock) m_pHDROperatorDock->SetOperatorStackedWidgetStylesheet();
    if (m_pPresetsDockWidget) {
        if (m_pPresetsDockWidget->isHidden()) {
            // The exposure step: the central view is redrawn in the new colours.
            updateExposureDisplay(false, true, false);
            // The weight colours are left alone while weight maps are being edited.
            if (m_pExposureSeriesDock && m_pExposureSeries && !editWeightMapsAct->isChecked())
                m_pExposureSeriesDock->ClearAllWeightColors();
        }
        m_pPresetsDockWidget->SetDynamicStyleSheets();
        // The chosen tile is chosen again, so its picture follows the new style.
        if (HDRPresetGroupBox* tile = m_pPresetsDockWidget->GetSelectedPresetGroupBox()) {
            tile->labelClicked();
            tile->SetLabelHighlight(true);
            tile->update();
        }
    }
    if (m_pPostProcessingDockWidget) {
        m_pPostProcessingDockWidget->SetDynamicStyleSheets();
        if (m_pPostProcessingDockWidget->isVisible()) m_pPostProcessingDockWidget->update();
    }
    UpdateCompareWindow();
    // The start text is rebuilt on the new background colour; the start info
    // dock shows it again.
    setDefaultWelcomeTextWithBackground();
    // Has to follow the rebuild above, since it passes on the text kept in m_sStartText.
    m_pInfoDockWidgetStart->UpdateText(m_sStartText);
}
