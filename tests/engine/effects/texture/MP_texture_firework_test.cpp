// "Struktur (Feuerwerk)": its jitter texture is drawn by bands, each on its
// own copy of the random sequence. The bands must leave the engine's random
// sequence where one sequential draw leaves it, and a cancel arriving at any
// moment must leave the destination either untouched or finished as a whole:
// no partly drawn picture reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "OverlayTestUtil.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"

namespace {

using namespace ovtest;

constexpr const char* kFirework = "MP_calcPixelStructureFirework";

struct FireworkCase {
    const char* name;
    std::function<void()> check;
};

class Firework : public OverlayTest, public ::testing::WithParamInterface<FireworkCase> {};

TEST_P(Firework, Holds) { GetParam().check(); }

const FireworkCase kCases[] = {
    {"LeavesTheRandomSequenceWhereOneSequentialDrawDoes",
     [] {
         const Driver& d = find(kFirework);
         fillSlot(d.firstSlot);
         const int w = 40, h = 30;
         const Image src = fixtures::texturedRGB(w, h, 3);
         for (float jitter : {0.0f, 0.35f, 1.0f})
             for (int n : {1, 3, 8}) {
                 ThreadCountScope threads(n);
                 MP_Params p = defaults(kFirework, w, h);
                 p.p[6][0] = jitter;
                 MP_Params q = p;
                 const ovref::Result want = d.reference(src, w, h, q);
                 const int afterReference = MP_rand();
                 Image in = src, out(src.size(), 0);
                 EXPECT_EQ(d.driver(w, h, in.data(), out.data(), 6, 6, &p), 0);
                 const int afterDriver = MP_rand();
                 EXPECT_EQ(afterDriver, afterReference) << jitter << " on " << n;
                 EXPECT_TRUE(out == want.image) << jitter << " on " << n;
             }
     }},
    {"CancelledMidwayLeavesTheDestinationUntouchedOrFinished",
     [] {
         const Driver& d = find(kFirework);
         fillSlot(d.firstSlot);
         const int w = 240, h = 1200;
         const Image src = fixtures::texturedRGB(w, h, 8);
         MP_Params p = defaults(kFirework, w, h);
         MP_Params q = p;
         const Image finished = d.reference(src, w, h, q).image;
         const Image blank(src.size(), 77);
         ThreadCountScope threads(8);
         for (int delay = 0; delay <= 40000; delay += 2000) {
             Image in = src, dst = blank;
             MP_Params run = p;
             std::thread canceller([delay] {
                 std::this_thread::sleep_for(std::chrono::microseconds(delay));
                 MP_UI_SetIsCalculatingCancelRequest(1);
             });
             const int r = d.driver(w, h, in.data(), dst.data(), 6, 6, &run);
             canceller.join();
             MP_UI_SetIsCalculatingCancelRequest(0);
             EXPECT_EQ(r, 0);
             EXPECT_TRUE(in == src);
             ASSERT_TRUE(dst == blank || dst == finished) << "after " << delay << " us";
         }
         // Uncancelled, the whole picture is finished.
         Image in = src, dst = blank;
         MP_Params run = p;
         EXPECT_EQ(d.driver(w, h, in.data(), dst.data(), 6, 6, &run), 0);
         EXPECT_TRUE(dst == finished);
     }},
};

INSTANTIATE_TEST_SUITE_P(Texture, Firework, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
