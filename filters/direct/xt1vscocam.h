// T1VSCocam: curves, levels and colour balance with an overlay tint, mixed half with the picture. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/xt1vscocam_recipe.h"

extern const char* g_szT1VSCocamFilter_VSCode;
extern const char* g_szT1VSCocamFilter_BaseFSCode;
extern const char* g_szT1VSCocamFilter_FSCode;

class XEXPORT CXT1VSCocamRender : public CXTempFboRender {
public:
    CXT1VSCocamRender();
    ~CXT1VSCocamRender() override;
    // One value through a levels step, then the fixed second step (below 14 gives 45, above 251
    // gives 250).
    static unsigned char MCreateLevels(unsigned char value, unsigned char inBlack, unsigned char inWhite,
                                       unsigned char outBlack, unsigned char outWhite, double dGamma);
    // A row through two levels steps with the fixed mix between them; answers the last value
    // written.
    static unsigned char MCreateLevelsTable2(unsigned char inBlack1, unsigned char inWhite1,
                                             unsigned char outBlack1, unsigned char outWhite1, double dGamma1,
                                             unsigned char* pTable, unsigned char inBlack2,
                                             unsigned char inWhite2, unsigned char outBlack2,
                                             unsigned char outWhite2, double dGamma2);
    // The three fixed colour-balance rows (256 bytes each): 0; 2 for a null row; 4 for no memory.
    static long MCreateColorBalanceTable(unsigned char* pRed, unsigned char* pGreen, unsigned char* pBlue);
};
VYR_DECLARE_FILTER_SHELL(T1VSCocam, CXT1VSCocamRender);
