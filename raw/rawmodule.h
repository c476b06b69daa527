// "Raw Adjust Window": the modal dialog in which the user develops the loaded
// exposure series with one RAW parameter set while live previews of the
// series' RAW adjustment chain are computed in a worker thread. Its panels:
// the exposure strip (left), the camera profiles and the large view (middle),
// the view options, histogram and grid, the group selector and the value
// controls (right). Every panel reports through an update request whose
// flags say what to recompute: 1 the large view, 2 the thumbnails, 4 reload
// the controls from the working set.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QScrollArea>
#include <QSize>
#include <QThread>
#include <QVarLengthArray>

#include <functional>

#include "GUI_PushButton.h"
#include "GUI_SectionFrame.h"
#include "GUI_Slider.h"
#include "GUI_BaseLabel.h"
#include "QZ_Global.h"
#include "rawmoduledata.h"
#include "rawmoduledesc.h"
#include "rawmoduleprofile.h"

// Declares the dialog, its panels and its preview labels around one shared working set,
// CRawModule::m_Data, which panels reach through g_pRawModule. A panel announces a change by
// emitting SigUpdate with a flag mask, and the dialog's OnUpdate() slot passes such a mask to
// Update(). For a preview, a label bundles a source picture, a target picture and a copy of the
// data into SRawModuleCalcThreadParam, which the worker thread stores for its run. The thread
// pointer is one static shared by the large view and the thumbnails, while the two label classes
// have separate calculation buffers. Picture structs carry plain pointers, so the buffers behind
// them must outlive a running calculation.
class CExposureSeries;
class CShortcutHelper;
class HDRCollapsible;
class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSignalMapper;
class QTimer;
class QVBoxLayout;
namespace GUI {
class CComboBox;
}

class CRawModule;
// The one dialog of the program; the panels reach the working set through it.
extern CRawModule* g_pRawModule;

// The dialog's tooltips: the text as a heading paragraph.
inline QString RawModuleToolTip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// ---- preview calculation ---------------------------------------------------------------------

// One interleaved 16-bit RGB picture the holder does not own.
struct SRawModuleImageParam {
    // Copying the struct copies the pointer, not the pixels, so the buffer must be neither freed
    // nor reallocated while a copy is in use, for example the one inside a running thread's
    // parameters.
    unsigned short* pusData = nullptr;
    // Width and height in pixels. No row stride is stored, so padded rows could not be described
    // with this struct.
    QSize Size;

    SRawModuleImageParam() = default;
    SRawModuleImageParam(unsigned short* data, const QSize& size) : pusData(data), Size(size) {}
    // Forgets the picture without freeing it. Both members are reset, so IsValid() fails on the
    // pointer as well as on the size.
    void Clr()
    {
        pusData = nullptr;
        Size = QSize(0, 0);
    }
    // A default-constructed QSize is -1 by -1, so an untouched struct fails here too. The check
    // cannot notice a pointer whose buffer has since been released.
    bool IsValid() const { return pusData && Size.width() > 0 && Size.height() > 0; }
};

struct SRawModuleCalcThreadParam {
    SRawModuleImageParam Source;
    SRawModuleImageParam Target;  // may be the source itself
    // Held by value: the user may go on editing the dialog's working set while the worker reads
    // this snapshot.
    SRawModuleData Data;

    SRawModuleCalcThreadParam() = default;
    SRawModuleCalcThreadParam(const SRawModuleImageParam& source, const SRawModuleImageParam& target,
                              const SRawModuleData& data)
        : Source(source), Target(target), Data(data)
    {
    }
    // Covers the two pictures. It does not compare their sizes, so a source of 300 by 200 with a
    // target of 150 by 100 still counts as valid.
    bool IsValid() const { return Source.IsValid() && Target.IsValid(); }
};

// One calculation as a QThread subclass: run() executes in the new thread, while the object itself
// belongs to the thread that created it. The inputs are handed over in the constructor, so there
// is no setter to call before start().
class CRawModuleCalcThread : public QThread {
public:
    CRawModuleCalcThread(QObject* parent, const SRawModuleCalcThreadParam& param, CExposureSeries* series);

protected:
    void run() override;

private:
    SRawModuleCalcThreadParam m_Param;
    // A plain pointer with no destructor here to release it; the series has to stay alive until
    // run() has returned.
    CExposureSeries* m_pSeries;
};

// A label that shows one exposure developed with the working set. Only one
// preview calculation runs in the program at a time; a label that cannot
// start stays pending and tries again at the dialog's next update.
class CRawModuleLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    CRawModuleLabel(QWidget* parent, bool thumbnail);

    void Init();
    bool NeedsCalc() const { return m_bNeedsCalc; }
    void SetNeedsCalc(bool needs);
    bool IsCalculating() const { return m_bCalculating; }
    bool IsShowingProgress() const { return m_bShowProgress; }
    int ShownImage() const { return m_iShownImage; }
    void StartCalc(unsigned idx, const SRawModuleData& data);
    void ShowCalcImage();
    void ShowSourceImage();

    // Static, so the large view and the thumbnails look at the same pointer. This is how one label
    // can tell that another label's calculation occupies the worker.
    static CRawModuleCalcThread* g_pCalcThread;
    // Shared by the labels to save a bitmap for each of them. Its content lasts until the next
    // label fills it, so a picture must have been taken out of it by then.
    static Helper::CGrowingBuffer<unsigned int> g_uiBitmapBuffer;

signals:
    void SigUpdate(quint32 uiUpdateFlags);

public slots:
    void OnProgressTimeout();
    void OnCalcFinished();

protected:
    // Lets the base class run the calculation without knowing where the result goes.
    // CRawModuleImage and CRawModuleExposureLabel return different static buffers, so a thumbnail
    // result does not overwrite the large picture.
    virtual Helper::CGrowingBuffer<unsigned short>& GetCalcBuffer() = 0;
    // Hook for work that goes beyond showing the picture. The large view implements it, the
    // thumbnails leave it empty.
    virtual void SpecialUpdate(const SRawModuleImageParam& p) = 0;
    void StartCalcThread(const SRawModuleCalcThreadParam& param);
    void ShowImageBuffer(const SRawModuleImageParam& p);
    void DrawInnerProgress(QPainter& painter, int radius);
    void paintEvent(QPaintEvent* e) override;

    bool m_bThumbnail;
    // Kept apart from m_bCalculating because the two can hold together: a further change may
    // arrive while an earlier calculation is still running.
    bool m_bNeedsCalc = false;
    bool m_bCalculating = false;
    bool m_bShowProgress = false;
    int m_iProgressStep = 0;
    int m_iShownImage = 0;  // 0 nothing, 1 the source, 2 the calculated picture
    SRawModuleImageParam m_Source;
    // Like m_Source, this refers to pixels stored elsewhere. It becomes stale when the buffer it
    // points into is resized.
    SRawModuleImageParam m_Calc;
    QTimer* m_pDelayTimer = nullptr;
    QTimer* m_pProgressTimer = nullptr;
};

// ---- large view, histogram, grid ----------------------------------------------------------------

class CRawModuleImage : public CRawModuleLabel {
    Q_OBJECT
public:
    static constexpr float fBORDER_SIZE = 3.0f;
    static constexpr float fZOOM_DELTA = 1.1f;
    // Equal to the initial m_fZoomFactor, so the view starts at its lower limit.
    static constexpr float fZOOM_FACTOR_MIN = 1.0f;
    static constexpr float fZOOM_SIZE_MAX = 10.0f;
    static constexpr float fDOUBLE_CLICK_ZOOM_SIZE = 1.0f;

    explicit CRawModuleImage(QWidget* parent);

    void Init();
    void Exit();
    void Update(bool bRecalc, unsigned idx, const SRawModuleData& data);
    float GetZoomFactor() const { return m_fZoomFactor; }
    float GetZoomFactorMax() const;
    void SetZoomFactor(float f);
    void Zoom(float f);
    void SetZoom(const QPointF& center, float size);
    // The zoom on the scale of the options panel's slider. CRawModuleOptions::UpdateControls()
    // reads it and OnZoom() writes it through SetZoomStrengthRel(), so the two must stay inverse
    // to each other, or the slider would jump after a move.
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float t);
    QPointF GetZoomCenter() const { return m_ZoomCenter; }
    int MouseMode() const { return m_iMouseMode; }
    QRectF ImageRect() const { return m_ImageRect; }
    void CalcParam();
    QPointF GetImagePosRel(const QPoint& pos) const;
    // The range is half open. In a picture 400 pixels wide a position just below 1 still falls
    // into column 399, while exactly 1 would give column 400, which does not exist.
    static bool IsOnImage(const QPointF& p) { return p.x() >= 0 && p.x() < 1 && p.y() >= 0 && p.y() < 1; }
    bool PickColor(QColor& color, const QPointF& rel) const;
    void CreateShortcuts(CShortcutHelper* shortcuts);

    // Has the same name as the thumbnails' static buffer but is a separate object; code that means
    // the other one must qualify it with its class.
    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

signals:
    void SigSetColor(QColor color);
    void SigPipette(bool bState);

public slots:
    // A positive delta zooms in and a negative one out, as OnZoomIn() and OnZoomOut() show with
    // their steps of 1 and -1.
    void OnWheel(int iDelta);
    void OnZoomIn() { OnWheel(1); }
    void OnZoomOut() { OnWheel(-1); }
    void OnPipette(bool bState);
    // Sets a flag and changes nothing on the screen; the zoom is reset when the flag is handled
    // later. The request therefore has to come before the update it should affect, as in
    // CRawModuleOptions::OnPreviewModeEnable().
    void OnResetZoom() { m_bResetZoom = true; }
public:
    bool IsResetZoomPending() const { return m_bResetZoom; }
public slots:
    // Emits the request to switch the pipette off but leaves m_iMouseMode alone. The mode changes
    // when a receiver of the signal passes the new state back.
    void OnAbort() { emit SigPipette(false); }

protected:
    Helper::CGrowingBuffer<unsigned short>& GetCalcBuffer() override { return g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void DrawGrid(QPainter& painter);
    bool HasSizes() const;

    int m_iMouseMode = 0;  // 0 none, 1 panning, 2 pipette
    bool m_bMouseOnImage = false;
    bool m_bResetZoom = false;
    float m_fZoomFactor = 1.0f;
    // Relative to the picture, where 0.5 and 0.5 is the middle, so the value does not depend on
    // the size in pixels.
    QPointF m_ZoomCenter{0.5, 0.5};
    double m_fScaleX = 1.0;
    double m_fScaleY = 1.0;
    QPointF m_LastMousePos{0, 0};
    QRectF m_ImageRect;
    QImage m_BackBuffer;
};

// Has no Q_OBJECT macro and hence no signals or slots of its own; CRawModuleTopControls feeds it
// by direct calls.
class CRawModuleHistogramm : public QLabel {
public:
    CRawModuleHistogramm(const QSize& size, QWidget* parent);
    void Init();
    void Update(const SRawModuleImageParam& p);

private:
    void Show();
    QSize m_Size;
    Helper::CGrowingBuffer<unsigned int> m_Bitmap;
};

class CRawModuleTopControls : public GUI::CSectionFrame {
    Q_OBJECT
public:
    explicit CRawModuleTopControls(QWidget* parent);
    void Init();
    // Refreshes the buttons and the slider. The histogram is left to UpdateHistogramm(), because
    // it needs a picture, which this call does not have.
    void Update() { UpdateControls(); }
    void UpdateControls();
    void UpdateHistogramm(const SRawModuleImageParam& p);
    bool IsGridOn() const { return m_bGrid; }
    float GridSize() const { return m_fGridSize; }
    QPushButton* GridButton() const { return m_pGridButton; }
    GUI::CSlider* GridSizeSlider() const { return m_pGridSizeSlider; }

signals:
    void SigUpdate(quint32 uiUpdateFlags);

public slots:
    void OnGridEnable(bool bState);
    void OnGridSize();

private:
    bool m_bGrid = false;
    float m_fGridSize = 0.5f;
    CRawModuleHistogramm* m_pHistogramm = nullptr;
    QPushButton* m_pGridButton = nullptr;
    GUI::CSlider* m_pGridSizeSlider = nullptr;
};

// ---- exposure strip ------------------------------------------------------------------------------------

class CRawModuleExposure;

class CRawModuleExposureLabel : public CRawModuleLabel {
    Q_OBJECT
public:
    explicit CRawModuleExposureLabel(CRawModuleExposure* exposure);
    ~CRawModuleExposureLabel() override;
    void Init();
    void Exit();
    // Takes no exposure index, unlike the large view's Update(): the index is kept in the
    // CRawModuleExposure the label was built with.
    void Update(bool bRecalc, const SRawModuleData& data);

    // One buffer serves the thumbnails together, which works because a single calculation runs at
    // a time. It holds one result, so that must be on the label before the next calculation writes
    // here.
    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

protected:
    Helper::CGrowingBuffer<unsigned short>& GetCalcBuffer() override { return g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam&) override {}
    void paintEvent(QPaintEvent* e) override;

private:
    void DrawSelectedFrame(QPainter& painter);
    CRawModuleExposure* m_pExposure;
};

class CRawModuleExposureSeries;

class CRawModuleExposure : public QGroupBox {
    Q_OBJECT
public:
    explicit CRawModuleExposure(CRawModuleExposureSeries* series);
    ~CRawModuleExposure() override;
    void Init();
    void Exit();
    // Stores the flag and nothing else: no repaint and no new title follow from this call.
    void SetMaster(bool master) { m_bMaster = master; }
    bool IsMaster() const { return m_bMaster; }
    void SetSourceIdx(unsigned idx) { m_uiSourceIdx = idx; }
    unsigned GetSourceIdx() const { return m_uiSourceIdx; }
    void Select(bool selected);
    bool IsSelected() const { return m_bSelected; }
    bool NeedsCalc() const;
    void Update(bool bRecalc, const SRawModuleData& data);
    void UpdateTitle();
    CRawModuleExposureLabel* Label() const { return m_pLabel; }

signals:
    void SigClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool m_bSelected = false;
    bool m_bMaster = false;
    // Means that no exposure is assigned yet. The cast turns -1 into the largest unsigned value,
    // so a check such as index < count rejects it without a separate test.
    unsigned m_uiSourceIdx = static_cast<unsigned>(-1);
    CRawModuleExposureLabel* m_pLabel = nullptr;
    QLabel* m_pMasterLabel = nullptr;
};

class CRawModuleExposureSeries : public QScrollArea {
    Q_OBJECT
public:
    explicit CRawModuleExposureSeries(QWidget* parent);
    ~CRawModuleExposureSeries() override;
    void Init();
    void Exit();
    void Update(bool bRecalc, const SRawModuleData& data);
    void DeselectAll();
    int GetNumExposures() const { return static_cast<int>(m_Exposures.size()); }
    int GetNumNeedsCalc() const;
    // This is about the position in the strip, while GetSelectedExposureSourceIdx() concerns the
    // source index stored in the exposure. Both are plain ints, so the compiler will not notice
    // when they are swapped.
    int GetSelectedExposureIdx() const;
    int GetSelectedExposureSourceIdx() const;
    void SelectExposure(int i);
    void AdjustScrollAera();
    // Returns null for a negative index or one past the end, so it may be called without a range
    // check if the result is tested.
    CRawModuleExposure* Exposure(int i) const { return m_Exposures.value(i, nullptr); }

signals:
    void SigUpdate(quint32 uiUpdateFlags);

public slots:
    void OnExposureClicked(int iIdx);
    void OnSliderValueChanged(int iValue);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVBoxLayout* m_pLayout = nullptr;
    // CRawModuleExposure::SigClicked carries no argument, while OnExposureClicked() needs an
    // index; a signal mapper can supply it.
    QSignalMapper* m_pSignalMapper = nullptr;
    // Up to 256 pointers fit into the object without heap memory. This is no limit: the array
    // moves to the heap when it grows beyond that.
    QVarLengthArray<CRawModuleExposure*, 256> m_Exposures;
};

// ---- value controls, group selector, view options, profiles ------------------------------------------

class CRawModuleControls : public QScrollArea {
    Q_OBJECT
public:
    // Sizes the group name table and the array of modified marks. The selector has one button
    // more, ten in all, because its first button stands for the whole set of groups.
    static constexpr int kGroupCount = 9;

    explicit CRawModuleControls(QWidget* parent);

    void Init();
    void Update(bool bUpdate);
    void SetResetValues();
    // A request for one refresh: the next Update(true) carries it out and clears the flag, so
    // groups folded by hand afterwards stay folded.
    void SetOpenModifiedGroups(bool open) { m_bOpenModifiedGroups = open; }
    bool IsGroupModified(int i) const;
    // Returns true if the working set was changed, which lets OnControlUpdated() stay silent when
    // nothing differs.
    bool SetValue(SRawModuleData::EValueFloat id, float value);
    bool SetValue(SRawModuleData::EValueBool id, bool value);
    static QString GetGroupName(unsigned i);
    const SRawModuleData& DefaultData() const { return m_DefaultData; }

    // For the dialog's tests and its screenshot.
    int SliderCount() const { return static_cast<int>(m_Sliders.size()); }
    // Index i belongs to entry i of SliderDescs(). An index out of range gives null.
    GUI::CSlider* Slider(int i) const { return m_Sliders.value(i, nullptr); }
    GUI::CSpinBox* SpinBox(int i) const { return m_SpinBoxes.value(i, nullptr); }
    HDRCollapsible* Group(int i) const { return m_Groups.value(i, nullptr); }
    QWidget* GroupSpacer(int i) const { return m_GroupSpacers.value(i, nullptr); }
    const CRawModuleSliderDescContainer& SliderDescs() const { return m_SliderDescs; }
    // The slider of a value id, or null.
    GUI::CSlider* SliderOf(SRawModuleData::EValueFloat id) const;
    QPushButton* PipetteButton() const { return m_pPipetteButton; }
    QPushButton* ResetColorButton() const { return m_pResetColorButton; }
    GUI::CCheckBox* AutofitCheckBox() const { return m_pAutofitCheckBox; }
    GUI::CCheckBox* PanoramaCheckBox() const { return m_pPanoramaCheckBox; }

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigPipette(bool bState);

public slots:
    void OnControlUpdated();
    void OnPipette(bool bState);
    void OnSetColor(QColor Color);
    void OnResetColor();
    void OnGroupSelected(int iSelectedGroup);

private:
    void SetUpDefaultData();
    void CreateGroups(QBoxLayout* layout);
    void CreateSlider();
    void CreateCheckBoxes();
    void CreateColorPicker();
    void CreateCommon();
    GUI::CCheckBox* CreateFlagCheckBox(int group, int gap, const QString& text, SRawModuleData::EValueBool flag,
                                       const QString& toolTip);
    void EnableGroup();
    void MarkModifiedGroups();
    void OpenModifiedGroups();
    SRawModuleData& Working() const;

    bool m_bOpenModifiedGroups = false;
    // Starts as true so that the first Update(true) applies the group visibility even though
    // nobody has picked a group yet.
    bool m_bGroupChanged = true;
    // A value outside 0 to 8 means that the groups are shown together; -1 is the usual one.
    int m_iSelectedGroup = -1;
    CRawModuleSpinBoxDescContainer m_SpinBoxDescs;
    CRawModuleSliderDescContainer m_SliderDescs;
    // The built-in defaults, not those of a profile. They decide what counts as modified and are
    // the starting point for loading profiles.
    SRawModuleData m_DefaultData;
    QPushButton* m_pPipetteButton = nullptr;
    QPushButton* m_pResetColorButton = nullptr;
    GUI::CCheckBox* m_pAutofitCheckBox = nullptr;
    GUI::CCheckBox* m_pPanoramaCheckBox = nullptr;
    // Parallel to m_SliderDescs, as m_SpinBoxes is to m_SpinBoxDescs: widget i shows the value
    // that description i names. Adding or leaving out an entry on one side would write values to
    // the wrong parameters.
    QVarLengthArray<GUI::CSlider*, 256> m_Sliders;
    QVarLengthArray<GUI::CSpinBox*, 256> m_SpinBoxes;
    QVarLengthArray<HDRCollapsible*, 256> m_Groups;
    QVarLengthArray<QWidget*, 256> m_GroupSpacers;
};

class CRawModuleSelector : public GUI::CSectionFrame {
    Q_OBJECT
public:
    explicit CRawModuleSelector(QWidget* parent);
    void Init();
    void Update();
    GUI::CPushButton* Button(int i) const { return (i >= 0 && i < 10) ? m_pButtons[i] : nullptr; }

signals:
    // Carries the group number, not the button number: -1 for the whole set, otherwise 0 to 8.
    void SigGroupSelected(int iGroup);

public slots:
    void OnSelection(int iButtonId);

private:
    GUI::CPushButton* m_pButtons[10] = {};
};

class CRawModuleOptions : public GUI::CSectionFrame {
    Q_OBJECT
public:
    explicit CRawModuleOptions(QWidget* parent);
    void Init();
    void Update() { UpdateControls(); }
    void UpdateControls();
    // Public state that can also be set from outside. The buttons do not notice such a write until
    // UpdateControls() runs.
    bool m_bPreviewMode = false;
    bool m_bSmoothTransform = false;
    QPushButton* PreviewModeButton() const { return m_pPreviewModeButton; }
    QPushButton* SmoothTransformButton() const { return m_pSmoothTransformButton; }
    GUI::CSlider* ZoomSlider() const { return m_pZoomSlider; }

signals:
    void SigResetZoom();
    void SigUpdate(quint32 uiUpdateFlags);

public slots:
    void OnPreviewModeEnable(bool bState);
    void OnSmoothTransformEnable(bool bState);
    void OnZoom();

private:
    QPushButton* m_pPreviewModeButton = nullptr;
    QPushButton* m_pSmoothTransformButton = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
};

class CRawModuleProfileControls : public GUI::CSectionFrame {
    Q_OBJECT
public:
    explicit CRawModuleProfileControls(QWidget* parent);
    void Init();
    // Refers to the member itself, so its content changes as soon as another profile is selected;
    // copy it if it must survive that.
    const SRawModuleData& GetCurrentProfileData() const { return m_Profile.Data; }
    const CRawModuleProfile& CurrentProfile() const { return m_Profile; }
    const CRawModuleProfileList& Profiles() const { return m_Profiles; }
    void UpdateControls();
    void SaveProfileQuestion();
    // A position in the combo box, not in Profiles(): the box is sorted by name. It is -1 if the
    // camera has no profile in the list.
    int AutoProfileIdx() const { return m_iAutoProfileIdx; }
    // A stored profile name as the profile box shows it.
    static QString ShownProfileName(const QString& name);
    GUI::CComboBox* ProfileCombo() const { return m_pProfileCombo; }
    QLabel* ProfileLabel() const { return m_pProfileLabel; }
    QPushButton* ResetButton() const { return m_pResetButton; }
    QPushButton* SaveButton() const { return m_pSaveButton; }
    QPushButton* AutoProfileButton() const { return m_pAutoProfileButton; }

signals:
    // Selecting a profile or resetting to it sends true for both arguments. Saving sends false for
    // both, since the working set has not changed then.
    void SigProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages);

public slots:
    void OnSetAutoProfile();
    void OnProfileSelected(int iCBIdx);
    void OnResetToProfile();
    void OnSaveProfile();

private:
    bool Ask(const QString& title, const QString& text);
    void SaveProfile();

    int m_iAutoProfileIdx = -1;
    QLabel* m_pProfileLabel = nullptr;
    QPushButton* m_pAutoProfileButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    GUI::CComboBox* m_pProfileCombo = nullptr;
    // A copy of the chosen profile as it was stored. The reset and save buttons are enabled by
    // comparing the working set with it.
    CRawModuleProfile m_Profile;
    CRawModuleProfileList m_Profiles;
};

// ---- the dialog ------------------------------------------------------------------------------------------

class CRawModule : public GUI::CDialog {
    Q_OBJECT
public:
    static constexpr float fWINDOW_SCALE = 0.85f;
    static constexpr const char* pcPROFILE_EXTENSION = ".prf";

    // The series being developed; the block an accepted run hands over.
    using SeriesSource = std::function<CExposureSeries*()>;
    using ApplyTarget = std::function<void(MP_RAWADJUST_DATA)>;

    // screen: the size the dialog is a fixed part of; empty takes the
    // primary screen's.
    CRawModule(QWidget* parent, const QSize& screen = QSize());
    ~CRawModule() override;

    static QSize FixedSizeFor(const QSize& screen);
    void SetSeriesSource(SeriesSource source) { m_SeriesSource = std::move(source); }
    void SetApplyTarget(ApplyTarget target) { m_ApplyTarget = std::move(target); }
    // Asks the source anew at each call and caches nothing, so the result follows the program's
    // current series. It is null when no source is set, and callers have to check for that.
    CExposureSeries* Series() const { return m_SeriesSource ? m_SeriesSource() : nullptr; }

    // Runs the dialog on the series; nothing without exposures. The result of
    // the run (GUI::CDialog::Show), or -1 when it did not open.
    int Show();
    void Update(quint32 flags);
    void UpdateControls();
    // Locks the input with the receiver as the exception and is undone by EnableControls(). A
    // caller that locks must take care that the unlock is reached on its way out.
    bool DisableControls(QObject* receiver);
    void EnableControls();
    bool IsControlsDisabled() const { return m_bControlsDisabled; }
    // The input is locked with `receiver` as the one object still served.
    bool IsLockedFor(const QObject* receiver) const { return m_bControlsDisabled && m_pAbortReceiver == receiver; }
    void CreateShortcuts(CShortcutHelper* shortcuts);

    // Written directly by the panels, without notification. Whoever changes it has to request an
    // update afterwards, or the previews and controls keep showing the old values.
    SRawModuleData m_Data;

    CRawModuleExposureSeries* ExposureStrip() const { return m_pExposureSeries; }
    CRawModuleOptions* Options() const { return m_pOptions; }
    CRawModuleTopControls* TopControls() const { return m_pTopControls; }
    CRawModuleSelector* Selector() const { return m_pSelector; }
    CRawModuleProfileControls* ProfileControls() const { return m_pProfileControls; }
    CRawModuleControls* Controls() const { return m_pControls; }
    CRawModuleImage* Image() const { return m_pImage; }
    QPushButton* DefaultsButton() const { return m_pDefaultsButton; }
    QPushButton* ApplyButton() const { return m_pApplyButton; }
    QPushButton* CloseButton() const { return m_pCloseButton; }

signals:
    void SigAbort();

public slots:
    void accept() override;
    void reject() override;

private slots:
    // Gives the panels' SigUpdate a slot to connect to, while Update() stays an ordinary method
    // for direct calls.
    void OnUpdate(quint32 uiUpdateFlags) { Update(uiUpdateFlags); }
    void OnResetToDefaults();
    void OnProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages);
    // Goes through the virtual reject(), so the close button takes the same path as other ways of
    // rejecting the dialog.
    void OnClose() { reject(); }
    void OnFinish() { accept(); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreatePageControls(QBoxLayout* layout);

    int m_iFixedWidth = 0;
    int m_iFixedHeight = 0;
    bool m_bControlsDisabled = false;
    CRawModuleExposureSeries* m_pExposureSeries = nullptr;
    CRawModuleOptions* m_pOptions = nullptr;
    CRawModuleTopControls* m_pTopControls = nullptr;
    CRawModuleSelector* m_pSelector = nullptr;
    CRawModuleProfileControls* m_pProfileControls = nullptr;
    CRawModuleControls* m_pControls = nullptr;
    CRawModuleImage* m_pImage = nullptr;
    QPushButton* m_pDefaultsButton = nullptr;
    QPushButton* m_pApplyButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    // Meaningful while m_bControlsDisabled is set; IsLockedFor() therefore tests both. The dialog
    // does not own the object.
    QObject* m_pAbortReceiver = nullptr;
    SeriesSource m_SeriesSource;
    ApplyTarget m_ApplyTarget;
};
