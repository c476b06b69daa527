/*
 * Checks the plain data types behind mask painting: the settings of a mask and of a buffer, the
 * brush, the data block and the exception texts. Mask settings store fractions, and their
 * accessors turn these into working ranges, so the table of accessors tests both sides together.
 * The other tests share one pattern: look at the fresh object, change it, call Reset and expect
 * the fresh values again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PrintFields.h"
#include "SePa_Brush.h"
#include "SePa_Exceptions.h"
#include "SePa_Param.h"
#include "painting/MP_calc_sepa_data.h"

namespace {

// Pointers to members let one test body write any stored fraction and read it back through the
// matching accessor. The value fresh is what the accessor returns after construction, defaultRel
// the fraction stored at that time.
struct AccessorCase {
    const char* name;
    float (SSePa_MaskParam::*accessor)() const;
    float SSePa_MaskParam::*field;
    float min, max, fresh, defaultRel;
};
// The name is enough to identify a row; the member pointers would print as nothing useful.
void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.name; }

// The rows follow min + (max - min) * fraction. COM_Zoom gives 0.5 + 1.0 * 0.5 = 1.0, and
// TXT_DistortV gives -1 + 2 * 0.75 = 0.5, so it is the one distortion that does not start at zero.
const AccessorCase kAccessors[] = {
    {"Intensity", &SSePa_MaskParam::Intensity, &SSePa_MaskParam::fIntensityRel, 0.0f, 1.0f, 1.0f, 1.0f},
    {"COM_Zoom", &SSePa_MaskParam::COM_Zoom, &SSePa_MaskParam::fCOM_ZoomRel, 0.5f, 1.5f, 1.0f, 0.5f},
    {"COM_ScrollH", &SSePa_MaskParam::COM_ScrollH, &SSePa_MaskParam::fCOM_ScrollHRel, -1.0f, 1.0f, 0.0f, 0.5f},
    {"COM_ScrollV", &SSePa_MaskParam::COM_ScrollV, &SSePa_MaskParam::fCOM_ScrollVRel, -1.0f, 1.0f, 0.0f, 0.5f},
    {"COM_Luminance", &SSePa_MaskParam::COM_Luminance, &SSePa_MaskParam::fCOM_LuminanceRel, 0.1f, 1.9f, 1.0f, 0.5f},
    {"COM_Aspect", &SSePa_MaskParam::COM_Aspect, &SSePa_MaskParam::fCOM_AspectRel, 0.1f, 1.9f, 1.0f, 0.5f},
    {"TXT_Scale", &SSePa_MaskParam::TXT_Scale, &SSePa_MaskParam::fTXT_ScaleRel, 1.0f, 10.0f, 1.0f, 0.0f},
    {"TXT_Specularity", &SSePa_MaskParam::TXT_Specularity, &SSePa_MaskParam::fTXT_SpecularityRel, 1.0f, 256.0f, 1.0f,
     0.0f},
    {"TXT_Luminance", &SSePa_MaskParam::TXT_Luminance, &SSePa_MaskParam::fTXT_LuminanceRel, 0.0f, 2.0f, 1.0f, 0.5f},
    {"TXT_ImageStructure", &SSePa_MaskParam::TXT_ImageStructure, &SSePa_MaskParam::fTXT_ImageStructureRel, 0.0f, 2.0f,
     1.0f, 0.5f},
    {"TXT_DistortH", &SSePa_MaskParam::TXT_DistortH, &SSePa_MaskParam::fTXT_DistortHRel, -1.0f, 1.0f, 0.0f, 0.5f},
    {"TXT_DistortV", &SSePa_MaskParam::TXT_DistortV, &SSePa_MaskParam::fTXT_DistortVRel, -1.0f, 1.0f, 0.5f, 0.75f},
    {"TXT_ColorSource", &SSePa_MaskParam::TXT_ColorSource, &SSePa_MaskParam::fTXT_ColorSourceRel, 0.0f, 1.0f, 0.5f,
     0.5f},
};

class MaskParamAccessor : public ::testing::TestWithParam<AccessorCase> {};

TEST_P(MaskParamAccessor, FreshDefaultAndClampedFractions)
{
    const AccessorCase c = GetParam();
    SSePa_MaskParam p(SSePa_ParamBase::TypeStandard, 3);
    EXPECT_FLOAT_EQ((p.*c.accessor)(), c.fresh) << c.name;
    EXPECT_FLOAT_EQ(p.*c.field, c.defaultRel) << c.name;
    // The field itself takes any number; the limit is applied only when the accessor reads it.
    // Code that uses the field directly therefore has to expect values outside 0..1.
    p.*c.field = 1.5f;
    EXPECT_EQ((p.*c.accessor)(), c.max) << c.name;
    p.*c.field = -0.5f;
    EXPECT_EQ((p.*c.accessor)(), c.min) << c.name;
    p.*c.field = 0.0f;
    EXPECT_EQ((p.*c.accessor)(), c.min) << c.name;
    p.*c.field = 1.0f;
    // At a fraction of 1.0 the result may come from float arithmetic such as 0.1 + 1.8 and can
    // differ in the last bit, so this check allows a tolerance. The out-of-range checks above
    // demand the exact bound.
    EXPECT_FLOAT_EQ((p.*c.accessor)(), c.max) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ranges, MaskParamAccessor, ::testing::ValuesIn(kAccessors));

TEST(MaskParam, ResetRestoresEveryField)
{
    SSePa_MaskParam p(SSePa_ParamBase::TypeTexture, 7);
    EXPECT_EQ(p.eType, SSePa_ParamBase::TypeTexture);
    EXPECT_EQ(p.uiIndex, 7u);
    p.bActive = true;
    p.strCOM_ImagePath = "x.png";
    p.bCOM_Tiling = p.bCOM_AutoAspect = true;
    p.iCOM_OriginalWidth = p.iCOM_OriginalHeight = 9;
    p.iTXT_TextureIdx = 4;
    p.fTXT_DistortVRel = 0.1f;
    p.Reset();
    EXPECT_FALSE(p.bActive);
    EXPECT_TRUE(p.strCOM_ImagePath.isEmpty());
    EXPECT_FALSE(p.bCOM_Tiling);
    EXPECT_FALSE(p.bCOM_AutoAspect);
    EXPECT_EQ(p.iCOM_OriginalWidth, 0);
    EXPECT_EQ(p.iCOM_OriginalHeight, 0);
    // The texture index resets to -1, unlike the sizes, which reset to 0. Clearing the whole
    // struct to zero would break this and the check below.
    EXPECT_EQ(p.iTXT_TextureIdx, -1);
    // Read through the accessor, 0.5 proves that the stored fraction went from 0.1 back to 0.75.
    EXPECT_FLOAT_EQ(p.TXT_DistortV(), 0.5f);
}

TEST(BufferParam, ResetClearsOccupied)
{
    SSePa_BufferParam b(SSePa_ParamBase::MaskStandard, 2);
    EXPECT_FALSE(b.bOccupied);
    b.bOccupied = true;
    b.Reset();
    EXPECT_FALSE(b.bOccupied);
    // The cast wraps -1 to the largest unsigned value, and the constructor keeps it unchanged,
    // without a range check or an exception.
    const SSePa_BufferParam none(SSePa_ParamBase::NoGroup, static_cast<unsigned>(-1));
    EXPECT_EQ(none.uiIndex, 0xFFFFFFFFu);
}

struct BrushCase {
    const char* name;
    int size;
    float sizeRel;
    int vx, vy, ix, iy;
    bool withImage;
    bool valid;
};
void PrintTo(const BrushCase& c, std::ostream* os)
{
    printFields(os, c.name, c.size, c.sizeRel, c.vx, c.vy, c.ix, c.iy, c.withImage, c.valid);
}

class BrushValidity : public ::testing::TestWithParam<BrushCase> {};

TEST_P(BrushValidity, NeedsSizePositionsAndPicture)
{
    const BrushCase c = GetParam();
    SSePa_Brush b;
    EXPECT_FALSE(b.IsValid());
    QImage img;
    // A default-constructed QImage is null, so leaving it alone gives the case without a picture.
    if (c.withImage) img = QImage(1024, 1024, QImage::Format_ARGB32);
    // The view position comes first and the image position second; both are points, so the
    // compiler would not notice a swap.
    b.Set(Helper::CPoint(c.vx, c.vy), Helper::CPoint(c.ix, c.iy), c.size, c.sizeRel, img);
    EXPECT_EQ(b.IsValid(), c.valid) << c.name;
    b.Reset();
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(b.ptImagePos, Helper::CPoint(-1, -1));
    EXPECT_EQ(b.iSize, 0);
}

// Each row after the first breaks one requirement only, so a failure points to the condition that
// is missing. One negative coordinate in either position is enough to make the brush invalid.
INSTANTIATE_TEST_SUITE_P(Dabs, BrushValidity,
                         ::testing::Values(BrushCase{"valid", 100, 0.1f, 5, 6, 7, 8, true, true},
                                           BrushCase{"size 0", 0, 0.1f, 5, 6, 7, 8, true, false},
                                           BrushCase{"rel 0", 10, 0.0f, 5, 6, 7, 8, true, false},
                                           BrushCase{"view outside", 10, 0.1f, -1, 6, 7, 8, true, false},
                                           BrushCase{"image outside", 10, 0.1f, 5, 6, 7, -2, true, false},
                                           BrushCase{"no picture", 10, 0.1f, 5, 6, 7, 8, false, false}));

TEST(SePaData, ResetAndSetters)
{
    SSePa_Data d;
    EXPECT_EQ(d.iBrushX, -1);
    EXPECT_EQ(d.iBrushY, -1);
    EXPECT_EQ(d.fBrushSizeRel, 0.0f);
    // Texture indices start at -1 while pointers and active flags start at zero, so Reset has to
    // treat these arrays differently.
    for (int t = 0; t < SEPA_TXT_MASKS; ++t) EXPECT_EQ(d.iTXT_TextureIdx[t], -1);
    for (int s = 0; s < SEPA_STD_MASKS; ++s) {
        EXPECT_EQ(d.pStdMask[s], nullptr);
        EXPECT_EQ(d.iStdActive[s], 0);
    }

    d.SetImageResolution(Helper::CSize(640, 480));
    d.SetMaskResolution(Helper::CSize(320, 240));
    SSePa_Brush b;
    // The two positions differ on purpose: the data block must take the image position 30, 40 and
    // not the view position 1, 2. Of the size only the relative value is checked, 0.5 and not 512.
    b.Set(Helper::CPoint(1, 2), Helper::CPoint(30, 40), 512, 0.5f, QImage(4, 4, QImage::Format_ARGB32));
    d.SetBrush(b);
    EXPECT_EQ(d.iImageWidth, 640);
    EXPECT_EQ(d.iImageHeight, 480);
    EXPECT_EQ(d.iMaskWidth, 320);
    EXPECT_EQ(d.iMaskHeight, 240);
    EXPECT_EQ(d.iBrushX, 30);
    EXPECT_EQ(d.iBrushY, 40);
    EXPECT_EQ(d.fBrushSizeRel, 0.5f);

    // Entries past the first are changed, so a Reset that cleared only element 0 would be caught.
    d.iTXT_TextureIdx[3] = 9;
    d.fCOM_Zoom[1] = 2.0f;
    d.Reset();
    EXPECT_EQ(d.iBrushX, -1);
    EXPECT_EQ(d.iImageWidth, 0);
    EXPECT_EQ(d.iMaskWidth, 0);
    EXPECT_EQ(d.iTXT_TextureIdx[3], -1);
    EXPECT_EQ(d.fCOM_Zoom[1], 0.0f);
}

// std::function gives lambdas of different types one common type, so they fit into a single array.
struct ExceptionCase {
    std::function<void()> thrower;
    const char* text;
};

TEST(SePaExceptions, FixedTexts)
{
    const ExceptionCase cases[] = {
        {[] { throw CSePa_ExceptionMasksNotAvailable(); }, "System error: Masks are not available."},
        {[] { throw CSePa_ExceptionImagesNotAvailable(); }, "System error: Images are not available."},
        {[] { throw Helper::CExceptionInvalidParameter(); }, "System error: Invalid parameter detected."},
    };
    for (const ExceptionCase& c : cases) {
        try {
            c.thrower();
            // Reached only if the call returns normally. ADD_FAILURE records the failure without
            // leaving the function, so the remaining cases still run.
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::exception& e) {
            // The text is read through std::exception, so each of these types must derive from it;
            // one that did not would pass the handler and end the test. EXPECT_STREQ compares the
            // characters, not the pointers.
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

}  // namespace
