// The selective painter's mask panels: the mask controls (mask type and
// sub-type, the mask's effect switch and intensity, undo, invert, clear,
// copy, paste, save and load, and the settings pages of composite and
// texture masks) and the opacity of the mask overlay with its two toggle
// keys. Neither holds mask data: every value goes into the selected mask's
// settings in the document's mask container, and what they show is read
// back from it on every refresh.
#pragma once

#include <QIcon>
#include <QScrollArea>
#include <QStackedWidget>

#include "GUI_SectionFrame.h"
#include "SePa_MaskDescription.h"
#include "SePa_Param.h"
#include "SePa_Panels.h"

class QAbstractButton;
class QGroupBox;
class CSePa_Thumbnail;

namespace GUI {
class CComboBox;
}

class CSePa_MaskControls : public CSePa_ControlBase<QScrollArea> {
    Q_OBJECT
public:
    enum { kCompositeSliders = 5, kTextureSliders = 7, kEditButtons = 7 };
    enum EEdit { eUndo = 0, eInvert, eClear, eCopy, ePaste, eSave, eLoad };

    class CTypeControlStack : public QStackedWidget {
    public:
        class CTypeControl : public QWidget {
        public:
            CTypeControl(QGroupBox* box, QWidget* parent);
            // The slice of the group box's gradient behind this control,
            // one step darker.
            void SetBackground();

        protected:
            void resizeEvent(QResizeEvent* e) override;
            void showEvent(QShowEvent* e) override;

        private:
            QGroupBox* pBox;
        };

        explicit CTypeControlStack(QWidget* parent) : QStackedWidget(parent) {}
        int iCurrentTypeIdx = -1;
    };

    static const CSePa_MaskDescription::EType s_pType[3];

    explicit CSePa_MaskControls(CSelectivePainter* window);

    void Update();
    void CreateShortcuts(CShortcutHelper* pShortcuts);
    static bool IsTypeIdxValid(int iTypeIdx) { return iTypeIdx >= 0 && iTypeIdx <= 2; }
    unsigned int MapToSubTypeIdx(int iTypeIdx, unsigned int p) const;
    QString SubTypeName(int iTypeIdx, unsigned int s) const;
    void ShowCurrentIndex(bool show);

    GUI::CComboBox* SubTypeSelector() const { return pSubTypes; }
    GUI::CPushButton* ActivateButton() const { return pActivate; }
    GUI::CSlider* IntensitySlider() const { return pIntensity; }
    GUI::CPushButton* EditButton(EEdit e) const { return apEdit[e]; }
    QAbstractButton* TypeButton(int i) const { return apTypeButton[i]; }
    CTypeControlStack* TypeStack() const { return pStack; }
    GUI::CSlider* CompositeSlider(int i) const { return apComSlider[i]; }
    GUI::CSlider* TextureSlider(int i) const { return apTxtSlider[i]; }
    GUI::CPushButton* TilingButton() const { return pTiling; }
    GUI::CPushButton* AutoAspectButton() const { return pAutoAspect; }
    CSePa_Thumbnail* CompositeThumbnail() const { return pComThumb; }
    CSePa_Thumbnail* TextureThumbnail() const { return pTxtThumb; }
    int InitialTypeIdx() const { return iInitialTypeIdx; }

signals:
    void SigSelected(const CSePa_MaskDescription& desc);
    void SigSelectTexture(int iTextureIdx);
    void SigStopPainting();
    void SigUpdate(quint32 flags);

public slots:
    void OnTypeSelected(int iTypeIdx, bool bForce = false);
    void OnSubTypeSelected(int iCBIdx);
    void OnActivate();
    void OnIntensity();
    void OnUndo();
    void OnInvert();
    void OnClear();
    void OnCopy();
    void OnPaste();
    void OnSave();
    void OnLoad();
    void COM_OnImageClicked();
    void COM_OnZoom();
    void COM_OnScrollH();
    void COM_OnScrollV();
    void COM_OnLuminance();
    void COM_OnAspect();
    void COM_OnTiling();
    void COM_OnAutoAspect();
    void TXT_OnTextureClicked();
    void OnTextureSelected(int iTextureIdx);
    void TXT_OnScale();
    void TXT_OnSpecularity();
    void TXT_OnLuminance();
    void TXT_OnImageStructure();
    void TXT_OnDistortH();
    void TXT_OnDistortV();
    void TXT_OnColorSource();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CreateTypeSelector(QGroupBox* box);
    void CreateEditButtons(QGroupBox* box);
    void CreateCompositeControls(CTypeControlStack::CTypeControl* page);
    void CreateTextureControls(CTypeControlStack::CTypeControl* page);
    void InitTypeSelector();
    void InitSubTypeSelector();
    void InitTypeControls();
    void UpdateControls();
    bool LoadImage();
    // The painter recomputes the result without painting; then bit 1.
    void Recompute();
    // Recomputes after a mask edit that changed the mask; otherwise only
    // refreshes the window.
    void RecomputeIf(bool changed);
    // A field of the selected mask's settings from a slider, recomputed.
    void SetFromSlider(float SSePa_MaskParam::*field, GUI::CSlider* slider);

    unsigned int uiSelectableTypes = 0;
    int iInitialTypeIdx = -1;
    QIcon iconInactive;
    QIcon iconActive;
    GUI::CComboBox* pSubTypes = nullptr;
    GUI::CPushButton* pActivate = nullptr;
    GUI::CSlider* pIntensity = nullptr;
    GUI::CPushButton* pTiling = nullptr;
    GUI::CPushButton* pAutoAspect = nullptr;
    GUI::CSlider* apComSlider[kCompositeSliders] = {};
    GUI::CSlider* apTxtSlider[kTextureSliders] = {};
    GUI::CPushButton* apEdit[kEditButtons] = {};
    CSePa_Thumbnail* pComThumb = nullptr;
    CSePa_Thumbnail* pTxtThumb = nullptr;
    CTypeControlStack* pStack = nullptr;
    QAbstractButton* apTypeButton[3] = {};
};

class CSePa_MaskOpacityControls : public CSePa_ControlBase<GUI::CSectionFrame> {
    Q_OBJECT
public:
    explicit CSePa_MaskOpacityControls(CSelectivePainter* window);

    float GetMaskOpacity() const { return bOverwrite ? fOverwrite : fOpacity; }
    void Update(unsigned int flags);
    void Clear();
    void ToggleMaskOpacityOverwrite(float value);
    void CreateShortcuts(CShortcutHelper* pShortcuts);
    GUI::CSlider* OpacitySlider() const { return pSlider; }
    bool IsOverwriteActive() const { return bOverwrite; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnMaskOpacity();
    void OnOpacityOverwriteMin();
    void OnOpacityOverwriteMax();

private:
    GUI::CSlider* pSlider = nullptr;
    float fOpacity = 0.5f;
    float fOverwrite = 0.0f;
    bool bOverwrite = false;
};
