// The geometry painter: the modal window in which the user edits the up to
// 32 positive and negative shapes of one geometry parameter of a
// post-processing filter. It shows the current result with the shapes,
// three sliders for the selected shape, a row of buttons and keys; every
// completed change goes back to the parameter's position picker at once,
// whose report makes the filter stack recalculate while the window is open.
#pragma once

#include <QString>

#include <functional>

#include "QZ_Global.h"
#include "geometrypainter_shapes.h"

class CShortcutHelper;
class HDRPositionPicker;
class HDRSlider;
class QButtonGroup;
class QEnterEvent;
class QLabel;
class QPushButton;
class QShortcut;
class QTimer;
class QVBoxLayout;
namespace GUI {
class CContextMenuPushButton;
}

class CGeometryPainter : public GUI::CDialog, public IGeometryDisplay {
    Q_OBJECT
public:
    static constexpr float fWINDOW_SCALE = 0.7f;
    static constexpr float fSLIDER_SPACER_SCALE = 0.026f;
    static constexpr int kMoveShortcuts = 12;
    // The current result picture (16-bit RGB) and its size.
    using ResultSource = std::function<unsigned short*(int* width, int* height)>;

    explicit CGeometryPainter(QWidget* parent);

    void SetResultSource(ResultSource source) { m_ResultSource = std::move(source); }
    // Runs the window on the picker; false for a null picker or a close by
    // the program (new project), true otherwise.
    bool Show(HDRPositionPicker* picker, const QString& title);
    // Update() while the window is visible.
    bool Refresh();
    void CreateShortcuts(CShortcutHelper* shortcuts);

    bool ShowGeometries() const override { return m_bShowGeometries; }
    int DisplayGeometriesMode() const override { return m_iDisplayMode; }
    float DisplayGeometriesIntensity() const override { return m_fDisplayIntensity; }
    unsigned short* ResultBuffer(int* width, int* height) override;

    HDRPositionPicker* Picker() const { return m_pPicker; }

    CGeometryLabel* m_pView = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    HDRSlider* m_pExponentSlider = nullptr;
    HDRSlider* m_pSharpnessSlider = nullptr;
    HDRSlider* m_pIntensitySlider = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pFinishButton = nullptr;
    QPushButton* m_pAddPosButton = nullptr;
    QPushButton* m_pAddNegButton = nullptr;
    QPushButton* m_pInvertSelectedButton = nullptr;
    QPushButton* m_pDuplicateButton = nullptr;
    QPushButton* m_pDeleteSelectedButton = nullptr;
    QPushButton* m_pInvertAllButton = nullptr;
    GUI::CContextMenuPushButton* m_apDisplayButtons[3] = {};
    QPushButton* m_pSelectNextButton = nullptr;
    QPushButton* m_pSelectPreviousButton = nullptr;
    QShortcut* m_pDeleteShortcut = nullptr;
    QShortcut* m_apSelectShortcuts[2] = {};
    QShortcut* m_apDisplayShortcuts[3] = {};
    QShortcut* m_apMoveShortcuts[kMoveShortcuts] = {};
    QButtonGroup* m_pDisplayGroup = nullptr;
    QTimer* m_pTimer = nullptr;

public slots:
    void OnUpdate();
    void OnSliderControlUpdated();
    void OnSliderControlFinished();
    void OnReset();
    void OnAddPos();
    void OnAddNeg();
    void OnSelectOther(int iMode);
    void OnMoveGeometry(int iMode);
    void OnInvertSelected();
    void OnDuplicateSelected();
    void OnDeleteSelected();
    void OnInvertAll();
    void OnFinish();
    void OnDisplayGeometriesChanged(int iButtonId);
    void OnContextmenu(int iId, const QPoint& rPos);
    void OnTimer();
    void OnUpdateGeometry();
    void OnSelectionChanged();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void CreateTitle(QVBoxLayout* layout);
    void CreateUpperControls(QVBoxLayout* layout);
    void CreateImage(QVBoxLayout* layout);
    void CreateLowerControls(QVBoxLayout* layout);
    void CreateTimer();
    void StartTimer();
    void StopTimer();
    void ResetsDialogControls();
    void EnableShortcuts(bool enable);
    void Update();
    void SyncSliderControls(bool toSliders);
    // Applies an edit to the view's shapes and hands them to the picker;
    // nothing without a picker.
    void EditGeometries(const std::function<void(CGeometryLabel&)>& edit);
    void GeometryContextMenu(const QPoint& pos);

    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    double m_dLastTick = 0.0;
    bool m_bShortcutsCreated = false;
    bool m_bShowGeometries = false;
    // Set by Refresh(): the picker's report reached a recalculation.
    bool m_bRefreshed = false;
    float m_fDisplayIntensity = 0.5f;
    int m_iDisplayMode = 0;
    HDRPositionPicker* m_pPicker = nullptr;
    ResultSource m_ResultSource;
};
