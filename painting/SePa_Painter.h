// The painter: turns pointer input into changes of the selected mask (a
// stroke is a run of edge-aware brush dabs, a fill click flood-fills), has
// the engine recompute the effects of all masks after each stroke, and fills
// the selective-painting block for its own preview and for the
// post-processing pass. CSePa_PaintParam holds the brush settings.
#pragma once

#include <QObject>

#include "painting/MP_calc_sepa_data.h"
#include "QZ_Global.h"
#include "SePa_Brush.h"

class ISePa_Owner;

class CSePa_PaintParam {
public:
    struct SBrushGenerateParam {
        int iBrushMode;
        float fSizeRel;
        float fOpacity;
        float fEdgeDetect;
        float fSoftness;
        SBrushGenerateParam() { Reset(); }
        void Reset()
        {
            iBrushMode = 0;
            fSizeRel = fOpacity = fEdgeDetect = fSoftness = 0.0f;
        }
    };

    int iBrushSizeMin;
    int iBrushSizeMax;
    float fOpacityMin, fOpacityMax;
    float fEdgeDetectMin, fEdgeDetectMax;
    float fSoftnessMin, fSoftnessMax;
    bool bRayCast;
    float fBrushSizeRel;
    float fOpacityRel;
    float fEdgeDetectRel;
    float fSoftnessRel;

    CSePa_PaintParam() { Reset(); }
    void Reset();
    // The largest brush from the picture's reference size (0..1 of 1024 px).
    void Init(float fRel);
    float SetBrushSizeRel(float v);
    float SetOpacityRel(float v);
    float SetEdgeDetectRel(float v);
    float SetSoftnessRel(float v);
    void EnableRayCast(bool on) { bRayCast = on; }
    int GetBrushSize() const;
    SBrushGenerateParam GetBrushGenerateParam() const;
};

class CSePa_Painter : public QObject {
    Q_OBJECT
public:
    enum EMode { NoTool = 0, Add = 1, AddClip = 2, Sub = 3, SubClip = 4, FillMode = 5 };
    enum EBlock { NoBlock = 0, DrawBlock = 1, FillBlock = 2 };

    explicit CSePa_Painter(ISePa_Owner* window);
    ~CSePa_Painter() override;

    void SetActive(EMode mode) { eMode = mode; }
    EMode Mode() const { return eMode; }
    bool IsActive() const { return eMode != NoTool; }
    bool IsDrawMode() const { return eMode >= Add && eMode <= SubClip; }
    bool IsFillMode() const { return eMode == FillMode; }
    int Block() const { return iBlock; }
    unsigned DabCount() const { return uiDabCount; }

    const SSePa_Brush& GetBrush() const { return IsDrawMode() ? brushDraw : brushOther; }
    Helper::SImageMetric GetDestImage() const;
    SSePa_Data* GetData() { return &data; }
    const SSePa_Data& Data() const { return data; }

    void BeginDrawBlock();
    void GenerateBrush(const Helper::CPoint& ptView, const Helper::CPoint& ptImage);
    void CommitBrush();
    bool EndDrawBlock();
    void BeginFillBlock();
    void Fill(const Helper::CPoint& ptImage);
    bool EndFillBlock();

    int MinAddDistance() const;
    bool IsPositionAvailable(const Helper::CPoint& pt) const;

    void CalcResult(const SSePa_Brush& brush);
    void PrepareData(bool bInternal);
    void ResetData() { data.Reset(); }

    void tInit();
    void Exit();
    void Reset();

    // The 16-bit value of an opacity fraction (clip and fill value).
    static unsigned short OpacityValue(float rel);

signals:
    void SigUpdate(quint32 flags);

private:
    ISePa_Owner* pWindow;
    EMode eMode = NoTool;
    int iBlock = NoBlock;
    bool bMaskWasInactive = false;
    uint32_t uiDabCount = 0;
    Helper::CPoint ptLastDab = Helper::CPoint(-1, -1);
    SSePa_Data data;
    SSePa_Brush brushDraw;
    SSePa_Brush brushOther;
    Helper::CRGB48Buffer bufResult;
    Helper::CARGB32Buffer bufBrushImage;
};
