// The bokehs and the toning family on pictures wide and tall enough that the
// aperture lies wholly inside the reduced picture for most pixels (the
// gather then takes neighbouring pixels together) and that a pass has many
// rows per band: still bit for bit the plain reference, on 1, 2 and 8 bands,
// apart and in place, with and without masks.
#include <gtest/gtest.h>

#include "TextureReference.h"

namespace {

struct WideCase {
    const char* kernel;
    texref::Scene scene;
    int blend;  // index into texref::blends()
};

class TextureWideCase : public texref::TextureTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(TextureWideCase, MatchesTheReferenceBitForBit)
{
    const WideCase& c = GetParam();
    texref::checkAgainstReference(c.kernel, c.scene, texref::blends()[(size_t)c.blend]);
}

const WideCase kWideCases[] = {
    // Widths that leave groups of every size at the right edge.
    {"MP_calcPixelBokehBlur", {"wide", 480, 150}, 0},
    {"MP_calcPixelBokehBlur", {"odd", 437, 131}, 0},
    {"MP_calcPixelBokehBlur", {"odd", 437, 131}, 2},
    {"MP_calcPixelBokehBlur", {"wide", 480, 150}, 3},
    {"MP_calcPixelBokehLight", {"wide", 480, 150}, 0},
    {"MP_calcPixelBokehLight", {"odd", 453, 97}, 1},
    {"MP_calcPixelBokehLight", {"odd", 453, 97}, 3},
    {"MP_calcPixelStructureTone", {"tall", 97, 700}, 0},
    {"MP_calcPixelStructureTone", {"tall", 97, 700}, 3},
    {"MP_calcPixelStructureLight", {"tall", 97, 700}, 0},
    {"MP_calcPixelStructureLight", {"tall", 97, 700}, 2},
    {"MP_calcPixelStructureDouble", {"tall", 97, 700}, 0},
    {"MP_calcPixelStructureDouble", {"tall", 97, 700}, 1},
};

INSTANTIATE_TEST_SUITE_P(Texture, TextureWideCase, ::testing::ValuesIn(kWideCases),
                         [](const ::testing::TestParamInfo<WideCase>& i) {
                             return std::string(i.param.kernel).substr(12) + "_" + i.param.scene.name + "_" +
                                    texref::blends()[(size_t)i.param.blend].name + "_" + std::to_string(i.index);
                         });

}  // namespace
