// Images of the direct-drawing overlay filters (Zorav, EarlyBird, Lomo2, Blend): a PNG file
// decoded with its rows top-down (image row 0 at t = 0) and made into one of the renderer's
// lookup textures with nearest filtering and clamped edges; the bitmap is freed as soon as the
// texture exists (or has failed).
//
// Resource files are PNG images whatever their extension ("lomo2_480x960.data"), grey, RGB or
// RGBA of any size. A resource name is joined to the directory as "%s/%s" into a buffer of
// XDIRECTLAYER_PATH_SIZE bytes; a path that does not fit (terminator included), no directory, a
// missing, empty or broken file all fail alike: "fail to load <noun> image" and 3. A picture
// that cannot become a texture: "fail to create <noun> texture, res=0x%x" and CXGLTexture::Init's
// code. Either way the texture is left empty (name 0, which GL samples as (0, 0, 0, 1)).
//
// GL thread only; nothing is kept between calls.
#pragma once

#include "filters/common/xtempfborender.h"

// Bytes of a joined resource path, terminator included.
#define XDIRECTLAYER_PATH_SIZE 260L

// Decodes the file at szPath (used as it stands) into pTexture, which is emptied first.
XRESULT XDirectLayer_LoadFile(CXTempFboRender* pRender, CXGLTexture* pTexture, const char* szPath,
                              const char* szNoun);

// The same for the resource file szFile of the directory szDir.
XRESULT XDirectLayer_LoadResFile(CXTempFboRender* pRender, CXGLTexture* pTexture, const char* szDir,
                                 const char* szFile, const char* szNoun);

// Loads the resource files ppFiles[0 .. lCount - 1] of szDir into the renderer's tables
// lFirstTable, lFirstTable + 1, ... in this order; the first failure stops the loop (tables made
// before it stay) and is answered. Every file is traced with the noun "bg".
XRESULT XDirectLayer_LoadResFiles(CXTempFboRender* pRender, const char* szDir, const char* const* ppFiles,
                                  long lCount, long lFirstTable);
