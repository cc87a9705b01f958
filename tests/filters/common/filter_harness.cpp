/*
 * Drives one filter at a time from a frame the test owns into an offscreen target, and computes
 * the picture a CPU model expects for comparison. Begin makes the render resources and the target,
 * Create builds a filter on them, Draw renders and reads the target back, and End takes everything
 * down in reverse. The filter gets its input through the lock callbacks of the frame store, and
 * its target and opacity through a pointer to the harness's output description, so both objects
 * must stay in place while a filter lives. On the model side, table rows from a case's recipe feed
 * ModelImage, and CompareStats measures the distance between the two pictures.
 */
#include "filters/common/filter_harness.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <mutex>
#include <sstream>
#include <string>

#include "filters/common/glsl_model.h"
#include "tools/chart/xsampleresources.h"

namespace vyrtest {

// ---------------------------------------------------------------- frames

long FrameStore::Lock(void* user, _tag_Ombrix_ImgData* out) {
    FrameStore* s = static_cast<FrameStore*>(user);
    // A null output is refused before the mutex is taken, so after this failure there must be no
    // Unlock.
    if (out == nullptr) return 2;
    // The mutex stays held after a successful return, until Unlock. The copied frame may point
    // into pixels, and this keeps SetMemory from replacing them while the filter reads; it also
    // means that setting a frame between Lock and Unlock on the same thread would block.
    s->mu.lock();
    *out = s->frame;
    return 0;
}

long FrameStore::Unlock(void* user, _tag_Ombrix_ImgData*) {
    static_cast<FrameStore*>(user)->mu.unlock();
    return 0;
}

void FrameStore::SetTexture(unsigned int tex, bool oes, int w, int h) {
    std::lock_guard<std::mutex> g(mu);
    // Starting from an empty frame keeps plane pointers and sizes of an earlier memory frame out
    // of a texture frame.
    frame = _tag_Ombrix_ImgData{};
    frame.lDataType = OMBRIX_DATATYPE_TEXTURE;
    frame.sBitmap.width = w;
    frame.sBitmap.height = h;
    frame.rcValid = __tag_XRect{0, 0, w, h};
    frame.bOESTexture = oes ? 1 : 0;
    frame.lTextureId = (long)tex;
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix, so this is the identity.
    for (int i = 0; i < 16; ++i) frame.fTexMatrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    frame.lSensorInstallRotAngle = 0;
    frame.lDeviceRotAngle = 0;
}

void FrameStore::SetMemory(unsigned long format, int w, int h, const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> g(mu);
    // The bytes are copied before any plane pointer is taken, because the assignment may move the
    // vector's storage.
    pixels = bytes;
    frame = _tag_Ombrix_ImgData{};
    frame.lDataType = OMBRIX_DATATYPE_MEMORY;
    frame.sBitmap.format = format;
    frame.sBitmap.width = w;
    frame.sBitmap.height = h;
    const bool nv = format == XBMP_FMT_NV21 || format == XBMP_FMT_NV12;
    // The NV formats have one luma byte per pixel and a chroma plane of the same pitch right
    // behind it: at 64 x 32 plane 1 starts at byte 2048. Any other format is laid out as four
    // bytes per pixel. The length of bytes is not checked against the size.
    frame.sBitmap.pitch[0] = nv ? w : w * 4;
    frame.sBitmap.plane[0] = pixels.data();
    if (nv) {
        frame.sBitmap.pitch[1] = w;
        frame.sBitmap.plane[1] = pixels.data() + (size_t)w * h;
    }
    frame.lDataSize = (long)pixels.size();
    frame.lSensorInstallRotAngle = 0;
    frame.lDeviceRotAngle = 0;
}

// ---------------------------------------------------------------- sample resources

namespace {

// The exit handler takes no arguments, so the path has to live here. It is set only for a folder
// under /tmp; one chosen through VYR_TEST_OUTPUT is kept.
std::string s_tempResourceDir;

void RemoveTempResourceDir() { vyrchart::RemoveSampleResources(s_tempResourceDir.c_str()); }

std::string MakeSampleResourceDir() {
    std::string dir;
    const char* out = getenv("VYR_TEST_OUTPUT");
    if (out != nullptr && *out != '\0') {
        mkdir(out, 0755);
        dir = std::string(out) + "/sample-resources";
    } else {
        // mkdtemp writes the final name over the X characters, so the template must be a writable
        // array.
        char tmpl[] = "/tmp/vyr-sample-resources-XXXXXX";
        if (mkdtemp(tmpl) == nullptr) {
            fprintf(stderr, "filter harness: cannot make a temporary folder for the sample resources\n");
            return "";
        }
        dir = tmpl;
        s_tempResourceDir = dir;
        // Registered before the samples are written, so a folder left half filled by a failed
        // write is removed too.
        atexit(RemoveTempResourceDir);
    }
    std::string why;
    if (!vyrchart::WriteSampleResources(dir.c_str(), &why)) {
        fprintf(stderr, "filter harness: no sample resources: %s\n", why.c_str());
        return "";
    }
    return dir;
}

}  // namespace

const char* SampleResourceDir() {
    static std::once_flag once;
    static std::string dir;
    // The folder is made once per process and the result kept, a failure included: later calls
    // then return the same empty string without another try. The pointer stays valid because dir
    // does not change afterwards.
    std::call_once(once, [] { dir = MakeSampleResourceDir(); });
    return dir.c_str();
}

// ---------------------------------------------------------------- harness

bool FilterHarness::MakeTarget() {
    target = glrig::MakeFbo(width, height);
    if (target.fbo == 0) return false;
    // The description is refilled in place, so the pointer Create hands out as pOutputFbo stays
    // valid when LoseContext makes a new target.
    out = _tag_Ombrix_OutputFbo{};
    out.lFboId = (long)target.fbo;
    out.lWidth = width;
    out.lHeight = height;
    out.rcOutput = __tag_XRect{0, 0, width, height};
    out.lOpacity = 100;
    return true;
}

bool FilterHarness::Begin(int w, int h) {
    if (!glrig::Init()) return false;
    width = w;
    height = h;
    if (res.CreateGlResource(__tag_XSize{w, h}) != 0) return false;
    if (!MakeTarget()) return false;
    begun = true;
    return true;
}

void FilterHarness::End() {
    if (!begun) return;
    // The filter goes before the render resources, since its parameters point at them.
    Destroy(1);
    res.DestroyGlResource();
    glrig::FreeFbo(target);
    begun = false;
}

XRESULT FilterHarness::Create(unsigned long id, const char* szResPath) {
    init = _tag_XEffect_InitParam{};
    init.pRenderResource = &res;
    init.lEffectID = (long)id;
    init.szResPath = szResPath != nullptr ? szResPath : SampleResourceDir();
    init.szDebugPath = nullptr;
    // A negative surface size means the target's own size, while 0 is passed on as it is. The
    // sides are then sorted: 64 x 32 gives a short side of 32 and a long side of 64.
    const int sw = surfaceW >= 0 ? surfaceW : width, sh = surfaceH >= 0 ? surfaceH : height;
    init.lSurfaceWidth = sw;
    init.lSurfaceHeight = sh;
    init.lShortSide = sw < sh ? sw : sh;
    init.lLongSide = sw < sh ? sh : sw;
    init.pOutputFbo = &out;
    init.fnLockCameraImgData = FrameStore::Lock;
    init.fnUnlockCameraImgData = FrameStore::Unlock;
    init.pUserData = &frames;
    XRESULT r = mgr.Effect_Create(&init);
    if (r != 0) return r;
    r = mgr.Effect_CreateGlResource();
    // The animation begins even when creating the GL resources failed; the caller learns of that
    // failure from the returned result.
    mgr.Effect_BeginAnimation();
    return r;
}

void FilterHarness::Destroy(long bDestroy) {
    if (mgr.GetEffectHandle() == nullptr) return;
    mgr.Effect_EndAnimation();
    mgr.Effect_Destroy(bDestroy);
}

glrig::Image FilterHarness::Draw(long level) {
    out.lOpacity = level;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    // A known background with four different channels, 51, 102, 153 and 204 in bytes, makes pixels
    // the filter leaves alone or blends with predictable.
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With the target unbound, the filter has to bind it through its output description.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _tag_XEffect_AnimDoStep_Param step{};
    mgr.Effect_AnimationDoStep(&step);
    mgr.Effect_Render();
    return glrig::ReadFbo(target);
}

COmbrixEffect* FilterHarness::Effect() const { return static_cast<COmbrixEffect*>(mgr.GetEffectHandle()); }

CXProgramTableRender* FilterHarness::TableRender() const {
    COmbrixEffect* e = Effect();
    return e ? dynamic_cast<CXProgramTableRender*>(e->GetRender()) : nullptr;
}

bool FilterHarness::LoseContext() {
    if (!glrig::LoseContext()) return false;
    // The old GL names went with the lost context, so they are dropped by a reset and not deleted.
    // The shared resources and the target are made again here, but the filter's own resources are
    // only reset.
    res.ResetGlResource();
    mgr.Effect_ResetGlResource();
    target = glrig::Fbo{};
    if (res.CreateGlResource(__tag_XSize{width, height}) != 0) return false;
    return MakeTarget();
}

// ---------------------------------------------------------------- pictures

glrig::Image ProbeXY(uint8_t alpha) {
    glrig::Image img(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)x;
            p[1] = (uint8_t)y;
            // Red and green name the pixel's position, so a flip or shift shows at once, while
            // blue varies along both axes: at (100, 50) it is 550 & 255 = 38.
            p[2] = (uint8_t)((3 * x + 5 * y) & 255);
            p[3] = alpha;
        }
    return img;
}

glrig::Image ProbeRamps() {
    static const uint8_t mask[8][3] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                       {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
    glrig::Image img(256, 8);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 256; x++) {
            uint8_t* p = img.at(x, y);
            for (int c = 0; c < 3; c++) p[c] = mask[y][c] ? (uint8_t)x : 0;
            // The last row repeats the grey ramp at half alpha, so alpha handling can be told from
            // colour handling.
            p[3] = y == 7 ? 128 : 255;
        }
    return img;
}

std::vector<uint8_t> CaseTables(const FilterCase& c) {
    if (c.pfnRows == nullptr || c.lTableRows < 1) return {};
    std::vector<uint8_t> rows((size_t)c.lTableRows * 256, 0);
    // The vector has at least one byte, but a recipe without work memory is still handed null. An
    // empty result stands both for a case without a table and for a recipe that failed.
    std::vector<uint8_t> work((size_t)(c.lWorkBytes > 0 ? c.lWorkBytes : 1), 0);
    if (c.pfnRows(rows.data(), c.lWorkBytes > 0 ? work.data() : nullptr) != 0) return {};
    return rows;
}

glrig::Image ModelImage(const FilterCase& c, const glrig::Image& src, float opacity) {
    std::vector<uint8_t> rows = CaseTables(c);
    glsl::Table tables[2];
    if (!rows.empty()) {
        // The table only borrows the bytes, so rows must outlive the loop below; the second table
        // keeps its defaults.
        tables[0].data = rows.data();
        tables[0].rows = (int)c.lTableRows;
    }
    glrig::Image img(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const uint8_t* s = src.at(x, y);
            glsl::vec4 colour = glsl::texel_lowp(s);
            // Coordinates are taken at pixel centres, as in a draw of equal size: the first of 256
            // columns is at 0.5 / 256.
            glsl::vec2 uv((x + 0.5f) / src.width, (y + 0.5f) / src.height);
            glsl::vec4 ret = c.pfnModel(colour, uv, tables);
            glsl::store_at_opacity(ret, opacity, img.at(x, y));
        }
    return img;
}

Diff CompareStats(const glrig::Image& actual, const glrig::Image& expected, int threshold) {
    Diff d;
    if (actual.width != expected.width || actual.height != expected.height) {
        // 256 is more than any two bytes can differ, so pictures of unequal size fail every limit
        // up to 255.
        d.max = 256;
        return d;
    }
    double sum = 0;
    size_t n = 0;
    for (int y = 0; y < actual.height; y++)
        for (int x = 0; x < actual.width; x++) {
            bool over = false;
            for (int c = 0; c < 4; c++) {
                int a = actual.at(x, y)[c], e = expected.at(x, y)[c];
                int diff = a > e ? a - e : e - a;
                // A pixel counts once however many of its channels exceed the threshold, whereas
                // the mean is taken over single channels.
                over = over || diff > threshold;
                sum += diff;
                n++;
                // The strict comparison keeps the first of equally bad pixels in row order; with
                // no difference at all, the position keeps its default.
                if (diff > d.max) {
                    d.max = diff;
                    d.x = x;
                    d.y = y;
                    d.channel = c;
                    d.actual = a;
                    d.expected = e;
                }
            }
            d.over += over ? 1 : 0;
            d.pixels++;
        }
    d.mean = n ? sum / (double)n : 0.0;
    return d;
}

std::string Describe(const Diff& d) {
    std::ostringstream s;
    s << "max difference " << d.max << ", mean " << d.mean << ", " << d.over << " of " << d.pixels
      << " pixels over the threshold";
    if (d.x >= 0)
        s << "; worst pixel (" << d.x << ", " << d.y << ") channel " << "rgba"[d.channel] << ": drawn " << d.actual
          << ", model " << d.expected;
    return s.str();
}

unsigned int UploadImage(const glrig::Image& img) { return glrig::MakeTexture2D(img.width, img.height, img.rgba.data()); }

}  // namespace vyrtest
