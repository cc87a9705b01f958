// One picture through the engine, driven only through the flat OmbrixEng_* interface exactly as
// a camera app drives it: surface created and sized, output framebuffer named, effect selected,
// the picture handed in as a camera frame of the chosen kind, a draw, and a capture through the
// engine's own capture path. Needs a current GL context (HeadlessGL).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace vyrrender {

enum class FrameKind { Texture, OES, NV21, NV12, BGRA };

// "texture", "oes", "nv21", "nv12", "bgra"; false for any other name.
bool ParseFrameKind(const char* name, FrameKind* out);
const char* FrameKindName(FrameKind k);

struct RenderRequest {
    long effectId = 0;
    int level = 100;               // 0..100
    FrameKind frame = FrameKind::Texture;
    int turn = 0;                  // sensor turn code: 1 270 mirrored, 2 90, 3 270, 4 90 mirrored
    int angle = 0;                 // device angle in degrees
    int outWidth = 0;              // output size; 0 x 0: the picture's size
    int outHeight = 0;
    std::string resPath;           // resource directory of effects that read image files
};

struct RenderResult {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;     // the captured picture, top row first
};

// A PNG picture decoded by the library as RGBA, top row first (grey and RGB widened, alpha 255).
// 0, or the decoder's code (XERR_UNSUPPORTED for other pixel formats).
long LoadPicture(const char* path, std::vector<uint8_t>* rgba, int* width, int* height);
// A few words for a LoadPicture code ("file cannot be opened", ...).
const char* PictureErrorText(long code);

class HeadlessGL;

// Renders width x height RGBA pixels (top row first) through the engine. 0 on success; else a
// non-zero code with one line in *err naming the step (an engine code is the engine's own).
long RenderPicture(HeadlessGL& gl, const uint8_t* rgba, int width, int height, const RenderRequest& req,
                   RenderResult* out, std::string* err);

}  // namespace vyrrender
