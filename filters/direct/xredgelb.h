// RedGelb: a vertical red-to-yellow overlay gradient and a tone curve. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xredgelb_recipe.h"

extern const char* g_szRedGelbFilter_VSCode;
extern const char* g_szRedGelbFilter_BaseFSCode;
extern const char* g_szRedGelbFilter_FSCode;

class XEXPORT CXRedGelbRender : public CXTempFboRender {
public:
    CXRedGelbRender();
    ~CXRedGelbRender() override;
    // The natural cubic spline row of the shared curve builder: 0; 4 for fewer than two points;
    // -1 for decreasing xs or no memory.
    static long MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                  unsigned char* pTable);
};
VYR_DECLARE_FILTER_SHELL(RedGelb, CXRedGelbRender);
