// The operator id: a stable 32-bit string hash over UTF-16 code units.
#include <gtest/gtest.h>

#include <QString>

#include "operatorid.h"

namespace {

struct IdCase {
    const char16_t* text;
    uint32_t id;
};

// Worked by hand: h = (h << 4) + c; the top nibble folds into bit 5..8 and is
// cleared, so ids never exceed 28 bits.
const IdCase kCases[] = {
    {u"", 0u},
    {u"a", 97u},
    {u"ab", 97u * 16u + 98u},
    {u"abc", (97u * 16u + 98u) * 16u + 99u},
    {u"\u00e4", 0xe4u},
};

TEST(OperatorId, MatchesTheWorkedValues)
{
    for (const IdCase& c : kCases) EXPECT_EQ(OperatorId(QString::fromUtf16(c.text)), c.id);
}

TEST(OperatorId, StaysWithin28BitsAndDiffersByCase)
{
    const QString kernel = QStringLiteral("MP_calcPixelTMfattal");
    EXPECT_LT(OperatorId(kernel), 0x10000000u);
    EXPECT_EQ(OperatorId(kernel), OperatorId(QString(kernel)));
    EXPECT_NE(OperatorId(kernel), OperatorId(kernel.toLower()));
}

}  // namespace
