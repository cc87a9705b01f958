// CPU models of Zorav, EarlyBird, Lomo2, Blend, WeddingWarm and Fresh, written from their
// formulas with the GLSL-like model library, and the resource pictures the tests write as PNG
// files for them.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "filters/common/glsl_model.h"
#include "support/glrig.h"

namespace vyrde {

// A picture as its PNG file holds it: top row first, 4 bytes per texel (grey in R, G and B,
// alpha 255 when the file has none); channels is what the file stores (1 grey, 3 RGB, 4 RGBA).
// Decoded with its rows top-down, row 0 lands at t = 0 of the texture.
struct Picture {
    int w = 0, h = 0, channels = 4;
    std::vector<uint8_t> rgba;
    uint8_t* at(int x, int y) { return &rgba[((size_t)y * w + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * w + x) * 4]; }
};

// A smooth, asymmetric picture (neighbouring texels differ by a few levels, no symmetry), so a
// lookup that lands one texel over moves a result only a little and a turned or mirrored read
// shows. pattern picks which of them.
Picture Smooth(int w, int h, int channels, int pattern);
bool WritePng(const std::string& path, const Picture& p);

// texture2D of a picture with nearest sampling and clamped edges through a highp sampler; a
// missing picture (texture name 0) reads (0, 0, 0, 1).
glsl::vec4 Sample(const Picture* p, float s, float t);

// The images of the three filters that read resource files, in texture order (null: missing).
struct ZoravImages { const Picture* img[3] = {}; };
struct EarlyBirdImages { const Picture* img[5] = {}; };

glsl::vec4 Model_Zorav(glsl::vec4 colour, glsl::vec2 uv, const ZoravImages& im);
glsl::vec4 Model_EarlyBird(glsl::vec4 colour, glsl::vec2 uv, const EarlyBirdImages& im);
// rows: Lomo2's three table rows (null: no table texture); mask: the mask image.
glsl::vec4 Model_Lomo2(glsl::vec4 colour, glsl::vec2 uv, const uint8_t* rows, const Picture* mask);
// work: Fresh's tables as its recipe fills them.
glsl::vec4 Model_Fresh(glsl::vec4 colour, const uint8_t* work);

// Per-pixel filters over a picture in GL order (texel (x, y) at pixel (x, y), uv the pixel
// centre); lowp: the picture sampler is declared without (or with low) precision. alphaOne: the
// output's alpha is 1 (what the copy pass to the output framebuffer writes).
template <class F>
glrig::Image ModelImage(const glrig::Image& src, bool lowp, bool alphaOne, F fn) {
    glrig::Image img(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const uint8_t* s = src.at(x, y);
            glsl::vec4 c = lowp ? glsl::vec4(glsl::from8_lowp(s[0]), glsl::from8_lowp(s[1]), glsl::from8_lowp(s[2]),
                                             glsl::from8_lowp(s[3]))
                                : glsl::vec4(glsl::from8(s[0]), glsl::from8(s[1]), glsl::from8(s[2]), glsl::from8(s[3]));
            glsl::vec2 uv((x + 0.5f) / src.width, (y + 0.5f) / src.height);
            glsl::vec4 r = fn(c, uv);
            uint8_t* d = img.at(x, y);
            d[0] = glsl::to8(r.x);
            d[1] = glsl::to8(r.y);
            d[2] = glsl::to8(r.z);
            d[3] = alphaOne ? 255 : glsl::to8(r.w);
        }
    return img;
}

// WeddingWarm over a picture: five taps along x, lTapTexels texels apart (the spacing 1/384 of
// the width: 1 for a picture 384 texels wide), edges clamped.
glrig::Image Model_WeddingWarmImage(const glrig::Image& src, const uint8_t* rows, int lTapTexels, bool alphaOne);
// Blend's picture: the background minus the first layer, alpha included, stretched over w x h.
glrig::Image Model_BlendImage(const Picture& bg, const Picture& layer1, int w, int h);

}  // namespace vyrde
