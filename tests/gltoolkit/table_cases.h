// Every distinct set of arguments that the filters hand to the lookup-table builders (and the
// sets that filters compute inline with a builder's arithmetic). Plain constant data: nothing
// here runs before main.
#pragma once

#include <stdint.h>

namespace tablecases {

// The arrays hold argument sets as plain rows, one array for each kind of table: curves, levels,
// colour balance, brightness with contrast, a single bright level, and gradients. A test can walk
// an array and pass the fields of each row to the matching builder, using the user text to say
// which row failed. Array lengths follow from the rows, so a new row needs no other change. The
// arrays are constexpr and so local to each source file that includes them, which lets several
// files do so without clashing definitions.
struct CurveCase {
    // Names the filter and its row or table. Users with equal arguments share one row, as in "N1Vs
    // C2, N3vscocam C6", so look for the values before adding a row.
    const char* user;
    // The number of points in use, from 2 to 7 in the rows below. It has to match the values in
    // the braces by hand: entries left out become 0, so a count of 4 with three values would
    // silently add the point (0, 0).
    int count;
    // Point i is (xs[i], ys[i]), and xs rises strictly in every row. The points need not reach
    // both ends: "GlamonurLife row 5" runs from 16 to 248, so inputs 0 to 15 and 249 to 255 lie
    // outside its points.
    uint8_t xs[8];
    // Output values, rising with xs in every row. A value above 255 does not compile here, because
    // braces forbid narrowing a constant that does not fit.
    uint8_t ys[8];
};

struct LevelCase {
    const char* user;
    // Four fields of one type in a row: swapping two of them still compiles, so keep the order
    // input pair, output pair. In every row black is below white in both pairs; "GlamonurLife row
    // 0" has 8 to 236 for input and 19 to 213 for output.
    uint8_t inBlack, inWhite, outBlack, outWhite;
    // Keep all the digits. 0.8333333134651184 is 5/6 rounded to a float, while 0.7692307692307692
    // is 10/13 as a double. Tidying the first to 0.8333333333333334 would pass a different
    // argument and could move a rounded table entry.
    double gamma;
};

// The braces run white, middle, black, from light to dark. As all three have the same shape, the
// compiler does not notice a wrong order.
struct BalanceCase {
    const char* user;
    int white[3];
    // Offsets are signed. This group holds the widest span of the three, from -36 in "Zorav2" to
    // 58 in "Gorgeous".
    int middle[3];
    int black[3];
    // Either 0 or 1 in the rows below, and both values occur, so the two settings are each
    // covered.
    unsigned mode;
};

struct BcCase {
    const char* user;
    // Signed, like the contrast. The rows span -18 to 76 here and -33 to 50 for the contrast.
    int brightness;
    int contrast;
};

// Stop i pairs colours[i] with positions[i], and as with the curves only the first count entries
// are stops; the others are zeros.
struct GradientCase {
    const char* user;
    int count;
    // Written as six hex digits, so the values stay within the low 24 bits of the 64-bit field.
    uint64_t colours[4];
    uint8_t positions[4];
};

// clang-format off
constexpr CurveCase kCurves[] = {
    {"TolamColor row 0", 3, {0, 111, 255}, {0, 141, 255}},
    {"Zorav2 row 1", 4, {0, 81, 161, 255}, {0, 72, 202, 255}},
    {"BlackWhiteVantu C", 7, {0, 46, 85, 123, 153, 185, 255}, {11, 51, 93, 142, 174, 209, 255}},
    {"ChromeYellow A", 4, {0, 57, 116, 255}, {0, 42, 140, 255}},
    {"ChromeYellow B", 3, {0, 126, 255}, {0, 134, 255}},
    {"ChromeYellow C", 4, {0, 46, 111, 255}, {0, 39, 105, 255}},
    {"GlamonurLife row 4", 3, {0, 132, 255}, {0, 138, 255}},
    {"GlamonurLife row 5", 3, {16, 123, 248}, {0, 123, 255}},
    {"GlamonurLife row 6", 5, {8, 55, 93, 129, 220}, {44, 57, 89, 120, 230}},
    {"Mono T0", 4, {0, 47, 192, 255}, {0, 74, 205, 255}},
    {"Mono T1", 3, {0, 135, 255}, {0, 128, 255}},
    {"Mono T2", 3, {0, 128, 255}, {0, 142, 255}},
    {"N1Vs C1", 4, {0, 51, 160, 255}, {0, 47, 175, 249}},
    {"N1Vs C2, N3vscocam C6", 2, {0, 250}, {0, 255}},
    {"N1Vs C3", 3, {0, 131, 255}, {0, 127, 255}},
    {"N1Vs C4", 4, {0, 73, 157, 243}, {0, 73, 167, 255}},
    {"N1Vs C5", 3, {0, 95, 250}, {0, 92, 255}},
    {"N1Vs C6", 2, {4, 250}, {0, 255}},
    {"N1Vs C7, Pravo13Modified row 1, Golden row 1", 2, {8, 255}, {0, 255}},
    {"N3vscocam C1", 4, {0, 51, 143, 242}, {0, 44, 162, 255}},
    {"N3vscocam C2", 4, {0, 95, 161, 250}, {0, 85, 165, 255}},
    {"N3vscocam C3", 3, {8, 125, 255}, {0, 122, 255}},
    {"N3vscocam C4", 5, {0, 55, 84, 160, 255}, {0, 61, 92, 175, 249}},
    {"N3vscocam C5", 3, {0, 120, 255}, {0, 132, 255}},
    {"N3vscocam C7", 2, {0, 255}, {7, 255}},
    {"N3VsInit C4'", 4, {0, 51, 160, 255}, {0, 46, 175, 249}},
    {"N3VsInit C8", 3, {0, 197, 255}, {0, 202, 255}},
    {"Newfashion", 3, {0, 210, 255}, {0, 235, 255}},
    {"SmallFresh C0", 3, {0, 142, 255}, {0, 127, 255}},
    {"SmallFresh C1", 3, {0, 164, 255}, {0, 161, 255}},
    {"SmallFresh C2", 3, {0, 156, 255}, {0, 159, 255}},
    {"SmallFresh C3", 3, {0, 120, 255}, {0, 127, 255}},
    {"T01Modified Cb", 2, {21, 255}, {0, 255}},
    {"T01Modified Cc", 4, {0, 74, 197, 255}, {30, 75, 195, 240}},
    {"T01Modified Cd", 3, {5, 114, 255}, {19, 142, 230}},
    {"T01Modified row 0", 3, {0, 34, 255}, {0, 56, 255}},
    {"Pravo13Modified/Golden row 0", 2, {10, 255}, {0, 255}},
    {"Pravo13Modified/Golden row 2", 5, {4, 70, 134, 185, 255}, {0, 54, 125, 207, 255}},
    {"Pravo13Modified/Golden row 3", 3, {0, 94, 169}, {16, 115, 251}},
    {"Pravo13Modified/Golden row 4", 2, {28, 241}, {0, 247}},
    {"Pravo13Modified/Golden row 5", 4, {0, 143, 213, 255}, {0, 96, 135, 149}},
    {"Pravo13Modified/Golden row 6", 4, {6, 112, 181, 255}, {64, 169, 193, 221}},
    {"W01 CR", 2, {0, 255}, {17, 255}},
    {"W01 CG", 2, {0, 255}, {16, 247}},
    {"W01 CB", 2, {0, 255}, {20, 255}},
    {"W01 M", 4, {0, 46, 204, 255}, {11, 46, 206, 243}},
    {"W02", 3, {0, 209, 255}, {17, 223, 248}},
    {"W03 M", 2, {0, 255}, {10, 255}},
    {"W03 CR", 4, {0, 64, 166, 255}, {0, 61, 171, 255}},
    {"W03 CG", 4, {0, 66, 166, 255}, {0, 63, 166, 255}},
    {"W03 CB", 4, {0, 66, 177, 255}, {0, 62, 176, 255}},
    {"JovT02 P", 4, {0, 58, 176, 255}, {24, 93, 211, 250}},
    {"JovT02 Q", 3, {0, 222, 255}, {9, 224, 255}},
    {"JovT02 S", 3, {0, 66, 255}, {0, 71, 255}},
    {"HoneyPomelo M", 7, {0, 70, 80, 94, 134, 178, 255}, {0, 95, 106, 128, 174, 214, 255}},
    {"HoneyPomelo CR", 5, {6, 59, 147, 217, 255}, {0, 46, 135, 197, 244}},
    {"HoneyPomelo CG", 3, {0, 120, 255}, {6, 120, 237}},
    {"HoneyPomelo CB", 6, {0, 31, 79, 152, 208, 255}, {16, 30, 76, 133, 187, 244}},
    {"SnowBaby M", 6, {0, 18, 34, 99, 169, 255}, {0, 19, 52, 162, 218, 255}},
    {"SnowBaby CR", 5, {5, 33, 109, 153, 255}, {0, 23, 94, 135, 230}},
    {"SnowBaby CG", 5, {0, 34, 83, 184, 255}, {0, 34, 81, 173, 245}},
    {"SnowBaby CB", 3, {0, 130, 255}, {0, 133, 248}},
    {"Lomography58 P", 3, {0, 171, 255}, {0, 175, 255}},
    {"Riseinstagram C1", 4, {9, 80, 180, 255}, {0, 51, 182, 255}},
    {"Riseinstagram C2", 5, {0, 60, 114, 171, 255}, {6, 68, 135, 187, 255}},
    {"Riseinstagram C3", 4, {0, 54, 129, 255}, {0, 50, 139, 255}},
    {"Riseinstagram C4", 4, {0, 126, 190, 247}, {36, 146, 191, 255}},
    {"Riseinstagram row 3", 3, {0, 126, 255}, {0, 94, 250}},
    {"Riseinstagram C6", 3, {0, 138, 255}, {0, 145, 255}},
    {"ChalkBoard, SoftLight (inline)", 5, {0, 68, 124, 175, 255}, {0, 48, 118, 199, 255}},
    {"RedGelb row 4 (inline)", 3, {0, 110, 213}, {0, 155, 240}},
    {"T1VSCocam row 0 (inline)", 4, {0, 60, 144, 255}, {0, 65, 174, 255}},
    {"T1VSCocam row 1 (inline)", 4, {0, 72, 173, 255}, {0, 52, 178, 255}},
    {"T1VSCocam row 2 (inline)", 4, {0, 61, 149, 255}, {25, 55, 164, 255}},
    {"T1VSCocam row 3 (inline)", 3, {14, 126, 255}, {0, 130, 255}},
    {"TIce row 0 (inline)", 5, {0, 76, 129, 199, 255}, {0, 74, 139, 221, 255}},
    {"VintageC row 4", 4, {0, 69, 203, 255}, {0, 49, 217, 255}},
    {"Lomo2 row 0", 2, {0, 235}, {0, 255}},
    {"Lomo2 row 1", 2, {15, 255}, {0, 255}},
    {"WeddingWarm row 0", 4, {0, 77, 197, 255}, {0, 50, 208, 255}},
    {"WeddingWarm row 1", 3, {0, 140, 255}, {0, 124, 255}},
};

// Some rows isolate one part of the arithmetic. "ChromeYellow L2" has full ranges, so only its
// gamma acts; "TolamColor row 1" has gamma 1.0, so only its bounds act. A failure in one kind
// alone narrows the search.
constexpr LevelCase kLevels[] = {
    {"Filter1995 L", 0, 255, 0, 255, 1.0101009607315063},
    {"TolamColor row 1", 0, 241, 0, 255, 1.0},
    {"TolamColor row 2", 0, 248, 0, 255, 0.8333333134651184},
    {"BlackWhite2 row 1", 0, 230, 0, 255, 0.7142857313156128},
    {"BlackWhiteVantu L", 0, 255, 0, 235, 0.7692307692307692},
    {"ChromeYellow L1, N1Vs L3", 0, 255, 0, 255, 0.9803921580314636},
    {"ChromeYellow L2", 0, 255, 0, 255, 1.1111111640930176},
    {"ChromeYellow L3", 0, 255, 0, 255, 0.9174311757087708},
    {"GlamonurLife row 0", 8, 236, 19, 213, 0.8333333134651184},
    {"Gorgeous row 0", 26, 255, 0, 255, 1.2658227682113647},
    {"N1Vs L1", 0, 255, 5, 248, 1.0526316165924072},
    {"N1Vs L2", 10, 255, 0, 255, 0.9259259104728699},
    {"N1Vs L4", 0, 255, 0, 255, 0.8695652484893799},
    {"N1Vs L5", 0, 255, 5, 255, 0.9523810148239136},
    {"N3vscocam L0", 0, 255, 26, 234, 1.2048193216323853},
    {"N3vscocam L1", 0, 245, 7, 245, 1.3333333730697632},
    {"N3vscocam L2", 0, 255, 0, 255, 0.9615384936332703},
    {"N3vscocam L3", 20, 250, 0, 255, 0.8695652484893799},
    {"N3VsInit L4", 0, 255, 10, 255, 1.0},
    {"SmallFresh Lv", 57, 255, 0, 255, 0.7936508059501648},
    {"Pravo13Modified row 7", 45, 225, 0, 255, 0.9615384936332703},
    {"W03 row 1", 0, 255, 15, 241, 1.0},
    {"Riseinstagram L1", 12, 255, 5, 247, 0.970873833},
    {"Riseinstagram L2", 0, 255, 8, 252, 0.917431176},
    {"Riseinstagram L3", 8, 255, 0, 252, 0.806451619},
    {"Riseinstagram L4", 0, 255, 10, 248, 0.952381015},
    {"RedGelb row 3", 0, 178, 22, 144, 0.43668124079704285},
    {"T1VSCocam row 7", 0, 255, 0, 239, 0.8},
    {"VintageB L", 0, 255, 0, 255, 0.9708738327026367},
    {"VintageC row 0", 11, 240, 0, 255, 0.9090908765792847},
};

// Several rows use one group alone: "W01" white, "Zorav2" middle and "Lomography58 B" black.
// "Mono", "N1Vs" and "Riseinstagram K" fill all three, so they also show how the groups combine.
constexpr BalanceCase kBalances[] = {
    {"Filter1995", {0, 0, 0}, {0, 9, -1}, {0, -1, 0}, 0},
    {"TolamColor", {0, 0, 1}, {49, 8, 0}, {0, 0, 0}, 1},
    {"Zorav2", {0, 0, 0}, {0, 0, -36}, {0, 0, 0}, 1},
    {"GoldenTime", {0, 0, 0}, {21, 2, -27}, {0, 0, 0}, 1},
    {"Gorgeous", {0, 0, 0}, {4, -21, 58}, {0, 0, 0}, 1},
    {"Mono", {3, 0, -10}, {0, 0, 12}, {-8, 0, 3}, 1},
    {"N1Vs", {-2, -4, -1}, {1, 0, 2}, {-2, -1, 1}, 0},
    {"NewColorBoots", {0, 0, 0}, {27, 0, 0}, {0, 0, 0}, 1},
    {"NewWarmColorModified2", {0, 0, 0}, {0, -30, -20}, {0, 0, 0}, 1},
    {"T01Modified", {4, 0, -9}, {-11, 5, 12}, {0, 0, 0}, 1},
    {"W01", {3, 0, -13}, {0, 0, 0}, {0, 0, 0}, 1},
    {"Lomography58 rows 0-2", {8, -11, 9}, {-10, -9, -15}, {0, 0, 0}, 1},
    {"Lomography58 B", {0, 0, 0}, {0, 0, 0}, {0, 3, -3}, 0},
    {"Riseinstagram K", {2, -2, 0}, {11, 3, -5}, {-4, 5, 6}, 0},
    {"VintageB CB", {0, 3, 0}, {0, 0, 0}, {0, 0, 0}, 0},
};

// Rows with a zero test one argument alone: {29, 0} has brightness only and {0, 50} contrast only.
// "GoldenTime row 0" is the one row with negative contrast.
constexpr BcCase kBrightnessContrast[] = {
    {"TolamColor row 6", 11, 13},
    {"Zorav2 row 0", 11, 37},
    {"Zorav2 row 2", 76, 2},
    {"BlackWhite2 row 0, SmallFresh B", 0, 30},
    {"GoldenTime row 0", 23, -33},
    {"N3vscocam B", 3, 0},
    {"N3VsInit B'", -5, 10},
    {"NewColorBoots row 0", 29, 0},
    {"NewWarmColorModified2 row 3", 0, 50},
    {"W03 row 0", 20, 21},
    {"Riseinstagram row 4", -4, 5},
    {"RiseinstagramModified row 7", 0, 10},
    {"Coolchildren BC (inline)", -18, 20},
    {"Fresh row 0 (inline)", 75, 0},
};

// An array even for a single value, so that it can be looped over like the other tables.
constexpr int kBrightLevels[] = {75};  // Gorgeous row 1

// Two stops, at positions 0 and 255, so the gradient spans the whole byte range and no position
// lies outside it.
constexpr GradientCase kGradients[] = {
    {"RiseinstagramModified rows 0-2", 2, {0xD0BCA4, 0xCDD369}, {0, 255}},
};
// clang-format on

}  // namespace tablecases
