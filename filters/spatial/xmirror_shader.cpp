// Mirror's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/spatial/xmirror.h"

const char* g_szMirrorFilter_VSCode = VYR_VS_COMMON;
const char* g_szMirrorFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
// (m, e, z, w) = u_effectParam: the axis, the reflection sum, vertical (1) or horizontal, and
// which half is reflected (w == 1: the left half shows the right one).
const char* g_szMirrorFilter_FSCode =
    "vec2 mirror(vec2 t)\n"
    "{\n"
    "    float m = u_effectParam.x;\n"
    "    float e = u_effectParam.y;\n"
    "    if (u_effectParam.z == 1.0) {\n"
    "        if (t.y < m) t = vec2(t.x, e - t.y);\n"
    "    } else if (u_effectParam.w == 1.0) {\n"
    "        if (t.x < m) t = vec2(e - t.x, t.y);\n"
    "    } else {\n"
    "        if (t.x > m) t = vec2(e - t.x, t.y);\n"
    "    }\n"
    "    return t;\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec2 t = mirror(vFragTexcoord0);\n"
    "    vec4 colour;\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        colour = texture2D(vFragTxrImageOES, t);\n"
    "    else\n"
    "        colour = texture2D(vFragTxrImage, t);\n"
    "    gl_FragColor = colour;\n"
    "}\n";
