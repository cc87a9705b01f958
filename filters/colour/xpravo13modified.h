// Pravo13Modified: a chain of eight tone rows with a desaturation step before the last; its
// renderer also loads the layer image "GoldenOnlylayer_480x480.data" from the resource
// directory into its second table texture (the fragment text does not read it, but without the
// file the filter cannot create its GL resources and draws nothing).
//
// CXPravo13TableRender is the part Pravo13Modified and Pravo13ModifiedDark share: the nine-row
// table, the layer image, and the operations the composite filter calls with a resource
// directory of its own.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xpravo13modified_recipe.h"

extern const char* g_szPravo13ModifiedFilter_VSCode;
extern const char* g_szPravo13ModifiedFilter_BaseFSCode;
extern const char* g_szPravo13ModifiedFilter_FSCode;

// The longest joined path of the layer image, closing zero included; a longer one counts as a
// missing file.
#define XPRAVO13_MAX_PATH 260

class XEXPORT CXPravo13TableRender : public CXProgramTableRender {
public:
    explicit CXPravo13TableRender(const _tag_XProgramTableDesc* pDesc);
    ~CXPravo13TableRender() override;

    using CXProgramTableRender::CreateProgramAndTable;
    using CXProgramTableRender::CreateTableTexture;
    // The template's, with the resource directory to find the layer image in (null or empty:
    // the last one this renderer was given). textures points to two texture objects.
    XRESULT CreateProgramAndTable(CXGLProgram* program, CXGLTexture* textures, char* szResDir);
    XRESULT CreateTableTexture(CXGLTexture* textures, char* szResDir);
    // The tone-curve builder as a member: the same computation and results (0, or -1).
    long CreateMyTable(unsigned char* xs, unsigned char* ys, int count, unsigned char* table);
};

// The table build of both filters (a BUILD table of the template): the nine rows into texture
// 0, then the layer image into texture 1; pTextures points to two texture objects. On failure
// neither texture is left: 4 without memory, 3 when the image cannot be read, else the
// texture's code. Traces carry the renderer's class name.
XRESULT XPravo13_BuildTableTextures(CXProgramTableRender* pRender, CXGLTexture* pTextures);

class XEXPORT CXPravo13ModifiedRender : public CXPravo13TableRender {
public:
    CXPravo13ModifiedRender();
    ~CXPravo13ModifiedRender() override;
};

VYR_DECLARE_FILTER_SHELL(Pravo13Modified, CXPravo13ModifiedRender);
