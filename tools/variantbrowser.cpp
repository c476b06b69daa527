/*
 * Shows pictures in a grid that can be zoomed and dragged, and reports which one was chosen.
 * RunVariantBrowser lends the pictures to the slots and runs the dialog; showEvent measures the
 * cost of a frame and starts a timer that calls calcView. Mouse, wheel and shortcuts set a target
 * zoom and centre, and calcView eases the shown values towards them. In return calcView supplies
 * the hovered index, the zoom limit and the centre margins that the input handlers use. The slots
 * hold bare pointers, so the pictures must outlive the dialog's run.
 */
#include "variantbrowser.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/MP_calc.h"
#include "core/MP_math.h"
#include "QZ_Global.h"
#include "ShortcutHelper.h"
#include "hdrcursor.h"
#include "hdrpixmapcreator.h"

namespace {

QString Tooltip(const char* key) { return "<H3><p>" + HDRAlgorithmBrowser::tr(key) + "</p></H3><p></p>"; }

// Clamps like the grid's bounds: the lower bound wins when the bounds cross
// (a tile smaller than its cell never zooms below 1).
float Bound(float lo, float v, float hi) { return std::max(lo, std::min(v, hi)); }

// Leaves the colour untouched when the replaced code is not a hexadecimal number. The result is
// opaque, as fromRgb ignores alpha: "2E2E2E" gives 46, 46, 46.
bool HexColor(const QString& code, QColor* color)
{
    bool ok = false;
    const uint rgb = GUI::ReplaceStyleCodes(code).trimmed().toUInt(&ok, 16);
    if (ok) *color = QColor::fromRgb(QRgb(rgb));
    return ok;
}

}  // namespace

// ---- label -------------------------------------------------------------------------------------------

algorithmviewQLabel::algorithmviewQLabel(QWidget* parent) : QLabel(parent) {}

// Replaces QLabel's own painting: the pixmap is stretched over the label and overwrites what was
// there instead of blending with it.
void algorithmviewQLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(rect(), pm);
}

// ---- view --------------------------------------------------------------------------------------------

algorithmviewQScrollArea::algorithmviewQScrollArea(QWidget* parent) : QScrollArea(parent) {}

void algorithmviewQScrollArea::mousePressEvent(QMouseEvent* e)
{
    m_LastMousePos = e->position().toPoint();
    m_iHorizontalScrollAtPress = horizontalScrollBar()->value();
    m_iVerticalScrollAtPress = verticalScrollBar()->value();
    m_bDragging = true;
    emit mousePressed(m_LastMousePos.x(), m_LastMousePos.y());
}

// Sends old position minus new, so a move to the right gives a negative x. The position is stored
// without a pressed button too, because calcView reads it to find the hovered picture.
void algorithmviewQScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    m_CurrentMousePos = e->position().toPoint();
    if (m_bDragging) {
        emit cursorDrag(m_LastMousePos.x() - m_CurrentMousePos.x(), m_LastMousePos.y() - m_CurrentMousePos.y());
        emit mousePressed(m_CurrentMousePos.x(), m_CurrentMousePos.y());
    }
    m_LastMousePos = m_CurrentMousePos;
}

void algorithmviewQScrollArea::mouseReleaseEvent(QMouseEvent*) { m_bDragging = false; }

void algorithmviewQScrollArea::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClick(); }

void algorithmviewQScrollArea::wheelEvent(QWheelEvent* e)
{
    // Zooming while dragging would move the grid under the hand.
    if (e->buttons() & Qt::LeftButton) return;
    emit wheelZoom(e->angleDelta().y());
}

// ---- browser -----------------------------------------------------------------------------------------

HDRAlgorithmBrowser::SGrid HDRAlgorithmBrowser::GridForCount(int n)
{
    // Runs from the largest count down, as the loop takes the first entry n reaches. Each minimum
    // is one above the capacity of the entry after it, so the chosen grid holds n up to 300: 10
    // misses 13, reaches 9 and gets 4 x 3 = 12 cells.
    static constexpr struct {
        int minCount;
        SGrid grid;
    } kGrids[] = {
        {181, {25, 12}}, {99, {20, 9}}, {85, {14, 7}}, {73, {12, 7}}, {67, {12, 6}}, {61, {11, 6}},
        {55, {10, 6}},   {46, {9, 6}},  {41, {9, 5}},  {31, {8, 5}},  {25, {6, 5}},  {16, {6, 4}},
        {13, {5, 3}},    {9, {4, 3}},   {7, {4, 2}},   {5, {3, 2}},   {4, {4, 1}},
    };
    for (const auto& g : kGrids)
        if (n >= g.minCount) return g.grid;
    return {3, 1};
}

// Rounds a frame's cost up to about 1, 2, 3, 4 or 6 periods of a 60 Hz display, in milliseconds.
// The limits lie slightly below the steps: 12 gives 16.66, but 16.3 already gives 33.33.
float HDRAlgorithmBrowser::SnapFramePeriod(float period)
{
    if (period < 16.0f) return 16.66f;
    if (period < 32.0f) return 33.33f;
    if (period < 49.0f) return 50.0f;
    if (period < 65.0f) return 66.66f;
    return 100.0f;
}

HDRAlgorithmBrowser::HDRAlgorithmBrowser(QWidget* parent) : HDRInfoDialog(parent)
{
    // Twice as wide as high, and lower than the screen.
    QRect screen(0, 0, 1280, 800);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry();
    float f = 0.85f;
    m_iViewWidth = int(f * float(screen.width()));
    m_iViewHeight = int(0.5f * f * float(screen.width()));
    // A 3440 x 1440 screen starts with a height of 1462, which is too much; one step to 0.8 gives
    // 2752 x 1376. Sixteen steps end near 0.05, before the size reaches zero.
    for (int tries = 0; tries < 16 && m_iViewHeight >= screen.height(); ++tries) {
        f -= 0.05f;
        m_iViewWidth = int(f * float(screen.width()));
        m_iViewHeight = int(0.5f * f * float(screen.width()));
    }

    setWindowTitle(tr("Varianten-Browser"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column);

    m_pView = new algorithmviewQScrollArea(this);
    m_pView->setAlignment(Qt::AlignCenter);
    m_pView->setCursor(HDRCursor::OpenHand);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setFixedSize(m_iViewWidth, m_iViewHeight);
    // Without tracking, move events come only while a button is held and the hovered picture would
    // not follow the mouse. The label covers the viewport, so it needs tracking as well.
    m_pView->setMouseTracking(true);
    m_pView->viewport()->setMouseTracking(true);
    m_pView->setFrameShape(QFrame::NoFrame);
    connect(m_pView, &algorithmviewQScrollArea::doubleClick, this, &HDRAlgorithmBrowser::doubleClick);
    connect(m_pView, &algorithmviewQScrollArea::wheelZoom, this, &HDRAlgorithmBrowser::wheelZoom);
    connect(m_pView, &algorithmviewQScrollArea::cursorDrag, this, &HDRAlgorithmBrowser::cursorDrag);
    connect(m_pView, &algorithmviewQScrollArea::mousePressed, this, &HDRAlgorithmBrowser::mousePressed);
    column->addWidget(m_pView);

    m_pLabel = new algorithmviewQLabel;
    m_pLabel->setScaledContents(true);
    // As large as the view, so the scroll area has nothing to scroll; zoom and movement happen
    // inside the rendered frame.
    m_pLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pLabel->setMouseTracking(true);
    m_pView->setWidget(m_pLabel);

    auto* buttons = new QHBoxLayout;
    buttons->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_pCloseButton = new QPushButton(tr("Browser schließen"), this);
    m_pCloseButton->setFixedSize(136, 34);
    m_pCloseButton->setToolTip(Tooltip("tooltip VariantenBrowser schließen"));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::exitClicked);
    buttons->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(buttons);
}

HDRAlgorithmBrowser::~HDRAlgorithmBrowser() = default;

// Keeps the pointer only; the data is read as packed RGB, 3 bytes a pixel. Null empties the slot,
// which calcView then draws as a placeholder. The appearance restarts at 0.05, so a new picture
// grows from a twentieth of its size.
void HDRAlgorithmBrowser::SetImageBufferPointer(unsigned char* rgb, int index, int width, int height)
{
    if (index < 0 || index >= kSlotCount) return;
    SSlot& slot = m_aSlots[index];
    slot.pImage = rgb;
    slot.iWidth = rgb ? width : 0;
    slot.iHeight = rgb ? height : 0;
    slot.fAppearance = 0.05f;
}

// The index is set first because RunVariantBrowser reads it once the dialog has ended; reject goes
// on to done, which stops the timer.
void HDRAlgorithmBrowser::CloseControlled()
{
    m_iChosenVariantIndex = kClosedByProgram;
    QDialog::reject();
}

void HDRAlgorithmBrowser::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts) return;
    shortcuts->SetCategory("HDRAlgorithmBrowser");
    const struct {
        const char* name;
        QShortcut* HDRAlgorithmBrowser::*member;
        void (HDRAlgorithmBrowser::*slot)();
    } keys[] = {
        {"zoomIn", &HDRAlgorithmBrowser::m_pZoomInShortcut, &HDRAlgorithmBrowser::shortcutZoomIn},
        {"zoomOut", &HDRAlgorithmBrowser::m_pZoomOutShortcut, &HDRAlgorithmBrowser::shortcutZoomOut},
        {"moveLeft", &HDRAlgorithmBrowser::m_pMoveLeftShortcut, &HDRAlgorithmBrowser::shortcutMoveLeft},
        {"moveRight", &HDRAlgorithmBrowser::m_pMoveRightShortcut, &HDRAlgorithmBrowser::shortcutMoveRight},
        {"moveUp", &HDRAlgorithmBrowser::m_pMoveUpShortcut, &HDRAlgorithmBrowser::shortcutMoveUp},
        {"moveDown", &HDRAlgorithmBrowser::m_pMoveDownShortcut, &HDRAlgorithmBrowser::shortcutMoveDown},
        {"toStart", &HDRAlgorithmBrowser::m_pToStartShortcut, &HDRAlgorithmBrowser::shortcutToStart},
        {"toCenter", &HDRAlgorithmBrowser::m_pToCenterShortcut, &HDRAlgorithmBrowser::shortcutToCenter},
        {"select", &HDRAlgorithmBrowser::m_pSelectShortcut, &HDRAlgorithmBrowser::shortcutSelect},
    };
    for (const auto& k : keys) {
        QShortcut* s = shortcuts->CreateShortcut(this, k.name, CShortcutHelper::eModifierNone);
        this->*k.member = s;
        // A shortcut that was not created leaves its member null and is not connected.
        if (s) connect(s, &QShortcut::activated, this, k.slot);
    }
}

void HDRAlgorithmBrowser::showEvent(QShowEvent* e)
{
    m_iHoveredIndex = -1;
    m_iChosenVariantIndex = kClosedWithoutChoice;
    // Holds until calcView meets a usable picture and derives the limit from it.
    m_fMaxZoom = 2.2f;
    m_fTargetZoom = m_fShownZoom = 1.0f;
    m_fTargetCenterX = m_fShownCenterX = 0.5f;
    m_fTargetCenterY = m_fShownCenterY = 0.5f;

    // The period follows what one frame costs on this machine.
    calcView();
    // The call before this one stays outside the timing, so extra work in the first frame does not
    // count.
    const double start = MP_UI_GetActualTime();
    for (int i = 0; i < 5; ++i) calcView();
    // The average of five frames plus half as much again, which leaves time for input between
    // ticks. Five frames in 40 ms give 12, snapped to 16.66, and the timer runs at 16.
    m_fFramePeriod = float(1.5 * (MP_UI_GetActualTime() - start) / 5.0);
    std::printf("Synctime %g", double(m_fFramePeriod));
    m_fFramePeriod = SnapFramePeriod(m_fFramePeriod);
    std::printf(" to %g\n", double(m_fFramePeriod));
    std::fflush(stdout);

    // A second show must not leave the earlier timer calling calcView as well.
    delete m_pRefreshTimer;
    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setInterval(int(m_fFramePeriod));
    connect(m_pRefreshTimer, &QTimer::timeout, this, &HDRAlgorithmBrowser::calcView);
    m_pRefreshTimer->start();
    QDialog::showEvent(e);
}

// Both close and reject end here, so no tick draws from the slots after the dialog has ended.
void HDRAlgorithmBrowser::done(int r)
{
    delete m_pRefreshTimer;
    m_pRefreshTimer = nullptr;
    QDialog::done(r);
}

// Renders one complete frame: moves the shown view, places each cell, finds the picture under the
// mouse and hands the result to the label.
void HDRAlgorithmBrowser::calcView()
{
    // Covers a share of the remaining way that grows with the period, so slower ticks take larger
    // steps. At 16.66 the zoom closes about 0.17 of the gap and the centre 0.27; at 50 it is 0.5
    // and 0.8.
    m_fShownZoom += (m_fTargetZoom - m_fShownZoom) * 0.01f * m_fFramePeriod;
    m_fShownCenterX += (m_fTargetCenterX - m_fShownCenterX) * 0.016f * m_fFramePeriod;
    m_fShownCenterY += (m_fTargetCenterY - m_fShownCenterY) * 0.016f * m_fFramePeriod;

    const int W = m_iViewWidth, H = m_iViewHeight;
    auto* bits = static_cast<uchar*>(MP_UpdateBuffer(size_t(W) * size_t(H) * 4u));
    // Without a buffer the frame is skipped; the label and the hovered index keep their last
    // state.
    if (!bits) return;
    QImage frame(bits, W, H, W * 4, QImage::Format_RGB32);

    QColor background(46, 46, 46), border(46, 46, 46);
    QColor themed;
    // Looked up on its own, so the border is read even when this fails. The themed background is
    // used only if both codes parse.
    const bool haveBackground = HexColor("STYLE_BACKGROUND+1", &themed);
    if (HexColor("STYLE_BORDERCOLOR", &border) && haveBackground) background = themed;
    frame.fill(background);

    const int N = m_iVariantCount;
    const SGrid grid = GridForCount(N);
    m_iColumns = grid.columns;
    m_iRows = grid.rows;
    // Half a cell. The setters keep the target centre this far from the edges, so it can go no
    // further than the middle of an outer cell: 4 columns allow 0.125 to 0.875.
    m_fCenterMarginX = 0.5f / float(m_iColumns);
    m_fCenterMarginY = 0.5f / float(m_iRows);

    // The name's box depends on the view and not on the zoom: 0.8 of its width and 0.1 of its
    // height, with dx and dy as half of each to centre it.
    const int dy = int(0.05f * float(H));
    const int dx = int(0.4f * float(W));
    const int boxWidth = int(0.8f * float(W)) - 1;
    const int boxHeight = int(0.1f * float(H)) - 1;
    const QPoint mouse = m_pView->m_CurrentMousePos;

    QPainter p(&frame);
    // Before the first tile a placeholder takes the cell's fitted size.
    int lastW = int(float(W / m_iColumns) * 0.95f * m_fShownZoom);
    int lastH = int(float(H / m_iRows) * 0.95f * m_fShownZoom);
    int hovered = -1;
    for (int i = 0; i < m_iColumns * m_iRows; ++i) {
        const int column = i % m_iColumns, row = i / m_iColumns;
        // Scales the cell's middle around the grid point 1 - centre, which lies in the middle of
        // the view. With W = 1000, 4 columns and centre 0.5, column 0 gives 0.125 - 0.5 = -0.375,
        // so cx is 125 at zoom 1 and -250 at zoom 2. A larger centre therefore shows columns
        // further left.
        const float cx = float(W) * (0.5f + ((float(column) + 0.5f) / float(m_iColumns) - (1.0f - m_fShownCenterX)) *
                                                m_fShownZoom);
        const float cy =
            float(H) * (0.5f + ((float(row) + 0.5f) / float(m_iRows) - (1.0f - m_fShownCenterY)) * m_fShownZoom);
        SSlot& slot = m_aSlots[i];
        if (slot.pImage && i < N && slot.iWidth > 0 && slot.iHeight > 0) {
            const float fit = std::min(float(W / m_iColumns) / float(slot.iWidth),
                                       float(H / m_iRows) / float(slot.iHeight));
            // The zoom at which the picture reaches its own pixel size. A 500-pixel picture in a
            // 250-pixel cell has fit 0.5, so the limit is 1 / 0.5 / 0.95 = 2.1. The last usable
            // picture in the grid decides.
            m_fMaxZoom = 1.0f / fit / 0.95f;
            const float scale = Bound(0.0f, fit * 0.95f * m_fShownZoom, 1.0f);
            // Earlier pictures grow faster. At a period of 16.66 the first gains 0.05 a tick and
            // is full after about 19; the last of 100 gains only 0.02, since 0.01 to the power 0.2
            // is 0.4.
            slot.fAppearance = Bound(0.05f,
                                     slot.fAppearance + 0.002f * 1.5f * m_fFramePeriod *
                                                            std::pow(float(N - i) / float(N), 0.2f),
                                     1.0f);
            const int w = int(float(slot.iWidth) * slot.fAppearance * scale);
            const int h = int(float(slot.iHeight) * slot.fAppearance * scale);
            lastW = w;
            lastH = h;
            const int left = int(cx - float(w) / 2.0f), right = int(cx + float(w) / 2.0f);
            const int top = int(cy - float(h) / 2.0f), bottom = int(cy + float(h) / 2.0f);
            // Tests the rectangle as drawn now, including growth and zoom. View and frame have the
            // same size, so the mouse position needs no conversion.
            if (left <= mouse.x() && mouse.x() < right && top <= mouse.y() && mouse.y() < bottom) hovered = i;
            // Skips only the drawing; the hover test and the placeholder size above also count for
            // pictures outside the view.
            if (right >= 0 && left <= W && bottom >= 0 && top <= H) {
                // The row length is passed because the rows are packed. QImage would otherwise
                // expect them aligned to 4 bytes: 16 for a row of 5 pixels instead of 15.
                const QImage tile(slot.pImage, slot.iWidth, slot.iHeight, slot.iWidth * 3, QImage::Format_RGB888);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.setOpacity(1.0);
                p.drawImage(QRect(left, top, w, h), tile);
                // The name grows with the picture, one point for every 70 pixels of width up to
                // 12. Hovering raises that cap to 14, which shows only from a width of 910.
                int base = std::min(12, w / 70);
                int grey = 176;
                if (i == hovered) {
                    p.setOpacity(0.5);
                    p.setPen(Qt::white);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(QRect(QPoint(left, top), QPoint(left + w - 1, top + h - 1)));
                    base = std::min(14, w / 70);
                    grey = 255;
                }
                // Text and plate must blend with the picture, which was drawn in Source mode.
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.setOpacity(1.0);
                QFont font("Arial");
                font.setPointSize(std::max(1, W / 240 + base));
                font.setStyleStrategy(QFont::NoAntialias);
                p.setFont(font);
                const QString text = i < m_lLabels.size() ? m_lLabels[i] : QString();
                // Centred 0.45 of the height above the middle, close to the top edge: for a height
                // of 400 that is 180 up, 20 below the edge.
                const QRect box(int(cx) - dx, int(cy - 0.45f * float(h)) - dy, boxWidth, boxHeight);
                if (!text.isEmpty()) {
                    // The name on a dark plate: light text alone vanished on
                    // bright pictures.
                    const QRect plate = p.fontMetrics()
                                            .boundingRect(box, Qt::AlignCenter, text)
                                            .adjusted(-6, -2, 6, 2)
                                            .intersected(QRect(left, top, w, h));
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(0, 0, 0, 170));
                    p.drawRect(plate);
                    p.setBrush(Qt::NoBrush);
                }
                p.setPen(QColor(grey, grey, grey));
                p.drawText(box, Qt::AlignCenter, text);
            }
        } else {
            // Takes the size of the last usable picture before it, so empty cells match their
            // neighbours and follow the zoom.
            const QRect cell(int(cx - float(lastW) / 2.0f), int(cy - float(lastH) / 2.0f), lastW, lastH);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setOpacity(0.1);
            p.fillRect(cell, Qt::black);
            p.setOpacity(1.0);
            p.setPen(border);
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell);
        }
    }
    // The painter must finish before the frame's pixels are read for the pixmap.
    p.end();
    m_iHoveredIndex = hovered;
    HDRPixmapCreator creator(&frame);
    if (!creator.m_Pixmap.isNull()) m_pLabel->setPixmap(creator.m_Pixmap);
}

// Beside the pictures the index is -1 and the dialog stays open. The choice is passed on in
// m_iChosenVariantIndex, as close ends in reject and the result code does not tell it.
void HDRAlgorithmBrowser::doubleClick()
{
    m_iChosenVariantIndex = m_iHoveredIndex;
    if (m_iChosenVariantIndex >= 0) close();
}

// Takes the picture under the mouse; there is no separate keyboard selection.
void HDRAlgorithmBrowser::shortcutSelect() { doubleClick(); }

void HDRAlgorithmBrowser::exitClicked() { close(); }

void HDRAlgorithmBrowser::mousePressed(qint32, qint32) {}

void HDRAlgorithmBrowser::SetTargetZoom(float zoom) { m_fTargetZoom = Bound(1.0f, zoom, m_fMaxZoom); }

void HDRAlgorithmBrowser::SetTargetCenterX(float x)
{
    m_fTargetCenterX = Bound(m_fCenterMarginX, x, 1.0f - m_fCenterMarginX);
}

void HDRAlgorithmBrowser::SetTargetCenterY(float y)
{
    m_fTargetCenterY = Bound(m_fCenterMarginY, y, 1.0f - m_fCenterMarginY);
}

// A usual wheel notch of 120 at a period of 16.66 adds 120 * 16.66 * 0.0001 = 0.2 to the target.
void HDRAlgorithmBrowser::wheelZoom(qint32 delta)
{
    SetTargetZoom(m_fTargetZoom + float(delta) * m_fFramePeriod * 0.0001f);
}

// Turns pixels into a share of the zoomed grid so that it follows the hand. With a view 1000 wide
// and zoom 2, 100 pixels to the right arrive as dx = -100 and raise the centre by 0.05, which
// moves the cells 1000 * 0.05 * 2 = 100 pixels.
void HDRAlgorithmBrowser::cursorDrag(qint32 dx, qint32 dy)
{
    SetTargetCenterX(m_fTargetCenterX - float(dx) / float(m_iViewWidth) / m_fShownZoom);
    SetTargetCenterY(m_fTargetCenterY - float(dy) / float(m_iViewHeight) / m_fShownZoom);
}

// Half the range from 1 to the limit, so two presses lead from the whole grid to full size.
void HDRAlgorithmBrowser::shortcutZoomIn() { SetTargetZoom(m_fTargetZoom + (m_fMaxZoom - 1.0f) * 0.5f); }

void HDRAlgorithmBrowser::shortcutZoomOut() { SetTargetZoom(m_fTargetZoom - (m_fMaxZoom - 1.0f) * 0.5f); }

// Adds, because the view shows the grid point 1 - centre: one column further left needs a larger
// centre. Up works the same way with rows.
void HDRAlgorithmBrowser::shortcutMoveLeft()
{
    SetTargetCenterX(m_fTargetCenterX + 1.0f / float(std::max(1, m_iColumns)));
}

void HDRAlgorithmBrowser::shortcutMoveRight()
{
    SetTargetCenterX(m_fTargetCenterX - 1.0f / float(std::max(1, m_iColumns)));
}

void HDRAlgorithmBrowser::shortcutMoveUp()
{
    SetTargetCenterY(m_fTargetCenterY + 1.0f / float(std::max(1, m_iRows)));
}

void HDRAlgorithmBrowser::shortcutMoveDown()
{
    SetTargetCenterY(m_fTargetCenterY - 1.0f / float(std::max(1, m_iRows)));
}

// Goes past the setters, as 1 and 0.5 lie within their bounds for every grid; calcView still
// glides there.
void HDRAlgorithmBrowser::shortcutToStart()
{
    m_fTargetZoom = 1.0f;
    m_fTargetCenterX = m_fTargetCenterY = 0.5f;
}

void HDRAlgorithmBrowser::shortcutToCenter() { m_fTargetCenterX = m_fTargetCenterY = 0.5f; }

// Returns the index of the chosen picture or the code for how the dialog was closed. Pictures
// beyond kSlotCount are left out.
int RunVariantBrowser(HDRAlgorithmBrowser* browser, const std::vector<std::vector<unsigned char>>& images,
                      int width, int height, const QStringList& names)
{
    if (!browser) return HDRAlgorithmBrowser::kClosedWithoutChoice;
    const int count = int(std::min<size_t>(images.size(), size_t(HDRAlgorithmBrowser::kSlotCount)));
    // An empty size gives 0, which turns every slot into a placeholder.
    const size_t bytes = width > 0 && height > 0 ? size_t(width) * size_t(height) * 3u : 0u;
    for (int i = 0; i < count; ++i) {
        const std::vector<unsigned char>& image = images[size_t(i)];
        // A picture of another size would be read past its end.
        unsigned char* rgb = bytes && image.size() == bytes ? const_cast<unsigned char*>(image.data()) : nullptr;
        browser->SetImageBufferPointer(rgb, i, width, height);
    }
    // Count and names must be set before the dialog shows, since showEvent already renders frames
    // with them.
    browser->m_iVariantCount = count;
    browser->m_lLabels = names;
    if (GUI::HasModalAnswer())
        GUI::AnswerModal(browser);
    else
        browser->exec();
    // The pictures belong to the run, which frees them after this.
    for (int i = 0; i < count; ++i) browser->SetImageBufferPointer(nullptr, i, 0, 0);
    return browser->m_iChosenVariantIndex;
}
