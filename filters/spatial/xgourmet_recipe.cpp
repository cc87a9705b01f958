// Gourmet's automatic levels.
#include "filters/spatial/xgourmet_recipe.h"

// The larger of 360 / short and 640 / long is the scale, so one side meets its limit and the other
// may exceed it: 1080 x 1920 gives 360 x 640, 1440 x 1080 gives 640 x 480, 1080 x 2400 gives 360 x
// 800.
__tag_XSize XGourmet_ReadBackSize(long w, long h) {
    long s = w < h ? w : h, l = w < h ? h : w;
    float k = 1.0f;
    if (s > 360 && l > 640) {
        if ((float)l / (float)s > 1.7777778f)
            k = 360.0f / (float)s;
        else
            k = 640.0f / (float)l;
    }
    __tag_XSize out = {(long)((float)w * k), (long)((float)h * k)};
    return out;
}

void XGourmet_CountBand(const __tag_XBITMAP* pImage, int bands, int index, uint32_t* pRed, uint32_t* pGreen,
                        uint32_t* pBlue) {
    if (pImage == nullptr || pRed == nullptr || pGreen == nullptr || pBlue == nullptr) return;
    if (bands < 1 || index < 0 || index >= bands) return;
    long bpp, ir, ig, ib;
    // ir, ig and ib are the byte offsets of red, green and blue within a pixel. Alpha is not
    // counted.
    switch (pImage->format) {
        case XBMP_FMT_RGBA32: bpp = 4; ir = 0; ig = 1; ib = 2; break;
        case XBMP_FMT_BGRA32: bpp = 4; ir = 2; ig = 1; ib = 0; break;
        case XBMP_FMT_BGR24: bpp = 3; ir = 2; ig = 1; ib = 0; break;
        default: return;
    }
    const long w = pImage->width, h = pImage->height, pitch = pImage->pitch[0];
    if (w < 1 || h < 1 || pImage->plane[0] == nullptr || pitch < w * bpp) return;
    // Rounding up makes the bands cover every row. 360 rows in 8 bands give 45 each; 10 rows give
    // 2 each, so bands 0..4 take them all and bands 5..7 start at or past the end and count
    // nothing.
    const long rowsPerBand = (h + bands - 1) / bands;
    long y0 = (long)index * rowsPerBand, y1 = y0 + rowsPerBand;
    if (y1 > h) y1 = h;
    for (long y = y0; y < y1; y++) {
        const uint8_t* p = pImage->plane[0] + y * pitch;
        for (long x = 0; x < w; x++, p += bpp) {
            pRed[p[ir]]++;
            pGreen[p[ig]]++;
            pBlue[p[ib]]++;
        }
    }
}

void XGourmet_AvgLimLevel(const int* pHist, double highFraction, uint8_t* pHigh, double lowFraction, uint8_t* pLow) {
    if (pHist == nullptr || pHigh == nullptr || pLow == nullptr) return;
    int64_t n = 0;
    for (int i = 0; i < 256; i++) n += pHist[i];
    // The level sums are wider than the counters so that no picture can overflow them.
    int64_t t = (int64_t)((double)n * lowFraction);
    *pLow = 0;
    // Levels are taken whole until the count exceeds t. For 230400 pixels t is 230; with 100
    // pixels at level 4 and 200 at level 10, the count reaches 300, the sum 2400 and the low is 8.
    // An empty histogram gives 0.
    if (lowFraction != 0.0 && t >= 0) {
        int64_t count = 0, sum = 0;
        for (int i = 0; i < 256; i++) {
            count += pHist[i];
            sum += (int64_t)i * pHist[i];
            if (count > t) break;
        }
        *pLow = count != 0 ? (uint8_t)(sum / count) : 0;
    }
    t = (int64_t)((double)n * highFraction);
    *pHigh = 0;
    // The same walk from the top: t is 1152 for 230400 pixels, and 1000 at level 250 with 500 at
    // 240 give 370000 / 1500, cut to 246.
    if (highFraction != 0.0 && t >= 0) {
        int64_t count = 0, sum = 0;
        for (int i = 255; i >= 0; i--) {
            count += pHist[i];
            sum += (int64_t)i * pHist[i];
            if (count > t) break;
        }
        *pHigh = count != 0 ? (uint8_t)(sum / count) : 0;
    }
}

void XGourmet_LimLevel(const int* pHist0, const int* pHist1, const int* pHist2, double highFraction,
                       uint8_t* pHigh, double lowFraction, uint8_t* pLow) {
    if (pHist0 == nullptr || pHist1 == nullptr || pHist2 == nullptr || pHigh == nullptr || pLow == nullptr) return;
    int64_t n = 0;
    for (int i = 0; i < 256; i++) n += pHist0[i];
    // N is taken from the first histogram and tripled, which presumes that all three counted the
    // same pixels. For 230400 pixels t is 691; if the combined count passes it at level 12, the
    // low is 13.
    int64_t t = (int64_t)((double)n * lowFraction * 3.0);
    *pLow = 0;
    if (lowFraction != 0.0 && t >= 0) {
        int64_t count = 0;
        for (int i = 0; i < 256; i++) {
            count += (int64_t)pHist0[i] + pHist1[i] + pHist2[i];
            if (count > t) {
                *pLow = (uint8_t)(i + 1);  // a byte: level 255 gives 0
                break;
            }
        }
    }
    t = (int64_t)((double)n * highFraction * 3.0);
    *pHigh = 255;
    if (highFraction != 0.0 && t >= 0) {
        int64_t count = 0;
        for (int i = 255; i >= 0; i--) {
            count += (int64_t)pHist0[i] + pHist1[i] + pHist2[i];
            if (count > t) {
                *pHigh = (uint8_t)(i - 1);  // a byte: level 0 gives 255
                break;
            }
        }
    }
}

void XGourmet_ChooseLows(uint8_t* pLows, uint8_t commonLow) {
    if (pLows == nullptr) return;
    for (int c = 0; c < 3; c++) {
        // A distance of exactly 25 still stands: lows 20, 45, 30 with a common low of 20 are kept,
        // while 46 in place of 45 turns all three into 20.
        int d = (int)pLows[c] - (int)commonLow;
        if (d > XGOURMET_LOW_SPREAD || d < -XGOURMET_LOW_SPREAD) {
            pLows[0] = pLows[1] = pLows[2] = commonLow;
            return;
        }
    }
}

void XGourmet_StretchRow(uint8_t low, uint8_t high, uint8_t* pRow) {
    if (pRow == nullptr) return;
    if (high <= low) {
        for (int i = 0; i < 256; i++) pRow[i] = (uint8_t)i;
        return;
    }
    const double L = low, H = high;
    // For low 20 and high 220 the slope is 1305 and the base -26112. Level 20 gives -1, clamped to
    // 0; level 120 gives 127; level 220 gives 254, as the fractions are cut. Even with high - low
    // = 1 the products fit 32 bits.
    const int32_t slope = (int32_t)(255.0 / (H - L) * 1024.0);
    const int32_t base = (int32_t)(L * 255.0 / (L - H) * 1024.0);
    for (int32_t i = 0; i < 256; i++) {
        int32_t v = (base + i * slope) >> 10;
        pRow[i] = (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}

void XGourmet_BuildTable(const int* pSums, uint8_t* pTable, uint8_t* pLows, uint8_t* pHighs, uint8_t* pChosenLows) {
    if (pSums == nullptr || pTable == nullptr) return;
    uint8_t lows[3], highs[3], commonHigh = 255, commonLow = 0;
    for (int c = 0; c < 3; c++)
        XGourmet_AvgLimLevel(pSums + 256 * c, XGOURMET_HIGH_FRACTION, &highs[c], XGOURMET_LOW_FRACTION, &lows[c]);
    XGourmet_LimLevel(pSums, pSums + 256, pSums + 512, XGOURMET_HIGH_FRACTION, &commonHigh, XGOURMET_LOW_FRACTION,
                      &commonLow);
    // The measured levels are copied out first because XGourmet_ChooseLows overwrites lows in
    // place.
    for (int c = 0; c < 3; c++) {
        if (pLows != nullptr) pLows[c] = lows[c];
        if (pHighs != nullptr) pHighs[c] = highs[c];
    }
    XGourmet_ChooseLows(lows, commonLow);
    // Each channel keeps its own high, so a replaced low can reach or pass it; that channel then
    // gets the identity row. Sums that are all zero also lead to identity rows, with lows and
    // highs of 0.
    for (int c = 0; c < 3; c++) {
        XGourmet_StretchRow(lows[c], highs[c], pTable + 256 * c);
        if (pChosenLows != nullptr) pChosenLows[c] = lows[c];
    }
}
