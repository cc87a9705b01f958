// Overlay images of the two-table colour filters (ColdLomo, Fleeting, Golden, JapanBackLight,
// Lomography58, Riseinstagram, RiseinstagramModified): a PNG image of the resource directory, or
// one compiled into the library, decoded with its rows top-down (image row 0 at t = 0) and made
// into a table texture with nearest filtering and clamped edges.
//
// Resource files are PNG images whatever their extension ("coldlomo_256x258.data"), grey, RGB or
// RGBA of any size. The name is joined to the renderer's resource directory as "%s/%s" into a
// buffer of XOVERLAY_PATH_SIZE bytes; a joined path that does not fit (terminator included), no
// known directory, a missing, empty or broken file all fail alike: the "fail to load" trace and
// 3. A picture that cannot become a texture answers CXGLTexture::Init's code. Either failure
// leaves the table texture empty.
//
// GL thread only; nothing is kept between calls.
#pragma once

#include "filters/common/xprogramtablerender.h"

// Bytes of the joined resource path, terminator included.
#define XOVERLAY_PATH_SIZE 260L

// The words of the failure traces: most filters load a "png table" into a "png texture",
// Golden a "bg image" into a "bg texture".
#define XOVERLAY_NOUNS_PNG 0L
#define XOVERLAY_NOUNS_BG 1L

// Loads the resource file szFile into pTable (traces with the renderer's class name).
XRESULT XOverlay_LoadResImage(CXProgramTableRender* pRender, CXGLTexture* pTable, const char* szFile,
                              long lNouns);

// Decodes a compiled-in PNG image into pTable.
XRESULT XOverlay_LoadBufImage(CXProgramTableRender* pRender, CXGLTexture* pTable, const unsigned char* pData,
                              unsigned long lSize);
