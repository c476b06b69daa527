// The sequence player: the exposures of the loaded series one after the other,
// neighbours cross-faded and optionally seen through their weight maps, with
// a film strip whose position line the user drags. A 10 ms timer moves the
// position; the large view renders at most once per 50 ms.
#pragma once

#include <functional>

#include "GUI_BaseLabel.h"
#include "QZ_Global.h"
#include "projectfile.h"

class CExposureSeries;
class CSequencePlayer;
class HDRSlider;
class QButtonGroup;
class QPushButton;
class QTimer;
class QVBoxLayout;

// The pair of neighbouring exposures and the fade between them for a
// position 0..1 of a series of n exposures.
struct SSequenceMetric {
    uint32_t uiImageIdx1 = 0;
    uint32_t uiImageIdx2 = 0;
    float fBlend = 0.0f;
    float fSpeedFactor = 0.0f;
    uint32_t uiSteps = 0;
    // The series' exposure count the metric was made for.
    int n = 0;

    SSequenceMetric() { Reset(); }
    void Reset();
    void Init(int count);
    void SetImageIdx(unsigned i);
    void Update(float pos);
    bool IsIdxValid(unsigned i) const { return i < unsigned(std::max(n, 0)); }
    bool IsValid() const { return uiImageIdx1 < uiImageIdx2 && IsIdxValid(uiImageIdx1) && IsIdxValid(uiImageIdx2); }
};

// The large view: the current pair cross-faded, with the dominating file name.
class CSequenceImageLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    explicit CSequenceImageLabel(CSequencePlayer* player);
    void Reset();
    void Update();
    void DrawFileName(QPainter& painter);
    bool ShowsFileName() const { return m_bShowFileName; }
    QRectF ImageRect() const { return m_rectImage; }

public slots:
    void OnShowFileName(bool bState);

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    CSequencePlayer* m_pPlayer;
    bool m_bShowFileName = false;
    QRectF m_rectImage;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};

// The film strip with the position line.
class CSequenceTimelineLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    explicit CSequenceTimelineLabel(CSequencePlayer* player);
    void Reset();
    void Update();
    float GetTimelinePos() const;
    float GetTimelinePosRel(const QPoint& p) const;
    bool IsHitting(const QPoint& p) const;
    void DrawTimePos(QPainter& painter);
    bool IsMousePressed() const { return m_bMousePressed; }
    bool StripRequested() const { return m_bUpdateTimeline; }

public slots:
    void OnUpdateTimeline();

signals:
    void SigShowFileName(bool state);
    void SigSequencePosRel(float pos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    CSequencePlayer* m_pPlayer;
    bool m_bUpdateTimeline = false;
    bool m_bMousePressed = false;
    QRectF m_rectTimeline;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};

class CSequencePlayer : public GUI::CDialog {
    Q_OBJECT
public:
    // The player edits `params`, the one record the project file keeps.
    CSequencePlayer(QWidget* parent, SPlayParam& params);

    // Where the views find the current series (null: none).
    void SetSeriesSource(std::function<CExposureSeries*()> source) { m_SeriesSource = std::move(source); }
    CExposureSeries* Series() const { return m_SeriesSource ? m_SeriesSource() : nullptr; }
    int ExposureCount() const;

    bool IsEnabled() const;
    void Clear();
    void Reset();
    void InitSequence();
    void Update(bool bUpdateControls, bool bUpdateImage);
    void UpdateControls();
    void CreateTimer();
    void StartTimer();
    void StopTimer();

    SPlayParam GetPlayParam() const { return m_PlayParam; }
    void SetPlayParam(const SPlayParam& p) { m_PlayParam = p; }
    const SPlayParam& PlayParam() const { return m_PlayParam; }
    const SSequenceMetric& Metric() const { return m_Metric; }
    bool IsPlaying() const { return m_bPlay; }

    CSequenceImageLabel* m_pImageLabel = nullptr;
    CSequenceTimelineLabel* m_pTimelineLabel = nullptr;
    QButtonGroup* m_pModeGroup = nullptr;
    QPushButton* m_pImageBlendButton = nullptr;
    QPushButton* m_pPlayButton = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QPushButton* m_apModeButtons[3] = {};
    HDRSlider* m_pWeightBlendSlider = nullptr;
    HDRSlider* m_pSpeedSlider = nullptr;
    QTimer* m_pTimer = nullptr;

signals:
    void SigUpdateTimeline();

public slots:
    void OnTimer();
    void OnDefault();
    void OnFinish();
    void OnPlay();
    void OnEnableImageBlend(bool bState);
    void OnWeightBlendUpdated();
    void OnModeChanged(int iButtonIdx);
    void OnSpeedUpdated();
    void OnSequencePosRel(float fPosRel);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void CreateUpperControls(QVBoxLayout* layout);
    void CreateImage(QVBoxLayout* layout);
    void CreatePlayControls(QVBoxLayout* layout);
    void CreateTimeline(QVBoxLayout* layout);
    void CreatePageControls(QVBoxLayout* layout);

    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bPlay = false;
    double m_dLastTime = 0.0;
    float m_fElapsed = 0.0f;
    SPlayParam& m_PlayParam;
    SSequenceMetric m_Metric;
    std::function<CExposureSeries*()> m_SeriesSource;
};
