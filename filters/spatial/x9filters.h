// 9Filters, the composite filter: one effect that draws each frame through one of fourteen
// other filters, chosen by the output description's sub-filter identifier (dwFilterID, which
// the shell copies into the layer record). Switching costs nothing: every part's programs and
// tables are built once, when the GL resources are created, and a frame only picks which of
// them draws.
//
// The renderer owns one renderer object of each part filter and uses it only as a builder: the
// part builds its program(s) and table(s) into the composite's own members, and the two
// multi-pass parts (GaussianBlur2, Pravo13ModifiedDark) also keep their framebuffers and
// constant blocks, which the composite reads through their SetProp/GetProp. The composite draws
// every pass itself; the parts never create GL resources of their own and never draw.
//
// Sub-filter identifiers are the parts' own effect identifiers. Any other value copies the
// frame to the output unchanged (turned by the frame angles), whatever the level. A part whose
// program or table could not be built draws nothing; the other parts still work.
//
// The level acts on the twelve one-pass parts only (the multi-pass parts and the copy ignore it).
//
// GL objects: DestroyGlResource deletes every part's programs, tables and framebuffers;
// ResetGlResource (lost context) forgets them all and deletes the part objects, which the next
// CreateGlResource makes again.
//
// GL thread only; no lock.
#pragma once

#include "engine/xrecords.h"
#include "engine/xrender.h"
#include "filters/common/xfiltershell.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "gltoolkit/xglutility.h"
#include "gltoolkit/xmaths.h"

// Number of part filters.
#define X9FILTERS_PART_COUNT 14L
// Programs and table textures the composite holds per part (GaussianBlur2 uses two programs,
// Pravo15Modified, Pravo13Modified and Pravo13ModifiedDark two textures; the passes always read
// two texture objects, the second one empty where a part has one table).
#define X9FILTERS_PART_PROGRAMS 2
#define X9FILTERS_PART_TABLES 2

// Entry numbers (0-based) of the parts, in the order they are built.
#define X9FILTERS_ENTRY_GAUSSIANBLUR2 0L
#define X9FILTERS_ENTRY_BLACKWHITE 1L
#define X9FILTERS_ENTRY_SUNY 2L
#define X9FILTERS_ENTRY_W02 3L
#define X9FILTERS_ENTRY_INSTASIZETOKYO 4L
#define X9FILTERS_ENTRY_CHROMEYELLOW 5L
#define X9FILTERS_ENTRY_PRAVO05MODIFIED 6L
#define X9FILTERS_ENTRY_PRAVO15MODIFIED 7L
#define X9FILTERS_ENTRY_MONO 8L
#define X9FILTERS_ENTRY_VSCOF2MODIFIED 9L
#define X9FILTERS_ENTRY_COSTAL 10L
#define X9FILTERS_ENTRY_PRAVO13MODIFIED 11L
#define X9FILTERS_ENTRY_PRAVO13MODIFIEDDARK 12L
#define X9FILTERS_ENTRY_PRAVO03 13L

// How an entry draws.
#define X9FILTERS_PASSES_ONE 0L    // one pass through the part's program and tables
#define X9FILTERS_PASSES_BLUR 1L   // copy, horizontal, vertical (GaussianBlur2)
#define X9FILTERS_PASSES_DARK 2L   // copy, grade with vignette (Pravo13ModifiedDark)

// What the composite holds for one part: the part renderer (owned) and the program(s) and
// table texture(s) built for it.
typedef struct _tag_X9FiltersEntry {
    CXRender* pPart;
    CXGLProgram sProgram[X9FILTERS_PART_PROGRAMS];
    CXGLTexture sTable[X9FILTERS_PART_TABLES];
} _tag_X9FiltersEntry;

class XEXPORT CX9FiltersRender : public CXRender {
public:
    CX9FiltersRender();
    ~CX9FiltersRender() override;

    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    XRESULT EndRender() override;
    XRESULT RenderToOutput(__tag_XBITMAP** out) override;

    // Draws one layer through the part its dwFilterID names (the copy for any other value);
    // 0 whatever the passes answer, 2 for a null argument.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_Ombrix_InputTexture* input,
                         _tag_Ombrix_OutputFbo* output);

    // The entry (0..13) of a sub-filter identifier, -1 for an identifier that names no part.
    static long FindEntry(long dwFilterID);
    // How an entry draws (X9FILTERS_PASSES_*), -1 outside 0..13.
    static long EntryPasses(long entry);

    // The part renderer of an entry (null after ResetGlResource until the next creation) and the
    // composite's objects for it; null for an entry outside 0..13.
    CXRender* GetPart(long entry) const;
    const _tag_X9FiltersEntry* GetEntry(long entry) const;
    long IsReady() const { return m_bReady; }

private:
    CX9FiltersRender(const CX9FiltersRender&) = delete;
    CX9FiltersRender& operator=(const CX9FiltersRender&) = delete;

    void MakeParts();
    void DeleteParts();
    void KeepResDir(const char* szResPath);
    // The multi-pass parts' framebuffers, Deinit(flag).
    void ReleasePartFbos(long flag);
    // The newest frame, turned by its angles, drawn with hProgram (tables and constants may be
    // null) into framebuffer dwFbo of sizeDst (prcDst null: the whole framebuffer); the
    // RenderFilterToFbo result.
    long DrawFrame(unsigned int hProgram, CXGLTexture* pTables, _tag_XEffect_DefaultConstant* pConstants,
                   float fOpacity, _tag_Ombrix_InputTexture* input, unsigned int dwFbo, __tag_XRect* prcDst,
                   __tag_XSize sizeDst);
    void DrawOnePass(_tag_X9FiltersEntry* pEntry, float fOpacity, _tag_Ombrix_InputTexture* input,
                     _tag_Ombrix_OutputFbo* output);
    void DrawCopy(float fOpacity, _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);
    void DrawBlur(_tag_X9FiltersEntry* pEntry, float fOpacity, _tag_Ombrix_InputTexture* input,
                  _tag_Ombrix_OutputFbo* output);
    void DrawDark(_tag_X9FiltersEntry* pEntry, float fOpacity, _tag_Ombrix_InputTexture* input,
                  _tag_Ombrix_OutputFbo* output);

    _tag_XMatrix m_mtxView;
    _tag_X9FiltersEntry m_sEntry[X9FILTERS_PART_COUNT];
    char* m_szResDir;  // XMemAlloc'ed copy of the last resource directory given
};

VYR_DECLARE_FILTER_SHELL(9Filters, CX9FiltersRender);
