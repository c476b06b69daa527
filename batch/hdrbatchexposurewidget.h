// One exposure series of the batch window: up to 33 thumbnails, a preview of
// the merged and post-processed picture, a context menu that reorganises the
// series, and the series' computations (merge, preview, full-size 16-bit and
// 32-bit float results).
//
// The box is checkable in batch mode (checked = the run processes it); in the
// browser the thumbnails are checkable instead. The preview computations run
// on the GUI thread; the full-size ones run on the batch run's thread on a
// series of their own (HDRBatchProcessThread), never on this widget.
#pragma once

#include <QGroupBox>
#include <QVarLengthArray>
#include <QVector>

#include "exposureseries.h"
#include "hdrexposurelabel.h"

class CExposureBatch;
class CPostProcessing;
class QAction;

// A thumbnail that paints only its picture, scaled into the frame.
class _HDRExposureLabel : public HDRExposureLabel {
public:
    explicit _HDRExposureLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The series preview: reports double clicks.
class HDRPreviewLabel : public _HDRExposureLabel {
    Q_OBJECT
public:
    explicit HDRPreviewLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void SigDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class HDRBatchExposureWidget : public QGroupBox {
    Q_OBJECT
public:
    explicit HDRBatchExposureWidget(int windowMode);
    ~HDRBatchExposureWidget() override;

    void DeleteExposureSeries();
    HDRExposureLabel* FindExposureLabel(HDRExposureLabel* label) const;
    bool ExposureLabelIsChecked(int index) const;
    float CalculateMatch(CExposureBatch* candidate);
    bool AddExposureBatch(CExposureBatch* exposure);
    CExposureBatch* RemoveExposureBatch(HDRExposureLabel* label, bool deleteExposure);
    void RefreshExposureSeries(bool force);
    void GenerateFileName();
    void RememberFilePaths();
    void CalculateHDR();
    void CalculatePP();
    void CalculatePreview(bool withHDR);
    int NumExposures() const { return m_pExposureSeries ? int(m_pExposureSeries->m_vExposures.size()) : 0; }
    // How many thumbnails were fully redrawn (tests watch the throttle).
    int FullRefreshCount() const { return m_iFullRefreshes; }
    QAction* Action(int i) const;

    QVarLengthArray<HDRExposureLabel*, 256> m_arrExposureLabels;
    HDRPreviewLabel* m_pSeriesPreviewLabel = nullptr;
    CExposureSeries* m_pExposureSeries = nullptr;
    QVector<SExposure> m_vecFilePaths;
    QAction* m_pLoadAction = nullptr;
    QAction* m_pDeactivateAction = nullptr;
    QAction* m_pRemoveSeriesAction = nullptr;
    QAction* m_pNewSeriesAction = nullptr;
    QAction* m_pCutAction = nullptr;
    QAction* m_pPasteAction = nullptr;
    QAction* m_pRemoveImageAction = nullptr;
    bool m_bLoadingFinished = false;
    HDRExposureLabel* m_pContextLabel = nullptr;
    int m_iWindowMode = 0;

    // Builds the context menu as a right click at the global position would
    // show it (tests read its entries without running it).
    void FillContextMenu(class QMenu* menu, const QPoint& globalPosition);

signals:
    void openSeriesAsProject();
    void removeSeries();
    void createNewSeries(HDRExposureLabel* pExposureLabel);
    void cutExposure(HDRExposureLabel* pExposureLabel);
    void pasteExposure();
    void removeExposure(HDRExposureLabel* pExposureLabel);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void contextMenuClicked();
    void labelEntered();
    void labelLeft();
    void OnPreviewDoubleClicked();

private:
    int m_iFullRefreshes = 0;
};
