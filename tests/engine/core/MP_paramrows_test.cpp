// The row writer: each call writes exactly its values into its row and
// leaves every other value of the block as it was; rows outside the block
// change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/MP_paramrows.h"

namespace {

// Gives each cell its own non-zero value, 1000 plus its position in the table, so a stray write, a
// swapped cell or an unwanted zero shows up. The largest value the cases below write is 100, so a
// written value can't pass for the pattern.
MP_Params patterned()
{
    MP_Params p;
    // The tests later compare the whole struct byte by byte, so the fields the loop below doesn't
    // reach need a known value too.
    std::memset(&p, 0, sizeof p);
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        for (int c = 0; c < MP_MAX_PARAMETERSETS; ++c)
            p.p[r][c] = 1000.0f + (float)(r * MP_MAX_PARAMETERSETS + c);
    return p;
}

// One writer call with the row it must produce. Columns before `first` and after the end of
// `expected` must come through untouched.
struct WriteCase {
    const char* what;
    std::function<void(MP_ParamRowWriter&, int)> write;
    std::vector<float> expected;  // the row's values from column `first` on; the rest keep their pattern
    bool clears = false;          // the whole row is 0
    int first = 0;
};

const float kPoints[12] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 0.25f};
// The curve call takes heights only and fills in the positions itself, in steps of 0.2. The third
// height, 0.7, therefore lands in column 5 with its position 0.4 in column 4.
const float kHeights[6] = {1, 0.9f, 0.7f, 0.3f, 0.1f, 0};

const std::vector<WriteCase>& cases()
{
    // A shape takes eight values, so slot 1 starts at column 8 and the first slot's columns 0 to 7
    // must keep the pattern. The plain layer call relies on its default arguments, 0 and 100.
    static const std::vector<WriteCase> c = {
        {"slider", [](MP_ParamRowWriter& w, int r) { w.slider(r, 0.75f); }, {0.75f}},
        {"spline", [](MP_ParamRowWriter& w, int r) { w.spline(r, kPoints); },
         std::vector<float>(kPoints, kPoints + 12)},
        {"curve", [](MP_ParamRowWriter& w, int r) { w.curve(r, kHeights); },
         {0.0f, 1, 0.2f, 0.9f, 0.4f, 0.7f, 0.6f, 0.3f, 0.8f, 0.1f, 1.0f, 0}},
        {"layer", [](MP_ParamRowWriter& w, int r) { w.layer(r); }, {0.0f, 100.0f}},
        {"layer mode", [](MP_ParamRowWriter& w, int r) { w.layer(r, 6.0f, 40.0f); }, {6.0f, 40.0f}},
        {"shape", [](MP_ParamRowWriter& w, int r) { w.shape(r, 0, 1, 0.3f, 0.4f, 1, 0.5f, 0.8f, 0.25f, 0.75f); },
         {1, 0.3f, 0.4f, 1, 0.5f, 0.8f, 0.25f, 0.75f}},
        {"values", [](MP_ParamRowWriter& w, int r) { w.values(r, {0.5f, 0.25f, 1.0f}); }, {0.5f, 0.25f, 1.0f}},
        {"clear", [](MP_ParamRowWriter& w, int r) { w.clear(r); }, {}, true},
        {"second shape",
         [](MP_ParamRowWriter& w, int r) { w.shape(r, 1, 2, 0.1f, 0.2f, 0, 1, 0.5f, 0.125f, 0.875f); },
         {2, 0.1f, 0.2f, 0, 1, 0.5f, 0.125f, 0.875f}, false, 8},
        {"position", [](MP_ParamRowWriter& w, int r) { w.position(r, 0.25f, 0.75f); }, {0.25f, 0.75f}},
        // A colour keeps its place on the colour field (the first two values).
        {"colour", [](MP_ParamRowWriter& w, int r) { w.colour(r, 0.9f, 0.7f, 0.4f); }, {0.9f, 0.7f, 0.4f}, false, 2},
    };
    return c;
}

}  // namespace

TEST(ParamRowWriter, WritesItsRowOnly)
{
    for (const WriteCase& c : cases()) {
        for (int row : {0, 3, MP_MAX_PARAMETER - 1}) {
            SCOPED_TRACE(testing::Message() << c.what << " row " << row);
            // A fresh block for each case and row, so that nothing written by an earlier case can
            // hide a missing write.
            MP_Params p = patterned();
            const MP_Params before = p;
            MP_ParamRowWriter w(p);
            c.write(w, row);
            for (int r = 0; r < MP_MAX_PARAMETER; ++r)
                for (int col = 0; col < MP_MAX_PARAMETERSETS; ++col) {
                    // The pattern is the expectation unless the cell belongs to the call. For the
                    // second shape in row 3, columns 8 to 15 take the list and the rest of the row
                    // stays patterned.
                    float want = before.p[r][col];
                    if (r == row && c.clears)
                        want = 0.0f;
                    else if (r == row && col >= c.first && col < c.first + (int)c.expected.size())
                        want = c.expected[(size_t)(col - c.first)];
                    // The comparison is exact, so positions worked out by the writer must equal
                    // the float literals bit for bit or differ only in the sign of zero. The first
                    // mismatch ends the test.
                    ASSERT_EQ(p.p[r][col], want) << "p[" << r << "][" << col << "]";
                }
            // This field lies outside the value table, which the loops above don't cover.
            EXPECT_EQ(std::memcmp(&p.previewscalingfactor, &before.previewscalingfactor, sizeof(float)), 0);
        }
    }
}

TEST(ParamRowWriter, RowsOutsideTheBlockChangeNothing)
{
    for (const WriteCase& c : cases()) {
        for (int row : {-1, -7, MP_MAX_PARAMETER, MP_MAX_PARAMETER + 3}) {
            SCOPED_TRACE(testing::Message() << c.what << " row " << row);
            MP_Params p = patterned();
            const MP_Params before = p;
            MP_ParamRowWriter w(p);
            c.write(w, row);
            // Comparing the full struct also catches a write that leaves the table and hits a
            // neighbouring field.
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        }
    }
    // Row 2 is a valid row here, so it is the slot alone that has to make the call do nothing.
    for (int slot : {-1, MP_MAX_GEOMETRYSETS}) {
        MP_Params p = patterned();
        const MP_Params before = p;
        MP_ParamRowWriter(p).shape(2, slot, 1, 1, 1, 1, 1, 1, 1, 1);
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << "slot " << slot;
    }
    // Valid rows run from 0 to MP_MAX_PARAMETER - 1; the count itself is already outside.
    EXPECT_FALSE(MP_ParamRowWriter::valid(-1));
    EXPECT_TRUE(MP_ParamRowWriter::valid(0));
    EXPECT_FALSE(MP_ParamRowWriter::valid(MP_MAX_PARAMETER));
}
