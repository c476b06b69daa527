// The texture selector on textures drawn by the installation's own texture
// generator: grid shapes by the slider's range, disabled cells for empty
// slots and numbers beyond the range, a pick and a close without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

#include "QZ_Global.h"
#include "core/MP_calc.h"
#include "hdrslider.h"
#include "texgen.h"
#include "textureselector.h"

namespace {

// The generated textures of a slot range, held in the engine's slots while
// the object lives.
class GeneratedTextures {
public:
    GeneratedTextures(int firstSlot, int lastSlot)
    {
        for (const TextureSlots::SEntry& e : TextureSlots::kEntries) {
            if (e.slot < firstSlot || e.slot > lastSlot) continue;
            const std::vector<uint16_t> pixels = TexGen::Render(e);
            auto bytes = std::make_unique<std::vector<unsigned char>>(pixels.size());
            // The generator gives 16 bits per channel, the slots take 8: the upper byte is kept,
            // so 0xABCD becomes 0xAB.
            for (size_t i = 0; i < pixels.size(); ++i) (*bytes)[i] = (unsigned char)(pixels[i] >> 8);
            MP_UI_SetTextureData(e.slot, e.width, e.height, bytes->data(), 3);
            m_Slots.push_back(e.slot);
            // The slot was given a bare pointer to these bytes; they are kept here until the
            // destructor has emptied the slot.
            m_Data.push_back(std::move(bytes));
        }
    }
    ~GeneratedTextures()
    {
        // Runs before the members are destroyed, so no slot points at bytes that are already gone.
        for (int s : m_Slots) MP_UI_SetTextureData(s, 0, 0, nullptr, 0);
    }
    // Makes a gap within a filled range. The destructor empties the slot once more, which changes
    // nothing.
    void Empty(int slot) { MP_UI_SetTextureData(slot, 0, 0, nullptr, 0); }

private:
    std::vector<int> m_Slots;
    std::vector<std::unique_ptr<std::vector<unsigned char>>> m_Data;
};

std::unique_ptr<HDRSlider> Slider(int min, int max, int value)
{
    auto s = std::make_unique<HDRSlider>(nullptr, QString(), QString("-"), QString("+"), QString(), min, max, false);
    s->SetValueInt(value);
    return s;
}

int Visible(const CTextureSelector& t)
{
    int n = 0;
    // Asks isHidden, not isVisible: the window isn't on screen in these tests, and isVisible would
    // be false for every button.
    for (int r = 0; r < CTextureSelector::kRows; ++r)
        for (int c = 0; c < CTextureSelector::kColumns; ++c) n += !t.Button(r, c)->isHidden();
    return n;
}

}  // namespace

TEST(TextureSelector, GridSizesForAHalfFullHDScreen)
{
    // columns, rows, thumbnail size at an area of 960 x 540 with a 5-pixel frame
    const int table[17][3] = {{3, 1, 310}, {4, 1, 230}, {6, 1, 150}, {4, 2, 230}, {5, 2, 182}, {4, 3, 170},
                              {5, 3, 170}, {6, 3, 150}, {7, 3, 127}, {6, 4, 125}, {7, 4, 125}, {6, 5, 98},
                              {8, 4, 110}, {9, 4, 96},  {8, 5, 98},  {9, 5, 96},  {10, 5, 86}};
    for (const auto& row : table) {
        SGridData g;
        // The smaller of the two cell sides counts, less the frame on both sides. For 4 x 3 these
        // are 960 / 4 = 240 and 540 / 3 = 180, so the thumbnail gets 180 - 10 = 170.
        g.Set(row[0], row[1], 5, QSize(960, 540));
        EXPECT_EQ(g.iThumbnailSize, row[2]) << row[0] << "x" << row[1];
        EXPECT_EQ(g.GetFrameSize(), QSize(row[2] + 10, row[2] + 10));
    }
    SGridData empty;
    // Zero columns give an empty grid and must not lead to a division by zero.
    empty.Set(0, 3, 5, QSize(960, 540));
    EXPECT_EQ(empty.MaxThumbnails(), 0);
    empty.Set(12, 7, 5, QSize(960, 540));
    // 12 x 7 is more than the window has buttons for and is cut to 10 x 5.
    EXPECT_EQ(empty.GetNumX(), 10);
    EXPECT_EQ(empty.GetNumY(), 5);
}

TEST(TextureSelector, GridShapeAndCellsByTheSlidersRange)
{
    // Fabric textures fill slots 4..10, the brush stamps 440..471.
    GeneratedTextures textures(4, 10);
    GeneratedTextures stamps(440, 471);
    // A hole in the middle of the range: its cell stays in place but is disabled, and the numbers
    // after it don't move up.
    textures.Empty(7);
    struct Case {
        int min, max, value;
        unsigned grid;
        int columns, rows;
        std::vector<int> enabled;  // texture numbers with a usable button
    };
    std::vector<int> stampNumbers;
    for (int t = 440; t <= 471; ++t) stampNumbers.push_back(t);
    // The grid is the first of the table above with room for the range: 4 to 10 are 7 numbers and
    // take index 3, 4 x 2. The 60 numbers from 440 to 499 exceed all grids and get the last one,
    // with 50 cells.
    const Case cases[] = {{4, 10, 5, 3, 4, 2, {4, 5, 6, 8, 9, 10}},
                          {10, 12, 10, 0, 3, 1, {10}},
                          {4, 8, 4, 2, 6, 1, {4, 5, 6, 8}},
                          {440, 499, 450, 16, 10, 5, stampNumbers},
                          {1020, 1029, 1020, 4, 5, 2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        CTextureSelector t(nullptr);
        auto slider = Slider(c.min, c.max, c.value);
        // Chooses the grid from the slider's range; SetThumbnails fills that grid and so comes
        // after it.
        t.Prepare(slider.get());
        ASSERT_TRUE(t.ParameterValid());
        EXPECT_EQ(t.GridIdx(), c.grid);
        EXPECT_EQ(t.GetGridData().GetNumX(), c.columns);
        EXPECT_EQ(t.GetGridData().GetNumY(), c.rows);
        t.SetThumbnails();
        // Disabled cells are counted too: the grid is shown in full even where textures are
        // missing.
        EXPECT_EQ(Visible(t), c.columns * c.rows);
        std::vector<int> enabled;
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col) {
                QPushButton* b = t.Button(r, col);
                if (!b->isEnabled()) {
                    EXPECT_TRUE(b->icon().isNull());
                    continue;
                }
                const int id = t.ButtonGroup()->id(b);
                // Numbers run row by row: in the first case row 1, column 2 is 4 + 1 * 4 + 2 = 10.
                EXPECT_EQ(id, c.min + r * c.columns + col);
                // Every tile is labelled with its number.
                EXPECT_FALSE(t.Number(r, col)->isHidden());
                EXPECT_EQ(t.Number(r, col)->text(), QString("Textur %1").arg(id));
                enabled.push_back(id);
            }
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST(TextureSelector, APickSetsTheNumberAndEscapeKeepsTheValue)
{
    GeneratedTextures textures(4, 10);
    CTextureSelector t(nullptr);
    auto slider = Slider(4, 10, 6);
    // Column 3 of the first row is 4 + 3 = 7. The press alone makes the pick; no release is sent.
    GUI::SetModalAnswer([&](QDialog*) { QTest::mousePress(t.Button(0, 3), Qt::LeftButton); });
    EXPECT_EQ(t.Show(slider.get()), 7);
    GUI::SetModalAnswer([&](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    // Show returns the number and leaves the slider alone: after the pick of 7 the slider still
    // gives 6.
    EXPECT_EQ(t.Show(slider.get()), 6);
    // The cancel button closes the window and keeps the value, too.
    GUI::SetModalAnswer([&](QDialog* d) {
        EXPECT_TRUE(t.CancelButton()->isVisible());
        QTest::mouseClick(t.CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(t.Show(slider.get()), 6);
    // The handlers refer to the local selector. The next call must return without a window, so no
    // answer is needed for it.
    GUI::SetModalAnswer({});
    // A slider with a negative range is not shown and keeps its value.
    auto negative = Slider(-3, 2, 1);
    EXPECT_EQ(t.Show(negative.get()), 1);
    EXPECT_FALSE(t.ParameterValid());
}

TEST(TextureSelector, TheCurrentTextureCarriesTheFrame)
{
    GeneratedTextures textures(4, 10);
    CTextureSelector t(nullptr);
    auto slider = Slider(4, 10, 5);
    t.Prepare(slider.get());
    t.SetThumbnails();
    const int s = t.GetGridData().iThumbnailSize;
    ASSERT_GT(s, 4);
    // The range begins at 4, so column 1 is the slider's texture 5 and column 2 is its neighbour
    // 6.
    const QImage current = t.Button(0, 1)->icon().pixmap(s, s).toImage();
    const QImage other = t.Button(0, 2)->icon().pixmap(s, s).toImage();
    EXPECT_EQ(QColor(current.pixel(0, s / 2)), QColor(Qt::red));
    // The red line is at most two pixels wide; at the third pixel from the edge the dark one has
    // begun.
    EXPECT_EQ(QColor(current.pixel(2, s / 2)), QColor(0x2E2E2E));
    EXPECT_NE(QColor(other.pixel(0, s / 2)), QColor(Qt::red));
}
