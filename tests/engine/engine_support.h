// Shared pieces of the engine's GL suites: a recording notify callback, an engine driven through
// the flat interface, frames made the way a camera app makes them.
#pragma once

#include <mutex>
#include <vector>

#include "engine/ombrixeng.h"
#include "engine/ombrixeng_api.h"
#include "support/glrig.h"

namespace enginetest {

struct Note {
    unsigned long code;
    unsigned long p1;
    long p2;
    glrig::Image bmp;  // copy of the captured bitmap (code 2)
};

// Records every notification; the bitmap is copied while the callback runs (the engine frees
// it when the callback returns).
class Recorder {
public:
    static long Callback(void* user, unsigned long code, unsigned long p1, long p2, long p3);
    std::vector<Note> Take();
    size_t Count(unsigned long code, long p2 = -1);

private:
    std::mutex m_mtx;
    std::vector<Note> m_notes;
};

struct Engine {
    void* h = nullptr;
    Recorder rec;
    explicit Engine(bool withCallback = true);
    ~Engine();
    COmbrixEng* eng() const { return static_cast<COmbrixEng*>(h); }
    unsigned long Status() const;
    // The output description for a whole framebuffer.
    void PushOutput(const glrig::Fbo& fbo, long level = 100);
};

// A texture frame of a 2-D (or external) texture: identity matrix, whole picture valid.
_tag_Ombrix_ImgData TextureFrame(GLuint tex, int w, int h, bool oes = false, long turn = 0, long angle = 0);

// A memory frame record over caller bytes.
_tag_Ombrix_ImgData MemoryFrame(unsigned long fmt, int w, int h, uint8_t* data, long size, long turn = 0,
                                long angle = 0);

// An NV21 picture: luma ramp, chroma constant over 16 x 16 blocks (extremes included).
std::vector<uint8_t> MakeNV21(int w, int h);
// Mask of the pixels whose chroma neighbourhood is constant (inside the 16 x 16 blocks, a
// margin of 2 pixels), where the GPU's linear chroma filtering equals the nearest sample.
bool InsideChromaBlock(int x, int y, int w, int h);
// Compares only masked pixels; names the case on failure (images saved).
void ExpectNearMasked(const char* name, const glrig::Image& actual, const glrig::Image& expected, int tol);

// An RGBA picture with four coloured quadrants and a gradient, row 0 = bottom.
std::vector<uint8_t> MakePattern(int w, int h);

// A 2-D texture of MakePattern(w, h) pushed to the engine as a texture frame (identity matrix,
// whole picture). 0, with a test failure, when the texture or the push failed; the caller frees
// the texture.
GLuint PushPatternTexture(const Engine& e, int w, int h);

}  // namespace enginetest
