// The colour functions several fragment texts share, modelled once for the CPU models: the
// Saturation forms, Lightness, and the HSVAdjust family (hue, saturation, value on the 0..255
// scale; the hue rounded up to whole degrees; hue deltas ramped over 30-degree edges).
#pragma once

#include <math.h>

#include "filters/common/glsl_model.h"

namespace glsl {

// GLSL's mod: x - y * floor(x / y).
inline float mod(float x, float y) { return x - y * floorf(x / y); }

// Saturation, full form on the 0..1 scale.
inline vec3 SaturationFull(vec3 c, float s) {
    float lo = min3(c), hi = max3(c);
    float d = hi - lo, s2 = hi + lo, L = s2 * 0.5f;
    s2 = L >= 0.5f ? 2.007843137f - s2 : s2 + 0.0039215686f;
    float S = d / s2, k;
    if (s > 0.0f) {
        float t = s + S;
        t = t >= 1.0f ? S : 1.0f - s;
        k = 1.0f / (t + 0.0009765625f) - 1.0f;
    } else {
        k = s;
    }
    return clamp(c + (c - L) * k, 0.0f, 1.0f);
}

// Saturation, full form on the 0..255 scale.
inline vec3 Saturation255(vec3 c, float s) {
    float lo = min3(c), hi = max3(c);
    float d = hi - lo, s2 = hi + lo, L = s2 * 0.5f;
    s2 = L >= 128.0f ? 512.0f - s2 : s2 + 1.0f;
    float S = d / s2, k;
    if (s > 0.0f) {
        float t = s + S;
        t = t >= 1.0f ? S : 1.0f - s;
        k = 1.0f / (t + 0.0009765625f) - 1.0f;
    } else {
        k = s;
    }
    return clamp(c + (c - L) * k, 0.0f, 255.0f);
}

// Saturation, linear form: k = s about L = (min + max) / 2.
inline vec3 SaturationLinear(vec3 c, float s) {
    float L = (min3(c) + max3(c)) * 0.5f;
    return clamp(c + (c - L) * s, 0.0f, 1.0f);
}

// Lightness on the 0..255 scale: towards black below 0, towards white above.
inline vec3 Lightness(vec3 c, float l) {
    float mx = max3(c), mn = min3(c);
    if (l <= 0.0f) return clamp(c + (c - mx) * l, 0.0f, 255.0f);
    return clamp(c - (c - mn) * l, 0.0f, 255.0f);
}

// Hue (whole degrees, rounded up), saturation and value of a 0..255 colour.
inline vec3 GetHSV(vec3 c) {
    float mx = max3(c), mn = min3(c);
    float S = mx != 0.0f ? 1.0f - mn / mx : 0.0f;
    float hue = 0.0f;
    if (S != 0.0f) {
        float h;
        if (c.x == mx)
            h = (c.y - c.z) / (mx - mn);
        else if (c.y == mx)
            h = 2.0f + (c.z - c.x) / (mx - mn);
        else
            h = 4.0f + (c.x - c.y) / (mx - mn);
        hue = mod(ceilf(h * 60.0f) + 360.0f, 360.0f);
    }
    return vec3(hue, S, mx);
}

// A hue range: the delta ramps in over x..y, holds over y..z and ramps out over z..w (degrees;
// the red range wraps through 0).
struct HueRange {
    float x, y, z, w;
};

inline float GetDelta(float hue, float delta, const HueRange& r) {
    if (r.x <= hue && hue <= r.y) return delta * (hue - r.x) / 30.0f;
    if (r.y <= hue && hue <= r.z) return delta;
    if (r.x > r.z && ((hue >= 345.0f && hue <= 360.0f) || (hue >= 0.0f && hue <= 15.0f))) return delta;
    if (r.z <= hue && hue <= r.w) return delta * (r.w - hue) / 30.0f;
    return 0.0f;
}

// Back to 0..255 colour with p, q, t floored; colour where the hue is out of 0..360.
inline vec3 HSVToRGB(vec3 colour, vec3 hsv) {
    float H = hsv.x, S = hsv.y, V = hsv.z;
    float k = floorf(H / 60.0f), f = fract(H / 60.0f);
    float p = floorf(clamp(V * (1.0f - S), 0.0f, 255.0f));
    float q = floorf(clamp(V * (1.0f - S * f), 0.0f, 255.0f));
    float t = floorf(clamp(V * (1.0f - S * (1.0f - f)), 0.0f, 255.0f));
    if (k == 0.0f) return vec3(V, t, p);
    if (k == 1.0f) return vec3(q, V, p);
    if (k == 2.0f) return vec3(p, V, t);
    if (k == 3.0f) return vec3(p, q, V);
    if (k == 4.0f) return vec3(t, p, V);
    if (k == 5.0f) return vec3(V, p, q);
    return colour;
}

}  // namespace glsl
