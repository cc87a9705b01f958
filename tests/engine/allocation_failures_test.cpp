// Out of memory, one allocation at a time: for each operation the allocations of a successful
// run are counted (from the operation on; what a row prepares first is not), then the run is repeated failing the first, the second, ... of them
// (XMem_FailNthAlloc). Every failure answers the code its row states for that allocation, hands
// out nothing and leaves nothing allocated (the address-sanitizer build checks for leaks at exit),
// and the run after the sweep succeeds again.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ombrixeng_api.h"
#include "engine/xeffectmgr.h"
#include "engine/xrenderresource.h"
#include "gltoolkit/xpngdecoder.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"
#include "support/glrig.h"
#include "gltoolkit/png_test_util.h"

namespace {

std::string Scratch(const char* name) { return TestScratchDir() + "/" + name; }

// The allocation to fail in the run under way (0: none, counting only). Each row calls Arm() right
// before the operation it checks, so that what it prepares first is neither counted nor failed.
long g_lFailAt = 0;
void Arm() { XMem_FailNthAlloc(g_lFailAt); }

std::vector<uint8_t> SmallPng() {
    XPngWriteImage img = MakeTestImage(XPNGW_RGB, 8, PngTrns::None, false, 5, 3, 7);
    std::vector<uint8_t> bytes;
    XPngWriter_ToMemory(img, bytes);
    return bytes;
}

// One operation: runs once and answers its code; "handed out" is true when it left an object
// with the caller (freed by the row itself before answering).
struct Row {
    const char* what;
    std::function<long(bool* handedOut)> run;
    // The code for a failure of allocation k (1-based); the last entry stands for every later one.
    std::vector<long> codes;
};

const std::vector<uint8_t>& PngBytes() {
    static const std::vector<uint8_t> bytes = SmallPng();
    return bytes;
}

// A file written once per process for the file-reading rows.
const std::string& PngFile() {
    static const std::string path = [] {
        const std::string p = Scratch("vyr_oom.png");
        WriteFileBytes(p, PngBytes());
        return p;
    }();
    return path;
}

const std::string& BmpFile(unsigned long format) {
    static std::string paths[2];
    std::string& p = paths[format == 0x1000 ? 0 : 1];
    if (p.empty()) {
        p = Scratch(format == 0x1000 ? "vyr_oom8.bmp" : "vyr_oom24.bmp");
        __tag_XBITMAP* b = XBmpAlloc(format, 5, 3);
        memset(b->plane[0], 0x5A, (size_t)b->pitch[0] * 3);
        XBmpDump(b, p.c_str());
        XBmpFree(b);
    }
    return p;
}

// The shared GL resources of the table-build rows (null without a GL context).
CXRenderResource* GlResources() {
    static CXRenderResource* res = [] {
        std::string why;
        if (!glrig::Init(&why) || !glrig::MakeCurrent()) return (CXRenderResource*)nullptr;
        CXRenderResource* r = new CXRenderResource;
        if (r->CreateGlResource(__tag_XSize{32, 32}) != 0) return (CXRenderResource*)nullptr;
        return r;
    }();
    return res;
}

// No frame is ever taken: the callbacks only need to exist.
long NoFrame(void*, _tag_Ombrix_ImgData*) { return 0; }

// An effect made (unarmed), then its GL resources, the tables among them, built armed: answers
// the effect's CreateGlResource; "handed out" when it reports success.
long EffectTables(long id, bool* out) {
    CXRenderResource* res = GlResources();
    if (res == nullptr) return -99;
    CXEffectMgr mgr;
    _tag_Ombrix_OutputFbo fbo{};
    fbo.lWidth = fbo.lHeight = 32;
    fbo.rcOutput = __tag_XRect{0, 0, 32, 32};
    fbo.lOpacity = 100;
    _tag_XEffect_InitParam p{};
    p.pRenderResource = res;
    p.lEffectID = id;
    p.szResPath = "";
    p.lSurfaceWidth = p.lShortSide = 32;
    p.lSurfaceHeight = p.lLongSide = 32;
    p.pOutputFbo = &fbo;
    p.fnLockCameraImgData = NoFrame;
    p.fnUnlockCameraImgData = NoFrame;
    if (mgr.Effect_Create(&p) != 0) return -98;
    Arm();
    const long r = mgr.Effect_CreateGlResource();
    *out = r == 0;
    mgr.Effect_Destroy(1);
    return r;
}

long EffectCreate(long id, bool* out) {
    CXEffectMgr mgr;
    _tag_Ombrix_OutputFbo fbo{};
    fbo.lOpacity = 100;
    _tag_XEffect_InitParam p{};
    p.lEffectID = id;
    p.szResPath = "/nonexistent/res";
    p.lSurfaceWidth = p.lShortSide = 64;
    p.lSurfaceHeight = p.lLongSide = 96;
    p.pOutputFbo = &fbo;
    Arm();
    const long r = mgr.Effect_Create(&p);
    *out = r == 0;
    mgr.Effect_Destroy(0);
    return r;
}

const Row kRows[] = {
    // PNG decoding: the byte buffer (4), then the bitmap record and its pixel block, which the
    // decoder reports as 1 ("no memory for output bitmap").
    {"PNG from bytes",
     [](bool* out) {
         __tag_XBITMAP* b = nullptr;
         Arm();
         const long r = XPngDecoder_DecByteBuffer(PngBytes().data(), PngBytes().size(), &b, 0);
         *out = b != nullptr;
         XBmpFree(b);
         return r;
     },
     {4, 1}},
    // From a file: the stream record first (the file cannot be opened: 0x1008), then as above.
    {"PNG from a file",
     [](bool* out) {
         __tag_XBITMAP* b = nullptr;
         Arm();
         const long r = XPngDecoder_DecFile(PngFile().c_str(), &b, 1);
         *out = b != nullptr;
         XBmpFree(b);
         return r;
     },
     {0x1008, 4, 1}},
    // BMP loading: the stream record (0x1008), the bitmap record and block (4), for 8 bits also
    // the palette buffer (4).
    {"8-bit BMP load",
     [](bool* out) {
         __tag_XBITMAP* b = nullptr;
         Arm();
         const long r = XBmpLoad(BmpFile(0x1000).c_str(), &b);
         *out = b != nullptr;
         XBmpFree(b);
         return r;
     },
     {0x1008, 4}},
    {"24-bit BMP load",
     [](bool* out) {
         __tag_XBITMAP* b = nullptr;
         Arm();
         const long r = XBmpLoad(BmpFile(0x3000).c_str(), &b);
         *out = b != nullptr;
         XBmpFree(b);
         return r;
     },
     {0x1008, 4}},
    // Dumping R,G,B,A: the B,G,R,A copy and the row buffer (4), then the stream record (0x1008):
    // no file is left by a failure before the open.
    {"BMP dump of R,G,B,A",
     [](bool* out) {
         std::vector<uint8_t> pixels(3 * 2 * 4, 0x33);
         __tag_XBITMAP b{};
         b.format = 0x4000;
         b.width = 3;
         b.height = 2;
         b.pitch[0] = 12;
         b.plane[0] = pixels.data();
         *out = false;
         const std::string path = Scratch("vyr_oom_dump.bmp");
         Arm();
         return XBmpDump(&b, path.c_str());
     },
     {4, 4, 4, 0x1008}},
    // Table builds: the curve builder's work buffer (-1), the colour balance's (4).
    {"curve table",
     [](bool* out) {
         const unsigned char xs[] = {0, 64, 128, 255}, ys[] = {0, 80, 150, 255};
         unsigned char table[256];
         memset(table, 0xA5, sizeof(table));
         Arm();
         const long r = XSundryUtil_MCreateCurveTable(xs, ys, 4, table);
         bool untouched = true;
         for (unsigned char v : table) untouched = untouched && v == 0xA5;
         *out = r != 0 && !untouched;  // a failure must leave the table as it was
         return r;
     },
     {-1}},
    {"colour balance table",
     [](bool* out) {
         const int w[3] = {10, -20, 30}, m[3] = {-5, 15, 0}, k[3] = {0, 0, 40};
         unsigned char table[768];
         memset(table, 0xA5, sizeof(table));
         Arm();
         const long r = XSundryUtil_MCreateColorBalanceTable(w, m, k, 0, table);
         *out = false;
         return r;
     },
     {4}},
    // The default effect: the object (4), then inside its Init the path copy and the renderer
    // (4 each, answered by Create as Init's code).
    {"default effect creation",
     [](bool* out) { return EffectCreate(0, out); },
     {4}},
    // Filters through the effect manager: the filter object, the effect's resource-path copy and
    // the renderer; each failure makes Create answer 4 (the renderer's own failure included).
    {"colour filter creation (FreshNew)", [](bool* out) { return EffectCreate(0x100001a1, out); }, {4}},
    {"spatial filter creation (Kaleidoscope)", [](bool* out) { return EffectCreate(0x1000000e, out); }, {4}},
    {"direct filter creation (SoftLight)", [](bool* out) { return EffectCreate(0x10000099, out); }, {4}},
    // The composite also builds its fourteen part renderers; one that cannot be allocated is
    // traced and left out, and the composite is made without it (0).
    {"composite filter creation (9Filters)", [](bool* out) { return EffectCreate(0x10000ff0, out); }, {4, 4, 4, 0}},
    // Table builds when a filter's GL resources are made: the fragment source, the table memory
    // and the curve builder's work buffer of the program-and-table template and of two direct
    // filters; each failure answers 4.
    {"colour filter tables (FreshNew)", [](bool* out) { return EffectTables(0x100001a1, out); }, {4}},
    {"direct filter tables (SoftLight)", [](bool* out) { return EffectTables(0x10000099, out); }, {4}},
    {"direct filter tables (ChalkBoard)", [](bool* out) { return EffectTables(0x10000067, out); }, {4}},
    // The engine: its object (4); the mutexes of its two value cells, whose failure only calls
    // the hook (the engine is made); the frame lock, whose failure fails Init (4).
    {"engine creation",
     [](bool* out) {
         _tag_OmbrixEng_InitParam p{};
         void* h = nullptr;
         Arm();
         const long r = OmbrixEng_Create(&p, &h);
         *out = h != nullptr;
         if (h) OmbrixEng_Destroy(h);
         return r;
     },
     {4, 0, 0, 4}},
};

long CodeFor(const Row& row, long k) {
    const size_t i = (size_t)(k - 1);
    return i < row.codes.size() ? row.codes[i] : row.codes.back();
}

TEST(AllocationFailures, EveryAllocationInTurn) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        bool handed = false;
        g_lFailAt = 0;
        const long first = row.run(&handed);  // also makes its files
        if (first == -99) {
            ADD_FAILURE() << "no GL context: the row did not run";
            continue;
        }
        ASSERT_EQ(first, 0) << "the operation must succeed with memory";
        ASSERT_EQ(row.run(&handed), 0);
        const long count = XMem_AllocCount();
        ASSERT_GE(count, 1);
        for (long k = 1; k <= count; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count) + " fails");
            handed = false;
            g_lFailAt = k;
            const long r = row.run(&handed);
            g_lFailAt = 0;
            XMem_FailNthAlloc(0);
            EXPECT_EQ(r, CodeFor(row, k));
            if (CodeFor(row, k) != 0) {
                EXPECT_FALSE(handed) << "nothing is handed out on failure";
            }
        }
        EXPECT_EQ(row.run(&handed), 0) << "and afterwards it works again";
    }
    XMem_FailNthAlloc(0);
}

}  // namespace
