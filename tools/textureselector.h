// The effect-texture selector: one thumbnail button per texture number of a
// texture slider, in the smallest of 17 grids (up to 10 x 5) that holds them;
// pressing a thumbnail picks its number. Numbers whose slot holds no texture
// and cells beyond the slider's range are disabled empty buttons.
#pragma once

#include <QDialog>
#include <QSize>

#include "QZ_Global.h"

class HDRSlider;
class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

struct SGridData {
    int iNumX = 0;
    int iNumY = 0;
    int iThumbnailSize = 0;
    int iFrame = 0;

    void Reset() { iNumX = iNumY = iThumbnailSize = iFrame = 0; }
    void Set(int numX, int numY, int frame, const QSize& area);
    int MaxThumbnails() const { return iNumX * iNumY; }
    QSize GetThumbnailSize() const { return QSize(iThumbnailSize, iThumbnailSize); }
    QSize GetFrameSize() const { return QSize(iThumbnailSize + 2 * iFrame, iThumbnailSize + 2 * iFrame); }
    int GetNumX() const { return iNumX; }
    int GetNumY() const { return iNumY; }
};

class CTextureSelector : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kGrids = 17;
    static constexpr int kRows = 5;
    static constexpr int kColumns = 10;

    explicit CTextureSelector(QWidget* parent);

    // The picked texture number, or the slider's own value.
    int Show(const HDRSlider* slider);
    void SetupGrids();
    unsigned GetGridIdx(int count) const;
    const SGridData& GetGridData() const;
    bool ParameterValid() const;
    void SetThumbnails();
    void RemoveThumbnails();

    unsigned GridIdx() const { return m_uiGridIdx; }
    const SGridData& Grid(unsigned i) const { return m_Grids[i]; }
    QPushButton* Button(int row, int column) const { return m_apButtons[row][column]; }
    QLabel* Number(int row, int column) const { return m_apNumbers[row][column]; }
    QPushButton* CancelButton() const { return m_pCancelButton; }
    QButtonGroup* ButtonGroup() const { return m_pButtonGroup; }
    // Sets the range and value as Show does, without running the dialog.
    void Prepare(const HDRSlider* slider);

public slots:
    void OnTextureSelected(int iTextureIdx);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CreateGrid(QVBoxLayout* layout);

    unsigned m_uiGridIdx = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iValue = -1;
    int m_iMin = -1;
    int m_iMax = -1;
    int m_iCount = 0;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
    SGridData m_Grids[kGrids];
    QPushButton* m_apButtons[kRows][kColumns] = {};
    QLabel* m_apNumbers[kRows][kColumns] = {};
    QPushButton* m_pCancelButton = nullptr;
    QButtonGroup* m_pButtonGroup = nullptr;
};
