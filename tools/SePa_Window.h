// The selective painter window: the modal window in which the user paints
// local adjustments over the post-processed picture. It shows the main
// window's painter document (masks, composite pictures, painter and paint
// settings, which live as long as the main window and travel with the
// project) through its panels: the tool row, the painting view with the
// texture selector page, the navigator, the mask overlay opacity, the mask
// controls and the close button. Every panel reports a change with
// SigUpdate(flags) and the window refreshes all of them.
#pragma once

#include "QZ_Global.h"

class CShortcutHelper;
class CSePa_Document;
class CSePa_Painter;
class CSePa_MaskContainer;
class CSePa_ImageContainer;
class CSePa_PaintParam;
class CSePa_CentralControls;
class CSePa_PaintControls;
class CSePa_MainControls;
class CSePa_MaskOpacityControls;
class CSePa_MaskControls;
class CSePa_PageControls;
struct SSePa_Data;

class CSelectivePainter : public GUI::CDialog {
    Q_OBJECT
public:
    // The document is the main window's and outlives the window.
    CSelectivePainter(CSePa_Document* document, QWidget* parent);
    ~CSelectivePainter() override;

    // Opens the window on the document's pictures (set by the caller) and
    // returns when it is closed: false when the opening failed (the masks
    // are unchanged and the failure is shown) or the program closed it.
    bool Show();
    bool Init();
    void Exit();
    // Discards every mask and resets the panels' starting values.
    void Clear();

    const SSePa_Data* GetData() const;
    Helper::SImageMetric GetSourceImage() const;
    Helper::SImageMetric GetHDRImage() const;
    CSePa_Document* Document() const { return m_pDocument; }
    CSePa_Painter* Painter() const;
    CSePa_MaskContainer* Masks() const;
    CSePa_ImageContainer* Images() const;
    CSePa_PaintParam& PaintParam() const;

    CSePa_CentralControls* CentralControls() const { return pCentralControls; }
    CSePa_PaintControls* PaintControls() const { return pPaintControls; }
    CSePa_MainControls* MainControls() const { return pMainControls; }
    CSePa_MaskOpacityControls* MaskOpacityControls() const { return pMaskOpacityControls; }
    CSePa_MaskControls* MaskControls() const { return pMaskControls; }
    CSePa_PageControls* PageControls() const { return pPageControls; }

    void Update(unsigned int flags);
    // Binds the keys of the shortcut file's "SelectivePainter" group.
    void CreateShortcuts(CShortcutHelper* pShortcuts);

    // Shows a failure as the "Critical Error" box (through the modal seam).
    static void ShowCriticalError(const QString& text);

public slots:
    void OnClose();
    void OnUpdate(quint32 flags);

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    CSePa_Document* m_pDocument;
    int iFixedWidth = 0;
    int iFixedHeight = 0;
    CSePa_CentralControls* pCentralControls = nullptr;
    CSePa_PaintControls* pPaintControls = nullptr;
    CSePa_MainControls* pMainControls = nullptr;
    CSePa_MaskOpacityControls* pMaskOpacityControls = nullptr;
    CSePa_MaskControls* pMaskControls = nullptr;
    CSePa_PageControls* pPageControls = nullptr;
};
