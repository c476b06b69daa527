// Alignment of brackets photographed from real scenes (HDR panoramas of a
// city, a courtyard, a forest and an interior, through the still-life
// camera: tone curve, shot and read noise, 8-bit) with the RAW development
// window's alignment defaults. Each frame is moved by a random whole-pixel
// shift of up to 8 pixels and one frame of a bracket turned by up to 1
// degree. Real scenes hold large flat and clipped areas and noisy corners,
// which change which codes survive the coarse search levels.
//
// After the alignment every frame sits within a pixel of the master on
// every tile that holds detail, none ends farther off than it started, no
// turn of more than 0.05 degree is left, the crop takes no more than the
// moves uncovered, an exactly aligned bracket comes back unchanged and
// uncropped, and one thread gives what eight give.
#include "ExposureTestUtil.h"
#include "RealScene.h"
#include "SeriesTestUtil.h"
#include "TileResidual.h"
#include "WholeMove.h"

#include "exposureseries.h"
#include "rawsettings.h"

#include "align/MP_calc_align.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Image = std::vector<uint16_t>;

constexpr int kW = 760, kH = 560;  // the series takes no side below 500; the crop keeps 500

struct RealCase {
    std::string label;
    std::string scene;
    uint32_t seed;
    std::vector<float> evs;  // darkest first
    bool aligned;            // an exactly aligned bracket
    int w = kW, h = kH;
    int reach = 8;           // the largest whole-pixel shift either way
    float turnLo = 0.2f, turnHi = 1.0f;
    bool turnMiddle = false;  // turn a frame next to the middle one, which may become the master
    bool turn = true;         // one frame of the bracket turned
    bool everyTile = true;    // within a pixel wherever detail shows, not only with detail on a quarter of the tiles
    // Where each frame was shot, darkest first, instead of the seed's shifts
    // and turn; with it the panorama's part at that share of its width.
    std::vector<synthetic::View> shots = {};
    float centreShare = -1.0f;
    bool cropWeighed = true;  // the crop takes no more than the moves uncovered
    std::string logHas = {};  // a text the alignment's log must hold
    // Frames (darkest first) nine tenths clipped that may stay exactly where
    // they were shot instead of ending within a pixel.
    std::vector<int> mayStay = {};
    // Frames (darkest first) nearly nine tenths clipped that may keep up to
    // a sixth of a degree of a turn the camera did not make, and end up to
    // two pixels off towards the edges, as the README says they may.
    std::vector<int> mayKeepTurn = {};
    // Frames (darkest first) without a tile the clean picture counts that a
    // search may move farther off than they were shot where the check
    // cannot judge them, as the README says.
    std::vector<int> mayEndFarther = {};
    // Every frame shot at a whole-pixel shift, neither it nor the master
    // turned, ends within a pixel of where it belongs by its moves, held or
    // moved, with or without a tile holding detail.
    bool wholeWithinAPixel = false;
    // The same for these frames alone (darkest first).
    std::vector<int> wholeWithinAPixelOf = {};
    // How the map is read: the cases found on the maps as shipped keep them.
    realscene::Maps maps = realscene::Maps::AsShipped;
    // The camera that records the frames (the survey's other cameras).
    stilllife::Camera camera = {};
};

// A small deterministic generator, the same on every library.
struct Random {
    uint32_t s;
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int whole(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
    float uniform(float lo, float hi) { return lo + (hi - lo) * float(next() % 100000u) / 100000.0f; }
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.label; }

std::vector<RealCase> cases()
{
    const std::vector<std::vector<float>> brackets = {
        {-4, -2, 0, 2, 4}, {-6, -3, 0, 3, 6}, {-6, -4, -2, 0, 2, 4, 6}};
    const char* bracketName[] = {"Ev4By2", "Ev6By3", "Ev6By2"};
    const std::vector<float> wide = {-8, -6, -4, -2, 0, 2, 4, 6, 8};
    std::vector<RealCase> all;
    for (int s = 0; s < 4; ++s) {
        const std::string scene = realscene::names()[size_t(s)];
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const int b = int((size_t(s) + seed) % brackets.size());
            all.push_back({scene + "_" + bracketName[b] + "_Seed" + std::to_string(seed), scene, seed,
                           brackets[size_t(b)], false});
        }
        all.push_back({scene + "_Ev6By3_Aligned", scene, 9, brackets[1], true});
        // Eight stops either way: the outer frames hold a few noisy levels
        // only, whose code boundaries must not move them.
        all.push_back({scene + "_Ev8By2_Seed4", scene, 4, wide, false});
        all.push_back({scene + "_Ev8By2_Aligned", scene, 9, wide, true});
    }
    // Scenes unlike the outdoor panoramas: a studio with large bright areas
    // whose brightest frames are mostly clipped, a dark lamp-lit scene, and
    // landscapes under a plain sky. Shifts of up to 16 pixels, turns of 0.3 to
    // 1 degree, mostly on a frame next to the middle, which may become the
    // master. Their outer frames hold detail on a few tiles only; such a
    // frame may stay where it is, but must not end farther off.
    //
    // The brackets of those scenes: four, six and eight stops either way in
    // steps of two and of about three.
    const std::vector<std::pair<const char*, std::vector<float>>> grid = {
        {"Ev4By2", brackets[0]}, {"Ev6By3", brackets[1]}, {"Ev6By2", brackets[2]},
        {"Ev8By3", {-8, -6, -3, 0, 3, 6, 8}}, {"Ev8By2", wide}};
    auto far = [&](const std::string& scene, size_t bracket, uint32_t seed) {
        RealCase c{scene + "_" + grid[bracket].first + "_Seed" + std::to_string(seed) + "_Far", scene, seed,
                   grid[bracket].second, false};
        c.reach = 16;
        c.turnLo = 0.3f;
        c.turnMiddle = seed != 3;
        c.everyTile = false;
        return c;
    };
    struct Wider {
        const char* scene;
        size_t bracket;  // into grid
        uint32_t seed;
    };
    // A spread over the grid. The sunset's seed 3 brackets hold a dark frame
    // whose only detail is the horizon under a smooth sky, which a slide
    // along the sky once moved far off. The sunrise's seed 1 bracket of six
    // stops by three holds a dark frame of a few noisy levels whose true move
    // was once found and then refused, its moved copy coded from a histogram
    // the move had changed. The studio's seed 2 and the sunset's seed 2
    // brackets hold turned frames whose codes put the turn a tenth of a
    // degree off, and the sunrise's seed 2 bracket of six stops by three a
    // dark frame whose codes found its turn a third of a degree off. The
    // sunrise's and the night's seed 1 brackets of eight stops by two hold
    // dark frames moved far (one turned a degree too) whose codes follow
    // their own noise across the sky: only their tiles' detail places them.
    // The sunset's seed 1 bracket of four stops by two holds a mostly clipped
    // frame on which a measure comparing only what an offset leaves of the
    // truth's detail once found a tile 33 pixels off.
    // The studio's seed 1 bracket of eight stops by two holds a dark frame
    // with detail on two tiles of its lit wall only, beside tiles where its
    // lit floor meets the master's clipped floor along a thin band that
    // matches best in place. The night's seed 5 bracket of eight stops by
    // two holds a dark frame moved 23 pixels whose detail agrees on two
    // tiles only.
    const Wider wider[] = {{"studio", 0, 1},  {"studio", 1, 3},  {"night", 0, 1},  {"night", 2, 3},
                           {"sunrise", 0, 1}, {"sunrise", 2, 2}, {"sunset", 4, 2}, {"sunset", 4, 3},
                           {"sunset", 3, 3},  {"studio", 3, 2},  {"night", 1, 2},  {"sunrise", 0, 3},
                           {"sunrise", 1, 1}, {"studio", 1, 2},  {"sunset", 0, 2},  {"sunrise", 1, 2},
                           {"sunrise", 4, 1}, {"night", 4, 1},   {"sunset", 0, 1},  {"studio", 4, 1},
                           {"night", 4, 5}};
    for (const Wider& w : wider)
        all.push_back(far(w.scene, w.bracket, w.seed));
    all.push_back({"studio_Ev6By3_Aligned", "studio", 9, brackets[1], true});
    all.push_back({"night_Ev8By2_Aligned", "night", 9, wide, true});
    // Brackets of the pack's scenes at 1224 x 816 whose brightest frames are
    // mostly clipped, or darkest hold a few levels: the offsets of their
    // tiles, measured along the borders of clipped parts that an exposure
    // moves, leaned as under a turn of 0.06 to 0.09 degree, which was made
    // on frames that were only shifted.
    auto shifted = [&](const char* label, const char* scene, std::vector<float> evs,
                       std::vector<synthetic::View> shots) {
        RealCase c{label, scene, 1, std::move(evs), false, 1224, 816};
        c.reach = 16;
        c.everyTile = false;
        c.shots = std::move(shots);
        c.centreShare = 0.4f;
        return c;
    };
    all.push_back(shifted("packSunrise_Ev6By2_Shifted", "pack/sunrise", brackets[2],
                          {{-4, 0}, {10, 0}, {0, 0}, {-7, -7}, {-5, -10}, {12, -6}, {-9, -1}}));
    // Its brightest frame is nearly white: only the darkest of the scene
    // (windows under arches) holds detail, on a single tile, and no search
    // could place it.
    RealCase white = shifted("packSunset_Ev6By2_NearlyWhite", "pack/sunset", brackets[2],
                             {{16, 10}, {16, 6}, {0, 0}, {1, -22}, {22, -9}, {16, -7}, {22, -6}});
    white.everyTile = true;
    all.push_back(white);
    // A half clipped frame of a sky moved 22 pixels took a false turn whose
    // offset lay between where it was shot and where it belongs: clearly
    // better than staying, but not the plain shift that places it. Its +4 EV
    // frame, whose only detail the clean picture's tiles do not count, is
    // moved 25 pixels off by the shift search where the check cannot judge
    // it, and the crop takes that move: the crop is not weighed here. Its
    // darkest frame holds its detail along the horizon under a smooth sky:
    // the shift search stopped two pixels aside, where no bitmap tells the
    // two placements apart clearly, and the move both bitmaps find takes
    // its place (compared by one channel, in two steps over two passes).
    RealCase sky = shifted("packSky_Ev6By2_Shifted", "pack/sky", brackets[2],
                           {{5, 2}, {1, -15}, {0, 0}, {-1, -15}, {1, -22}, {18, -16}, {26, 6}});
    sky.cropWeighed = false;
    sky.mayEndFarther = {5};
    sky.logHas = "0 moved (2, 0) by threshold bitmaps instead, the move the median bitmaps find as well";
    all.push_back(sky);
    // A lobby whose frames six stops and more from the master share too
    // little unclipped detail with it for the tiles to rule out a turn: the
    // frame next to each, already placed, shares more, and places it.
    RealCase lobby = shifted("packLobby_Ev8By2_Shifted", "pack/lobby", wide,
                             {{11, -7}, {-16, 4}, {6, 13}, {-3, -12}, {0, 0}, {14, 9}, {-9, -16}, {5, -4}, {-13, 10}});
    lobby.centreShare = 0.5f;
    lobby.logHas = "to Master - translated (-13, 16) onto frame 2 by threshold bitmaps";
    all.push_back(lobby);
    all.push_back(shifted("packSunrise_Ev4By2_Shifted", "pack/sunrise", brackets[0],
                          {{5, -10}, {0, 0}, {0, -13}, {18, -11}, {-4, -10}}));
    all.push_back(shifted("packSunrise_Ev8By2_Turned", "pack/sunrise", wide,
                          {{3, -14}, {8, -8}, {9, -22}, {0, 0}, {9, -24}, {-16, -8, -0.58f}, {13, 1}, {6, -21}, {1, -3}}));
    // A courtyard whose brightest frame, turned and nearly nine tenths
    // clipped, shares too little unclipped detail with the master for the
    // tiles to settle its turn there, and whose codes left a tenth of a
    // degree of it: the frame next to it, already placed, shares more, and
    // its tiles place it turned.
    RealCase courtyard = shifted("courtyard_Ev4By2_FarTurned", "courtyard", brackets[0],
                                 {{0, 15}, {11, -7}, {-2, -14}, {-3, 0}, {-10, -7, -0.681255f}});
    courtyard.seed = 4;
    courtyard.centreShare = 0.7f;
    courtyard.logHas = "onto frame 3 by the tiles holding detail";
    all.push_back(courtyard);
    // A sky whose +2 EV frame, six tenths clipped, holds its detail in soft
    // clouds: the threshold bitmaps' shift of it is clearly better than where
    // it was shot, but too few tiles hold detail to confirm it, and the shift
    // search from where it was shot stopped ten pixels short. The bitmaps'
    // shift, clearly better than the search's placement, takes its place.
    RealCase clouds = shifted("packSky_Ev4By2_Clouds", "pack/sky", brackets[0],
                              {{-14, 4, -0.59395802f}, {-11, 12}, {-1, -2}, {10, -8}, {12, 7}});
    clouds.seed = 4;
    clouds.centreShare = 0.62f;
    clouds.logHas = "moved (21, -20) by threshold bitmaps instead";
    all.push_back(clouds);
    // A pack's bracket at its own seed, frame size and part of the panorama,
    // with a text its log must hold.
    auto seenAt = [](RealCase c, uint32_t seed, int w, int h, float centreShare, std::string logHas) {
        c.seed = seed;
        c.w = w;
        c.h = h;
        c.centreShare = centreShare;
        c.logHas = std::move(logHas);
        return c;
    };
    // A workshop whose +3 EV frame is four fifths clipped: its bitmaps' shift
    // wins four times as many samples as it loses, yet loses on three tiles
    // along the clipped outline, and the check sent it back 27 pixels off.
    // Compared by a pixel's channel rather than its weighted grey, the
    // outline no longer loses: the shift is clearly better on every tile.
    all.push_back(seenAt(shifted("packWorkshop_Ev6By3_MostlyClipped", "pack/workshop", brackets[1],
                                 {{14, -9}, {-15, -1}, {15, 12}, {12, 11}, {-7, -11}}),
                         6, 1500, 1000, 0.57f,
                         "3 to Master - translated (27, 12) by threshold bitmaps"));
    // The same workshop eight stops by two, seen farther left: its +4 EV
    // frame, nine tenths clipped, was led by its codes to (3, -13), near
    // where it belongs, which the check refused; the threshold bitmaps then
    // followed the outline of its clipped windows to (-29, 55), farther off
    // than it was shot. The two disagree on its direction. Compared by a
    // pixel's channel rather than its weighted grey, the outline no longer
    // leads the bitmaps astray: their move from where the search put it is
    // clearly better, where the frame belongs.
    all.push_back(seenAt(shifted("packWorkshop_Ev8By2_ClippedOutline", "pack/workshop", wide,
                                 {{-15, -8}, {15, -1}, {-6, -11}, {7, -4}, {-9, 13}, {-8, 16}, {10, -15}, {13, 1},
                                  {15, -12, -0.654668987f}}),
                         3, 1400, 900, 0.4f,
                         "6 moved (3, -11) by threshold bitmaps instead, clearly better than where the searches put "
                         "it"));
    // Six stops by two: the +4 EV frame, as clipped, was thrown 53 pixels
    // the same way; there no measure agreed with the search's move, and the
    // frame stayed where it was shot. Compared by channel, the threshold
    // bitmaps place it.
    RealCase outline = seenAt(shifted("packWorkshop_Ev6By2_ClippedOutline", "pack/workshop", brackets[2],
                                      {{16, -15}, {-8, 8}, {-8, 15}, {-15, -5}, {-5, -14}, {14, -13}, {-14, -8}}),
                              3, 1400, 900, 0.4f,
                              "5 moved (22, -28) by threshold bitmaps instead, clearly better than where the searches "
                              "put it");
    all.push_back(outline);
    // A sunset eight stops by four: its darkest frame, nearly all crushed,
    // once led the shift search to (13, -2), which the check refused, and
    // the threshold bitmaps' move (15, -23) placed it after the searches.
    // The tiles tell that move before them: at half size, its crushed
    // pixels counted, they leave nothing of it, and it stands unsearched.
    // Its detail is too faint to be measured here; the log tells the move.
    all.push_back(seenAt(shifted("packSunset_Ev8By4_DarkAgainstSearch", "pack/sunset", {-8, -4, 0, 4, 8},
                                 {{14, -14}, {-1, 9}, {4, -8}, {11, 3}, {-14, 15}}),
                         13, 1536, 1024, 0.51f,
                         "0 to Master - translated (15, -23) by threshold bitmaps (14391 samples agree only placed, 0 "
                         "only where it was, of 890431; clearly better on 4 tiles apart, clearly worse on 0), the "
                         "tiles leave a turn of 0.010 and (0.07, 0.05) px, 0.25 px apart at half size"));
    // An interior eight stops by two at a small size: its +6 EV frame,
    // nineteen twentieths clipped, was placed by no search, and against the
    // master the check could not tell its threshold bitmaps' move (3, -8)
    // from where it was shot. Onto the +4 EV frame, already placed, the same
    // bitmaps find the very same move and see it clearly better there.
    RealCase farClipped = seenAt(shifted("interior_Ev8By2_FarClipped", "interior", wide,
                                         {{-16, -14}, {-13, 13, 0.739215016f}, {-2, 9}, {-11, -6}, {-16, 9}, {16, 15},
                                          {8, 14}, {-8, -14}, {13, -8}}),
                                 7, 960, 640, 0.75f,
                                 "7 moved (3, -8) by threshold bitmaps onto frame 6, the move they find onto the master");
    farClipped.everyTile = true;
    all.push_back(farClipped);
    // A lobby six stops by two: the shift search moved its +6 EV frame,
    // nineteen twentieths clipped, by (-5, -14), where it belongs, and the
    // threshold bitmaps find the same move; against the master the check
    // calls it clearly better on neither count, as it loses on two tiles
    // along the clipped outline. The +4 EV frame, already placed, sees it
    // clearly better.
    RealCase agreed = seenAt(shifted("packLobby_Ev6By2_SearchAndBitmapsAgree", "pack/lobby", brackets[2],
                                     {{-7, -6}, {-5, -12}, {-5, 10}, {3, -6}, {-12, 14}, {3, 15}, {-10, -4}}),
                             3, 1400, 900, 0.4f,
                             "6 moved (-5, -14) by threshold bitmaps, the searches' move as well, clearly better onto "
                             "frame 5");
    agreed.everyTile = true;
    all.push_back(agreed);
    // A sky six stops by three: its +3 EV frame, over four fifths clipped,
    // shares too little with the -3 EV master for any measure onto it, and
    // its searches found nothing sure, so it stayed 28 pixels off. The
    // median bitmaps onto the +0 EV frame, already placed, find where it
    // belongs (as AlignMTB, aligning it to that middle frame, places it), and
    // that frame sees it clearly better there. Compared by a pixel's channel
    // rather than its weighted grey, the frame shares enough with the master
    // for the threshold bitmaps' move onto it.
    RealCase skyOntoNext = seenAt(shifted("packSky_Ev6By3_OntoNext", "pack/sky", brackets[1],
                                          {{-9, -13}, {16, -16}, {7, 13}, {-6, 2}, {16, -13}}),
                                  2, 1224, 816, 0.5f,
                                  "AlignCheck: 3 moved (-22, 19) by threshold bitmaps (");
    skyOntoNext.everyTile = true;
    all.push_back(skyOntoNext);
    // A lobby shot from a tripod, seen as a camera sees it (its map
    // repaired, the view reaching past the panorama's seam): its +6 EV frame
    // is nearly white, and its codes along the clipped outline led the shift
    // search 51 pixels down, to the very edge of its range, where a move
    // says nothing: the search leaves the frame where it was shot.
    RealCase tripod{"packLobby_Ev6By3_TripodNearlyWhite", "pack/lobby", 9, brackets[1], true, 1224, 816};
    tripod.centreShare = 0.3f + 0.1f * 4.0f + 0.17f;
    tripod.maps = realscene::Maps::Repaired;
    tripod.logHas = "AlignScroll: move (0, 51) not sure, it lies at the edge of the search range";
    all.push_back(tripod);
    // A workshop eight stops by four, seen at the panorama's left edge: its
    // +4 EV frame, nineteen twentieths clipped, was placed by nothing. The
    // median bitmaps onto the +0 EV frame lined its clipped outline up with
    // the shelves 59 pixels away, and both that frame and the master saw it
    // better there; the threshold bitmaps onto the same frame moved it the
    // other way, and it stayed where it was shot, 24 pixels off. Compared by
    // a pixel's channel rather than its weighted grey, the median bitmaps
    // onto that frame find where it belongs, which that frame sees clearly
    // better on every tile but one; the searches' far move of the next pass
    // goes back.
    RealCase repeats = seenAt(shifted("packWorkshop_Ev8By4_MedianAgainstThreshold", "pack/workshop",
                                      {-8, -4, 0, 4, 8}, {{7, 4}, {1, 12}, {-7, 7}, {14, -12}, {-15, -11}}),
                              15, 1600, 1000, 0.05f,
                              "3 moved (13, -24) by median bitmaps onto frame 2, where no other measure moved it");
    all.push_back(repeats);
    // A lobby eight stops by two: its +6 EV frame, nineteen twentieths
    // clipped, was shot 14 pixels off. The searches moved it (12, -14) and
    // the threshold bitmaps find (12, -13), a pixel apart, and against the
    // master neither is clearly better: it loses on tiles along the clipped
    // outline. Onto the +4 EV frame, already placed, the same bitmaps find
    // (11, -14), within a pixel of both, where the frame belongs, and that
    // frame sees it clearly better. The +4 EV frame, nearly nine tenths
    // clipped, got a false turn from its codes, which is not clearly better
    // than the plain shift of threshold bitmaps: the shift takes its place.
    RealCase threeWays = seenAt(shifted("packLobby_Ev8By2_ThreeWithinAPixel", "pack/lobby", wide,
                                        {{-10, 3}, {1, 8}, {-13, 16}, {-7, 8}, {-13, 1}, {-7, -11}, {-14, -6},
                                         {4, -6}, {-16, 8, -0.721267f}}),
                                21, 1024, 1024, 0.27f,
                                "7 moved (11, -14) by threshold bitmaps onto frame 6, within a pixel of the move they "
                                "find onto the master and of the searches' (12, -14)");
    threeWays.mayKeepTurn = {6};
    threeWays.cropWeighed = false;
    all.push_back(threeWays);
    // An apartment eight stops by four: its +4 EV frame, over nine tenths
    // clipped and eight stops from the -4 EV master, shares too few ranks
    // with it for the check. Its codes led the turn search to a false turn
    // of 2.3 degrees, 26 pixels off where it was shot 21 off, and the check
    // could not tell that from staying. The +0 EV frame, already placed,
    // shares its detail: the threshold bitmaps onto it find where the frame
    // belongs and that frame sees it clearly better there.
    all.push_back(seenAt(shifted("packApartment_Ev8By4_FalseTurnOntoNext", "pack/apartment", {-8, -4, 0, 4, 8},
                                 {{-5, -11}, {-15, -10}, {3, -6}, {-7, 11}, {0, 6}}),
                         51, 1224, 816, 0.53f,
                         "3 moved (8, 21) by threshold bitmaps onto frame 2 instead, clearly better there"));
    // A lobby eight stops by four, seen farther left: its +4 EV frame, nine
    // tenths clipped, holds detail on a few tiles, whose offsets led the
    // shift search three pixels aside; against the master the check found
    // that clearly better than where the frame was shot. The +0 EV frame,
    // already placed, shares more of its detail: the threshold bitmaps onto
    // it find where the frame belongs and that frame sees it clearly better.
    RealCase aside = seenAt(shifted("packLobby_Ev8By4_SearchesAsideOntoNext", "pack/lobby", {-8, -4, 0, 4, 8},
                                    {{8, -3}, {-11, 16}, {12, 0}, {-15, -1}, {-12, -11}}),
                            81, 1224, 816, 0.23f,
                            "3 moved (-4, -17) by threshold bitmaps onto frame 2 instead, clearly better there");
    aside.everyTile = true;
    all.push_back(aside);
    // The workshop eight stops by four at 1400 x 934: its +4 EV frame,
    // nineteen twentieths clipped, was shot 26 pixels off. The shift search
    // moved it most of the way, which the master saw better on the whole and
    // on more tiles than worse, but not clearly so, and the check sent it
    // back, where no other measure moved it. The +0 EV frame, already
    // placed, sees that move clearly better: it stood after all, and the
    // next pass brought the frame the rest of the way. Compared by a pixel's
    // channel, the median bitmaps onto that frame, along the search's move,
    // place it in one pass.
    // That pass moves it on a picture the first pass's crop has cut already:
    // the crop takes both strips, a few pixels more than the whole move.
    RealCase leaning = seenAt(shifted("packWorkshop_Ev8By4_LeaningOntoNext", "pack/workshop", {-8, -4, 0, 4, 8},
                                      {{8, 10}, {-15, -10}, {-14, -15}, {11, 4}, {-4, 6}}),
                              191, 1400, 934, 0.65f,
                              "3 moved (26, 14) by median bitmaps onto frame 2, along the searches' move (16, 13)");
    leaning.cropWeighed = false;
    all.push_back(leaning);
    // A lab six stops by two: its +6 EV frame, nearly all clipped, shares no
    // rank with the -2 EV master, and its pixels holding detail (the scene's
    // darkest) put it where it belongs, but against the master not clearly
    // better than where it was shot 10 pixels off. The +4 EV frame, already
    // placed, shares more of them and sees that move clearly better.
    RealCase nearlyWhite = seenAt(shifted("packLab_Ev6By2_NearlyWhiteOntoNext", "pack/lab", brackets[2],
                                          {{-1, -13}, {3, -8}, {4, 2}, {-12, -4, -0.92423898f}, {3, 10}, {0, 6},
                                           {-6, -1}}),
                                  204, 1224, 816, 0.87f,
                                  "6 moved (-10, -3) by its pixels holding detail, clearly better onto frame 5");
    nearlyWhite.everyTile = true;
    all.push_back(nearlyWhite);
    // Workshops whose brightest frame, nineteen twentieths clipped and four
    // to eight stops from the master, the shift search left two pixels short
    // of where it belongs, where the check kept it: its few contours could
    // not tell the two apart in the search's duels. The median bitmaps about
    // where it stands find the rest, which the check sees clearly better:
    // against the master where the frame shares ranks with it, else onto
    // the frame next to it in exposure, already placed. (Compared by a
    // pixel's channel, the first is placed by the threshold bitmaps' move
    // from where the search left it, clearly better than there.)
    all.push_back(seenAt(shifted("packWorkshop_Ev4By2_FinishedByMedian", "pack/workshop", brackets[0],
                                 {{-6, -14, -0.814954996f}, {11, 2}, {-2, -7}, {10, -9}, {-8, 6}}),
                         252, 1000, 667, 0.43f,
                         "4 moved (-19, 4) by threshold bitmaps instead, clearly better than where the searches put "
                         "it"));
    all.push_back(seenAt(shifted("packWorkshop_Ev8By4_FinishedOntoNext", "pack/workshop", {-8, -4, 0, 4, 8},
                                 {{-7, 3}, {-14, 8}, {-8, 7}, {5, 11}, {9, -2}}),
                         111, 900, 600, 0.65f,
                         "3 moved on (1, 2) by median bitmaps about where the searches put it, clearly better there, "
                         "onto frame 2"));
    // Seen elsewhere, the same frame was left five pixels short, where
    // against the master the check could only weigh its pixels holding
    // detail and left it where the searches put it. Compared by a pixel's
    // channel, the threshold bitmaps onto the +0 EV frame place it.
    all.push_back(seenAt(shifted("packWorkshop_Ev8By4_FinishedWhereTheMasterCannotTell", "pack/workshop",
                                 {-8, -4, 0, 4, 8}, {{8, 5}, {-16, -5}, {4, -9}, {-8, 16}, {-4, -2}}),
                         251, 1000, 667, 0.33f,
                         "AlignCheck: 3 the bitmaps cannot tell its placement from where the pass found it: left "
                         "where the searches put it\nAlignCheck: 3 moved (8, 21) by threshold bitmaps onto frame 2 "
                         "instead, clearly better there"));
    // An apartment eight stops by four, metered seven tenths of a stop
    // darker and seen as a camera sees it: its +4 EV frame, four fifths
    // clipped and eight stops from the -4 EV master, is placed by the first
    // pass's check, where it belongs. In the next pass its five tiles
    // holding detail all agree on a move 30 pixels aside, along the room's
    // repeats, which the bitmaps cannot tell from where the first pass put
    // it against the master; the 0 EV frame, already placed, sees it clearly
    // better there, and it goes back. (The survey's share of the panorama,
    // summed as it sums it.)
    RealCase stripes = seenAt(shifted("packApartment_Ev8By4_StripesAsideOntoNext", "pack/apartment",
                                      {-8.0f + -0.7f, -4.0f + -0.7f, 0.0f + -0.7f, 4.0f + -0.7f, 8.0f + -0.7f},
                                      {{12, 12}, {15, 10}, {-16, 2}, {-11, -10}, {-16, 1}}),
                              1093, 1400, 934, 0.3f + 0.1f * 3.0f + -0.05f,
                              "AlignCheck: 3 the bitmaps cannot tell its placement from where the pass found it, and "
                              "frame 2 sees it clearly better where the pass found it");
    stripes.maps = realscene::Maps::Repaired;
    all.push_back(stripes);
    // A park six stops by two from a small sensor at a high ISO: its -6 EV
    // frame's noise scatters the bitmaps' contours along the smooth sky,
    // whose tiles read clearly worse where the frame belongs, and neither
    // its plain shift nor the searches stood; the pictures halved see that
    // shift clearly better, and the check places the frame there.
    RealCase noisy = seenAt(shifted("packPark_Ev6By2_NoisySensor", "pack/park", brackets[2],
                                    {{-15, -15}, {-12, 8}, {2, 3}, {-1, 6}, {6, 7}, {-14, 14}, {1, -1}}),
                            1327, 1224, 816, 0.3f + 0.1f * 2.0f,
                            "AlignCheck: 0 moved (-17, -18) by threshold bitmaps");
    noisy.maps = realscene::Maps::Repaired;
    noisy.camera = stilllife::Camera::noisy();
    all.push_back(noisy);
    // A workshop eight stops by four: its +4 EV frame, 97 % clipped, has its
    // threshold bitmaps follow the clipped outline one repeat of the
    // shelves aside, where the whole picture leans towards that move and
    // the tiles split evenly. The pictures halved must not judge so little
    // of a picture: the median bitmaps onto the 0 EV frame place it.
    RealCase shelves = seenAt(shifted("packWorkshop_Ev8By4_ClippedOutlineNotHalved", "pack/workshop", {-8, -4, 0, 4, 8},
                                      {{16, -2, -0.793927014f}, {9, 16}, {12, -14}, {14, 2}, {-5, -2}}),
                              434, 1440, 947, 0.3f + 0.1f * 4.0f + 0.25f,
                              "AlignCheck: 3 moved (5, -14) by median bitmaps onto frame 2");
    shelves.maps = realscene::Maps::Repaired;
    all.push_back(shelves);
    // A sky six stops by two whose -2 EV master was turned a third of a
    // degree: the +2 EV frame, three tenths clipped, holds its detail in soft
    // clouds, along which its codes score the turn they found hardly better
    // than none. The tiles holding detail finish that turn to where the
    // frame belongs, and the check's bitmaps see it clearly better than the
    // same offset unturned; without it the frame stood at a plain shift, two
    // pixels off towards the edges. That turn is made in the second pass, on
    // a picture the first pass's crop has cut already: the crop takes the
    // strips the turn uncovers as well, a few pixels more than the moves.
    RealCase softClouds = seenAt(shifted("packSky_Ev6By2_TurnFinishedByTiles", "pack/sky", brackets[2],
                                         {{4, 11}, {-6, -14}, {-8, 15, -0.303451002f}, {-5, 1}, {8, 3}, {-6, 15},
                                          {-1, 3}}),
                                 812, 1300, 867, 0.3f + 0.1f * 2.0f - 0.19f,
                                 "AlignRotate: the finished turn 0.3");
    softClouds.maps = realscene::Maps::Repaired;
    softClouds.cropWeighed = false;
    all.push_back(softClouds);
    // A lobby six stops by three: its +3 EV frame, turned four fifths of a
    // degree and four fifths clipped, was turned half a degree by its codes
    // in the first pass; in the next, the codes could not tell the rest from
    // none, and it kept a quarter of a degree. The tiles finish it.
    RealCase restOfTurn = seenAt(shifted("packLobby_Ev6By3_RestOfTurnFinishedByTiles", "pack/lobby", brackets[1],
                                         {{8, 14}, {-16, -5}, {-5, 6}, {-3, -11, 0.781697989f}, {-7, 7}}),
                                 811, 1300, 867, 0.3f + 0.1f * 1.0f - 0.19f,
                                 "AlignRotate: the finished turn 0.27");
    restOfTurn.maps = realscene::Maps::Repaired;
    all.push_back(restOfTurn);
    // A park eight stops by two from a tripod, metered two stops darker: the
    // tiles of its -6 EV frame, a few noisy levels, finish a twentieth of a
    // degree of a turn its codes could not tell from none, and the
    // interpolation of the turned copy, smoothing the noise, alone lets its
    // bitmaps agree clearly better than the exact copy unturned. A turn that
    // moves no corner by a pixel is not made so: the bracket stays as shot.
    RealCase tripodDark{"packPark_Ev8By2_AlignedMeteredDarker", "pack/park", 9,
                        {-10, -8, -6, -4, -2, 0, 2, 4, 6}, true, 1440, 947};
    tripodDark.centreShare = 0.3f + 0.1f * 4.0f - 0.11f;
    tripodDark.maps = realscene::Maps::Repaired;
    all.push_back(tripodDark);
    // A sky six stops by three: its +3 EV frame, seven tenths clipped, holds
    // its detail in soft clouds, too few tiles to confirm the threshold
    // bitmaps' plain shift, which lies a pixel from where it belongs. The
    // shift search moved it the other way, clearly worse than where it was
    // shot, and the check sent it back; that move says nothing of where the
    // frame lies, and the plain shift places it.
    RealCase worseSearch = seenAt(shifted("packSky_Ev6By3_SearchClearlyWorse", "pack/sky", brackets[1],
                                          {{11, 12}, {16, 12}, {9, -8}, {8, 9}, {-15, -3}}),
                                  264, 1152, 768, 0.81f,
                                  "3 the searches' move (5, 12) is clearly worse than where the pass found it");
    worseSearch.everyTile = true;
    all.push_back(worseSearch);
    // A workshop eight stops by two: the shift search moved its +4 EV frame,
    // nineteen twentieths clipped, to (16, -2), two pixels short, and the
    // check sent it back, though the master leans towards it; the threshold
    // bitmaps follow the clipped windows elsewhere. The median bitmaps onto
    // the +2 EV frame, already placed, find (18, -1), where it belongs,
    // which that frame and the master lean towards without seeing it
    // clearly better; a rule let the frame stand where the two nearly
    // agreed. Compared by a pixel's channel, the threshold bitmaps' move
    // from where the search left it is clearly better on every tile, and
    // that rule, which then placed no frame of a wide survey, is gone.
    all.push_back(seenAt(shifted("packWorkshop_Ev8By2_SearchAndMedianNearlyAgree", "pack/workshop", wide,
                                 {{-16, -6}, {-3, -2}, {15, -11}, {-10, -6}, {-12, -16}, {4, -15}, {8, -7}, {-2, 15},
                                  {-7, 15}}),
                         314, 1200, 800, 0.59f,
                         "6 moved (18, -1) by threshold bitmaps instead, clearly better than where the searches put "
                         "it"));
    // A city four stops by two, seen at four by three: the shift search
    // placed its -4 EV frame, hardly crushed, where it belongs, 24 pixels
    // from where it was shot; the whole picture agrees with that ten times
    // as well as with staying, but two tiles lose, and the check alone would
    // send it back. The tiles holding detail leave nothing of the shift: it
    // stands.
    RealCase overwhelming = seenAt(shifted("packCity_Ev4By2_SearchedOverwhelmingly", "pack/city", brackets[0],
                                           {{-3, -9}, {6, 13}, {-1, 3}, {-8, -4}, {14, -1}}),
                                   337, 1000, 750, 0.31f,
                                   "0 placed where the searches put it (-9, -22), better overall than where the pass "
                                   "found it, worse on some tiles, and the tiles leave nothing");
    overwhelming.everyTile = true;
    all.push_back(overwhelming);
    // A workshop eight stops by two, held by hand: its darkest frame, four
    // fifths crushed and shot 27 pixels off, came first and agreed with the
    // master about as well where it was shot as a few pixels either way, so
    // the codes' test found it in place before any frame of the bracket was
    // found moved, and nothing looked at it again. Tried at the threshold
    // bitmaps' translation once the next frames were found moved, it counts
    // too little of the picture against the master; the -6 EV frame, already
    // placed, shares its lamps and places it.
    all.push_back(seenAt(shifted("packWorkshop_Ev8By2_DarkFirstInPlace", "pack/workshop", wide,
                                 {{12, -9}, {-6, 9}, {-5, 16}, {-15, -11}, {5, -4}, {-10, -1}, {-15, -11},
                                  {-1, -15}, {-15, 14}}),
                         141, 1536, 768, 0.53f, "0 to Master - translated (27, 2) onto frame 1 by threshold bitmaps"));
    // A lobby eight stops by two: its +4 EV frame, nearly nine tenths
    // clipped and only shifted, holds detail on too few tiles to confirm the
    // threshold bitmaps' plain shift, which is where it belongs. Its codes
    // then made a false turn of a third of a degree about an offset a few
    // pixels from that shift, clearly better than where the frame was shot,
    // and it ended three pixels off. The turn is not clearly better than the
    // plain shift: the shift takes its place.
    RealCase falseTurn = seenAt(shifted("packLobby_Ev8By2_FalseTurnAgainstShift", "pack/lobby", wide,
                                        {{10, 13}, {13, 5}, {3, -1}, {15, 9}, {11, -5}, {0, 3}, {7, -10}, {15, 9},
                                         {-1, 10}}),
                                171, 1224, 816, 0.29f,
                                "6 moved (-8, -19) by threshold bitmaps instead, where the searches' turn or scale is "
                                "not clearly better");
    falseTurn.everyTile = true;
    all.push_back(falseTurn);
    // A sunset six stops by three: its +6 EV frame, ninety-nine hundredths
    // clipped, keeps detail on one tile only and shares no rank with the -3
    // EV master. Its pixels holding detail find where it belongs, but no
    // check sees that clearly better, and the +3 EV frame next to it is so
    // clipped that it seemed in place against it wherever it stood. Onto the
    // 0 EV frame, whose median holds detail, the same pixels find the very
    // same move, and both pictures lean towards it.
    all.push_back(seenAt(shifted("packSunset_Ev6By3_StrayPixelsAgree", "pack/sunset", brackets[1],
                                 {{-15, 13}, {2, 5}, {6, -7}, {2, -1, 0.308407009f}, {-3, 9}}),
                         385, 1500, 1000, 0.45f,
                         "4 moved (-5, 4) by its pixels holding detail, the move they find onto frame 2 as well"));
    // A courtyard six stops by three: its +6 EV frame, ninety-eight
    // hundredths clipped, got a false turn of three degrees about an offset
    // seven pixels off from its codes, which hold little beyond the clipped
    // outline, and the check could not tell that from where it was shot. Its
    // pixels holding detail find where it belongs onto the master and the
    // very same move onto the 0 EV frame, and both see that move clearly
    // better than the searches' turn.
    all.push_back(seenAt(shifted("courtyard_Ev6By3_StrayPixelsOverruleSearches", "courtyard", brackets[1],
                                 {{-12, -3, -0.695038021f}, {-1, -2}, {-9, -1}, {9, -10}, {0, 9}}),
                         361, 1320, 880, 0.43f,
                         "4 moved (1, 11) by its pixels holding detail instead, the move they find onto frame 2 as "
                         "well, clearly better than where the searches put it"));
    // A workshop four stops by two: its +4 EV frame, nineteen twentieths
    // clipped, holds little beyond the outline of its bright windows. The
    // shift search placed it where it belongs, 11 pixels from where it was
    // shot; the whole picture agrees twice as often with that as with
    // staying, but two tiles along the outline lose, and neither the check
    // nor the frame next to it sees it clearly better. The median-threshold
    // bitmaps onto the +2 EV frame find the very same move: it stood. The
    // two tiles lost where a weighted grey ranks the clipped green floor
    // above the yellow lines; compared by a pixel's channel, the check sees
    // the move clearly better on every tile. (The survey's share of the
    // panorama, summed as it sums it.)
    all.push_back(seenAt(shifted("packWorkshop_Ev4By2_MedianBitmapsFindSearchedShift", "pack/workshop",
                                 brackets[0], {{6, 2}, {10, -7}, {10, 2}, {-13, 11}, {-1, 4}}),
                         191, 1400, 934, 0.3f + 0.1f + 0.25f,
                         "4 placed where the searches put it (18012 samples agree only placed, 0 only where it was"));
    // A lobby six stops by two, seen as a camera sees it: its +6 EV frame,
    // ninety-nine hundredths clipped, shares no translation with the -2 EV
    // master, and onto the +2 EV frame, already placed, the threshold
    // bitmaps find where it belongs, but too few tiles hold detail to
    // confirm it. Its codes led the searches nowhere and it stayed where it
    // was shot, 12 pixels off (AlignMTB placed it within 3). Its pixels
    // holding detail find the very same move onto that frame, and the
    // master does not find it clearly better where it was shot: it stands.
    RealCase strayOnto = seenAt(shifted("packLobby_Ev6By2_StrayPixelsOntoNext", "pack/lobby", brackets[2],
                                        {{10, -13}, {-16, -2}, {-12, -9}, {15, -10}, {-7, -7}, {-1, -14}, {-10, 3}}),
                                409, 1224, 816, 0.3f + 0.1f * 4.0f + 0.13f,
                                "6 to Master - translated (2, 12) onto frame 4 by threshold bitmaps");
    strayOnto.maps = realscene::Maps::Repaired;
    strayOnto.everyTile = true;
    all.push_back(strayOnto);
    // An apartment eight stops by four: its +4 EV frame, nine tenths
    // clipped and eight stops from the -4 EV master, shares no translation
    // with it, and onto the 0 EV frame, already placed, the threshold
    // bitmaps find where it belongs, but its tiles leave a twentieth of a
    // degree and half a pixel, too much to let the translation stand
    // unsearched. Its searches found nothing sure, and it stayed where it
    // was shot, 27 pixels off (AlignMTB left it 10 off). That frame sees the
    // move overwhelmingly better than where it was shot, on five tiles apart
    // and worse on none: it stands.
    RealCase overwhelmingOnto = seenAt(shifted("packApartment_Ev8By4_OverwhelminglyOntoNext", "pack/apartment",
                                               {-8, -4, 0, 4, 8}, {{0, 3}, {10, 14}, {15, -8}, {3, -13}, {16, 8}}),
                                       161, 1224, 816, 0.3f + 0.1f * 1.0f,
                                       "3 moved (-7, -27) by threshold bitmaps onto frame 2, where nothing else "
                                       "placed it");
    overwhelmingOnto.maps = realscene::Maps::Repaired;
    overwhelmingOnto.everyTile = true;
    all.push_back(overwhelmingOnto);
    // The apartment through a film's curve: its +4 EV frame, all but a
    // fiftieth clipped, shares no translation with the -4 EV master and
    // holds detail on too few tiles to say anything onto the 0 EV frame; its
    // searches found nothing sure, and it stayed 14 pixels off, where
    // AlignMTB, aligning it to that middle frame, placed it. That frame sees
    // the threshold bitmaps' move onto it overwhelmingly better, losing no
    // sample at all: it stands.
    RealCase filmOnto = seenAt(shifted("packApartment_Ev8By4_FilmOverwhelminglyOntoNext", "pack/apartment",
                                       {-8, -4, 0, 4, 8}, {{16, 13}, {-8, -11}, {7, 8}, {-6, 3}, {-11, -3}}),
                               1213, 1400, 934, 0.3f + 0.1f * 3.0f + 0.11f,
                               "3 moved (2, 14) by threshold bitmaps onto frame 2, where nothing else placed it");
    filmOnto.maps = realscene::Maps::Repaired;
    filmOnto.camera = stilllife::Camera{stilllife::Camera::Curve::Film};
    filmOnto.everyTile = true;
    all.push_back(filmOnto);
    // A sky six stops by two: its -6 EV frame, crushed in places, holds
    // detail on a tile or two, too few at full size to confirm the
    // threshold bitmaps' move. Its codes led the shift search two pixels
    // aside of where it belongs, and the check, which weighs that against
    // where the frame was shot 23 pixels off, kept it (AlignMTB placed it
    // within a pixel). At half size its tiles tell where they sit: a pixel
    // on from the bitmaps' move they leave nothing, and the frame stands
    // there before the searches.
    RealCase skyBoth = seenAt(shifted("packSky_Ev6By2_DarkTilesAtHalfSize", "pack/sky", brackets[2],
                                      {{1, 15}, {-16, 8}, {-11, -8}, {7, -12}, {-4, -3, 0.300483018f}, {10, -11},
                                       {8, -3}}),
                              410, 1224, 816, 0.3f + 0.13f,
                              "0 to Master - translated (12, 23) by threshold bitmaps");
    skyBoth.maps = realscene::Maps::Repaired;
    skyBoth.everyTile = true;
    all.push_back(skyBoth);
    // A sunrise eight stops by four through a small sensor's flat profile:
    // its +4 EV frame, four fifths clipped and eight stops from the -4 EV
    // master, shares little with it beyond the outline of its clipped sky,
    // and the threshold bitmaps lined that up 21 pixels from where it
    // belongs, clearly better on three tiles apart; a second pass took it
    // farther, 25 pixels off where it was shot 8 off. The 0 EV frame's
    // tiles, too grainy to tell at full size, place it at half size before
    // the searches, and onto it the same bitmaps find where the +4 EV frame
    // belongs, where its tiles leave nothing: it stands there.
    RealCase sunriseAgainst = seenAt(shifted("sunrise_Ev8By4_OntoNextPlacedAtHalfSize", "sunrise", {-8, -4, 0, 4, 8},
                                             {{-5, -5}, {-4, 3}, {8, 11}, {-12, -5}, {9, 8}}),
                                     2081, 1224, 816, 0.3f + 0.1f * 1.0f - 0.19f,
                                     "3 to Master - translated (-8, -8) onto frame 2 by threshold bitmaps");
    sunriseAgainst.maps = realscene::Maps::Repaired;
    sunriseAgainst.camera = stilllife::Camera::noisy(stilllife::Camera::Curve::Flat);
    sunriseAgainst.everyTile = true;
    all.push_back(sunriseAgainst);
    // An interior six stops by two, a stop darker than the others, through a
    // film's curve on a small sensor: its -7 EV frame, a sixth crushed, holds
    // detail on a tile only and the sensor's noise everywhere else. The
    // threshold bitmaps find where it belongs, 8 pixels from where it was
    // shot, and the master leans towards that move (on more samples and a
    // tile, losing none), but the noise agrees with either placement too
    // often for the check to see it clearly better; its searches found
    // nothing, and it stayed where it was shot (AlignMTB placed it within a
    // pixel). Its tiles, its crushed pixels counted at half size, leave
    // nothing of the move: it stands there, unsearched.
    // Both seen as the survey renders them: repaired maps, within a pixel
    // wherever detail shows.
    const auto asSurveyed = [](RealCase c, const stilllife::Camera& camera) {
        c.maps = realscene::Maps::Repaired;
        c.camera = camera;
        c.everyTile = true;
        return c;
    };
    const auto noisyFilm = [&](RealCase c) {
        return asSurveyed(std::move(c), stilllife::Camera::noisy(stilllife::Camera::Curve::Film));
    };
    all.push_back(noisyFilm(seenAt(shifted("interior_Ev6By2_DarkLeaningTranslation", "interior",
                                           {-7, -5, -3, -1, 1, 3, 5},
                                           {{-7, -4}, {9, -3}, {-13, 13}, {1, -9}, {-10, -3}, {-15, 5}, {11, 0}}),
                                   3033, 1224, 816, 0.3f + 0.1f * 3.0f + 0.19f,
                                   "0 to Master - translated (-8, 5) by threshold bitmaps (11799 samples agree only "
                                   "placed, 10114 only where it was, of 212625; clearly better on 1 tiles, clearly "
                                   "worse on 0), the check leaning towards it, and 12 tile axes leave a turn of "
                                   "0.011")));
    // The same camera on a city eight stops by four: its -9 EV frame, half
    // crushed, holds detail on a tile only, and the threshold bitmaps' move,
    // which the master leans towards, is all that places it (it stayed 17
    // pixels off, where AlignMTB placed it). A second measure near it: the
    // median bitmaps' move, a pixel short, or, since the tiles' copies count
    // its crushed pixels, the shift search's very move, which the check sent
    // back. Two measures so near do not come of the noise: it stands at the
    // threshold bitmaps' move, where it belongs.
    all.push_back(noisyFilm(seenAt(shifted("city_Ev8By4_DarkLeaningMedianWithinAPixel", "city", {-9, -5, -1, 3, 7},
                                           {{11, 16}, {7, -1}, {2, 8}, {-9, 9}, {-7, -13}}),
                                   3033, 1224, 816, 0.3f + 0.1f * 3.0f + 0.19f,
                                   "0 moved (4, 17) by threshold bitmaps, where the searches' shift (4, 17) lies "
                                   "within a pixel of it: the master leans towards it")));
    // The same camera on a courtyard eight stops by four: its +7 EV frame,
    // all but a hundredth clipped, holds detail on a tile, and its pixels
    // holding detail find no move onto the -5 EV master, which is crushed
    // where they lie; onto the +3 EV frame next to it, placed but itself
    // nearly two thirds clipped, they find none either. Onto the -1 EV
    // frame, whose median holds detail, they find where it belongs, and
    // both that frame and the master lean towards it by where they fall: it
    // stands there (it stayed 25 pixels off, where AlignMTB placed it).
    all.push_back(noisyFilm(seenAt(shifted("courtyard_Ev8By4_StrayPixelsOntoSharingFrame", "courtyard",
                                           {-9, -5, -1, 3, 7}, {{10, 16}, {12, -7}, {5, -5}, {11, -9}, {-13, 12}}),
                                   3033, 1224, 816, 0.3f + 0.1f * 3.0f + 0.19f,
                                   "4 moved (-25, 19) by its pixels holding detail onto frame 2, where they find no "
                                   "move onto the master")));
    // An interior six stops by two, two stops darker, through a plain gamma
    // on a small sensor: its -8 EV frame, a sixth crushed, holds detail on
    // two tiles and the sensor's noise everywhere else. The threshold
    // bitmaps find where it belongs, 9 pixels from where it was shot, the
    // median bitmaps a pixel from it, and the master leans towards the move
    // on more samples, but no tile, the noise in them too, sees it clearly
    // better either way: it stayed where it was shot. A move of more than a
    // pixel that two measures find alike (the median bitmaps onto the
    // master, the same bitmaps onto the -6 EV frame next to it, checked
    // first) does not come of the noise: it stands.
    all.push_back(asSurveyed(seenAt(shifted("interior_Ev6By2_DarkLeaningNoTileEitherWay", "interior",
                                            {-8, -6, -4, -2, 0, 2, 4},
                                            {{5, -4}, {8, 11}, {13, 8}, {14, -10}, {11, -12}, {7, -3}, {8, 14}}),
                                    3081, 1024, 683, 0.3f + 0.1f * 1.0f - 0.04f,
                                    "0 moved (-9, 6) by threshold bitmaps, where their move (-9, 6) onto frame 1 "
                                    "lies within a pixel of it"),
                             stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma)));
    // A hall eight stops by four through a small sensor, two stops brighter:
    // its +6 and +10 EV frames are both all but a hundredth clipped. Each
    // loaded picture's luminance is measured through the weights its own
    // load sets, which ranked the +10 EV frame below the +6 EV one: that
    // frame's neighbour in exposure was the brighter one, never placed, and
    // nothing weighed it against the +2 EV frame. Measured through one set
    // of weights, the frames stand in the order of exposure, and the +6 EV
    // frame's pixels holding detail, which find no move onto the -2 EV
    // master, find where it belongs onto the +2 EV frame: it stands there
    // (it stayed 29 pixels off, where AlignMTB placed it).
    all.push_back(asSurveyed(seenAt(shifted("packHall_Ev8By4_NearlyWhiteInOrderOfExposure", "pack/hall",
                                            {-6, -2, 2, 6, 10}, {{4, 8}, {15, -10}, {-12, -1}, {-14, 11}, {1, -9}}),
                                    3065, 1440, 960, 0.3f + 0.11f,
                                    "3 moved (-29, 21) by its pixels holding detail onto frame 2, where they find "
                                    "no move onto the master"),
                             stilllife::Camera::noisy()));
    // A Venetian canal four stops by two, a stop darker, through a small
    // sensor's flat profile: its -5 EV frame holds detail on two tiles. The
    // threshold bitmaps find where it belongs, but its tiles could not
    // confirm it, and the shift search, led by codes that drift with the
    // frame's few levels, placed it two pixels short, clearly better than
    // where it was shot, so the check kept it (AlignMTB placed it within a
    // pixel). Neither that shift nor the bitmaps' move is clearly better
    // than the other, the median bitmaps find another move still, and the
    // master leans towards the bitmaps' move: it stands there.
    all.push_back(asSurveyed(seenAt(shifted("packVenice_Ev4By2_CheckLeansFromSearchedShift", "pack/venice",
                                            {-5, -3, -1, 1, 3}, {{10, 1}, {-10, 15}, {-11, 15}, {7, 16}, {-2, -3}}),
                                    4051, 1300, 866, 0.3f + 0.1f * 1.0f + 0.21f,
                                    "0 moved (20, -14) by threshold bitmaps instead of the searches' shift (18, -15)"),
                             stilllife::Camera::noisy(stilllife::Camera::Curve::Flat)));
    // A bracket's exposures from -reach to +reach EV in steps of step, every
    // frame rendered offset stops brighter, as the survey's --ev-offset does.
    const auto offsetEvs = [](int step, float offset, int reach = 8) {
        std::vector<float> evs;
        for (int ev = -reach; ev <= reach; ev += step)
            evs.push_back(float(ev) + offset);
        return evs;
    };
    // A lab eight stops by two, seven tenths of a stop brighter, through a
    // film's curve on a small sensor: its -7.3 EV frame holds detail on four
    // tiles and is a fifth crushed. The threshold bitmaps find where it
    // belongs, 28 pixels from where it was shot, but the master, five stops
    // brighter, does not see that move clearly better, and the searches
    // found nothing. The -5.3 EV frame next to it was searched in the same
    // pass and checked after it, so it did not count as placed yet, and the
    // frame stayed where it was shot (AlignMTB placed it exactly); checked
    // out from the master, it met that frame placed, and the bitmaps onto it
    // found the very same move, which it sees clearly better. The -5.3 EV
    // frame now stands before the searches, the master leaning towards its
    // bitmaps' shift and its tiles leaving nothing of it, and the -7.3 EV
    // frame stands at that move onto it before the searches too.
    all.push_back(asSurveyed(seenAt(shifted("packLab_Ev8By2_DarkCheckedAfterNeighbour", "pack/lab", offsetEvs(2, 0.7f),
                                            {{11, -13}, {-6, 16}, {-13, -12, 0.429633021f}, {-8, 15}, {-5, -8},
                                             {14, -14}, {12, 0}, {6, 12}, {11, -4}}),
                                    5001, 1224, 816, 0.3f + 0.1f * 1.0f + 0.17f,
                                    "0 to Master - translated (19, -28) onto frame 1 by threshold bitmaps"),
                             stilllife::Camera::noisy(stilllife::Camera::Curve::Film)));
    // A sky eight stops by four from a tripod through a small sensor, a
    // fifth of a stop brighter: its +4.2 EV frame, over nine tenths clipped,
    // holds no detail the tiles count, and its codes, which follow the
    // clipped outline, led the shift search four pixels off. The check
    // cannot weigh a placement of so few levels, and the move stood,
    // although no other frame of the bracket moved; it goes back.
    all.push_back(asSurveyed(seenAt({"packSky_Ev8By4_AlignedNearlyWhiteUnconfirmed", "pack/sky", 9, offsetEvs(4, 0.2f), true},
                                    9, 1224, 816, 0.3f + 0.1f * 4.0f + 0.22f,
                                    "3 the bitmaps cannot tell its placement from where the pass found it, and no "
                                    "other frame of the bracket was moved: frame back where the pass found it"),
                             stilllife::Camera::noisy()));
    // A warehouse eight stops by four, 1.6 stops darker, through a film's
    // curve: its -9.6 EV frame is nearly nine tenths crushed and holds its
    // detail in the lamps and windows. The threshold bitmaps find no move by
    // the ranks it shares with the master, and by its pixels holding detail
    // they see it in place, though it was shot 21 pixels off; it stayed there
    // (AlignMTB placed it exactly). The shift search finds it within a pixel,
    // clearly better than where it stood by its own duels, though its codes
    // agree with the master's on less than half of the picture there; the
    // last check sees it clearly better too: it stands there.
    all.push_back(asSurveyed(seenAt(shifted("packWarehouse_Ev8By4_DarkShiftBelowTheLeastEquality", "pack/warehouse",
                                            offsetEvs(4, -1.6f), {{-5, 7}, {13, -5}, {16, -4}, {-13, -15}, {-2, -13}}),
                                    3033, 1360, 900, 0.3f + 0.1f * 3.0f - 0.15f,
                                    "0 placed where the searches put it"),
                             stilllife::Camera{stilllife::Camera::Curve::Film}));
    // A Venetian canal eight stops by two through a film's curve, eight
    // tenths of a stop darker: its -8.8 EV frame, nearly half crushed, holds
    // detail on no tile, and no measure moved it from 16 pixels off
    // (AlignMTB left it 8 off). The median-threshold bitmaps, cut at its own
    // median, find where it belongs and count next to no mismatch there
    // against thousands where it stood: it stands there. A search moves it
    // again in the second pass, cut on top of the first pass's crop: the
    // crop is not weighed here.
    RealCase veniceDark =
        asSurveyed(seenAt(shifted("packVenice_Ev8By2_DarkByMedianBitmapsAlone", "pack/venice", offsetEvs(2, -0.8f),
                                  {{9, 11}, {10, -5}, {8, 10}, {16, -5}, {-11, -8}, {7, 2}, {-4, 14}, {10, -12},
                                   {2, -13}}),
                          8, 1224, 816, 0.3f + 0.1f * 3.0f,
                          "0 moved (-1, 17) by median bitmaps, where no other measure moves it"),
                   stilllife::Camera{stilllife::Camera::Curve::Film});
    veniceDark.cropWeighed = false;
    veniceDark.wholeWithinAPixelOf = {0};
    all.push_back(veniceDark);
    // A park eight stops by four through a small sensor, four tenths of a
    // stop darker: its 0 EV frame's tiles, too grainy to tell where they sit
    // at full size, tell it at half size, and it stands before the
    // searches. Its +4 EV frame, nearly nine tenths clipped, was led aside
    // by its clipped outline: searched, then sent back and forth by the
    // check, it ended 37 pixels off where it was shot 11 off (AlignMTB 32
    // off). Onto the 0 EV frame, placed, the threshold bitmaps find where it
    // belongs, and its tiles leave nothing there: it stands.
    all.push_back(asSurveyed(seenAt(shifted("packPark_Ev8By4_BrightOntoNextPlacedAtHalfSize", "pack/park",
                                            offsetEvs(4, -0.4f), {{1, -11}, {1, -2}, {7, -16}, {12, 9}, {13, 4}}),
                                    3145, 1100, 734, 0.3f + 0.1f * 0.0f + 0.20f,
                                    "3 to Master - translated (11, 11) onto frame 2 by threshold bitmaps"),
                             stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma)));
    // An apartment eight stops by two through a small sensor: its -4 EV
    // frame holds detail on two tiles. The threshold bitmaps find where it
    // belongs, clearly better than where it was shot, but its noisy tiles
    // spread too far to confirm a plain translation, and the codes' test,
    // whose few levels agree about as well a few pixels either way, then
    // found it in place: it stayed 6 pixels off, unsearched, though the
    // translation said it would be searched (AlignMTB placed it within a
    // pixel). It is searched; the searches find nothing sure, and the check
    // moves it where the bitmaps found it.
    all.push_back(asSurveyed(seenAt(shifted("packApartment_Ev8By2_DarkBitmapsBeatShotSearched", "pack/apartment",
                                            offsetEvs(2, 0.0f),
                                            {{-2, -6, 0.728379011f}, {9, -5}, {-3, 3}, {2, 1}, {14, 2}, {4, -12},
                                             {3, 13}, {12, -7}, {4, -7}}),
                                    3111, 1224, 816, 0.3f + 0.1f * 1.0f,
                                    "2 moved (-5, 2) by threshold bitmaps ("),
                             stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma)));
    // An apartment six stops by two through a film's curve, eight tenths of
    // a stop darker: its -6.8 EV frame holds detail on two tiles. Its
    // threshold bitmaps' translation counts too few samples to beat where it
    // was shot, and the shift search took it 8 pixels, three short of where
    // it belongs, where no bitmap tells the two apart; the second pass moved
    // it no further. The threshold bitmaps then find one move onto the
    // master and onto the frame next to it, already placed, which neither
    // sees worse: it stands there (AlignMTB left it 4 pixels off). That
    // second pass's move is cut on top of the first pass's crop, three
    // columns more than the moves uncover: the crop is not weighed here.
    RealCase apartmentBoth =
        asSurveyed(seenAt(shifted("packApartment_Ev6By2_DarkOntoBothAfterTheSearches", "pack/apartment",
                                  offsetEvs(2, -0.8f, 6),
                                  {{13, -6}, {9, 11}, {6, -5}, {16, 1}, {10, -6}, {10, 9}, {7, 14}}),
                          7, 1224, 816, 0.3f + 0.1f * 2.0f,
                          "0 moved (-3, 1) by threshold bitmaps instead, the move they find onto frame 1 as well"),
                   stilllife::Camera{stilllife::Camera::Curve::Film});
    apartmentBoth.cropWeighed = false;
    all.push_back(apartmentBoth);
    // The same apartment six stops by three: its -6.8 EV frame, a twentieth
    // crushed, holds detail on two tiles. The threshold bitmaps find where it
    // belongs, 32 pixels from where it was shot, clearly better there, but
    // neither reference's tiles let that stand alone: onto the master the
    // frame's noise spreads their offsets seven tenths of a pixel apart, and
    // onto the -3.8 EV frame next to it, placed turned, they tell a turn of
    // a tenth of a degree. The shift search then took it 11 pixels short,
    // where no bitmap tells the placements apart (AlignMTB placed it within
    // a pixel). The tiles onto both place the bitmaps' move within a pixel:
    // two references agree, and it stands there.
    all.push_back(asSurveyed(seenAt(shifted("packApartment_Ev6By3_DarkTilesOfBothWithinAPixel", "pack/apartment",
                                            offsetEvs(3, -0.8f, 6),
                                            {{-3, -16}, {0, -16, -0.496427f}, {12, 16}, {7, -11}, {15, -15}}),
                                    7, 1224, 816, 0.3f + 0.1f * 2.0f,
                                    "0 to Master - translated (-15, -32) onto frame 1 by threshold bitmaps"),
                             stilllife::Camera{stilllife::Camera::Curve::Film}));
    // A park eight stops by two through a film's curve, eight tenths of a
    // stop darker: its -8.8 EV frame, four tenths crushed, holds detail on
    // no tile. No translation was found, and the shift search found where it
    // belongs, 10 pixels from where it was shot, clearly better than where
    // it stood by the full-resolution codes' own duels, but refused it: the
    // moved frame's codes agree with the master's on less than half of the
    // picture, which no placement of such a frame reaches (AlignMTB placed
    // it exactly). The last check weighs every searched move: the shift
    // stands.
    RealCase parkDark = asSurveyed(
        seenAt(shifted("packPark_Ev8By2_DarkShiftBelowTheLeastEquality", "pack/park", offsetEvs(2, -0.8f),
                       {{-2, 9}, {-7, -12}, {14, 10}, {8, 4}, {-14, 6}, {-10, 3}, {-12, 11, -0.759907007f}, {2, 12},
                        {2, -1}}),
               7, 1224, 816, 0.3f + 0.1f * 2.0f,
               "0 the bitmaps cannot tell its placement from where the pass found it: left where the searches "
               "put it"),
        stilllife::Camera{stilllife::Camera::Curve::Film});
    parkDark.wholeWithinAPixelOf = {0};
    all.push_back(parkDark);
    // A workshop eight stops by two whose +8 EV frame is white but for a few
    // of its darkest pixels, on no tile. Nothing placed it, and by those
    // pixels the threshold bitmaps found it 63 pixels up, at the edge of
    // their reach, where they fit a dark part of the master as readily as
    // anywhere: the last check took it there, 55 pixels off where it was
    // shot 26 off (AlignMTB went there too). At the edge no shift is found.
    RealCase workshopWhite = asSurveyed(
        seenAt(shifted("packWorkshop_Ev8By2_WhiteAtTheReachsEdge", "pack/workshop", wide,
                       {{9, 5}, {-7, -4}, {16, 8}, {-16, 2}, {9, -9}, {1, -10}, {2, -4}, {11, 1, 0.724416971f}, {10, -6}}),
               1, 1224, 816, 0.3f + 0.1f * 1.0f, ""),
        stilllife::Camera{});
    workshopWhite.everyTile = false;
    all.push_back(workshopWhite);
    // A lobby eight stops by four whose +8 EV frame is white but for its
    // darkest pixels, a thousandth of it, on no tile. No measure placed it:
    // too few to rank against the master's, and by their own rank those
    // pixels fit the master's dark parts two pixels short of where they
    // belong as well as there, which what they cover on it could not tell
    // apart (the master, twelve stops darker, is crushed there). It stayed
    // 19 pixels off where AlignMTB placed it within a pixel. On the +4 EV
    // frame next to it, placed, those parts hold detail: laid on its darkest
    // pixels of the same share, the frame stands where it belongs.
    RealCase lobbyWhite =
        asSurveyed(seenAt(shifted("packLobby_Ev8By4_WhiteByWhatItsDetailCovers", "pack/lobby", offsetEvs(4, 0.0f),
                                  {{-13, -7}, {-10, -5}, {-14, -3}, {6, 14}, {9, -14}}),
                          1, 1224, 816, 0.3f + 0.1f * 1.0f, "4 moved (19, -8) by what its pixels holding detail cover"),
                   stilllife::Camera{});
    lobbyWhite.everyTile = false;
    lobbyWhite.wholeWithinAPixel = true;
    all.push_back(lobbyWhite);
    // A city six stops by two through a small sensor: its +6 EV frame is
    // white but for a hundredth of it, on no tile. The threshold bitmaps
    // moved it (19, 29), clearly better than where it was shot, two pixels
    // short of where it belongs (AlignMTB placed it within a pixel): its
    // codes hold little beyond the clipped outline. What its pixels holding
    // detail cover on the +4 EV frame next to it, placed, and on the +2 EV
    // one finds the two pixels left: it goes on by them.
    RealCase cityWhite = asSurveyed(
        seenAt(shifted("packCity_Ev6By2_WhiteFinishedByWhatItsDetailCovers", "pack/city", offsetEvs(2, 0.0f, 6),
                       {{-12, -11}, {16, 15}, {-14, -15}, {15, 14}, {-11, 4}, {13, 15}, {5, 16}}),
               3113, 1224, 816, 0.3f + 0.1f * 3.0f, "6 moved on (0, 2) by what its pixels holding detail cover"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma));
    cityWhite.everyTile = false;
    cityWhite.wholeWithinAPixel = true;
    all.push_back(cityWhite);
    // An apartment eight stops by two, seven tenths of a stop brighter: its
    // +6.7 EV frame is white but for its darkest pixels, on no tile. Where
    // those pixels fall moved it (39, -19) onto the +2.7 EV frame, 11 pixels
    // past where it belongs (AlignMTB 76 off). Laid on the darkest of the
    // +4.7 and the +2.7 EV frames, placed, they both find the (-11, 6) left:
    // it goes on by that.
    RealCase apartmentWhite = asSurveyed(
        seenAt(shifted("packApartment_Ev8By2_WhiteFinishedFarByWhatItsDetailCovers", "pack/apartment",
                       offsetEvs(2, 0.7f),
                       {{-5, -13}, {-12, 11}, {8, -2}, {-16, 7}, {-9, 11}, {16, -2}, {-15, 12}, {12, -6}, {-2, 12}}),
               6, 1224, 816, 0.3f + 0.1f * 1.0f - 0.07f, "7 moved on (-11, 6) by what its pixels holding detail cover"),
        stilllife::Camera{});
    apartmentWhite.everyTile = false;
    apartmentWhite.wholeWithinAPixelOf = {7};
    all.push_back(apartmentWhite);
    // A forest eight stops by two through a small sensor: its +8 EV frame is
    // white but for six hundredths of a per cent of it, on no tile, and the
    // +6 EV frame next to it, as white and turned 0.86 degree, stood only
    // roughly placed: what the brightest frame's pixels holding detail cover
    // on that frame's darkest peaks nowhere, and it stayed 18 pixels off
    // (AlignMTB exact). The +4 EV frame, placed, shows the same part of the
    // scene: laid on its darkest, and on the +2 EV one's, they find the move.
    RealCase forestWhite = asSurveyed(
        seenAt(shifted("packForest_Ev8By2_WhitePastATurnedNeighbourByWhatItsDetailCovers", "pack/forest",
                       offsetEvs(2, 0.0f),
                       {{-9, 12}, {-11, 2}, {-13, 1}, {-5, -10}, {16, 0}, {-3, 14}, {-11, -6}, {15, -8, 0.861330032f},
                        {13, 7}}),
               4001, 1224, 816, 0.3f + 0.1f * 1.0f + 0.1f,
               "8 moved (18, 17) by what its pixels holding detail cover, where nothing else placed it (139 of 396 "
               "of its pixels holding detail on frame 6's darkest"),
        stilllife::Camera::noisy());
    forestWhite.everyTile = false;
    forestWhite.wholeWithinAPixelOf = {8};
    all.push_back(forestWhite);
    // A courtyard eight stops by two through a small sensor's flat profile,
    // four tenths of a stop brighter: its +6.4 EV frame, white but for its
    // darkest pixels, on no tile, was left by the shift search two pixels
    // short of where it belongs (AlignMTB placed it exactly), where the
    // check could not weigh it. What those pixels cover on the +4.4 and the
    // +2.4 EV frames, placed, is most at the same move, though not by the
    // margin a move from where it was shot needs: it goes on by it, and the
    // +8.4 EV frame, placed onto it, ends where it belongs too.
    RealCase courtyardWhite = asSurveyed(
        seenAt(shifted("courtyard_Ev8By2_WhiteFinishedWhereTwoFramesAgree", "courtyard", offsetEvs(2, 0.4f),
                       {{10, 11}, {7, 8}, {-8, -16}, {-8, 6}, {10, 5}, {-3, 15}, {-2, -16}, {5, -3}, {-5, 14}}),
               5030, 1224, 816, 0.3f + 0.1f * 0.0f, "7 moved on (2, 0) by what its pixels holding detail cover"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat));
    courtyardWhite.everyTile = false;
    courtyardWhite.wholeWithinAPixel = true;
    all.push_back(courtyardWhite);
    // An interior eight stops by four through a small sensor's flat
    // profile, a fifth of a stop darker, whose +4 EV frame was shot where
    // the -4 EV master was: the codes' test finds it in place, and it never
    // moves. The +8 EV frame beside it is white but for a hundredth of it, on
    // one tile, and nothing placed it: the frames next to it counted only
    // when moved, and it stayed 9 pixels off where AlignMTB placed it within
    // a pixel. A frame in place stands where it belongs: its pixels holding
    // detail, laid on the 0 EV frame past it, place it.
    RealCase interiorWhite = asSurveyed(
        seenAt(shifted("interior_Ev8By4_WhitePastAFrameInPlace", "interior", offsetEvs(4, -0.2f),
                       {{-8, 3}, {0, 11}, {-16, 0}, {0, 11}, {-9, 11}}),
               17, 1224, 816, 0.3f + 0.1f * 2.0f + 0.12f,
               "4 moved (-9, 0) by its pixels holding detail onto frame 2, where they find no move onto the master"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat));
    interiorWhite.wholeWithinAPixel = true;
    all.push_back(interiorWhite);
    // A sunset six stops by three, four tenths of a stop darker, whose +3 EV
    // frame was shot where the -3 EV master was, in place: what the white
    // +6 EV frame's pixels holding detail cover on its darkest places that
    // one, which stayed 22 pixels off before (AlignMTB 85 off). Its -6 EV
    // frame is moved in both passes, and the crop takes the cut of both.
    RealCase sunsetWhite = asSurveyed(
        seenAt(shifted("sunset_Ev6By3_WhiteCoveredOnAFrameInPlace", "sunset", offsetEvs(3, -0.4f, 6),
                       {{-11, 14}, {14, -8}, {-11, -13}, {14, -8}, {-8, 1}}),
               10, 1224, 816, 0.3f + 0.1f * 0.0f + 0.15f,
               "4 moved (-22, 9) by what its pixels holding detail cover, where nothing else placed it"),
        stilllife::Camera{stilllife::Camera::Curve::Gamma});
    sunsetWhite.everyTile = false;
    sunsetWhite.wholeWithinAPixel = true;
    sunsetWhite.cropWeighed = false;
    all.push_back(sunsetWhite);
    // A sunset eight stops by four through a film's curve, 1.2 stops darker:
    // its -9.2 EV frame, half crushed, holds detail on no tile. The threshold
    // bitmaps place it clearly better than where it was shot, but its tiles
    // tell a turn they cannot settle, and the shift search stopped 2 pixels
    // short, where the check cannot tell it from where it was shot (a few
    // samples change between the two). AlignMTB placed it within a pixel.
    // The translation the check did tell takes its place.
    RealCase sunsetDark = asSurveyed(
        seenAt(shifted("packSunset_Ev8By4_DarkBackToTheVouchedTranslation", "pack/sunset", offsetEvs(4, -1.2f),
                       {{-12, 13}, {3, 5}, {7, 4}, {-10, 14}, {5, -16}}),
               8201, 1224, 816, 0.3f + 0.1f * 1.0f + 0.22f,
               "0 moved (-15, 8) by threshold bitmaps instead, clearly better than where it was shot, where the "
               "searches' move is not clearly better than it"),
        stilllife::Camera{stilllife::Camera::Curve::Film});
    sunsetDark.wholeWithinAPixel = true;
    all.push_back(sunsetDark);
    // A Venetian canal six stops by two through a small sensor's flat
    // profile, four tenths of a stop brighter: its -5.6 EV frame, a sixth
    // crushed, holds detail on one tile. The threshold bitmaps place it
    // clearly better than where it was shot, 22 pixels from there, but too
    // few tiles confirm it, and the shift search, led by codes that drift
    // with the frame's few levels, stopped 4 pixels aside, also clearly
    // better than where it was shot, so the check kept that (AlignMTB placed
    // it within a pixel). Neither move is clearly better than the other, and
    // the check leans towards the translation: it takes the searches' place.
    RealCase veniceVouched = asSurveyed(
        seenAt(shifted("packVenice_Ev6By2_DarkVouchedTranslationTheCheckLeansTo", "pack/venice",
                       offsetEvs(2, 0.4f, 6), {{10, -16}, {-12, -5}, {6, 8}, {-8, -12}, {-15, -3}, {15, 4}, {7, -6}}),
               5029, 1224, 816, 0.3f + 0.1f * 4.0f,
               "0 moved (22, -11) by threshold bitmaps instead, clearly better than where it was shot, where the "
               "searches' move is not clearly better than it and the check leans towards the translation"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat));
    veniceVouched.wholeWithinAPixelOf = {0};
    all.push_back(veniceVouched);
    // A park six stops by two through a film's curve on a small sensor,
    // three tenths of a stop brighter: its -5.7 EV frame holds detail on one
    // tile. The threshold bitmaps onto the master move it 4 pixels short of
    // where it belongs, which the check finds clearly better than where it
    // was shot; the median bitmaps, plain and decimated, find where it
    // belongs, but the check only leans towards their move (AlignMTB placed
    // it exactly). The same threshold bitmaps onto the -3.7 EV frame next to
    // it, placed, find a move within a pixel of the medians': they
    // contradict their own move onto the master, and the medians' stands.
    RealCase parkMedians = asSurveyed(
        seenAt(shifted("packPark_Ev6By2_DarkMediansTheNextFrameConfirms", "pack/park", offsetEvs(2, 0.3f, 6),
                       {{-2, -15}, {-2, 15}, {1, 15}, {-9, -4}, {-8, -11}, {-5, -1}, {-7, 3}}),
               13, 1224, 816, 0.3f + 0.1f * 3.0f + 0.2f,
               "0 moved (-3, -30) by median bitmaps, plain and decimated, instead of the threshold bitmaps' (1, "
               "-30): leaning more than that"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Film));
    parkMedians.wholeWithinAPixelOf = {0};
    all.push_back(parkMedians);
    // A workshop eight stops by four through a plain gamma, four tenths of
    // a stop darker: its +7.6 EV frame is white. The first pass placed it
    // where it belongs by the threshold bitmaps onto the +3.6 EV frame next
    // to it; the second pass searched it again from there and moved it 14
    // pixels off along its clipped outline, which the -4.4 EV master found
    // clearly better on a few tiles. The frame next to it sees it clearly
    // better where the first pass left it, and it stays there.
    RealCase workshopNextKeeps = asSurveyed(
        seenAt(shifted("packWorkshop_Ev8By4_WhiteTheNextFrameKeepsWhereThePassFoundIt", "pack/workshop",
                       offsetEvs(4, -0.4f), {{16, -7}, {14, -9}, {16, 5}, {12, -11}, {1, -7}}),
               9, 1224, 816, 0.3f + 0.1f * 4.0f + 0.15f,
               "4 clearly better where the searches put it against the master"),
        stilllife::Camera{stilllife::Camera::Curve::Gamma});
    workshopNextKeeps.wholeWithinAPixel = true;
    all.push_back(workshopNextKeeps);
    // A sunset eight stops by two through a film's curve, 1.2 stops darker:
    // its -9.2 EV frame, half crushed, holds detail on no tile. The threshold
    // bitmaps find where it belongs, but the move changes a few dozen samples
    // only, too few for the check to weigh, though every one of them agrees
    // only moved; the same bitmaps onto the -7.2 EV frame next to it find a
    // move within a pixel, and that frame leans towards it too. It stayed 9
    // pixels off where AlignMTB placed it within a pixel.
    RealCase sunsetOneSided = asSurveyed(
        seenAt(shifted("packSunset_Ev8By2_DarkEverySampleChangedAgrees", "pack/sunset", offsetEvs(2, -1.2f),
                       {{-13, 1}, {8, -2}, {12, -3}, {-11, 10}, {10, -10}, {15, 2, 0.311718017f}, {12, 14}, {14, 13},
                        {9, -10}}),
               8203, 1224, 816, 0.3f + 0.1f * 3.0f + 0.22f,
               "0 moved (-2, -9) by threshold bitmaps, where their move (-1, -9) onto frame 1 lies within a pixel "
               "of it"),
        stilllife::Camera{stilllife::Camera::Curve::Film});
    sunsetOneSided.wholeWithinAPixelOf = {0};
    all.push_back(sunsetOneSided);
    // A dawn eight stops by four through a flat profile, half a stop
    // darker: its -8.5 EV frame, four fifths crushed, holds detail on no
    // tile, and the shift search's best move lay at the very edge of its
    // range, (51, 39). The check found it clearly better than where the frame
    // was shot, 23 pixels off, and the frame ended 57 pixels off (AlignMTB
    // 69).
    // A move at the edge of the range says nothing: the frame is placed by
    // the median bitmaps instead, nearer than it was shot, though still 9
    // pixels off, and the crop takes the cut of that move.
    RealCase dawnEdge = asSurveyed(
        seenAt(shifted("packDawn_Ev8By4_DarkShiftAtTheEdgeOfTheRange", "pack/dawn", offsetEvs(4, -0.5f),
                       {{-9, 14}, {-3, -9}, {-8, -11}, {-14, -4}, {14, -4}}),
               6001, 1224, 816, 0.3f + 0.1f * 1.0f - 0.18f,
               "AlignScroll: move (51, 39) not sure, it lies at the edge of the search range"),
        stilllife::Camera{stilllife::Camera::Curve::Flat});
    dawnEdge.cropWeighed = false;
    all.push_back(dawnEdge);
    // A workshop eight stops by two through a plain gamma, four tenths of a
    // stop darker: the shift search moved its +5.6 EV frame, white but for a
    // five-hundredth of it, a few pixels from where it belongs, which the
    // master, weighing where its pixels holding detail fall, sees clearly
    // worse than where it was shot: it goes back, and the threshold bitmaps
    // onto the +3.6 EV frame next to it, placed, place it (AlignMTB 57
    // pixels off).
    RealCase workshopStray = asSurveyed(
        seenAt(shifted("packWorkshop_Ev8By2_WhiteBackByItsPixelsHoldingDetail", "pack/workshop",
                       offsetEvs(2, -0.4f),
                       {{14, 2}, {-14, -12}, {15, -12}, {-4, -14}, {11, 14}, {10, -3}, {10, 10}, {13, 4}, {15, -10}}),
               10, 1224, 816, 0.3f + 0.1f * 0.0f + 0.15f,
               "7 its pixels holding detail find it clearly better where the pass found it than where the searches "
               "put it"),
        stilllife::Camera{stilllife::Camera::Curve::Gamma});
    workshopStray.wholeWithinAPixel = true;
    all.push_back(workshopStray);
    // A city eight stops by four: its +4 EV frame, nine tenths clipped and
    // turned a third of a degree, holds detail on five tiles. The threshold
    // bitmaps onto the master find nothing, onto the 0 EV frame next to it,
    // placed, the very move its pixels holding detail find there; its tiles
    // tell nothing of a turn, and it stood unturned, its corners 3 pixels
    // off (AlignMTB 3). The turn search from there finds the turn.
    RealCase cityWhiteTurned = asSurveyed(
        seenAt(shifted("city_Ev8By4_WhiteOntoTheNextFrameSearchedForATurn", "city", {-8, -4, 0, 4, 8},
                       {{-15, 5}, {-10, 5}, {2, -5}, {-1, -11, 0.363910019f}, {-7, 7}}),
               2, 1224, 816, 0.3f + 0.1f * 2.0f,
               "its pixels holding detail find the same move, and the master does not find it clearly better where "
               "it was shot (23711 samples agree only placed, 44085 only where it was, of 99614; clearly better on "
               "0 tiles, clearly worse on 4): searched for a turn from there"),
        stilllife::Camera{});
    all.push_back(cityWhiteTurned);
    // A workshop six stops by two through a film's curve on a small sensor,
    // 1.4 stops brighter: the shift search moved its +7.4 EV frame, white,
    // 34 pixels off where it was shot 3 off, on a few hundred samples, and
    // the -2.6 EV master, weighing it by where its pixels holding detail
    // fall, found that clearly better (AlignMTB 59 pixels off). The +5.4 EV
    // frame next to it, placed, weighing it the same way, sees it clearly
    // better where it was shot: it goes back.
    RealCase workshopStrayNext = asSurveyed(
        seenAt(shifted("packWorkshop_Ev6By2_WhiteTheNextFrameWeighsItsPixelsHoldingDetail", "pack/workshop",
                       offsetEvs(2, 1.4f, 6),
                       {{-5, -16}, {-12, -14}, {1, 14}, {-1, 6}, {-2, 7}, {-11, 0}, {-9, -16}}),
               11201, 1224, 816, 0.3f + 0.1f * 1.0f - 0.15f,
               "6 clearly better where the searches put it against the master (27452 samples agree only placed, "
               "7522 only where it was, of 46799; clearly better on 4 tiles apart, clearly worse on 0), but frame 5 "
               "sees it clearly better where the pass found it"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Film));
    workshopStrayNext.wholeWithinAPixel = true;
    all.push_back(workshopStrayNext);
    // A sunrise six stops by three, seven tenths of a stop brighter: its
    // +6.7 EV frame is white. The threshold bitmaps onto the +3.7 EV frame
    // next to it, placed, find where it belongs, overwhelmingly better
    // there (48948 samples to 4); the -2.3 EV master, which can weigh it only
    // by where its pixels holding detail fall, found it clearly better where
    // it was shot, 16 pixels off, and it stayed there (AlignMTB 78 pixels
    // off). The master's verdict by those few pixels no longer holds it.
    RealCase sunriseOntoNext = asSurveyed(
        seenAt(shifted("packSunrise_Ev6By3_WhiteOverwhelminglyOntoTheNextFrame", "pack/sunrise",
                       offsetEvs(3, 0.7f, 6), {{-7, 14}, {-4, 6}, {2, 14}, {10, -7}, {12, -9}}),
               6, 1224, 816, 0.3f + 0.1f * 1.0f - 0.07f,
               "4 moved (16, -15) by threshold bitmaps onto frame 3, where nothing else placed it, overwhelmingly "
               "better there"),
        stilllife::Camera{});
    sunriseOntoNext.wholeWithinAPixel = true;
    all.push_back(sunriseOntoNext);
    // A lobby from -5.6 to +3.4 EV by three through a small sensor's flat
    // profile, whose -2.6 EV master was turned half a degree: its -5.6 EV
    // frame holds detail on four tiles, too few and too grainy for them to
    // tell a turn at the threshold bitmaps' shift, where the moved copy
    // passed the codes' test of a frame in place and stood unturned, 6
    // pixels off towards the edges. Counting its crushed pixels, its tiles
    // tell a turn at half size that does not settle, and the frame is
    // searched: the turn search finds 0.482 degree, which its tiles finish,
    // clearly better than where it was shot on all nine tiles apart (the
    // tiles' turn from coarse copies placed it 0.502 before). Its +3.4 EV
    // frame, nearly nine tenths clipped, keeps an eighth of a degree.
    RealCase lobbyTurned = asSurveyed(
        seenAt(shifted("packLobby_Ev6By3_DarkInPlaceByCodesButTurned", "pack/lobby", {-5.6f, -2.6f, 0.4f, 3.4f},
                       {{4, 2}, {2, 15, -0.481132001f}, {4, -3}, {-13, -6}}),
               5027, 1224, 816, 0.3f + 0.1f * 2.0f,
               "AlignRotate: turn 0.470 with offset (2, -13) finished to 0.482 with offset (2, -13) by 7 tile offsets"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat));
    lobbyTurned.everyTile = false;
    lobbyTurned.mayKeepTurn = {3};
    all.push_back(lobbyTurned);
    // A hall six stops by three through a small sensor: its +3 EV frame, six
    // tenths clipped, holds detail on eleven tiles and was turned 0.7
    // degree. Its threshold bitmaps' shift leaves the corners of a turned
    // frame off: onto the master and onto the 0 EV frame, placed, the check
    // only leans towards it, and the frame was searched, found no sure turn
    // and stayed where it was shot, 7 pixels off towards the edges (AlignMTB
    // as far). From that shift the tiles' turn places it, clearly better
    // than where it was shot and than unturned: against the grainy master
    // its tiles tell the turn at quarter size, to a few hundredths of a
    // degree.
    all.push_back(asSurveyed(seenAt(shifted("packHall_Ev6By3_TurnedTranslationOnlyLeaning", "pack/hall",
                                            brackets[1], {{-3, -15}, {7, 4}, {-16, 9}, {11, 6, 0.716780007f}, {-8, -12}}),
                                    3113, 1224, 816, 0.3f + 0.1f * 3.0f,
                                    "3 to Master - turned 0.741 about the middle with offset (4, 2) by the tiles "
                                    "holding detail"),
                             stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma)));
    // A lab eight stops by four through a small sensor's flat profile, four
    // tenths of a stop brighter: its -7.6 EV frame, nearly half crushed,
    // holds detail on four tiles. The threshold bitmaps find where it
    // belongs, 15 pixels from where it was shot, but the master only leans
    // towards that move, and the median bitmaps go elsewhere (AlignMTB 56
    // pixels off): it stayed where it was shot. At that move two of its
    // tiles tell where it sits along both axes, too few to settle a
    // placement alone, and they leave nothing of it: two measures that share
    // nothing agree, and it stands there.
    RealCase labFewTiles = asSurveyed(
        seenAt(shifted("packLab_Ev8By4_DarkLeaningTwoTilesLeaveNothing", "pack/lab", offsetEvs(4, 0.4f),
                       {{15, -5}, {0, 0}, {1, 8}, {-1, -4}, {8, -6, 0.40566501f}}),
               5028, 1224, 816, 0.3f + 0.1f * 3.0f,
               "the check leaning towards it, and 4 tile axes leave a turn of"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat));
    labFewTiles.wholeWithinAPixelOf = {0};
    all.push_back(labFewTiles);
    // A sky eight stops by four through a small sensor, its -4 EV master
    // turned 0.9 degree: its 0 EV frame holds detail on the six tiles of the
    // clouds only. At the threshold bitmaps' shift none of them lies within
    // a full-size tile's reach, and the tiles on coarse copies told the turn
    // to a fraction of a pixel at half size, where the grain leaves the
    // pictures themselves too few to confirm it: it was refused as a turn
    // only a copy told, the searches found none, and the frame stayed 10
    // pixels off towards the edges (AlignMTB 13). The tiles' turn finishes
    // it at half size and its own check weighs it.
    all.push_back(asSurveyed(seenAt(shifted("packSky_Ev8By4_TurnToldOnHalfSizeCopies", "pack/sky", offsetEvs(4, 0.0f),
                                            {{-7, 1}, {2, 15, -0.886572003f}, {1, 2}, {2, -3}, {1, -10}}),
                                    4002, 1224, 816, 0.3f + 0.1f * 2.0f + 0.1f,
                                    "2 to Master - turned 0.894 about the middle with offset (-1, -13) by the tiles "
                                    "holding detail"),
                             stilllife::Camera::noisy()));
    // A sky eight stops by four through a small sensor's flat profile, four
    // tenths of a stop brighter, its 0.4 EV frame turned 0.4 degree: the
    // grain of the -3.6 EV master leaves no tile clear at full or half size,
    // even at the frame's own turn, and the coarse copies place none either,
    // so the frame was searched, found no turn and stayed 4 pixels off
    // towards the edges (AlignMTB as far). Its clouds' edges show on the
    // tiles at quarter size, where the turn also lies within their reach:
    // from there the tiles settle on it, and its own check weighs it.
    // A sky six stops by two through a film's curve, eight tenths of a stop
    // darker, its -2.8 EV master turned 0.84 degree: the +1.2 EV frame
    // holds detail in soft clouds on five tiles. The codes found a turn a
    // tenth of a degree off, which no tile could finish at full or half
    // size, and the frame kept that tenth (AlignMTB 12 pixels off). At
    // quarter size the clouds' tiles finish it, clearly better than
    // unturned.
    all.push_back(asSurveyed(seenAt(shifted("packSky_Ev6By2_SoftCloudsTurnFinishedAtQuarterSize", "pack/sky",
                                            offsetEvs(2, -0.8f, 6),
                                            {{9, -16}, {8, -1}, {2, -3, 0.835961998f}, {-16, -1}, {-1, -6}, {-3, 12},
                                             {-2, 13}}),
                                    8, 1224, 816, 0.6f, "by 9 tile offsets at quarter size"),
                             stilllife::Camera{stilllife::Camera::Curve::Film}));
    all.push_back(asSurveyed(seenAt(shifted("packSky_Ev8By4_GrainyMasterTurnToldAtQuarterSize", "pack/sky",
                                            offsetEvs(4, 0.4f),
                                            {{10, -15}, {-16, -8}, {15, 0, 0.397629023f}, {-9, -3}, {-7, -3}}),
                                    5030, 1224, 816, 0.3f,
                                    "2 to Master - turned 0.381 about the middle with offset (31, 8) by the tiles "
                                    "holding detail"),
                             stilllife::Camera::noisy(stilllife::Camera::Curve::Flat)));
    // An apartment six stops by two through a small sensor's flat profile,
    // four tenths of a stop brighter, shot without a turn: at the threshold
    // bitmaps' shift the tiles of its -5.6 EV frame, grainy and dark, tell a
    // turn of 0.06 degree, and their own turn from there, 0.056 degree, was
    // made where the bitmaps of the turned copy, smoothed by its
    // interpolation, agreed better than the exact unturned one: a turn that
    // moves the picture's corners by less than a pixel. It is refused, and
    // about the very same offset the tiles leave nothing else of the shift:
    // the frame stands there unturned.
    RealCase apartmentNoise = asSurveyed(
        seenAt(shifted("packApartment_Ev6By2_DarkTurnBelowAPixelRefused", "pack/apartment", offsetEvs(2, 0.4f, 6),
                       {{-15, -10}, {5, 7}, {16, -14}, {12, -2}, {-2, -11}, {-10, 13}, {14, 16}}),
               5027, 1224, 816, 0.3f + 0.1f * 2.0f, "less than a pixel at the corners: in place, not searched"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat));
    apartmentNoise.wholeWithinAPixelOf = {0};
    all.push_back(apartmentNoise);
    // A case whose given frames (darkest first) end within a pixel of where
    // they belong by their moves; everyTile as given.
    const auto wholeWithin = [](RealCase c, std::vector<int> frames, bool everyTile) {
        c.wholeWithinAPixelOf = std::move(frames);
        c.everyTile = everyTile;
        return c;
    };
    // An interior eight stops by two through the same flat profile, shot
    // without a turn: its -5.6 EV frame's codes found a turn of 0.04 degree
    // they could not tell from none, and six grainy tiles finished it to
    // 0.11 degree, which moves the corners by a pixel and a half. The
    // check's bitmaps found the turned copy clearly better than the exact
    // one unturned: the interpolation had smoothed its grain. Both copies
    // smoothed alike, the turn moves hardly a sample: the frame stands at
    // its plain shift (it ended three pixels off, turned, where AlignMTB
    // placed it).
    all.push_back(wholeWithin(asSurveyed(
        seenAt(shifted("interior_Ev8By2_FinishedTurnOfTheGrain", "interior", offsetEvs(2, 0.4f),
                       {{-10, -4}, {-15, 5}, {-7, 3}, {-7, 6}, {7, -14}, {9, -11}, {4, -8}, {9, -9}, {16, 6}}),
               5030, 1224, 816, 0.3f, "the finished turn -0.112 with offset (-8, -2) not clearly better than unturned"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat)),
        {1}, true));
    // A lobby eight stops by four, seven tenths of a stop brighter: its
    // +4.7 EV frame, nine tenths clipped and eight stops from the -3.3 EV
    // master, is moved (-19, 14) by its threshold bitmaps onto the master,
    // which lines up its clipped outline three pixels aside, clearly better
    // than where it was shot; onto the +0.7 EV frame, placed, the same
    // bitmaps move it (-16, 13), where it belongs, and that frame finds this
    // overwhelmingly better than the move onto the master, which finds its
    // own only clearly better: it stands there (it ended three pixels off,
    // where AlignMTB placed it).
    all.push_back(wholeWithin(asSurveyed(
        seenAt(shifted("packLobby_Ev8By4_NeighbourJudgesBetweenMoves", "pack/lobby", offsetEvs(4, 0.7f),
                       {{-5, 10}, {8, 0}, {5, -10}, {-8, 13}, {4, -13}}),
               5, 1224, 816, 0.3f - 0.07f, "3 moved (-16, 13) by threshold bitmaps onto frame 2 instead"),
        stilllife::Camera{}),
        {3}, false));
    // The same lobby six stops by two: its +6.7 EV frame, white but for a
    // hundredth of it, is left by the shift search at (18, 15), which the
    // master leans towards and the +4.7 EV frame next to it sees clearly
    // better than where it was shot: it stood there, two pixels off (AlignMTB
    // placed it). The same threshold bitmaps onto that frame move it
    // (16, 17), where it belongs, which that frame finds clearly better than
    // the searches' shift, and the master does not object: it stands there.
    all.push_back(wholeWithin(asSurveyed(
        seenAt(shifted("packLobby_Ev6By2_NeighbourJudgesTheSearchesShift", "pack/lobby", offsetEvs(2, 0.7f, 6),
                       {{-14, -16}, {-4, -2}, {-16, -2}, {10, -13}, {-1, 15}, {4, 9}, {0, 15}}),
               5, 1224, 816, 0.3f - 0.07f, "6 moved (16, 17) by threshold bitmaps onto frame 5 instead of the searches'"),
        stilllife::Camera{}),
        {6}, false));
    // A city eight stops by four through a small sensor's plain gamma: its
    // -8 EV frame, four stops from the master, is moved (-27, 17) by its
    // threshold bitmaps, a pixel short of where it belongs; its tiles' turn
    // from there settles on 0.05 degree about (-27, 19), which moves the
    // corners by less than a pixel, and was refused. The frame went to the
    // searches, whose shift lost the vertical part of the move, and the
    // check, which cannot tell its rows of lit windows a floor apart, kept
    // it there, 18 pixels off (AlignMTB one). At the tiles' offset the
    // check finds it clearly better than where it was shot, and the tiles
    // leave it within half a pixel: it stands there.
    all.push_back(wholeWithin(asSurveyed(
        seenAt(shifted("packCity_Ev8By4_TilesOffsetBelowAPixel", "pack/city", offsetEvs(4, 0.0f),
                       {{-13, 5}, {14, -13}, {-8, 16}, {-1, 3}, {14, 6}}),
               3113, 1224, 816, 0.3f + 0.1f * 3.0f, "0 (-27, 17) the tiles' turn below a pixel places the frame at"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma)),
        {0}, false));
    // A warehouse six stops by three through a small sensor's flat profile,
    // four tenths of a stop brighter, its -2.6 EV master turned 0.47 degree:
    // the -5.6 EV frame holds detail on five tiles under its grain. The
    // threshold bitmaps move it (4, -8), clearly better than where it was
    // shot, but its tiles tell no turn, and the codes' test let it stand
    // there unturned, 7 pixels off towards the edges (AlignMTB 6). Searched
    // from there, the turn search finds 0.46 degree, and the check finds it
    // clearly better.
    all.push_back(wholeWithin(asSurveyed(
        seenAt(shifted("packWarehouse_Ev6By3_DarkTurnPastItsCodes", "pack/warehouse", offsetEvs(3, 0.4f, 6),
                       {{-9, 0}, {-12, 10, -0.466621011f}, {9, 10}, {-12, -3}, {12, 11}}),
               5027, 1224, 816, 0.3f + 0.1f * 2.0f, "searched for a turn from there"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat)),
        {}, false));
    // A lobby eight stops by four through a plain gamma, four tenths of a
    // stop darker: its +3.6 EV frame, shot without a turn, stands at the
    // threshold bitmaps' shift by the codes' test alone and is searched for
    // a turn from there. The searches find none but move it: it goes back
    // to that shift, where it belongs, exactly.
    all.push_back(wholeWithin(asSurveyed(
        seenAt(shifted("packLobby_Ev8By4_NoTurnFromItsTranslation", "pack/lobby", offsetEvs(4, -0.4f),
                       {{-4, -14}, {8, 16}, {9, 14}, {-5, -13}, {-7, -13, -0.595463037f}}),
               10, 1224, 816, 0.3f + 0.15f, "3 no turn found from its translation"),
        stilllife::Camera{stilllife::Camera::Curve::Gamma}),
        {3}, false));
    // A sky six stops by three through a plain gamma on a small sensor: its
    // -6 EV frame holds detail on no tile the clean picture counts. The
    // threshold bitmaps find it two pixels from where it belongs, and its
    // grainy tiles place it there, but spread too far to let it stand: it
    // was searched, the searches found nothing sure, and the check moved it
    // where the bitmaps found it, two pixels off (AlignMTB placed it within
    // one). There, too, the tiles place it the pixels the bitmaps missed.
    all.push_back(wholeWithin(asSurveyed(
        seenAt(shifted("packSky_Ev6By3_DarkCheckedOnByTheTiles", "pack/sky", offsetEvs(3, 0.0f, 6),
                       {{5, -8}, {-1, 16}, {-13, -3}, {-12, 11}, {14, 2}}),
               3112, 1224, 816, 0.3f + 0.1f * 2.0f, "0 moved (6, -24) by threshold bitmaps and the tiles holding detail"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma)),
        {0}, false));
    // Brackets whose master was the frame turned: every other frame needs
    // its turn undone. A hall eight stops by two through a plain gamma on a
    // small sensor: its tiles place five frames turned 0.67 degree, but the
    // -8 EV frame's few levels hide the turn from its tiles and the
    // searches' codes alike; it stood at the threshold bitmaps'
    // translation, three pixels off, unturned (eight pixels off at its
    // corners, where AlignMTB left it too). A workshop four stops by two:
    // its +4 EV frame, nearly all clipped, holds detail on too few tiles to
    // tell a turn, and its bitmaps count too little of the picture for its
    // translation to stand; the searches found nothing, and it stayed 23
    // pixels off, unturned (AlignMTB 7). The turn the other frames share
    // places both, with the translation the bitmaps find for the turned copy.
    all.push_back(asSurveyed(
        seenAt(shifted("packHall_Ev8By2_DarkTurnedAsTheBracket", "pack/hall", offsetEvs(2, 0.0f),
                       {{15, 14}, {-15, 0}, {3, 14}, {-13, 15, -0.669193983f}, {-3, 9}, {7, -5}, {-10, 10}, {15, 9},
                        {11, -16}}),
               3111, 1224, 816, 0.3f + 0.1f * 1.0f,
               "0 to Master - turned 0.673 about the middle with offset (28, -1) as the bracket's 5 other frames"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma)));
    all.push_back(asSurveyed(
        seenAt(shifted("packWorkshop_Ev4By2_BrightTurnedAsTheBracket", "pack/workshop", offsetEvs(2, 0.0f, 4),
                       {{-14, -1}, {6, 9, -0.803160012f}, {2, 10}, {9, -12}, {-16, 0}}),
               4, 1224, 816, 0.3f + 0.1f * 4.0f + 0.05f,
               "4 to Master - turned 0.803 about the middle with offset (-22, -9) as the bracket's 3 other frames"),
        stilllife::Camera{}));
    // A workshop six stops by two through a small sensor's flat profile,
    // four tenths of a stop brighter, its master the frame turned: its
    // +4.4 EV frame, nearly all clipped, shares too little with the master
    // for the bitmaps to translate the turned copy; onto the +2.4 EV frame,
    // placed, they find where it belongs, and that frame sees it so (it
    // stayed 10 pixels off, unturned).
    all.push_back(asSurveyed(
        seenAt(shifted("packWorkshop_Ev6By2_BrightTurnedAsTheBracketOntoNext", "pack/workshop", offsetEvs(2, 0.4f, 6),
                       {{6, -16}, {-5, -3, 0.946954012f}, {5, -1}, {16, -2}, {-10, 1}, {-8, -5}, {-16, -12}}),
               5028, 1224, 816, 0.3f + 0.1f * 3.0f,
               "5 to Master - turned -0.949 about the middle with offset (-3, -2) onto frame 4 as the bracket's"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Flat)));
    // An interior eight stops by two through a small sensor: its -8 EV
    // frame, four fifths crushed, holds detail on no tile the master
    // shares. The threshold bitmaps' move onto the master, a pixel off, is
    // not clearly better than where it was shot, and the median bitmaps'
    // move onto the -6 EV frame, placed, took it two pixels off. The
    // threshold bitmaps' move onto that frame, a pixel from the one onto the
    // master, is where it belongs: the tiles against that frame leave
    // nothing of it, and it stands there (AlignMTB placed it within a pixel).
    all.push_back(asSurveyed(seenAt(shifted("interior_Ev8By2_DarkOntoNextByTiles", "interior",
                                            {-8, -6, -4, -2, 0, 2, 4, 6, 8},
                                            {{4, 4}, {5, -13}, {-15, 8}, {-9, -15}, {-7, 16}, {0, 0}, {10, 0},
                                             {-2, -13}, {-12, -5}}),
                                    4004, 1224, 816, 0.3f + 0.1f * 4.0f + 0.1f,
                                    "0 moved (13, 19) by threshold bitmaps onto frame 1, where the tiles holding "
                                    "detail leave nothing of it"),
                             stilllife::Camera::noisy()));
    // A dawn eight stops by four: its -8 EV frame, two thirds crushed, holds
    // a pixel at its floor in nearly every block of the tiles' coarse copies,
    // which left no tile to place it, and the searches left it where it was
    // shot, 10 pixels off. Its copies counting its crushed pixels show the
    // scene's edges: the tiles place it there.
    all.push_back(asSurveyed(seenAt(shifted("packDawn_Ev8By4_DarkPlacedByCrushedTiles", "pack/dawn",
                                            {-8, -4, 0, 4, 8},
                                            {{7, -2}, {-3, -11}, {-16, 1}, {-10, -6, 0.952288032f}, {12, -6}}),
                                    4, 1224, 816, 0.3f + 0.1f * 4.0f + 0.05f,
                                    "AlignScroll: the tiles holding detail place the frame instead: move (10, 9)"),
                             stilllife::Camera{}));
    // A dawn eight stops by four through a small sensor, a stop brighter:
    // its -6.9 EV frame holds detail on no tile and is noisy all over. The
    // threshold bitmaps find where it belongs, within a pixel, which the
    // check only leans towards, and the median bitmaps of means, whose
    // coarse levels press its noise into the band about their median, lead
    // elsewhere: it stayed 8 pixels off. The median bitmaps decimated, as
    // the median-threshold alignment takes them, find a move within a pixel
    // of it.
    RealCase dawnDecimated =
        asSurveyed(seenAt(shifted("packDawn_Ev8By4_DarkByDecimatedMedianBitmaps", "pack/dawn", offsetEvs(4, 1.1f),
                                  {{-15, -4}, {-7, -7}, {-11, 16}, {2, 14}, {-12, 6, -0.991914988f}}),
                          7104, 1224, 816, 0.3f + 0.1f * 4.0f - 0.12f,
                          "where the decimated median bitmaps' move (-8, 2) lies within a pixel of it"),
                   stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma));
    dawnDecimated.wholeWithinAPixelOf = {0};
    all.push_back(dawnDecimated);
    // A lab eight stops by two through a film's curve on a small sensor,
    // three tenths of a stop brighter: its -7.7 EV frame
    // holds no tile the survey sees detail on. The master finds the
    // threshold bitmaps' move clearly better, and the same bitmaps onto the
    // -5.7 EV frame, placed, lead 30 pixels aside, where that frame does not
    // see it even leaning better than where it stands: that move vetoed the
    // master's, and the frame stayed 29 pixels off (AlignMTB within a pixel).
    // A park eight stops by two through a film's curve on a small sensor,
    // three tenths of a stop brighter: its -5.7 EV frame holds detail on one
    // tile. The threshold bitmaps moved it (23, -20) onto the master, along
    // the rows of trees 50 pixels from where it belongs, and the check saw
    // that clearly better than where it was shot (AlignMTB ended as far
    // off). The median bitmaps, plain and decimated, both find (-27, -21),
    // where it belongs, and the check finds that clearly better than the
    // threshold bitmaps' move.
    RealCase parkRepeat = noisyFilm(seenAt(
        shifted("packPark_Ev8By2_DarkMedianBitmapsOutweighARepeatAside", "pack/park", offsetEvs(2, 0.3f),
                {{8, 14}, {-15, -6}, {2, -15}, {12, 15}, {15, 1}, {1, -11}, {-13, 9}, {4, -11},
                 {12, -13, 0.56834501f}}),
        13, 1224, 816, 0.3f + 0.1f * 3.0f + 0.2f,
        "1 moved (-27, -21) by median bitmaps, plain and decimated, instead of the threshold bitmaps' (23, -20)"));
    parkRepeat.everyTile = false;
    parkRepeat.wholeWithinAPixelOf = {1};
    all.push_back(parkRepeat);
    // A sunrise eight stops by four through a film's curve on a small
    // sensor, three tenths of a stop brighter: its -7.7 EV frame holds
    // detail on one tile, the sun's glow and noise elsewhere. The threshold
    // bitmaps find where it belongs, which the check only leans towards, and
    // the median bitmaps, plain and decimated, cut its noise elsewhere by the
    // weighted grey: it stayed 13 pixels off (AlignMTB within a pixel). The
    // decimated ones by the blue-first grey, the very bitmaps that alignment
    // compares, find the same move.
    RealCase sunriseBlueFirst = noisyFilm(seenAt(
        shifted("sunrise_Ev8By4_DarkByBlueFirstMedianBitmaps", "sunrise", offsetEvs(4, 0.3f),
                {{-2, -8}, {-15, -11}, {9, 11}, {-13, -14}, {-9, 7}}),
        13, 1224, 816, 0.3f + 0.1f * 3.0f + 0.2f,
        "where the decimated median bitmaps' move (13, 3) by the blue-first grey lies within a pixel of it"));
    sunriseBlueFirst.wholeWithinAPixelOf = {0};
    all.push_back(sunriseBlueFirst);
    // A lab eight stops by four through a film's curve on a small sensor,
    // three tenths of a stop darker: its -8.3 EV frame holds detail on five
    // tiles. The threshold bitmaps find where it belongs, which the check
    // only leans towards, with as many tiles for it as against, and neither
    // the searches nor any median bitmaps find a move near it: it stayed 20
    // pixels off (AlignMTB 2). Its tiles holding detail, which share nothing
    // with the bitmaps, leave nothing of that move.
    RealCase labTiles = noisyFilm(seenAt(
        shifted("packLab_Ev8By4_DarkLeaningTranslationTheTilesLeaveNothingOf", "pack/lab", offsetEvs(4, -0.3f),
                {{-8, -16}, {3, 4}, {13, -7}, {10, -7}, {-11, 11}}),
        15601, 1224, 816, 0.3f + 0.1f * 1.0f + 0.02f,
        "0 moved (-11, -20) by threshold bitmaps, where the tiles holding detail leave nothing of it"));
    labTiles.wholeWithinAPixelOf = {0};
    all.push_back(labTiles);
    // A lobby eight stops by two through a small sensor, a fifth of a stop
    // brighter: its +6.2 EV frame is all but white. What its pixels holding
    // detail cover on the +4.2 EV frame next to it peaks at (8, -6), too
    // little above staying to move it alone, and no other measure moved it:
    // it stayed 9 pixels off (AlignMTB within a pixel). The decimated median
    // bitmaps by the blue-first grey find (9, -6) onto the master, within a
    // pixel of that peak.
    RealCase lobbyCover = asSurveyed(
        seenAt(shifted("packLobby_Ev8By2_WhiteByBlueFirstMedianBitmapsWhereItsCoverPeaks", "pack/lobby",
                       offsetEvs(2, 0.2f),
                       {{8, -2}, {9, 4}, {-14, 3}, {1, -1}, {16, -1}, {3, -2}, {-15, 8, -0.902728021f}, {10, -7},
                        {-8, 10}}),
               12303, 1224, 816, 0.3f + 0.1f * 3.0f + 0.24f,
               "7 moved (9, -6) by the decimated median bitmaps by the blue-first grey, where what its pixels "
               "holding detail cover peaks within a pixel of it"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Mild));
    lobbyCover.everyTile = false;
    lobbyCover.wholeWithinAPixelOf = {7};
    all.push_back(lobbyCover);
    // A night eight stops by two, 0.9 stops darker, on a small sensor at high
    // ISO: its +5.1 EV frame is 98 % clipped. Onto the +3.1 EV frame next to
    // it the threshold bitmaps find where it belongs, (0, -29), which that
    // frame leans towards; onto the master, eight stops away, they line its
    // clipped outline up (-59, -33) off, against that move, and the check
    // left it. Its pixels holding detail found the same far move onto the
    // master, clearly better onto the next frame than where it was shot, and
    // threw it 59 pixels off. Weighed against the next frame's own move, the
    // next frame leans towards its own: the frame stays, and what its pixels
    // holding detail cover places it.
    RealCase nightAgainstNext = asSurveyed(
        seenAt(shifted("night_Ev8By2_WhiteNotByStrayPixelsAgainstTheNextFramesMove", "night", offsetEvs(2, -0.9f),
                       {{-7, -8}, {-12, -15}, {-15, -15}, {-1, 15}, {14, 9, -0.52076602f}, {9, 12}, {9, -10},
                        {-1, -14}, {4, 5}}),
               13401, 1224, 816, 0.3f + 0.1f * 1.0f - 0.05f,
               "7 its pixels holding detail move it (-59, -33), but frame 6 leans towards the threshold bitmaps' "
               "move (0, -29) onto it"),
        stilllife::Camera::noisy(stilllife::Camera::Curve::Gamma));
    nightAgainstNext.everyTile = false;
    nightAgainstNext.wholeWithinAPixelOf = {7};
    all.push_back(nightAgainstNext);
    // A workshop six stops by three, 1.4 stops brighter, through a film's
    // curve on a small sensor: its +7.4 EV frame is all but white. What its
    // few pixels holding detail cover on the +4.4 EV frame placed it in the
    // first pass; the second pass's shift search then moved it (-34, -24) on
    // 286 samples, which the bitmaps cannot weigh, and it stood there, 34
    // pixels off. Its cover on that frame still peaks where the first pass
    // left it: the search's move goes back.
    RealCase workshopCoverStays = noisyFilm(
        seenAt(shifted("packWorkshop_Ev6By3_WhiteBackWhereItsCoverPeaks", "pack/workshop", offsetEvs(3, 1.4f, 6),
                       {{10, 5}, {-3, -16}, {6, -8, -0.958027959f}, {10, -1}, {8, -3}}),
               11201, 1224, 816, 0.3f + 0.1f * 1.0f - 0.15f,
               "4 the bitmaps cannot tell its placement from where the pass found it, and what its pixels holding "
               "detail cover on frame 3 peaks there"));
    workshopCoverStays.everyTile = false;
    workshopCoverStays.wholeWithinAPixelOf = {4};
    all.push_back(workshopCoverStays);
    // A sky eight stops by two, 0.4 stops darker, through a plain gamma: its
    // -8.4 EV frame holds no tile of detail, shot 27 pixels from the master.
    // The threshold bitmaps, their levels means of the one below, follow its
    // noise to (15, -5), which the check cannot weigh, and the frame stayed
    // where it was shot. The median-threshold alignment's own pyramid finds
    // (28, -4) by either grey, where the median bitmaps count an eighth of
    // the mismatches where it stands: the frame stands there.
    RealCase skyDecimated = asSurveyed(
        seenAt(shifted("packSky_Ev8By2_DarkByDecimatedMedianBitmapsOverTheThresholdOnes", "pack/sky",
                       offsetEvs(2, -0.4f),
                       {{16, -4}, {-16, 0}, {4, -13}, {-11, 0}, {-3, -9}, {-9, 9}, {-6, -10}, {2, 1}, {11, -10}}),
               10, 1224, 816, 0.3f + 0.1f * 0.0f + 0.15f, "0 moved (28, -4) by decimated median bitmaps"),
        stilllife::Camera{stilllife::Camera::Curve::Gamma});
    skyDecimated.everyTile = false;
    skyDecimated.wholeWithinAPixelOf = {0};
    all.push_back(skyDecimated);
    // A workshop eight stops by four, 0.3 stops darker, through a film's
    // curve on a small sensor: its -8.3 EV frame, only shifted, holds detail
    // on the top half of the picture, a fifth crushed. Where its turn search
    // found nothing sure, its tiles placed it at its true offset, but with a
    // turn of -0.064 degree that three tile offsets alone told, which moves
    // the corners by less than a pixel; its bitmaps, smoothed by the turned
    // copy's interpolation, saw it clearly better, and the frame stood
    // turned. It stays at its translation, unturned.
    RealCase workshopNoTurn = noisyFilm(
        seenAt(shifted("packWorkshop_Ev8By4_DarkTilesTurnBelowAPixelNotMade", "pack/workshop", offsetEvs(4, -0.3f),
                       {{-4, 3}, {-10, -7}, {-4, 14}, {12, 3}, {-2, -8}}),
               15603, 1224, 816, 0.3f + 0.1f * 3.0f + 0.02f,
               "the tiles' turn -0.064 with offset (6, 10) moves the picture's corners by less than a pixel"));
    workshopNoTurn.wholeWithinAPixelOf = {0};
    all.push_back(workshopNoTurn);
    // A city eight stops by two: its -8 EV frame holds no tile of detail
    // the clean picture counts, three pixels from the master. Neither the
    // threshold bitmaps nor the turn search placed it; its tiles place it
    // at (1, -3) with a turn of -0.073 degree, less than a pixel at the
    // corners, which the turn search leaves alone, and which kept the shift
    // search from taking their offset: the threshold bitmaps' move, a pixel
    // aside, placed it at the end of the pass. The tiles' offset is the
    // move, unturned.
    RealCase cityTilesOffset = asSurveyed(
        seenAt(shifted("packCity_Ev8By2_DarkTilesOffsetWithoutTheirTurnBelowAPixel", "pack/city", offsetEvs(2, 0.0f),
                       {{15, -6}, {-12, 10}, {-16, 11}, {14, -3}, {-8, -11}, {-13, 8, -0.993531942f}, {8, 16},
                        {5, -1}, {-4, 13}}),
               1, 1224, 816, 0.3f + 0.1f * 1.0f,
               "move (1, -3) (14 tiles agree, correlation 0.91 above staying, 3 tile offsets left 0.12 px, their "
               "turn -0.073 moving no corner by a pixel left out)"),
        stilllife::Camera{});
    cityTilesOffset.wholeWithinAPixelOf = {0};
    all.push_back(cityTilesOffset);
    all.push_back(noisyFilm(seenAt(shifted("packLab_Ev8By2_DarkNotVetoedByANeighbourThatDoesNotLean", "pack/lab",
                                           offsetEvs(2, 0.3f),
                                           {{-10, -16}, {-2, 0}, {14, -1}, {-5, 13}, {5, 9}, {-10, 6}, {5, -2},
                                            {10, -11}, {-13, -1}}),
                                   14, 1224, 816, 0.3f + 0.1f * 4.0f + 0.2f,
                                   "0 moved (-6, -29) by threshold bitmaps")));
    // An interior six stops by two, 1.3 stops darker, on a small sensor: its
    // -7.3 EV frame, three fifths crushed, holds no tile of detail the clean
    // picture counts. The threshold bitmaps find its move, 13 pixels from
    // where it was shot, onto the master and onto the frame next to it
    // alike, but the noise of its few levels flips about as many samples
    // either way (26,753 against 26,176), and it stayed where it was shot
    // (AlignMTB placed it exactly). The pictures halved see the move clearly
    // better.
    // Brackets as the survey's small-sensor set renders them (1.3 stops
    // darker, its view), their darkest frame asked within a pixel.
    const auto darkOnSmallSensor = [&](const char* label, const char* scene, std::vector<float> evs,
                                       std::vector<synthetic::View> views, uint32_t seed, const char* logHas) {
        RealCase c = asSurveyed(seenAt(shifted(label, scene, std::move(evs), std::move(views)), seed, 1224, 816,
                                       0.3f + 0.1f * float(seed % 5) - 0.16f, logHas),
                                stilllife::Camera::noisy());
        c.wholeWithinAPixelOf = {0};
        return c;
    };
    all.push_back(darkOnSmallSensor("interior_Ev6By2_DarkClearlyBetterHalved", "interior", offsetEvs(2, -1.3f, 6),
                                    {{-3, 16}, {11, -3}, {8, -3}, {-4, 3}, {-4, 12}, {-3, 0}, {13, 2}}, 23403,
                                    "0 moved (1, 13) by threshold bitmaps, clearly better where the noise is halved"));
    // A lab eight stops by four, as dark and on the same sensor: its -9.3 EV
    // frame, nineteen twentieths crushed, lies 27 pixels from where it was
    // shot. The threshold bitmaps onto the master place it two pixels aside,
    // which the master sees worse than where it stands (22,100 samples
    // against 24,199), and nothing placed it (AlignMTB did, within a pixel).
    // Onto the -5.3 EV frame next to it, already placed, which shares more of
    // its detail, they find the move a pixel from the truth, and the check
    // against that frame on the pictures halved sees it clearly better.
    all.push_back(darkOnSmallSensor(
        "packLab_Ev8By4_DarkOntoNextClearlyBetterHalved", "pack/lab", offsetEvs(4, -1.3f),
        {{13, 2}, {16, 12}, {-14, -15}, {5, -7}, {2, -7}}, 23401,
        "0 moved (27, 16) by threshold bitmaps onto frame 1, clearly better there where the noise is halved"));
    // A dawn six stops by two, 1.3 stops darker, on the same sensor: the
    // first pass moves its -7.3 EV frame, nearly black, by threshold bitmaps
    // the pictures halved see clearly better, ten pixels from the truth
    // (AlignMTB placed it exactly). From there, the next pass's bitmaps find
    // the way back, which the full-size check cannot tell from staying
    // (24,306 samples against 24,303) and the halved check sees clearly
    // better.
    RealCase dawnMovedHalved = darkOnSmallSensor(
        "packDawn_Ev6By2_DarkMovedBackClearlyBetterHalved", "pack/dawn", offsetEvs(2, -1.3f, 6),
        {{-8, 1}, {13, 2}, {-1, 13}, {0, -8}, {4, 4}, {-15, -10}, {-8, -3}}, 23403,
        "0 moved (-9, -2) by threshold bitmaps, clearly better where the noise is halved");
    // Moved twice, the frame has lost the borders both moves uncovered, and
    // the crop takes both.
    dawnMovedHalved.cropWeighed = false;
    all.push_back(dawnMovedHalved);
    // Bright frames nearly all clipped, turned: their tiles hold detail on
    // a small part of each, fewer than an eighth of their samples, and the
    // few tiles the fits count told the turn a few hundredths of a degree
    // off, or the turn search's own turn stood unfinished (0.06-0.07 degree
    // off, half a pixel at the corners). Their parts that hold detail, each
    // counted by the samples it holds, finish the turn.
    //
    // A sunset eight stops by two, 0.8 stops darker, through a film's curve:
    // its +3.2 EV frame, nine tenths clipped, turned 0.91 degree, which the
    // turn search found 0.07 degree short and no whole tile could finish.
    all.push_back(asSurveyed(seenAt(shifted("packSunset_Ev8By2_BrightTurnFinishedOnTilesInPart", "pack/sunset",
                                            offsetEvs(2, -0.8f),
                                            {{-15, 10}, {1, -10}, {-14, -1}, {12, -6}, {14, 15}, {-8, 13},
                                             {3, 6, -0.908803999f}, {16, -14}, {-1, 12}}),
                                    7, 1224, 816, 0.3f + 0.1f * 2.0f,
                                    "finished to -0.910 with offset (-9, 12) by 7 tile offsets, tiles holding "
                                    "detail on part of them counted"),
                             stilllife::Camera{stilllife::Camera::Curve::Film}));
    // A bridge four stops by two through a film's curve on a small sensor,
    // three tenths of a stop brighter: its +4.3 EV frame is nine tenths
    // clipped, and the -2 EV master was turned 0.87 degree.
    all.push_back(noisyFilm(seenAt(shifted("packBridge_Ev4By2_BrightTurnFinishedOnTilesInPart", "pack/bridge",
                                           offsetEvs(2, 0.3f, 4),
                                           {{12, 16}, {-4, -11, 0.86787504f}, {-13, -6}, {15, 6}, {0, 8}}),
                                   12, 1224, 816, 0.3f + 0.1f * 2.0f + 0.2f,
                                   "finished to -0.864 with offset (4, 19) by 12 tile offsets, tiles holding detail "
                                   "on part of them counted")));
    // An interior six stops by three: its +6 EV frame, nine tenths clipped,
    // placed by its tiles onto the +3 EV frame, whose turn they told 0.06
    // degree short; with the parts counted, within a hundredth.
    all.push_back(asSurveyed(seenAt(shifted("interior_Ev6By3_BrightTilesTurnOnTilesInPart", "interior",
                                            offsetEvs(3, 0.0f, 6),
                                            {{-11, -10}, {3, 8}, {-1, 16, -0.374144018f}, {-8, 8}, {-13, -6}}),
                                    1, 1224, 816, 0.3f + 0.1f * 1.0f,
                                    "4 to Master - turned 0.370 about the middle with offset (-12, -22) onto frame 3 "
                                    "by the tiles holding detail (16 tile axes"),
                             stilllife::Camera{}));
    // HDRQ_ALIGN_SURVEY=1 adds the rest of the grid of those scenes, brackets
    // and seeds (too long for every run): for looking for faults, not for CI.
    // HDRQ_ALIGN_SURVEY_SEEDS=first-last takes other seeds than 1-3.
    uint32_t firstSeed = 1, lastSeed = 3;
    if (const char* seeds = std::getenv("HDRQ_ALIGN_SURVEY_SEEDS"))
        if (std::sscanf(seeds, "%u-%u", &firstSeed, &lastSeed) != 2 || firstSeed > lastSeed)
            firstSeed = 1, lastSeed = 3;
    if (std::getenv("HDRQ_ALIGN_SURVEY"))
        for (const char* scene : {"studio", "night", "sunrise", "sunset"})
            for (size_t b = 0; b < grid.size(); ++b)
                for (uint32_t seed = firstSeed; seed <= lastSeed; ++seed) {
                    RealCase c = far(scene, b, seed);
                    if (std::none_of(all.begin(), all.end(), [&](const RealCase& o) { return o.label == c.label; }))
                        all.push_back(c);
                }
    return all;
}

std::string describe(const tileresidual::Result& r)
{
    return r.tiles.empty() ? std::string("no tile with detail")
                           : std::to_string(r.worst) + " px on " + std::to_string(r.tiles.size()) + " tiles";
}

struct AlignedRun {
    int w = 0, h = 0, offsetX = 0, offsetY = 0;
    int masterView = 0;
    std::vector<int> viewOf;         // series position -> frame
    std::vector<Image> loaded, aligned;  // by series position
};

// Whether the frame at series position k came back as it was loaded, only
// cut to the crop.
bool leftInPlace(const AlignedRun& r, size_t k, int loadedW)
{
    for (int y = 0; y < r.h; ++y) {
        const uint16_t* a = r.aligned[k].data() + size_t(y) * r.w * 3;
        const uint16_t* l = r.loaded[k].data() + (size_t(y + r.offsetY) * loadedW + size_t(r.offsetX)) * 3;
        if (!std::equal(a, a + size_t(r.w) * 3, l))
            return false;
    }
    return true;
}

class RealSceneAlign : public seriestest::RawDefaultsAlignTest, public ::testing::WithParamInterface<RealCase> {
protected:
    void SetUp() override
    {
        RawDefaultsAlignTest::SetUp();
        const RealCase& c = GetParam();
        Random rnd{0x9E3779B9u ^ (c.seed * 2654435761u) ^ uint32_t(c.scene.size() * 40503u)};
        views.assign(c.evs.size(), synthetic::View());
        if (!c.shots.empty()) {
            ASSERT_EQ(c.shots.size(), c.evs.size());
            views = c.shots;
        } else if (!c.aligned) {
            for (synthetic::View& v : views) {
                v.shiftX = float(rnd.whole(-c.reach, c.reach));
                v.shiftY = float(rnd.whole(-c.reach, c.reach));
            }
            const int n = int(views.size());
            const int turned = c.turnMiddle ? n / 2 + rnd.whole(-1, 1) : rnd.whole(0, n - 1);
            const float angle = (rnd.next() & 1 ? 1.0f : -1.0f) * rnd.uniform(c.turnLo, c.turnHi);
            if (c.turn)
                views[size_t(turned)].angleDeg = angle;
        }
        // Each seed looks at another part of the panorama.
        float centre = 200.0f + 230.0f * float(c.seed % 4);
        if (c.centreShare >= 0.0f) {
            const realscene::Scene probe(c.scene);
            ASSERT_TRUE(probe.ok()) << probe.error();
            centre = float(probe.mapWidth()) * c.centreShare;
        }
        scene = std::make_unique<realscene::Scene>(c.scene, centre, c.maps);
        ASSERT_TRUE(scene->ok()) << scene->error();
    }

    void run(int threads, AlignedRun& r)
    {
        const RealCase& c = GetParam();
        services = seriestest::CropServices();
        MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
        MP_UI_SetIdealThreadCount(8);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        CExposureSeries series;
        for (size_t i = 0; i < c.evs.size(); ++i) {
            const Image img = realscene::render(*scene, c.w, c.h, views[i], c.evs[i], c.seed * 100u + uint32_t(i),
                                                true, {}, c.camera);
            SExposure entry{path(QString("f%1.tif").arg(i)), seriestest::BitmapFromRGB16(img, c.w, c.h), -1.0f};
            ASSERT_FALSE(series.Add(entry));
        }
        ASSERT_EQ(size_t(series.m_vExposures.size()), c.evs.size());
        series.UpdateMaster();
        ASSERT_NE(series.m_pMaster, nullptr);
        r.viewOf.clear();
        for (const CExposure* e : series.m_vExposures)
            r.viewOf.push_back(QString(e->m_sFileName).section('/', -1).mid(1).section('.', 0, 0).toInt());
        r.masterView = r.viewOf[size_t(series.m_vExposures.indexOf(series.m_pMaster))];
        r.loaded.clear();
        for (const CExposure* e : series.m_vExposures)
            r.loaded.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(c.w) * c.h * 3);
        ::testing::internal::CaptureStdout();
        series.AlignAndOptimizeFromDialog(nullptr, true);
        log = ::testing::internal::GetCapturedStdout();
        if (std::getenv("HDRQ_TEST_VERBOSE"))
            std::fputs(log.c_str(), stdout);
        r.w = int(series.m_uiWidth);
        r.h = int(series.m_uiHeight);
        r.offsetX = services.offsetX;
        r.offsetY = services.offsetY;
        r.aligned.clear();
        for (const CExposure* e : series.m_vExposures)
            r.aligned.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(r.w) * r.h * 3);
    }

    std::vector<synthetic::View> views;
    std::unique_ptr<realscene::Scene> scene;
    std::string log;
};

TEST_P(RealSceneAlign, EveryFrameLandsOnTheMasterAndTheCropFollowsTheMoves)
{
    const RealCase& c = GetParam();
    AlignedRun one, many;
    run(1, one);
    if (HasFatalFailure())
        return;
    run(8, many);
    if (HasFatalFailure())
        return;

    // One thread gives what eight give.
    EXPECT_EQ(one.w, many.w);
    EXPECT_EQ(one.h, many.h);
    ASSERT_EQ(one.aligned.size(), many.aligned.size());
    for (size_t k = 0; k < one.aligned.size(); ++k)
        EXPECT_TRUE(one.aligned[k] == many.aligned[k]) << "frame at position " << k << " differs";

    const AlignedRun& r = many;
    if (!c.logHas.empty()) {
        EXPECT_NE(log.find(c.logHas), std::string::npos) << log;
    }
    if (c.aligned) {
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.h, c.h);
        for (size_t k = 0; k < r.aligned.size(); ++k)
            EXPECT_TRUE(r.aligned[k] == r.loaded[k]) << "frame at position " << k << " changed";
        return;
    }

    const synthetic::View& mv = views[size_t(r.masterView)];
    // What the moves uncover, side by side: of every frame that was moved
    // (most), and of those among them placed by their detail (least).
    struct Need {
        int left = 0, right = 0, up = 0, down = 0;
        double turnW = 0.0, turnH = 0.0;
        void add(int dx, int dy, double turnWidth, double turnHeight)
        {
            left = std::max(left, -dx);
            right = std::max(right, dx);
            up = std::max(up, -dy);
            down = std::max(down, dy);
            turnW = std::max(turnW, turnWidth);
            turnH = std::max(turnH, turnHeight);
        }
    } most, least;
    for (size_t k = 0; k < r.aligned.size(); ++k) {
        const int v = r.viewOf[k];
        const synthetic::View& fv = views[size_t(v)];
        // The clean picture at the frame's brightness in the master's view.
        const Image truth = realscene::render(*scene, c.w, c.h, mv, c.evs[size_t(v)], 1, false, {}, c.camera);
        const int range = std::max(20, 2 * c.reach + 4);  // frame and master may lie apart both ways
        const tileresidual::Result before =
            tileresidual::measure(r.loaded[k].data(), c.w, c.h, {truth.data(), c.w, c.h, 0, 0}, range);
        const tileresidual::Result after =
            tileresidual::measure(r.aligned[k].data(), r.w, r.h, {truth.data(), c.w, c.h, r.offsetX, r.offsetY}, range);
        std::printf("[ residual ] %s %+.0f EV%s (moved %+d, %+d, turned %+.2f): before %s turn %s, after %s turn %s\n",
                    c.label.c_str(), double(c.evs[size_t(v)]), v == r.masterView ? " (master)" : "",
                    int(fv.shiftX - mv.shiftX), int(fv.shiftY - mv.shiftY), double(fv.angleDeg - mv.angleDeg),
                    describe(before).c_str(),
                    before.turnKnown ? std::to_string(before.turnDeg).c_str() : "-", describe(after).c_str(),
                    after.turnKnown ? std::to_string(after.turnDeg).c_str() : "-");
        SCOPED_TRACE(c.label + ": frame at " + std::to_string(c.evs[size_t(v)]) + " EV, before" + before.text +
                     "; after" + after.text);
        // A frame whose clean picture shows detail on several tiles must
        // show it after the alignment too.
        if (before.tiles.size() >= 3) {
            EXPECT_GE(after.tiles.size(), 1u);
        }
        // A frame with detail on a quarter of the tiles or more (on every
        // frame with any detail where the table asks it) ends within a pixel.
        // A frame left exactly where it was cannot end farther off: the
        // tiles' grid lies elsewhere on the cropped picture, and on a frame
        // with detail on a tile or two that alone can change its measure.
        const bool unmoved = leftInPlace(r, k, c.w);
        const bool mayStay = std::find(c.mayStay.begin(), c.mayStay.end(), v) != c.mayStay.end();
        const bool mayKeepTurn =
            std::find(c.mayKeepTurn.begin(), c.mayKeepTurn.end(), v) != c.mayKeepTurn.end();
        if ((c.everyTile || before.tiles.size() >= 4) && !(mayStay && unmoved)) {
            EXPECT_LE(after.worst, mayKeepTurn ? 2 : 1);
        }
        if (!unmoved) {
            EXPECT_LE(after.worst, std::max(before.worst, 1)) << "ended farther off than it started";
        }
        // A frame shot at a whole-pixel shift, neither it nor the master
        // turned, and moved back by whole pixels sits exactly where its
        // moves say, measured or not: a wholly white frame holds no tile to
        // measure.
        {
            auto whole = [](const synthetic::View& s) {
                return s.angleDeg == 0.0f && s.zoom == 1.0f && s.warp == 0.0f && s.shiftX == std::floor(s.shiftX) &&
                       s.shiftY == std::floor(s.shiftY);
            };
            const bool mayEndFarther =
                std::find(c.mayEndFarther.begin(), c.mayEndFarther.end(), v) != c.mayEndFarther.end();
            int moveX = 0, moveY = 0;
            const int sx = int(fv.shiftX - mv.shiftX), sy = int(fv.shiftY - mv.shiftY);
            const int shot = std::max(std::abs(sx), std::abs(sy));
            const bool found = !unmoved && whole(fv) && whole(mv) &&
                               wholemove::find(r.aligned[k].data(), r.w, r.h, r.offsetX, r.offsetY,
                                               r.loaded[k].data(), c.w, c.h, wholemove::kReach, moveX, moveY);
            if (found && !mayEndFarther) {
                EXPECT_LE(std::max(std::abs(sx + moveX), std::abs(sy + moveY)), std::max(shot, 1))
                    << "moved (" << moveX << ", " << moveY << "), ended farther off than it was shot";
            }
            const bool wholeAsked =
                c.wholeWithinAPixel || std::find(c.wholeWithinAPixelOf.begin(), c.wholeWithinAPixelOf.end(), v) !=
                                           c.wholeWithinAPixelOf.end();
            if (wholeAsked && whole(fv) && whole(mv) && v != r.masterView) {
                EXPECT_TRUE(unmoved || found) << "moved otherwise than by whole pixels";
                EXPECT_LE(unmoved ? shot : std::max(std::abs(sx + moveX), std::abs(sy + moveY)), 1)
                    << (unmoved ? "left where it was shot" : "moved") << " (" << moveX << ", " << moveY
                    << ") where it was shot (" << sx << ", " << sy << ") off";
            }
        }
        if (after.turnKnown) {
            EXPECT_LE(std::fabs(after.turnDeg), mayKeepTurn ? 1.0 / 6.0 : 0.05);
        }
        // What moving this frame onto the master uncovers. A frame without
        // any detail to place it by, or with too little to be held to a
        // pixel, may stay where it is: left in place, it uncovers nothing.
        // A frame that was moved uncovers at most its move, and a frame
        // placed by its detail at least that.
        if (unmoved)
            continue;
        const int dx = int(fv.shiftX - mv.shiftX), dy = int(fv.shiftY - mv.shiftY);
        const double turn = std::fabs(double(fv.angleDeg - mv.angleDeg)) * 3.14159265358979 / 180.0;
        most.add(dx, dy, c.h * std::sin(turn), c.w * std::sin(turn));
        if (!after.tiles.empty())
            least.add(dx, dy, c.h * std::sin(turn), c.w * std::sin(turn));
    }
    // The crop takes what the moves uncovered, within the pixel each frame
    // may end off on either side.
    if (!c.cropWeighed)
        return;
    const int cutW = c.w - r.w, cutH = c.h - r.h;
    SCOPED_TRACE("crop " + std::to_string(cutW) + " x " + std::to_string(cutH) + ", moves " +
                 std::to_string(least.left + least.right) + " x " + std::to_string(least.up + least.down) + " to " +
                 std::to_string(most.left + most.right) + " x " + std::to_string(most.up + most.down));
    EXPECT_LE(cutW, most.left + most.right + int(std::ceil(most.turnW)) + 2);
    EXPECT_LE(cutH, most.up + most.down + int(std::ceil(most.turnH)) + 2);
    EXPECT_GE(cutW, least.left + least.right - 2);
    EXPECT_GE(cutH, least.up + least.down - 2);
}

INSTANTIATE_TEST_SUITE_P(RealScenes, RealSceneAlign, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RealCase>& info) { return info.param.label; });

}  // namespace

namespace {

// Black pixels of a frame that lie next to clipped ones: the ring a lamp
// gets where a map's negative samples are taken as black.
int blackBesideClipped(const std::vector<uint16_t>& px, int w, int h)
{
    auto green = [&](int x, int y) { return int(px[(size_t(y) * w + x) * 3 + 1]); };
    int n = 0;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            if (green(x, y) > 3 * 257)
                continue;
            bool clipped = false;
            for (int dy = -2; dy <= 2 && !clipped; ++dy)
                for (int dx = -2; dx <= 2 && !clipped; ++dx)
                    clipped = green(x + dx, y + dy) >= 252 * 257;
            n += clipped;
        }
    return n;
}

// Rows whose first `columns` pixels hold one colour: the edge column of a
// map smeared across a view that reaches past it.
int flatRows(const std::vector<uint16_t>& rgb, int w, int h, int columns)
{
    int n = 0;
    for (int y = 0; y < h; ++y) {
        const uint16_t* row = rgb.data() + size_t(y) * w * 3;
        bool flat = true;
        for (int x = 1; x < columns && flat; ++x)
            for (int c = 0; c < 3; ++c)
                flat = flat && row[x * 3 + c] == row[c];
        n += flat;
    }
    return n;
}

constexpr int kMapsW = 612, kMapsH = 408;

// A scene's frame at ev centred on column centre (kMapsW x kMapsH, without
// noise), with its maps as shipped (first) and repaired (second); empty
// where the scene cannot be read.
std::pair<Image, Image> shippedAndRepaired(const char* name, float centre, float ev)
{
    const realscene::Scene shipped(name, centre);
    const realscene::Scene repaired(name, centre, realscene::Maps::Repaired);
    EXPECT_TRUE(shipped.ok()) << shipped.error();
    EXPECT_TRUE(repaired.ok()) << repaired.error();
    if (!shipped.ok() || !repaired.ok())
        return {};
    const synthetic::View view;
    return {realscene::render(shipped, kMapsW, kMapsH, view, ev, 1, false),
            realscene::render(repaired, kMapsW, kMapsH, view, ev, 1, false)};
}

}  // namespace

// Overexposed six stops, the lobby's ceiling is white about its lamps: with
// the maps as shipped each lamp sits in a black ring (the pack's maps ring
// beside bright lamps below zero), repaired the ring is gone.
TEST(RealSceneMaps, RepairedOverexposedLobbyHasNoBlackRingAboutItsLamps)
{
    const auto [shipped, repaired] = shippedAndRepaired("pack/lobby", 768.0f, 6.0f);
    ASSERT_FALSE(shipped.empty());
    const int rings = blackBesideClipped(shipped, kMapsW, kMapsH);
    const int left = blackBesideClipped(repaired, kMapsW, kMapsH);
    EXPECT_GT(rings, 50);
    EXPECT_EQ(left, 0) << "black pixels beside clipped ones, of " << rings << " with the maps as shipped";
}

// A view centred on a panorama's first column reaches half past its left
// edge. As shipped, that half shows the edge column smeared across it;
// repaired, the panorama closes on itself, and the view is the one centred
// a whole round on.
TEST(RealSceneMaps, RepairedViewPastThePanoramasEdgeSeesOnRoundIt)
{
    const int w = kMapsW, h = kMapsH;
    const auto [shippedFrame, repairedFrame] = shippedAndRepaired("pack/workshop", 0.0f, 0.0f);
    ASSERT_FALSE(shippedFrame.empty());
    const int smeared = flatRows(shippedFrame, w, h, w / 4);
    const int left = flatRows(repairedFrame, w, h, w / 4);
    EXPECT_GT(smeared, h / 2);
    EXPECT_LT(left, h / 20) << "rows flat across the part past the edge, of " << smeared << " as shipped";

    // The same radiance a whole round on, across the seam as well.
    const realscene::Scene repaired("pack/workshop", 0.0f, realscene::Maps::Repaired);
    const realscene::Scene roundOn("pack/workshop", float(repaired.mapWidth()), realscene::Maps::Repaired);
    ASSERT_TRUE(repaired.ok() && roundOn.ok());
    const float unit = repaired.windowHeight() / float(h);
    double worst = 0.0;
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 3) {
            const float px = (float(x) - 0.5f * float(w)) * unit + 0.37f, py = float(y) * unit;
            float a[3], b[3];
            repaired.radiance(px, py, a);
            roundOn.radiance(px, py, b);
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, double(std::fabs(a[c] - b[c])) / (1e-3 + std::fabs(a[c])));
        }
    EXPECT_LT(worst, 1e-2);
}
