// The rows the composite recipes name against the kernel records: every step
// hands its kernel the blend layer and shapes of that kernel's record, and
// every composite blends and masks with its own record's rows.
#include <gtest/gtest.h>

#include <string>

#include "core/MP_kernelinfo.h"
#include "effects/styles/MP_composite.h"

TEST(StylesRows, StepsAndRecipesUseTheirKernelsRecordedRows)
{
    int count = 0;
    const MP_CompositeRecipe* recipes = MP_CompositeRecipes(&count);
    ASSERT_GE(count, 13);
    int steps = 0;
    for (int r = 0; r < count; ++r) {
        const MP_CompositeRecipe& recipe = recipes[r];
        SCOPED_TRACE(recipe.kernel);
        const MP_KernelInfo* own = MP_FindKernelInfo(recipe.kernel);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(recipe.blendRow, own->layerRow);
        EXPECT_EQ(recipe.geometryRow, own->geometryRow);
        for (int i = 0; i < recipe.count; ++i) {
            const MP_CompositeStep& step = recipe.steps[i];
            if (!step.kernel)
                continue;  // a plain map step runs no kernel
            SCOPED_TRACE(std::string(step.kernel) + " step " + std::to_string(i));
            const MP_KernelInfo* k = MP_FindKernelInfo(step.kernel);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(step.comboRow, k->layerRow);
            EXPECT_EQ(step.geometryRow, k->geometryRow);
            ++steps;
        }
    }
    EXPECT_GT(steps, 60);
}
