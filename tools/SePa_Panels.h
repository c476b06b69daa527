// The selective painter's panels around the painting view: the tool row
// with the paint tools, brush modes and brush sliders (it edits the
// document's paint settings), the central page stack (painting view or
// texture selector), the navigator with the zoom controls and the close
// button. The right-hand panels are disabled while the texture selector is
// open.
#pragma once

#include <QScrollArea>

#include "GUI_SectionFrame.h"
#include "QZ_Global.h"

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QShortcut;
class QStackedWidget;
class CShortcutHelper;
class CSelectivePainter;
class CSePa_Image;
class CSePa_Radar;
class CSePa_Selector;
class CSePa_PaintParam;

namespace GUI {
class CSlider;
class CPushButton;
}  // namespace GUI

namespace SePa {
// "<H3><p>" + the translated key + "</p></H3><p></p>".
QString ToolTip(const char* context, const char* key);
// The theme icon of that name; an empty icon when the theme has none.
QIcon ThemeIcon(const char* name);
// Makes b a 30 x 30 icon button (no icon for null) with the tooltip of that
// key, checkable on request; returns b.
QPushButton* SetUpIconButton(QPushButton* b, const char* context, const char* icon, const char* tip, bool checkable);
// A labelled 0..100 slider with the grey groove.
GUI::CSlider* NewSlider(QWidget* parent, const char* context, const QString& title, bool spinBox);
QWidget* AsWidget(CSelectivePainter* window);
// True while the window's central area shows the painting view.
bool IsImagePageActive(const CSelectivePainter* window);
}  // namespace SePa

// A right-hand panel: enabled only while the painting view is shown.
template <class T>
class CSePa_ControlBase : public T {
public:
    explicit CSePa_ControlBase(CSelectivePainter* window) : T(SePa::AsWidget(window)), pWindow(window) {}
    void Update() { this->setEnabled(SePa::IsImagePageActive(pWindow)); }

protected:
    CSelectivePainter* pWindow;
};

class CSePa_PaintControls : public GUI::CSectionFrame {
    Q_OBJECT
public:
    explicit CSePa_PaintControls(CSelectivePainter* window);

    void Clear();
    void Init();
    void Update();
    void EnableControls();
    void UpdateControls();
    void ToggleEditControls(unsigned int i);
    const CSePa_PaintParam& GetPaintParam() const;
    void CreateShortcuts(CShortcutHelper* pShortcuts);

    GUI::CSlider* OpacitySlider() const { return pOpacity; }
    GUI::CSlider* SizeSlider() const { return pSize; }
    GUI::CSlider* EdgeSlider() const { return pEdge; }
    GUI::CSlider* SoftnessSlider() const { return pSoftness; }
    // 0..4 the tools Add, AddClip, Sub, SubClip, Fill; 5, 6 the brush modes.
    QAbstractButton* Button(int i) const { return apButton[i]; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnDrawAdd();
    void OnDrawAddClip();
    void OnDrawSub();
    void OnDrawSubClip();
    void OnFill();
    void OnBrushMode(int iButtonId);
    void OnOpacity();
    void OnBrushSize();
    void OnEdgeDetect();
    void OnSoftness();
    void OnStopPainting();

private:
    CSePa_PaintParam& Param() const;
    // A brush setting from its slider; the brush cursor follows.
    void SetFromSlider(float (CSePa_PaintParam::*setter)(float), const GUI::CSlider* slider);

    CSelectivePainter* pWindow;
    GUI::CSlider* pOpacity = nullptr;
    GUI::CSlider* pSize = nullptr;
    GUI::CSlider* pEdge = nullptr;
    GUI::CSlider* pSoftness = nullptr;
    QAbstractButton* apButton[7] = {};
    QButtonGroup* pBrushModes = nullptr;
};

class CSePa_CentralControls : public GUI::CSectionFrame {
    Q_OBJECT
public:
    enum EArea { eImage = 0, eSelector = 1 };

    explicit CSePa_CentralControls(CSelectivePainter* window);

    void ShowArea(EArea area);
    bool IsImageActive() const;
    void Init();
    void Exit();
    void Update(unsigned int flags);
    void CreateShortcuts(CShortcutHelper* pShortcuts);
    CSePa_Image* View() const { return pView; }
    CSePa_Selector* Selector() const { return pSelector; }
    QShortcut* EscapeShortcut() const { return pEscape; }

signals:
    void SigStopPainting();
    void SigUpdate(quint32 flags);

public slots:
    void OnOpenSelector(int iSelectedTextureIdx);
    void OnCloseSelector();

private:
    CSelectivePainter* pWindow;
    QStackedWidget* pStack = nullptr;
    QWidget* pImagePage = nullptr;
    CSePa_Selector* pSelector = nullptr;
    CSePa_Image* pView = nullptr;
    QShortcut* pEscape = nullptr;
};

class CSePa_MainControls : public CSePa_ControlBase<GUI::CSectionFrame> {
    Q_OBJECT
public:
    explicit CSePa_MainControls(CSelectivePainter* window);

    void Init();
    void Exit();
    void Update(unsigned int flags);
    CSePa_Radar* Radar() const { return pRadar; }
    QPushButton* Button1To1() const { return p1To1; }
    GUI::CSlider* ZoomSlider() const { return pZoom; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnZoom();

private:
    CSePa_Radar* pRadar = nullptr;
    QPushButton* p1To1 = nullptr;
    GUI::CSlider* pZoom = nullptr;
};

class CSePa_PageControls : public CSePa_ControlBase<GUI::CSectionFrame> {
    Q_OBJECT
public:
    explicit CSePa_PageControls(CSelectivePainter* window);
    QPushButton* CloseButton() const { return pClose; }

private:
    QPushButton* pClose = nullptr;
};
