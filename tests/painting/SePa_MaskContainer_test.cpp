/*
 * Checks the mask and composite-picture containers of a document on small generated pictures. Most
 * tests write a position-coded ramp straight into a buffer, run one container or document
 * operation and compare single samples with values worked out by hand. Several keep a buffer
 * reference across the operation, so they also need the buffer object to stay in place while its
 * storage and size change. Copy, undo, paste and the edits act on the selected mask, hence the
 * fixture that opens the document and selects one first. Transforms are called on the document,
 * which has to carry masks and pictures along together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SePaFixture.h"
#include "painting/MP_calc_sepa_brush.h"

namespace {

using D = CSePa_MaskDescription;

// Gives each sample a value that names its place, base + 100 y + x, so a moved sample shows where
// it came from. Values repeat once the width exceeds 100. The occupied flag is not touched; tests
// that depend on it set it themselves.
void fillMask(TSePa_MaskBuffer& m, unsigned short base)
{
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) m.Data()[size_t(y) * m.Width() + x] = static_cast<unsigned short>(base + y * 100 + x);
}
unsigned short at(const TSePa_MaskBuffer& m, int x, int y) { return m.Data()[size_t(y) * m.Width() + x]; }
// Also true for a buffer without samples, so the size has to be checked separately where an empty
// mask would be an error.
bool all(const TSePa_MaskBuffer& m, unsigned short v)
{
    return std::all_of(m.Data(), m.Data() + m.SampleCount(), [v](unsigned short s) { return s == v; });
}

TEST(SePaMaskContainer, CreatingAgainAtTheSameSizeKeepsTheContentAnotherSizeStartsEmpty)
{
    PaintDoc d(16, 8);
    d.masks().tCreateMasks(Helper::CSize(16, 8));
    TSePa_MaskBuffer& m = d.masks().AccessMask(PaintDoc::Std(1));
    fillMask(m, 7);
    // Writing through Data() does not mark the mask as holding content, so the flag is set by hand
    // to see whether it survives.
    m.Param()->bOccupied = true;
    {
        // Installed after the first creation and dropped before the resize, so only the lines of
        // the repeated creation are counted.
        LogRecorder log;
        d.masks().tCreateMasks(Helper::CSize(16, 8));
        // Clipboard, undo and the seven enabled masks.
        EXPECT_EQ(log.Count(QStringLiteral("-> Valid")), 9);
        EXPECT_EQ(log.Count(QStringLiteral("Invalid")), 0);
    }
    // Row 2, column 3 of a ramp from 7: 7 + 2 * 100 + 3 = 210.
    EXPECT_EQ(at(m, 3, 2), 7 + 203);
    EXPECT_TRUE(m.Param()->bOccupied);
    d.masks().tCreateMasks(Helper::CSize(10, 10));
    TSePa_MaskBuffer& n = d.masks().AccessMask(PaintDoc::Std(1));
    EXPECT_EQ(n.Size(), Helper::CSize(10, 10));
    EXPECT_TRUE(all(n, 0));
    EXPECT_FALSE(n.Param()->bOccupied);
    // Only enabled sub-types take storage.
    EXPECT_FALSE(d.masks().AccessMask(PaintDoc::Std(0)).HasStorage());
    EXPECT_FALSE(d.masks().AccessMask(PaintDoc::Std(5)).HasStorage());
}

TEST(SePaMaskContainer, AnEmptySizeThrowsAndLeavesNoMasks)
{
    PaintDoc d(8, 8);
    // Gives the first bad size existing masks to discard; the later sizes start from the cleared
    // state and must leave it so.
    d.masks().tCreateMasks(Helper::CSize(8, 8));
    for (const Helper::CSize s : {Helper::CSize(0, 100), Helper::CSize(100, 0), Helper::CSize(-1, 5)}) {
        EXPECT_THROW(d.masks().tCreateMasks(s), Helper::CExceptionInvalidParameter);
        EXPECT_FALSE(d.masks().IsCreated());
        EXPECT_FALSE(d.masks().AccessMask(PaintDoc::Std(1)).HasStorage());
    }
}

TEST(SePaMaskContainer, AnInvalidDescriptionGivesTheEmptyFallback)
{
    PaintDoc d(8, 8);
    const D invalids[] = {D(), D(D::Standard, 0), D(D::Standard, 5), D(D::Composite, 0), D(D::Texture, 3)};
    // The first round runs before the masks exist and the second after, as the fallback must be
    // the same in both states.
    for (bool created : {false, true}) {
        if (created) d.masks().tCreateMasks(Helper::CSize(8, 8));
        for (const D& desc : invalids) {
            const TSePa_MaskBuffer& m = d.masks().AccessMask(desc);
            EXPECT_EQ(m.Size(), Helper::CSize(0, 0));
            EXPECT_EQ(m.Data(), nullptr);
            SSePa_MaskParam* p = d.masks().GetParam(desc);
            p->bActive = true;  // written into the fallback: no lasting effect
            EXPECT_FALSE(d.masks().GetParam(desc)->bActive);
            EXPECT_FLOAT_EQ(d.masks().GetParam(desc)->Intensity(), 1.0f);
        }
    }
    // Before creation even an enabled mask gives the fallback.
    d.masks().DestroyMasks();
    EXPECT_EQ(d.masks().AccessMask(PaintDoc::Std(1)).Data(), nullptr);
}

// Each test gets its own 32 x 24 document with standard mask 1 selected. A failed ASSERT in SetUp
// keeps the test body from running without a selection.
struct Opened : ::testing::Test {
    PaintDoc d{32, 24};
    void SetUp() override
    {
        ASSERT_TRUE(d.doc.Open());
        d.masks().OnSelectMask(PaintDoc::Std(1));
        ASSERT_TRUE(d.masks().IsMaskSelected());
    }
};

TEST_F(Opened, UndoRestoresOnceAndOnlyForTheMaskItWasTakenFrom)
{
    // Stays bound to mask 1 while the selection moves to mask 3 and back.
    TSePa_MaskBuffer& m = d.masks().AccessSelectedMask();
    fillMask(m, 1);
    d.masks().CopySelectedMaskToUndo();
    d.masks().InvertSelectedMask();
    EXPECT_TRUE(d.masks().IsUndoAvailable());
    d.masks().OnSelectMask(PaintDoc::Std(3));
    // The undo copy belongs to mask 1: selecting another mask only hides it, and it is available
    // again on return.
    EXPECT_FALSE(d.masks().IsUndoAvailable());
    EXPECT_FALSE(d.masks().CopyUndoToSelectedMask());
    d.masks().OnSelectMask(PaintDoc::Std(1));
    EXPECT_TRUE(d.masks().IsUndoAvailable());
    EXPECT_TRUE(d.masks().CopyUndoToSelectedMask());
    EXPECT_EQ(at(m, 5, 4), 1 + 405);
    // The first restore used the copy up, so a second one has nothing to give back.
    EXPECT_FALSE(d.masks().CopyUndoToSelectedMask());
}

TEST_F(Opened, CopyOnOneMaskPastesIntoAnotherAndAgain)
{
    fillMask(d.masks().AccessSelectedMask(), 9);
    d.masks().CopySelectedMaskToClipboard();
    d.masks().OnSelectMask(PaintDoc::Std(3));
    ASSERT_TRUE(d.masks().IsClipboardAvailable());
    // The second round shows that pasting does not use up the clipboard, unlike undo. Clearing and
    // deactivating first means the paste itself has to bring back content and both flags.
    for (int round = 0; round < 2; ++round) {
        d.masks().ClearSelectedMask();
        d.masks().GetSelectedMaskParam()->bActive = false;
        EXPECT_TRUE(d.masks().CopyClipboardToSelectedMask());
        const TSePa_MaskBuffer& m3 = d.masks().AccessSelectedMask();
        EXPECT_EQ(at(m3, 6, 2), 9 + 206);
        EXPECT_TRUE(m3.Param()->bOccupied);
        EXPECT_TRUE(d.masks().GetSelectedMaskParam()->bActive);
    }
}

TEST_F(Opened, InvertAndClear)
{
    const TSePa_MaskBuffer& m = d.masks().AccessSelectedMask();
    struct Step {
        void (CSePa_MaskContainer::*op)();
        unsigned short value;
        bool occupied;
    };
    // The steps build on each other: the fresh mask of zeros inverts to 65535, is cleared to 0 and
    // inverts again. The order of the table therefore matters.
    const Step steps[] = {{&CSePa_MaskContainer::InvertSelectedMask, 65535, true},
                          {&CSePa_MaskContainer::ClearSelectedMask, 0, false},
                          {&CSePa_MaskContainer::InvertSelectedMask, 65535, true}};
    for (const Step& s : steps) {
        (d.masks().*s.op)();
        EXPECT_TRUE(all(m, s.value));
        EXPECT_EQ(m.Param()->bOccupied, s.occupied);
        EXPECT_FALSE(d.masks().GetSelectedMaskImage().isNull());
    }
    EXPECT_FALSE(d.masks().GetSelectedMaskParam()->bActive);  // the edits leave it
}

TEST_F(Opened, FillRejectsStartsOutsideTheMask)
{
    struct Case {
        int x, y;
        bool ok;
    };
    // Valid starts are 0 to 31 across and 0 to 23 down, so 32 and 24 are the first values outside
    // and (31, 23) is the last pixel inside.
    const Case cases[] = {{-1, 5, false}, {5, -1, false}, {32, 0, false}, {0, 24, false}, {31, 23, true}};
    for (const Case& c : cases) {
        d.masks().ClearSelectedMask();
        EXPECT_EQ(d.masks().FillSelectedMask({Helper::CPoint(c.x, c.y), 40000}), c.ok) << c.x << "," << c.y;
        EXPECT_EQ(d.masks().AccessSelectedMask().Param()->bOccupied, c.ok);
    }
    // An accepted fill switches the mask on, which inverting and clearing do not do.
    EXPECT_TRUE(d.masks().GetSelectedMaskParam()->bActive);
}

TEST_F(Opened, ADabNearTheLeftEdgeRefreshesAPatchFromColumnZero)
{
    MP_UI_CalcSPBrush(2, 2, 12, 32, 24, d.source.data(), 12.0f / 1024, 1.0f, 0.5f, 0.5f);
    SSePa_Brush brush;
    // Size 12 and ratio 12 / 1024 repeat the values of the brush calculation above, so both
    // describe the same dab.
    brush.Set(Helper::CPoint(2, 12), Helper::CPoint(2, 12), 12, 12.0f / 1024, QImage(4, 4, QImage::Format_ARGB32));
    ASSERT_TRUE(brush.IsValid());
    EXPECT_TRUE(d.masks().CommitBrushToSelectedMask(brush, {true, false, 0}));
    const QRect r = d.masks().LastPatchRect();
    // Centre 2 less half the size 6 less a margin of 2 gives -6, which is clipped to column 0.
    EXPECT_EQ(r.left(), 0);
    EXPECT_EQ(r.top(), 12 - 6 - 2);
    // The dab starts at 2 - 6 = -4 and covers 12 columns, up to 7; two margin columns make the
    // inclusive right edge 9. Clipping on the left must not shift or shorten this side.
    EXPECT_EQ(r.right(), 2 - 6 + 12 + 1);
    EXPECT_GT(at(d.masks().AccessSelectedMask(), 2, 12), 0);
    // The overlay shows the dab (grey as alpha) without a full rebuild.
    EXPECT_NE(qAlpha(d.masks().GetSelectedMaskImage().pixel(2, 12)), 0);
    EXPECT_TRUE(d.masks().GetSelectedMaskParam()->bActive);
    EXPECT_FALSE(d.masks().CommitBrushToSelectedMask(SSePa_Brush(), {true, false, 0}));
}

TEST_F(Opened, LoadingAPictureGoesThroughTheInstalledFiles)
{
    struct Case {
        QString path;
        int result;
        bool ok;
    };
    // The first case pairs a loader result of 0 with no chosen path, so the missing path alone has
    // to stop it. The second has a path but a failing loader.
    const Case cases[] = {{QString(), 0, false}, {QStringLiteral("/x.png"), -1, false}, {QStringLiteral("/y.png"), 0, true}};
    for (const Case& c : cases) {
        SePa::SImageFiles f;
        // Both callbacks refer to local variables of this test, which is why they are uninstalled
        // after the loop.
        f.ImageFileDialog = [&] { return c.path; };
        f.LoadImageToGrey16Buffer = [&](const QString&, int w, int h, unsigned short* dst) {
            if (c.result == 0) std::fill_n(dst, size_t(w) * h, static_cast<unsigned short>(1234));
            return c.result;
        };
        SePa::SetImageFiles(f);
        d.masks().ClearSelectedMask();
        EXPECT_EQ(d.masks().LoadToSelectedMask(), c.ok);
        EXPECT_EQ(all(d.masks().AccessSelectedMask(), 1234), c.ok);
    }
    SePa::SetImageFiles({});
    EXPECT_FALSE(d.masks().LoadToSelectedMask());
}

TEST(SePaMaskTransforms, QuarterTurnsAndCropsFollowTheImageAndEndUndoAndPaste)
{
    PaintDoc d(4, 2);
    ASSERT_TRUE(d.doc.Open());
    d.masks().OnSelectMask(PaintDoc::Std(1));
    TSePa_MaskBuffer& m = d.masks().AccessSelectedMask();
    fillMask(m, 10);  // (x, y) -> 10 + 100 y + x
    m.Param()->bOccupied = true;
    d.masks().CopySelectedMaskToUndo();
    d.masks().CopySelectedMaskToClipboard();
    ASSERT_TRUE(d.doc.RotateRight());
    // Both copies were taken at 4 x 2 and no longer fit a 2 x 4 mask.
    EXPECT_FALSE(d.masks().IsUndoAvailable());
    EXPECT_FALSE(d.masks().IsClipboardAvailable());
    EXPECT_EQ(d.masks().Size(), Helper::CSize(2, 4));
    EXPECT_EQ(m.Size(), Helper::CSize(2, 4));
    EXPECT_EQ(at(m, 0, 0), 10 + 100);  // the old bottom-left
    EXPECT_EQ(at(m, 1, 0), 10);        // the old top-left
    // An unoccupied mask comes out black at the new size.
    EXPECT_EQ(d.masks().AccessMask(PaintDoc::Std(2)).Size(), Helper::CSize(2, 4));
    ASSERT_TRUE(d.doc.RotateLeft());
    // The left turn undoes the right turn, so the old bottom-right sample is back at (3, 1).
    EXPECT_EQ(at(m, 3, 1), 10 + 103);
    ASSERT_TRUE(d.doc.Mirror());
    // Mirroring swaps left and right: the old (3, 0) holds 10 + 3.
    EXPECT_EQ(at(m, 0, 0), 13);
    ASSERT_TRUE(d.doc.Flip());
    // Flipping comes on top of the mirroring, so the corner now shows the old (3, 1): 10 + 100 +
    // 3.
    EXPECT_EQ(at(m, 0, 0), 113);
}

TEST(SePaMaskTransforms, CropKeepsTheColumnsAndRowsOfTheRectangle)
{
    PaintDoc d(200, 100);
    ASSERT_TRUE(d.doc.Open());
    TSePa_MaskBuffer& m = d.masks().AccessMask(PaintDoc::Std(4));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) m.Data()[size_t(y) * 200 + x] = static_cast<unsigned short>(y * 256 + x);
    // Unoccupied masks come out black from a transform, so without the flag the samples below
    // would not be carried over.
    m.Param()->bOccupied = true;
    // The second point is exclusive: 110 - 10 columns and 70 - 20 rows give 100 x 50, and the last
    // sample kept is the old (109, 69).
    ASSERT_TRUE(d.doc.Crop(Helper::CRect(QPoint(10, 20), QPoint(110, 70))));
    EXPECT_EQ(d.masks().Size(), Helper::CSize(100, 50));
    ASSERT_EQ(m.Size(), Helper::CSize(100, 50));
    EXPECT_EQ(at(m, 0, 0), 20 * 256 + 10);
    EXPECT_EQ(at(m, 99, 49), 69 * 256 + 109);
    // A rectangle not larger than 0 x 0 is refused and changes nothing.
    EXPECT_FALSE(d.doc.Crop(Helper::CRect(QPoint(5, 5), QPoint(5, 9))));
    EXPECT_EQ(d.masks().Size(), Helper::CSize(100, 50));
}

TEST(SePaImageContainer, WithoutCompositeSubTypesItIsCreatedButHoldsNoPicture)
{
    PaintDoc d(8, 6);
    CSePa_ImageContainer& c = *d.doc.GetImageContainer();
    c.tCreateImages(Helper::CSize(1920, 1080));
    EXPECT_TRUE(c.IsCreated());
    EXPECT_EQ(c.Size(), Helper::CSize(1920, 1080));
    EXPECT_EQ(c.AccessCompositeImage(0)->Data(), nullptr);
    // Indices 0 to 3 are the composite pictures; anything from 4 up shares one empty fallback.
    EXPECT_EQ(c.AccessCompositeImage(4), c.AccessCompositeImage(100));
    EXPECT_EQ(c.AccessCompositeImage(4)->Size(), Helper::CSize(0, 0));
}

TEST(SePaImageContainer, CompositePicturesFollowTheTransformsOnceEnabled)
{
    // Declared before the document so that the sub-types are on when it opens and go off only
    // after it is destroyed.
    CompositeEnabled enabled;
    PaintDoc d(4, 2);
    ASSERT_TRUE(d.doc.Open());
    CSePa_ImageContainer& c = *d.doc.GetImageContainer();
    TSePa_ImageBuffer* p = c.AccessCompositeImage(0);
    ASSERT_NE(p->Data(), nullptr);
    // 4 x 2 pixels of three channels make 24 samples, numbered 1 to 24 so that no two are alike.
    for (uint32_t i = 0; i < 24; ++i) p->Data()[i] = static_cast<unsigned short>(i + 1);
    p->Param()->bOccupied = true;
    const std::vector<unsigned short> original(p->Data(), p->Data() + 24);
    // Keeps its content at the same size.
    c.tCreateImages(Helper::CSize(4, 2));
    EXPECT_EQ(std::vector<unsigned short>(p->Data(), p->Data() + 24), original);
    ASSERT_TRUE(d.doc.Mirror());
    EXPECT_NE(std::vector<unsigned short>(p->Data(), p->Data() + 24), original);
    // Pixel (3, 0) starts at sample 3 * 3 = 9, whose value is 10.
    EXPECT_EQ(p->Data()[0], original[9]);  // old (3, 0), red
    ASSERT_TRUE(d.doc.Mirror());
    EXPECT_EQ(std::vector<unsigned short>(p->Data(), p->Data() + 24), original);
    ASSERT_TRUE(d.doc.RotateLeft());
    EXPECT_EQ(p->Size(), Helper::CSize(2, 4));
    EXPECT_EQ(p->Data()[0], original[9]);  // top-left = old top-right
    ASSERT_TRUE(d.doc.RotateRight());
    // The composite masks follow too.
    EXPECT_TRUE(d.masks().AccessMask(D(D::Composite, 0)).HasStorage());
    // A crop beyond the picture: black at the crop size, still occupied.
    ASSERT_TRUE(d.doc.Crop(Helper::CRect(QPoint(2, 0), QPoint(6, 2))));
    EXPECT_EQ(p->Size(), Helper::CSize(4, 2));
    // Columns 2 and 3 of the rectangle do lie in the picture, yet they come out black as well.
    EXPECT_TRUE(std::all_of(p->Data(), p->Data() + 24, [](unsigned short s) { return s == 0; }));
    EXPECT_TRUE(p->Param()->bOccupied);
}

}  // namespace

// A transform that fails once it has begun discards the masks and the
// composite pictures alike, so that the two never differ in size; one
// message says why. A rectangle that keeps nothing is refused beforehand
// and changes nothing.
TEST(SePaMaskTransforms, AFailedTransformDiscardsMasksAndPicturesAlike)
{
    CompositeEnabled enabled;
    QStringList messages;
    // The messenger writes into a local list, so the previous one is kept and put back at the end.
    const CSePa_Document::Messenger previous =
        CSePa_Document::SetMessenger([&](const QString& title, const QString& text) { messages << title + ": " + text; });
    PaintDoc d(40, 30);
    ASSERT_TRUE(d.doc.Open());
    CSePa_ImageContainer& pictures = *d.doc.GetImageContainer();
    d.masks().AccessMask(PaintDoc::Std(2)).Param()->bOccupied = true;
    struct Case {
        const char* name;
        Helper::CRect rect;
        bool cleared;
    };
    // The case that clears comes last, because the refused one needs masks and pictures that still
    // exist.
    const Case cases[] = {
        {"empty rectangle", Helper::CRect(QPoint(5, 5), QPoint(5, 9)), false},
        // Larger than the work buffer can ever hold: fails while cropping.
        {"oversized rectangle", Helper::CRect(QPoint(0, 0), QPoint(70000, 70000)), true},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(d.doc.Crop(c.rect)) << c.name;
        ASSERT_EQ(messages.size(), 1) << c.name;
        EXPECT_TRUE(messages.first().startsWith("Critical Error: Something just went wrong: ")) << c.name;
        EXPECT_EQ(d.masks().IsCreated(), !c.cleared) << c.name;
        EXPECT_EQ(pictures.IsCreated(), !c.cleared) << c.name;
        // Must hold in both outcomes: sizes unchanged after the refusal, and equal after both were
        // discarded.
        EXPECT_EQ(d.masks().Size(), pictures.Size()) << c.name;
    }
    CSePa_Document::SetMessenger(previous);
}
