/*
 * Checks how a mask is described by a type and a sub-type: which pairs are enabled, how an index
 * maps to a sub-type and back, and which text key results. The table-driven suites keep plain ints
 * in their rows and cast them to the enums in the test body, so values outside the enums, such as
 * -1, can be tried too. A description object accepts an enabled pair only; a rejected pair leaves
 * it equal to a default-constructed one, with -1 for both parts.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include "PrintFields.h"
#include "SePa_MaskDescription.h"

namespace {

using D = CSePa_MaskDescription;

struct EnabledCase {
    int type;
    int subType;
    bool enabled;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// struct. Without it a failing row would be shown as raw bytes.
void PrintTo(const EnabledCase& c, std::ostream* os) { printFields(os, c.type, c.subType, c.enabled); }

class MaskEnabled : public ::testing::TestWithParam<EnabledCase> {};

TEST_P(MaskEnabled, FollowsTheEnabledList)
{
    const EnabledCase c = GetParam();
    EXPECT_EQ(D::sIsEnabled(static_cast<D::EType>(c.type), static_cast<D::ESubType>(c.subType)), c.enabled);
}

// The standard type has ten sub-types, 0 to 9, so 10 and -1 are the first values outside on either
// side. The gaps 0, 5 and 7 lie in range but are still refused.
INSTANTIATE_TEST_SUITE_P(SubTypes, MaskEnabled,
                         ::testing::Values(EnabledCase{0, 0, false}, EnabledCase{0, 1, true}, EnabledCase{0, 2, true},
                                           EnabledCase{0, 3, true}, EnabledCase{0, 4, true}, EnabledCase{0, 5, false},
                                           EnabledCase{0, 6, true}, EnabledCase{0, 7, false}, EnabledCase{0, 8, true},
                                           EnabledCase{0, 9, true}, EnabledCase{0, 10, false},
                                           EnabledCase{0, -1, false}, EnabledCase{3, 1, false},
                                           EnabledCase{-1, 1, false},
                                           // the kind is not otherwise consulted
                                           EnabledCase{1, 1, true}, EnabledCase{2, 6, true}));

TEST(MaskDescription, EnabledListHoldsTheSevenStandardMasks)
{
    // The test reads the static list directly, so it fills it first. The comparison is exact in
    // length and order: a call on a list that is already filled must not append to it.
    D::sInitEnable();
    EXPECT_EQ(D::sm_vEnabled, (QVector<D::ESubType>{D::ExposePos, D::ExposeNeg, D::ColorizePos, D::ColorizeNeg,
                                                    D::Sharpen, D::DetailsPos, D::DetailsNeg}));
    EXPECT_TRUE(D::sm_vSubTypeComposite.isEmpty());
    EXPECT_TRUE(D::sm_vSubTypeTexture.isEmpty());
    EXPECT_EQ(D::sNumEnabled(D::Standard), 7);
    EXPECT_EQ(D::sNumEnabled(D::Composite), 0);
    EXPECT_EQ(D::sNumEnabled(D::Texture), 0);
}

// One number is used in both directions, as index and as sub-type. For the standard type the two
// agree, so 9 maps to 9 either way.
struct LookupCase {
    int type;
    int value;      // index for sSubType, sub-type for sSubTypeIdx
    int subType;    // expected sSubType(type, value)
    int index;      // expected sSubTypeIdx(type, value)
    int maxSubTypes;
};
void PrintTo(const LookupCase& c, std::ostream* os)
{
    printFields(os, c.type, c.value, c.subType, c.index, c.maxSubTypes);
}

class MaskLookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(MaskLookups, MapIndicesAndSubTypes)
{
    const LookupCase c = GetParam();
    const D::EType t = static_cast<D::EType>(c.type);
    // A value of -1 becomes the largest unsigned number here, so that row tests the upper bound of
    // the index. The next check passes the same -1 as a negative sub-type.
    EXPECT_EQ(D::sSubType(t, static_cast<unsigned>(c.value)), c.subType);
    EXPECT_EQ(D::sSubTypeIdx(t, static_cast<D::ESubType>(c.value)), c.index);
    EXPECT_EQ(D::sMaxSubTypes(t), c.maxSubTypes);
}

// Types 1 and 2 report room for 4 and 16 sub-types, yet both lookups give -1 for them because only
// the standard type has a table. The unknown type 5 has a maximum of 0.
INSTANTIATE_TEST_SUITE_P(Tables, MaskLookups,
                         ::testing::Values(LookupCase{0, 0, 0, 0, 10}, LookupCase{0, 9, 9, 9, 10},
                                           LookupCase{0, 10, -1, -1, 10}, LookupCase{0, -1, -1, -1, 10},
                                           LookupCase{1, 0, -1, -1, 4}, LookupCase{2, 3, -1, -1, 16},
                                           LookupCase{5, 0, -1, -1, 0}));

struct DescriptionCase {
    int type;
    unsigned index;
    int expectType;
    int expectSubType;
    bool valid;
};
void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    printFields(os, c.type, c.index, c.expectType, c.expectSubType, c.valid);
}

class MaskDescriptionFromIndex : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(MaskDescriptionFromIndex, KeepsOnlyEnabledSubTypes)
{
    const DescriptionCase c = GetParam();
    // The index is first turned into a sub-type and then checked against the enabled list. Index 5
    // passes the first step and fails the second, and the type is dropped with it, giving -1 and
    // -1; index 6 passes both and gives 0 and 6.
    const D d(static_cast<D::EType>(c.type), c.index);
    EXPECT_EQ(d.Type(), c.expectType);
    EXPECT_EQ(d.SubType(), c.expectSubType);
    EXPECT_EQ(d.IsValid(), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Indices, MaskDescriptionFromIndex,
                         ::testing::Values(DescriptionCase{0, 5, -1, -1, false}, DescriptionCase{0, 6, 0, 6, true},
                                           DescriptionCase{0, 1, 0, 1, true}, DescriptionCase{0, 0, -1, -1, false},
                                           DescriptionCase{0, 12, -1, -1, false},
                                           DescriptionCase{1, 0, -1, -1, false},
                                           DescriptionCase{2, 0, -1, -1, false}));

TEST(MaskDescription, DefaultIsInvalidAndSetResetsOnFailure)
{
    D d;
    EXPECT_FALSE(d.IsValid());
    EXPECT_EQ(d.Type(), -1);
    EXPECT_TRUE(d.Set(D::Standard, D::DetailsNeg));
    EXPECT_EQ(d, D(D::Standard, 9u));
    // The object still holds the valid pair from the Set above. A refused Set must clear it rather
    // than keep the old pair, which the comparison with D() proves.
    EXPECT_FALSE(d.Set(D::Standard, D::Blur));
    EXPECT_EQ(d, D());
}

TEST(MaskDescription, TravelsAsAVariant)
{
    // The lookup by name below works only for a type registered under exactly that name, so
    // registration comes first.
    D::sRegisterMetaType();
    EXPECT_TRUE(QMetaType::fromName("CSePa_MaskDescription").isValid());
    const D d(D::Standard, 3u);
    const QVariant v = QVariant::fromValue(d);
    EXPECT_EQ(v.value<D>(), d);
}

// Standard keys are built from a word for the sub-type, the other two types from a number counted
// from one: composite index 0 ends in 1, and the last texture index, 15, ends in 16.
TEST(MaskDescription, TextKeys)
{
    EXPECT_EQ(D::sTextKey(D::Standard, 1), "mask_standard_expose_pos");
    EXPECT_EQ(D::sTextKey(D::Standard, 9), "mask_standard_details_neg");
    EXPECT_EQ(D::sTextKey(D::Composite, 0), "mask_composite_1");
    EXPECT_EQ(D::sTextKey(D::Texture, 15), "mask_texture_16");
}

}  // namespace
