/*
 * Lets the user pick a texture number from a slider's range in a modal dialog of preview buttons.
 * Show calls Prepare, which sizes the grids from the primary screen, reads the slider and picks a
 * grid; running the dialog then triggers showEvent, which fills the buttons. The buttons and
 * labels are made once and reused by every fill. A button's id in the group carries its texture
 * number from the fill to the press, which stores it in m_iValue and accepts. Cancelling leaves
 * m_iValue as Prepare read it.
 */
#include "textureselector.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "hdrpixmapcreator.h"
#include "hdrslider.h"
#include "toolwindow.h"
#include "views/MP_calc_sequence.h"

namespace {
// Columns x rows of the 17 grids, smallest capacity first.
constexpr int kLayouts[CTextureSelector::kGrids][2] = {{3, 1}, {4, 1}, {6, 1}, {4, 2}, {5, 2}, {4, 3},
                                                       {5, 3}, {6, 3}, {7, 3}, {6, 4}, {7, 4}, {6, 5},
                                                       {8, 4}, {9, 4}, {8, 5}, {9, 5}, {10, 5}};
constexpr int kFrame = 5;
}  // namespace

// Fits square thumbnails by the tighter direction. For an area of 960 x 540, 5 x 3 cells and a
// frame of 5, the width gives 960 / 5 - 10 = 182 and the height 540 / 3 - 10 = 170, so the size is
// 170. A layout without room stays all zero, and its capacity of 0 makes GetGridIdx pass over it.
void SGridData::Set(int numX, int numY, int frame, const QSize& area)
{
    Reset();
    // Keeps the cells within the 5 x 10 button and label arrays that SetThumbnails indexes.
    const int x = std::min(numX, 10), y = std::min(numY, 5);
    if (x <= 0 || y <= 0) return;
    const int w = std::max(area.width() / x - 2 * frame, 0);
    const int h = std::max(area.height() / y - 2 * frame, 0);
    if (w <= 0 || h <= 0) return;
    iNumX = x;
    iNumY = y;
    iThumbnailSize = std::min(w, h);
    iFrame = frame;
}

CTextureSelector::CTextureSelector(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Texture Selector"));
    SetToolWindowFrame(this);
    auto* layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    CreateGrid(layout);
}

void CTextureSelector::CreateGrid(QVBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    GUI::AdjustLayout(grid);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(grid);
    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(false);
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CTextureSelector::OnTextureSelected);
    // Each tile over its number, so a texture can be named and found again.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* b = new QPushButton(this);
            m_apButtons[r][c] = b;
            m_pButtonGroup->addButton(b);
            // Grid rows come in pairs: buttons in row 2r, their numbers in row 2r + 1.
            grid->addWidget(b, 2 * r, c);
            auto* number = new QLabel(this);
            number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            m_apNumbers[r][c] = number;
            grid->addWidget(number, 2 * r + 1, c);
        }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(tr("Schließt die Auswahl, die Textur bleibt unverändert."));
    connect(m_pCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_pCancelButton);
    layout->addLayout(row);
}

void CTextureSelector::SetupGrids()
{
    const QSize area(m_iWidth, m_iHeight);
    for (unsigned i = 0; i < kGrids; ++i) m_Grids[i].Set(kLayouts[i][0], kLayouts[i][1], kFrame, area);
}

// Relies on the layouts' rising capacity, so the first that fits is the smallest: 13 textures pass
// over 4 x 3 and get 5 x 3. Above 50 the last grid is taken and shows the first 50 numbers.
unsigned CTextureSelector::GetGridIdx(int count) const
{
    for (unsigned i = 0; i < kGrids; ++i)
        if (m_Grids[i].MaxThumbnails() >= count) return i;
    return kGrids - 1;
}

const SGridData& CTextureSelector::GetGridData() const { return m_Grids[std::min(m_uiGridIdx, kGrids - 1)]; }

bool CTextureSelector::ParameterValid() const
{
    return m_iMin >= 0 && m_iMax >= 0 && m_iCount > 0 && m_iValue >= 0 && m_uiGridIdx <= kGrids - 1;
}

void CTextureSelector::Prepare(const HDRSlider* slider)
{
    // QRect's right and bottom are inclusive, hence the + 1: 0 to 1919 gives 1920, and half of it
    // is 960.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        m_iWidth = int(float(g.right() - g.left() + 1) * 0.5f);
        m_iHeight = int(float(g.bottom() - g.top() + 1) * 0.5f);
    }
    SetupGrids();
    m_iMin = slider ? slider->minimum() : -1;
    m_iMax = slider ? slider->maximum() : -1;
    // Both ends count. Without a slider this is -1 - -1 + 1 = 1, so ParameterValid has to catch
    // that case by the negative bounds.
    m_iCount = m_iMax - m_iMin + 1;
    m_iValue = slider ? slider->GetValueInt() : -1;
    m_uiGridIdx = GetGridIdx(m_iCount);
}

int CTextureSelector::Show(const HDRSlider* slider)
{
    Prepare(slider);
    if (ParameterValid()) {
        if (GUI::HasModalAnswer())
            GUI::AnswerModal(this);
        else
            exec();
    }
    return m_iValue;
}

void CTextureSelector::RemoveThumbnails()
{
    for (auto& row : m_apButtons)
        for (QPushButton* b : row) {
            b->setVisible(false);
            b->setIcon(QIcon());
            b->setEnabled(false);
        }
    for (auto& row : m_apNumbers)
        for (QLabel* l : row) {
            l->setVisible(false);
            l->clear();
        }
    adjustSize();
}

void CTextureSelector::SetThumbnails()
{
    if (!ParameterValid()) return;
    RemoveThumbnails();
    const SGridData& L = GetGridData();
    const int s = L.iThumbnailSize;
    if (s <= 0 || !m_Buffer.Grow(uint32_t(s) * uint32_t(s))) return;
    // Counts up in the loop header, so a cell left by continue still uses up its number.
    int t = m_iMin;
    for (int r = 0; r < L.GetNumY(); ++r)
        for (int c = 0; c < L.GetNumX(); ++c, ++t) {
            QPushButton* b = m_apButtons[r][c];
            b->setFixedSize(L.GetFrameSize());
            b->setIconSize(QSize(s, s));
            b->setVisible(true);
            QLabel* number = m_apNumbers[r][c];
            number->setFixedWidth(L.GetFrameSize().width());
            number->setVisible(true);
            if (t <= m_iMax) number->setText(tr("Textur %1").arg(t));
            if (t > m_iMax || MP_UI_previewTextureView(s, s, m_Buffer.Data(), t) != 1) continue;
            // Wraps m_Buffer without copying; the pixels must reach the pixmap before the next
            // texture overwrites them.
            QImage picture(reinterpret_cast<uchar*>(m_Buffer.Data()), s, s, 4 * s, QImage::Format_ARGB32);
            if (t == m_iValue) {
                // The current texture carries a red and dark frame.
                QPainter painter(&picture);
                // A one-pixel outline covers one pixel more than the rectangle's width, so the one
                // ending at s - 2 reaches the last pixel, s - 1. The others nest one pixel further
                // in.
                const QRect frames[3] = {QRect(QPoint(0, 0), QPoint(s - 2, s - 2)),
                                         QRect(QPoint(1, 1), QPoint(s - 3, s - 3)),
                                         QRect(QPoint(2, 2), QPoint(s - 4, s - 4))};
                painter.setPen(QColor(Qt::red));
                painter.drawRects(frames, 2);
                painter.setPen(QColor(0x2E2E2E));
                painter.drawRects(frames + 2, 1);
            }
            HDRPixmapCreator creator;
            creator.Create(&picture);
            b->setIcon(QIcon(creator.m_Pixmap));
            b->setEnabled(true);
            m_pButtonGroup->setId(b, t);
        }
    adjustSize();
    // Needs the final size, so it follows adjustSize.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void CTextureSelector::OnTextureSelected(int iTextureIdx)
{
    m_iValue = iTextureIdx;
    accept();
}

void CTextureSelector::showEvent(QShowEvent* e)
{
    SetThumbnails();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}
