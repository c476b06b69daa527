// "Voreinstellungen kombinieren": two presets of the gallery, A and B, side
// by side with their thumbnails, and below them the combination (A's chain
// followed by B's), which the user can store as a new user preset. The main
// window creates it once together with the presets dock and runs it modally.
//
// While open, the dialog keeps two temporary copies ("_tempA.ini",
// "_tempB.ini") and the combined preset's file in the per-user folder; none
// of them outlives an opening unless the combination was confirmed. Only a
// result file written during the current opening is ever deleted.
//
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QString>

#include "hdrdialogs.h"

class HDRPresetGroupBox;
class HDRPresetsDockWidget;
class QPushButton;
class QTabWidget;
namespace GUI {
class CComboBox;
}

class HDRPresetCombineWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* dock);

    // Closes an open dialog as a cancel (a new project is started).
    void CloseControlled();

    QString TempPathA() const;
    QString TempPathB() const;
    QString ResultPath() const { return m_sResultPath; }
    bool IsConfirmed() const { return m_bConfirmed; }

    GUI::CComboBox* ListA() const { return m_pListA; }
    GUI::CComboBox* ListB() const { return m_pListB; }
    HDRPresetGroupBox* TileA() const { return m_pTileA; }
    HDRPresetGroupBox* TileB() const { return m_pTileB; }
    HDRPresetGroupBox* ResultTile() const { return m_pResultTile; }
    QPushButton* ConfirmButton() const { return m_pConfirmButton; }
    QPushButton* CancelButton() const { return m_pCancelButton; }

public slots:
    void confirmClicked();
    void cancelClicked();
    void tabChanged(int index);
    void presetSelected(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int result) override;

private:
    HDRPresetsDockWidget* m_pDock = nullptr;
    QPushButton* m_pConfirmButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QTabWidget* m_pTabWidget = nullptr;
    GUI::CComboBox* m_pListA = nullptr;
    GUI::CComboBox* m_pListB = nullptr;
    HDRPresetGroupBox* m_pTileA = nullptr;
    HDRPresetGroupBox* m_pTileB = nullptr;
    HDRPresetGroupBox* m_pResultTile = nullptr;
    QString m_sResultPath;
    bool m_bConfirmed = false;
    // The result file at m_sResultPath was written during this opening
    // (only then may it be deleted).
    bool m_bResultWritten = false;
    QByteArray m_ResultBytes;

    void RemoveOwnResult();
};
