// T1VSCocam: the renderer's descriptor, its table functions and the filter shell.
#include "filters/direct/xt1vscocam.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Describes a renderer with one lookup table whose row builder needs a work buffer, and exposes
// three of that table's calculations as static functions. The two levels functions hand straight
// on to the recipe. The colour balance function brings its own temporary buffer, so it can run
// without the whole table being built.
static constexpr _tag_XTempFboDesc s_sT1VSCocamDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXT1VSCocamRender", &g_szT1VSCocamFilter_VSCode, &g_szT1VSCocamFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XT1VSCOCAM_TABLE_ROWS, XT1VSCOCAM_WORK_BYTES,
                          XT1VSCocam_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXT1VSCocamRender, s_sT1VSCocamDesc)

unsigned char CXT1VSCocamRender::MCreateLevels(unsigned char value, unsigned char inBlack, unsigned char inWhite,
                                               unsigned char outBlack, unsigned char outWhite, double dGamma) {
    // The fixed second step keeps the answer within 45 to 250: with levels 0, 255, 0, 255 and
    // gamma 1, value 0 gives 45 and 255 gives 250.
    return XT1VSCocam_Levels(value, inBlack, inWhite, outBlack, outWhite, dGamma);
}

unsigned char CXT1VSCocamRender::MCreateLevelsTable2(unsigned char inBlack1, unsigned char inWhite1,
                                                     unsigned char outBlack1, unsigned char outWhite1,
                                                     double dGamma1, unsigned char* pTable, unsigned char inBlack2,
                                                     unsigned char inWhite2, unsigned char outBlack2,
                                                     unsigned char outWhite2, double dGamma2) {
    // A levels result is at least 45, so an answer of 0 can only mean a null row.
    if (pTable == nullptr) return 0;
    return XT1VSCocam_LevelsTable2(inBlack1, inWhite1, outBlack1, outWhite1, dGamma1, pTable, inBlack2, inWhite2,
                                   outBlack2, outWhite2, dGamma2);
}

long CXT1VSCocamRender::MCreateColorBalanceTable(unsigned char* pRed, unsigned char* pGreen, unsigned char* pBlue) {
    if (pRed == nullptr || pGreen == nullptr || pBlue == nullptr) return XERR_INVALID_PARAM;
    // The recipe splits this buffer into five rows of 256 int32_t, 5120 bytes in use.
    int32_t* pWork = (int32_t*)XMemAlloc(XT1VSCOCAM_WORK_BYTES);
    if (pWork == nullptr) return XERR_NO_MEMORY;
    XMemSet(pWork, 0, XT1VSCOCAM_WORK_BYTES);
    const XRESULT res = XT1VSCocam_ColorBalanceRows(pRed, pGreen, pBlue, pWork);
    XMemFree(pWork);
    return (long)res;
}

VYR_DEFINE_FILTER_SHELL(T1VSCocam);
