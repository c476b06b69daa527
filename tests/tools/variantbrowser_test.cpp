// The variant browser: grid sizes, the drawn tiles and placeholders, mouse
// and key input, and how an opening ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <memory>

#include "ShortcutHelper.h"
#include "VariantPictures.h"
#include "variantbrowser.h"

namespace {

// Drives an HDRAlgorithmBrowser by direct calls and synthetic Qt events, then reads back its
// members and the pixels of its label. The usual path is to lend raw pictures, run calcView ticks
// by hand, and aim the mouse at cell centres computed from the grid. The ticks must come before
// the aiming, because columns and rows follow the variant count during a tick. The opening tests
// instead enter RunVariantBrowser, which blocks, and act from a timer callback queued beforehand.
std::vector<std::vector<unsigned char>> FlatPictures(int count, int width, int height, QRgb colour)
{
    std::vector<std::vector<unsigned char>> pictures(static_cast<size_t>(count));
    for (auto& p : pictures) {
        // Rows are packed without padding, three bytes a pixel: 64 x 48 gives 9216 bytes. The
        // casts come before the multiplication so that the product is formed in size_t, not int.
        p.resize(size_t(width) * size_t(height) * 3u);
        for (size_t k = 0; k < p.size(); k += 3) {
            p[k] = (unsigned char)qRed(colour);
            p[k + 1] = (unsigned char)qGreen(colour);
            p[k + 2] = (unsigned char)qBlue(colour);
        }
    }
    return pictures;
}

class VariantBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { m_browser = std::make_unique<HDRAlgorithmBrowser>(nullptr); }
    void TearDown() override { m_browser.reset(); }

    void Lend(std::vector<std::vector<unsigned char>>& pictures, int width, int height)
    {
        for (size_t i = 0; i < pictures.size(); ++i)
            m_browser->SetImageBufferPointer(pictures[i].data(), int(i), width, height);
        // The count is written straight into the member, so the grid does not react here;
        // m_iColumns and m_iRows are up to date after the next calcView.
        m_browser->m_iVariantCount = int(pictures.size());
    }
    // Enough ticks for every tile to grow to its full size.
    void Settle()
    {
        // Calling the tick directly keeps the growth of the tiles independent of the refresh timer
        // and of an event loop.
        for (int i = 0; i < 80; ++i) m_browser->calcView();
    }
    QImage Frame() const { return m_browser->m_pLabel->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    QPoint CellCentre(int i) const
    {
        // The formula divides the whole view evenly, so it holds for the unzoomed, centred view.
        // With 4 columns and a view 800 wide, cell 2 has its centre at 800 x 2.5 / 4 = 500. Both
        // members must be non-zero, which the tests ensure by ticking first.
        const int c = m_browser->m_iColumns, r = m_browser->m_iRows;
        return QPoint(int(m_browser->m_iViewWidth * ((i % c) + 0.5) / c),
                      int(m_browser->m_iViewHeight * ((i / c) + 0.5) / r));
    }
    void MoveMouse(QPoint pos)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), m_browser->m_pView->viewport()->mapToGlobal(QPointF(pos)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers synchronously, so the handler has run when this returns. No button is
        // given, which makes the move a hover and not a drag.
        QApplication::sendEvent(m_browser->m_pView->viewport(), &move);
    }
    void DoubleClick(QPoint pos)
    {
        // A lone double click event, without the press and release a real mouse would send first.
        // It does not move the pointer either, so callers use MoveMouse beforehand.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(pos),
                        m_browser->m_pView->viewport()->mapToGlobal(QPointF(pos)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(m_browser->m_pView->viewport(), &dbl);
    }

    std::unique_ptr<HDRAlgorithmBrowser> m_browser;
};

TEST(VariantBrowserGrid, CountsMapToTheirGrids)
{
    // Many counts sit on both sides of a step: 98 exactly fills 14 x 7, and 99 moves on to 20 x 9.
    // From 181 the grid stays at 25 x 12, so it holds at most 300 tiles even for 512 variants.
    // Zero still gets a 3 x 1 grid, never an empty one.
    const struct {
        int count, columns, rows;
    } cases[] = {
        {0, 3, 1},   {2, 3, 1},   {3, 3, 1},   {4, 4, 1},    {5, 3, 2},    {6, 3, 2},    {7, 4, 2},
        {9, 4, 3},   {13, 5, 3},  {15, 5, 3},  {16, 6, 4},   {24, 6, 4},   {25, 6, 5},   {31, 8, 5},
        {41, 9, 5},  {46, 9, 6},  {55, 10, 6}, {61, 11, 6},  {67, 12, 6},  {73, 12, 7},  {85, 14, 7},
        {98, 14, 7}, {99, 20, 9}, {180, 20, 9}, {181, 25, 12}, {301, 25, 12}, {512, 25, 12},
    };
    for (const auto& c : cases) {
        const HDRAlgorithmBrowser::SGrid g = HDRAlgorithmBrowser::GridForCount(c.count);
        EXPECT_EQ(g.columns, c.columns) << c.count;
        EXPECT_EQ(g.rows, c.rows) << c.count;
    }
}

TEST(VariantBrowserGrid, FramePeriodSnapsToADisplayRate)
{
    // The limits 16, 32, 49 and 65 belong to the slower side: 15.9 gives 16.66, but exactly 16.0
    // already gives 33.33. Anything from 65 up ends at 100.
    const struct {
        float measured, snapped;
    } cases[] = {
        {0.5f, 16.66f},  {15.9f, 16.66f}, {16.0f, 33.33f}, {31.9f, 33.33f}, {32.0f, 50.0f},
        {48.9f, 50.0f},  {49.0f, 66.66f}, {64.9f, 66.66f}, {65.0f, 100.0f}, {900.0f, 100.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(HDRAlgorithmBrowser::SnapFramePeriod(c.measured), c.snapped) << c.measured;
}

// The drawn grid: 4 variants fill 4 x 1, 2 variants leave a placeholder in
// the third cell of 3 x 1, and of 301 variants the last is never drawn.
TEST_F(VariantBrowserTest, TicksDrawTheTilesOfTheGridOnly)
{
    const QRgb tileColour = qRgb(40, 160, 220), lastColour = qRgb(255, 0, 0);
    const QRgb background = qRgb(46, 46, 46);
    const struct {
        int count, columns, rows;
        int placeholderCell;  // -1: none
    } cases[] = {{4, 4, 1, -1}, {2, 3, 1, 2}, {301, 25, 12, -1}};
    for (const auto& c : cases) {
        auto pictures = FlatPictures(c.count, 64, 48, tileColour);
        // The 301st picture gets a colour of its own, so a single red pixel in the frame would
        // show that it was drawn.
        if (c.count > 300) pictures.back() = FlatPictures(1, 64, 48, lastColour)[0];
        Lend(pictures, 64, 48);
        m_browser->m_fFramePeriod = 100.0f;
        Settle();
        EXPECT_EQ(m_browser->m_iColumns, c.columns) << c.count;
        EXPECT_EQ(m_browser->m_iRows, c.rows) << c.count;
        const QImage frame = Frame();
        // CellCentre works in view coordinates. If the pixmap had another width, the pixels read
        // below would belong to other places, so the test stops here.
        ASSERT_EQ(frame.width(), m_browser->m_iViewWidth);
        for (int i = 0; i < std::min(c.count, 300); ++i)
            EXPECT_EQ(frame.pixel(CellCentre(i)) & 0xFFFFFF, tileColour & 0xFFFFFF) << c.count << " cell " << i;
        if (c.placeholderCell >= 0) {
            // Black at a tenth over the background.
            const QRgb p = frame.pixel(CellCentre(c.placeholderCell));
            // A tenth of black over 46 leaves 46 x 0.9, about 41, which lies between the bounds 36
            // and 46. An untouched background of 46 would fail the first check.
            EXPECT_LT(qRed(p), qRed(background)) << c.count;
            EXPECT_GT(qRed(p), qRed(background) - 10) << c.count;
        }
        int red = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) red += (frame.pixel(x, y) & 0xFFFFFF) == (lastColour & 0xFFFFFF);
        EXPECT_EQ(red, 0) << c.count;
    }
}

TEST_F(VariantBrowserTest, SlotsOutsideTheRangeAndNullPicturesAreHandled)
{
    auto pictures = FlatPictures(3, 32, 16, qRgb(10, 200, 10));
    Lend(pictures, 32, 16);
    // Valid slots are 0 to 511. The odd size 99 x 99 would betray a stray write: clamping 512
    // would fill slot 511, and clamping -1 would change the width of slot 0 from 32.
    m_browser->SetImageBufferPointer(pictures[0].data(), 512, 99, 99);
    m_browser->SetImageBufferPointer(pictures[0].data(), -1, 99, 99);
    EXPECT_EQ(m_browser->m_aSlots[511].pImage, nullptr);
    EXPECT_EQ(m_browser->m_aSlots[0].iWidth, 32);
    // A null picture empties its slot: the cell shows a placeholder.
    m_browser->SetImageBufferPointer(nullptr, 1, 32, 16);
    EXPECT_EQ(m_browser->m_aSlots[1].pImage, nullptr);
    EXPECT_EQ(m_browser->m_aSlots[1].iWidth, 0);
    m_browser->m_fFramePeriod = 100.0f;
    Settle();
    const QImage frame = Frame();
    EXPECT_EQ(frame.pixel(CellCentre(0)) & 0xFFFFFF, qRgb(10, 200, 10) & 0xFFFFFF);
    EXPECT_NE(frame.pixel(CellCentre(1)) & 0xFFFFFF, qRgb(10, 200, 10) & 0xFFFFFF);
    EXPECT_EQ(frame.pixel(CellCentre(2)) & 0xFFFFFF, qRgb(10, 200, 10) & 0xFFFFFF);
}

// Opening resets the view; zooming stops at the tiles' own pixel size and
// at 1; the wheel is ignored while the left button is held.
TEST_F(VariantBrowserTest, ZoomStopsAtTilePixelSizeAndOne)
{
    auto pictures = FlatPictures(4, 800, 400, qRgb(90, 90, 90));
    Lend(pictures, 800, 400);
    m_browser->show();
    Settle();
    const int W = m_browser->m_iViewWidth, H = m_browser->m_iViewHeight;
    // The smaller ratio of cell to picture decides the fit, and W / 4 drops fractions as an
    // integer division. With a view of 800 x 400 the ratios are 200 / 800 = 0.25 and 400 / 400 =
    // 1, so the largest zoom is 1 / 0.25 / 0.95, about 4.21.
    const float fit = std::min(float(W / 4) / 800.0f, float(H / 1) / 400.0f);
    EXPECT_FLOAT_EQ(m_browser->m_fMaxZoom, 1.0f / fit / 0.95f);
    // Were the largest zoom close to 1, both ends would coincide and the steps below would prove
    // nothing.
    ASSERT_GT(m_browser->m_fMaxZoom, 1.5f);
    for (int i = 0; i < 10; ++i) m_browser->shortcutZoomIn();
    EXPECT_FLOAT_EQ(m_browser->m_fTargetZoom, m_browser->m_fMaxZoom);
    for (int i = 0; i < 10; ++i) m_browser->shortcutZoomOut();
    EXPECT_FLOAT_EQ(m_browser->m_fTargetZoom, 1.0f);

    QWidget* viewport = m_browser->m_pView->viewport();
    const QPointF at(W / 2.0, H / 2.0);
    for (Qt::MouseButtons held : {Qt::MouseButtons(Qt::LeftButton), Qt::MouseButtons(Qt::NoButton)}) {
        // Reset for each case, so that the second result does not build on the first.
        m_browser->m_fTargetZoom = 1.0f;
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), held, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        // At a frame period of 16.66 one wheel step of 120 adds 120 x 16.66 x 0.0001, about 0.2,
        // giving a target near 1.2. The step scales with the period, so the expected value is
        // computed from the current one.
        const float expected =
            held ? 1.0f : std::min(m_browser->m_fMaxZoom, 1.0f + 120.0f * m_browser->m_fFramePeriod * 0.0001f);
        EXPECT_FLOAT_EQ(m_browser->m_fTargetZoom, expected) << int(held);
    }
    // Dragging keeps the target centre inside its margins.
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // Four times the view size lies far outside the viewport, enough to push the centre against
    // its margins.
    const QPointF far(W * 4.0, H * 4.0);
    QMouseEvent drag(QEvent::MouseMove, far, viewport->mapToGlobal(far), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &drag);
    // The margin is half a cell. With four columns x stops at 1 - 0.125 = 0.875, the middle of the
    // last column; with a single row both y margins meet at 0.5, so y cannot move at all.
    EXPECT_FLOAT_EQ(m_browser->m_fTargetCenterX, 1.0f - 0.5f / 4.0f);
    EXPECT_FLOAT_EQ(m_browser->m_fTargetCenterY, 0.5f);
    m_browser->shortcutToStart();
    EXPECT_FLOAT_EQ(m_browser->m_fTargetCenterX, 0.5f);
    m_browser->close();
}

// A double click between tiles chooses nothing and keeps the window open; on
// a tile it chooses that tile and closes.
TEST_F(VariantBrowserTest, DoubleClickChoosesOnlyATile)
{
    auto pictures = FlatPictures(4, 800, 400, qRgb(90, 90, 90));
    Lend(pictures, 800, 400);
    m_browser->show();
    Settle();
    // Above the first tile, inside its cell.
    MoveMouse(QPoint(CellCentre(0).x(), 3));
    m_browser->calcView();
    EXPECT_EQ(m_browser->m_iHoveredIndex, -1);
    DoubleClick(QPoint(CellCentre(0).x(), 3));
    EXPECT_EQ(m_browser->m_iChosenVariantIndex, -1);
    EXPECT_TRUE(m_browser->isVisible());
    MoveMouse(CellCentre(2));
    m_browser->calcView();
    EXPECT_EQ(m_browser->m_iHoveredIndex, 2);
    DoubleClick(CellCentre(2));
    EXPECT_EQ(m_browser->m_iChosenVariantIndex, 2);
    EXPECT_FALSE(m_browser->isVisible());
    // Closing also drops the refresh timer; the next test expects a timer again while the browser
    // is open.
    EXPECT_EQ(m_browser->m_pRefreshTimer, nullptr);
}

// How one browsing ends: the result and the returned pictures.
TEST_F(VariantBrowserTest, AnOpeningEndsWithTheChosenIndex)
{
    // All five endings run on the same browser, so a choice or a timer left over from one opening
    // would show in the next.
    const struct {
        const char* how;
        int expected;
    } cases[] = {{"close button", -1}, {"escape", -1}, {"program", -2}, {"double click", 1}, {"select key", 3}};
    auto pictures = MakeVariantPictures(4, 200, 100);
    for (const auto& c : cases) {
        const std::string how = c.how;
        // Queued before the blocking call below, the callback runs inside that call's event loop,
        // when the window is already visible. Each case has to end the opening, or
        // RunVariantBrowser would not return. Capturing by reference works because the locals
        // outlive that call.
        QTimer::singleShot(0, m_browser.get(), [&] {
            EXPECT_TRUE(m_browser->isVisible()) << how;
            EXPECT_NE(m_browser->m_pRefreshTimer, nullptr) << how;
            if (how == "close button") m_browser->m_pCloseButton->click();
            if (how == "program") m_browser->CloseControlled();
            if (how == "escape") QTest::keyClick(m_browser.get(), Qt::Key_Escape);
            if (how == "double click" || how == "select key") {
                // Hovering needs tiles that have grown, and waiting for the real timer would make
                // the test slow.
                for (int i = 0; i < 60; ++i) m_browser->calcView();
                const QPoint at = CellCentre(how == "double click" ? 1 : 3);
                MoveMouse(at);
                m_browser->calcView();
                if (how == "double click") DoubleClick(at);
                else m_browser->shortcutSelect();
            }
        });
        const int result = RunVariantBrowser(m_browser.get(), pictures, 200, 100, {"a", "b", "c", "d"});
        EXPECT_EQ(result, c.expected) << how;
        EXPECT_FALSE(m_browser->isVisible()) << how;
        EXPECT_EQ(m_browser->m_iVariantCount, 4);
        EXPECT_EQ(m_browser->m_lLabels.size(), 4);
        // The count and the labels survive the opening, but the slots must be empty: the pictures
        // belong to the caller, who may free them once the call has returned.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(m_browser->m_aSlots[i].pImage, nullptr) << how;
    }
    // A picture of another size than announced is not lent.
    pictures[2].resize(10);
    // At three bytes a pixel, 200 x 100 needs 60000 bytes. The picture with 10 is left out, while
    // its neighbour in slot 1 is still lent.
    QTimer::singleShot(0, m_browser.get(), [&] {
        EXPECT_NE(m_browser->m_aSlots[1].pImage, nullptr);
        EXPECT_EQ(m_browser->m_aSlots[2].pImage, nullptr);
        m_browser->CloseControlled();
    });
    EXPECT_EQ(RunVariantBrowser(m_browser.get(), pictures, 200, 100, {}), -2);
    // No callback is needed here: without a browser the call returns at once, with the same -1 as
    // a dismissed window.
    EXPECT_EQ(RunVariantBrowser(nullptr, pictures, 200, 100, {}), -1);
}

TEST_F(VariantBrowserTest, TheNineKeysComeFromTheShortcutFile)
{
    // Without a helper no shortcut is created, so the pointer stays null.
    m_browser->CreateShortcuts(nullptr);
    EXPECT_EQ(m_browser->m_pZoomInShortcut, nullptr);
    CShortcutHelper helper(HDRQ_SOURCE_DIR "/installation/settings/shortcuts.ini");
    m_browser->CreateShortcuts(&helper);
    const struct {
        QShortcut* shortcut;
        QKeySequence key;
    } cases[] = {
        {m_browser->m_pZoomInShortcut, QKeySequence(Qt::Key_Plus)},
        {m_browser->m_pZoomOutShortcut, QKeySequence(Qt::Key_Minus)},
        {m_browser->m_pMoveLeftShortcut, QKeySequence(Qt::Key_Left)},
        {m_browser->m_pMoveRightShortcut, QKeySequence(Qt::Key_Right)},
        {m_browser->m_pMoveUpShortcut, QKeySequence(Qt::Key_Up)},
        {m_browser->m_pMoveDownShortcut, QKeySequence(Qt::Key_Down)},
        {m_browser->m_pToStartShortcut, QKeySequence("Home")},
        {m_browser->m_pToCenterShortcut, QKeySequence("C")},
        {m_browser->m_pSelectShortcut, QKeySequence(Qt::Key_Enter)},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.shortcut, nullptr) << c.key.toString().toStdString();
        EXPECT_EQ(c.shortcut->key(), c.key);
        EXPECT_EQ(c.shortcut->parent(), m_browser.get());
    }
    // A key moves the target one column, within the margins.
    auto pictures = FlatPictures(16, 40, 30, qRgb(1, 2, 3));
    Lend(pictures, 40, 30);
    // Lend only sets the count. This tick turns 16 into a 6 x 4 grid, on which the step sizes of
    // 1/6 and 1/4 below depend.
    m_browser->calcView();
    // Emits the signal directly, so neither keyboard focus nor a visible window is needed. Moving
    // left raises the target x, from 0.5 to about 0.667.
    m_browser->m_pMoveLeftShortcut->activated();
    EXPECT_FLOAT_EQ(m_browser->m_fTargetCenterX, 0.5f + 1.0f / 6.0f);
    m_browser->m_pMoveUpShortcut->activated();
    EXPECT_FLOAT_EQ(m_browser->m_fTargetCenterY, 0.5f + 1.0f / 4.0f);
    m_browser->m_pToCenterShortcut->activated();
    EXPECT_FLOAT_EQ(m_browser->m_fTargetCenterX, 0.5f);
}

TEST_F(VariantBrowserTest, TheWindowHasItsTitleAndCloseButton)
{
    EXPECT_EQ(m_browser->windowTitle(), QString::fromUtf8("Varianten-Browser"));
    EXPECT_EQ(m_browser->m_pCloseButton->text(), QString::fromUtf8("Browser schließen"));
    EXPECT_EQ(m_browser->m_pCloseButton->size(), QSize(136, 34));
    EXPECT_LT(m_browser->m_iViewHeight, QApplication::primaryScreen()->geometry().height());
    // The view is meant to be twice as wide as high; the 2 pixels allow for rounding.
    EXPECT_NEAR(m_browser->m_iViewWidth, 2 * m_browser->m_iViewHeight, 2);
}

}  // namespace
