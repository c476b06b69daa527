/*
 * Draws thumbnail icons on demand and arranges them in a grid for choosing a texture. Each
 * thumbnail keeps what is wanted apart from what is shown: the setters record the wanted content,
 * and SetIcon draws when the two kinds differ. Setting the shown kind to eNone is therefore how a
 * change of size or content forces a redraw. The selector fills its thumbnails in Init, resizes
 * them with the widget, and reports a click as a texture number followed by a close signal.
 */
#include "SePa_Thumbnail.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "blocks/MP_calc_display.h"
#include "blocks/MP_calc_zoom.h"
#include "views/MP_calc_sequence.h"

CSePa_Thumbnail::CSePa_Thumbnail(bool checkerboardWhenEmpty, QWidget* parent)
    : QPushButton(parent), bCheckerboard(checkerboardWhenEmpty)
{
    param.Clear();
    // Draws nothing yet, since the wanted and shown kinds are both eNone. The resulting 10 x 10
    // icon is the smallest the drawing methods accept.
    SetFixedSize(Helper::CSize(20, 20));
}

// Empty sizes are ignored and small ones are held to the 20 x 20 minimum. The icon is 10 less than
// the button each way, and it is redrawn even if the size is the same as before.
void CSePa_Thumbnail::SetFixedSize(const Helper::CSize& size)
{
    if (size.width() < 1 || size.height() < 1) return;
    const QSize s = Helper::MathMax<QSize>(size, QSize(20, 20));
    setFixedSize(s);
    setIconSize(s - QSize(10, 10));
    iShownKind = eNone;
    SetIcon();
}

void CSePa_Thumbnail::Set(int index, bool selected)
{
    if (index < 0) {
        Clear();
        return;
    }
    SIconParam p;
    p.bSelected = selected;
    p.iTextureIdx = index;
    Want(p, eTexture);
}

void CSePa_Thumbnail::Set(const Helper::SImageMetric& image)
{
    if (!image.IsValid()) {
        Clear();
        return;
    }
    SIconParam p;
    p.image = image;
    Want(p, eImage);
}

// Going from texture 800 to 801 keeps the kind eTexture, so comparing kinds alone would miss the
// change. Resetting the shown kind makes SetIcon draw.
void CSePa_Thumbnail::Want(const SIconParam& p, EKind kind)
{
    if (p == param && iWantedKind == kind) return;
    param = p;
    iWantedKind = kind;
    iShownKind = eNone;
    SetIcon();
}

// Resets the parameters too, so setting the earlier content again counts as a change and is drawn.
void CSePa_Thumbnail::Clear()
{
    param.Clear();
    iWantedKind = bCheckerboard ? eCheckerboard : eEmpty;
    SetIcon();
}

void CSePa_Thumbnail::SetIcon()
{
    if (iWantedKind == iShownKind) return;
    switch (iWantedKind) {
    case eEmpty:
        if (!icon().isNull()) setIcon(QIcon());
        break;
    case eCheckerboard: SetCheckerboard(); break;
    case eImage: SetImage(); break;
    case eTexture: SetTexture(); break;
    default: break;
    }
    iShownKind = iWantedKind;
}

void CSePa_Thumbnail::SetCheckerboard()
{
    const QSize s = iconSize();
    if (s.width() < 10 || s.height() < 10) return;
    QImage image(s, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image.rect(), QColor(0x58, 0x58, 0x58));
    // Eight squares span the longer side, and on an oblong icon the surplus is clipped. For 59
    // pixels a square is 7.375 wide, so the last row and column get one extra pixel to leave no
    // gap from rounding.
    const float side = float(std::max(s.width(), s.height())) / 8.0f;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if ((i + j) % 2 == 1)
                p.fillRect(QRectF(j * side, i * side, j == 7 ? side + 1 : side, i == 7 ? side + 1 : side),
                           QColor(0xA8, 0xA8, 0xA8));
    p.end();
    setIcon(QIcon(QPixmap::fromImage(image)));
    ++iRedraws;
}

void CSePa_Thumbnail::SetImage()
{
    const QSize s = iconSize();
    if (s.width() < 10 || s.height() < 10 || !param.image.IsValid()) return;
    // A side never rounds to nothing, however long and thin the picture.
    const QSize T = Helper::MathMax<QSize>(Helper::MathAdjustAspect(s, param.image.m_Size), QSize(1, 1));
    Helper::CRGB48Buffer small;
    Helper::CARGB32Buffer argb;
    if (!small.Ensure(T.width(), T.height()) || !argb.Ensure(T.width(), T.height())) return;
    const float sw = float(param.image.m_Size.width()), sh = float(param.image.m_Size.height());
    MP_MT_zoomPreviewPicture(param.image.m_pBuffer, small.Data(), 0, 0, 0, 0, float(T.width()), float(T.height()),
                             float(T.width()), sw, sh, 0.0f, 0.0f, sw, sh);
    MP_UI_ConvertRGB48toARGB8888(T.width(), T.height(), small.Data(), argb.Data());
    // QImage only wraps the memory of argb, so the pixmap has to be made while that buffer is
    // still alive.
    const QImage image(reinterpret_cast<const uchar*>(argb.Data()), T.width(), T.height(), T.width() * 4,
                       QImage::Format_ARGB32);
    setIcon(QIcon(QPixmap::fromImage(image)));
    ++iRedraws;
}

void CSePa_Thumbnail::SetTexture()
{
    const QSize s = iconSize();
    if (s.width() < 10 || s.height() < 10 || param.iTextureIdx < 0) return;
    QImage image(s, QImage::Format_ARGB32);
    if (MP_UI_previewTextureView(s.width(), s.height(), reinterpret_cast<unsigned int*>(image.bits()),
                                 param.iTextureIdx) != 1)
        return;
    if (param.bSelected) {
        QPainter p(&image);
        // drawRect with a one-pixel pen reaches one pixel past the QRect. With a 59-pixel icon the
        // corner at 57 puts the line on pixel 58, the last one.
        const QRect outer(QPoint(0, 0), QPoint(s.width() - 2, s.height() - 2));
        p.setPen(QColor(Qt::red));
        p.drawRect(outer);
        p.drawRect(outer.adjusted(1, 1, -1, -1));
        p.setPen(QColor(0x2E, 0x2E, 0x2E));
        p.drawRect(outer.adjusted(2, 2, -2, -2));
    }
    setIcon(QIcon(QPixmap::fromImage(image)));
    ++iRedraws;
}

// ---- selector -----------------------------------------------------------------------------------------

CSePa_Selector::CSePa_Selector(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    CreateGrid();
}

// Needs the layout the constructor has just installed. Thumbnails are appended row by row, so the
// captured index matches the array: row 2, column 3 is 19, which becomes texture 819.
void CSePa_Selector::CreateGrid()
{
    if (iRows < 1 || iColumns < 1) return;
    auto* grid = new QWidget(this);
    grid->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout()->addWidget(grid);
    layout()->setAlignment(grid, Qt::AlignCenter);
    auto* g = new QGridLayout(grid);
    g->setSpacing(18);
    for (int r = 0; r < iRows; ++r)
        for (int c = 0; c < iColumns; ++c) {
            auto* t = new CSePa_Thumbnail(false, grid);
            const int index = r * iColumns + c;
            g->addWidget(t, r, c);
            connect(t, &QPushButton::released, this, [this, index] { OnThumbnailSelected(index); });
            apThumbnail.append(t);
        }
}

// A number outside the texture range simply marks no thumbnail. Cells past the last texture would
// be emptied and disabled; with 8 x 8 cells the final one is exactly 863.
void CSePa_Selector::Init(int iSelected)
{
    for (int i = 0; i < apThumbnail.size(); ++i) {
        const int t = kFirstTexture + i;
        if (t <= kLastTexture) {
            apThumbnail[i]->Set(t, t == iSelected);
            apThumbnail[i]->setEnabled(true);
        } else {
            apThumbnail[i]->Clear();
            apThumbnail[i]->setEnabled(false);
        }
    }
}

void CSePa_Selector::ResizeGrid()
{
    const QRect c = contentsRect();
    // The tighter direction sets the square size, less the grid spacing. An area of 900 x 700
    // gives min(112, 87) - 18 = 69.
    const int side = std::min(c.width() / iColumns, c.height() / iRows) - 18;
    if (side <= 0) return;
    for (CSePa_Thumbnail* t : apThumbnail) t->SetFixedSize(Helper::CSize(side, side));
}

void CSePa_Selector::resizeEvent(QResizeEvent* e)
{
    ResizeGrid();
    QWidget::resizeEvent(e);
}

// The choice is sent before the close, and an index out of range still closes the page without
// choosing.
void CSePa_Selector::OnThumbnailSelected(int index)
{
    if (index >= 0 && index <= apThumbnail.size() - 1) emit SigTextureSelected(kFirstTexture + index);
    emit SigClose();
}
