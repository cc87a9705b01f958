// Shared pieces of the layer-graph suites: a scratch folder for configuration files, an XML text
// builder, the keyframe and quad formulas worked out on their own (the oracle), and a renderer
// that only records what the graph hands it.
#pragma once

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/xrender.h"
#include "gltoolkit/xkeyframe.h"
#include "layergraph/xlayerrecords.h"

namespace lgtest {

// A fresh folder under the test temporary directory, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string base = testing::TempDir();
        if (base.empty() || base.back() != '/') base += '/';
        std::string tmpl = base + "vyr_layergraph_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~ScratchDir() {
        if (!path_.empty()) {
            std::string cmd = "rm -rf '" + path_ + "'";
            if (system(cmd.c_str()) != 0) fprintf(stderr, "could not remove %s\n", path_.c_str());
        }
    }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes the text (bytes as they are) and answers the file's path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string p = File(name);
        FILE* f = fopen(p.c_str(), "wb");
        if (f) {
            fwrite(text.data(), 1, text.size(), f);
            fclose(f);
        }
        return p;
    }

private:
    std::string path_;
};

// ---------------------------------------------------------------- XML text

inline std::string Tag(const std::string& name, const std::string& body) {
    return "<" + name + ">" + body + "</" + name + ">";
}
inline std::string Tag(const std::string& name, long v) { return Tag(name, std::to_string(v)); }
inline std::string TagF(const std::string& name, double v) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%.9g", v);
    return Tag(name, std::string(buf));
}
inline std::string Pos(const std::string& name, double x, double y) { return Tag(name, TagF("X", x) + TagF("Y", y)); }

// One GradualNode; min / max left out when absent is true for them.
struct Key {
    long t;
    long v;
    bool hasMin = false;
    long min = 0;
    bool hasMax = false;
    long max = 0;
};
inline std::string GradualList(const std::string& name, const std::vector<Key>& keys) {
    std::string body;
    for (const Key& k : keys) {
        std::string n = Tag("TimeStamp", k.t) + Tag("Value", k.v);
        if (k.hasMin) n += Tag("MinValue", k.min);
        if (k.hasMax) n += Tag("MaxValue", k.max);
        body += Tag("GradualNode", n);
    }
    return Tag(name, body);
}
struct ColorKey {
    long t, r, g, b, a;
};
inline std::string ColorList(const std::vector<ColorKey>& keys) {
    std::string body;
    for (const ColorKey& k : keys)
        body += Tag("GradualColorNode",
                    Tag("TimeStamp", k.t) + Tag("R", k.r) + Tag("G", k.g) + Tag("B", k.b) + Tag("A", k.a));
    return Tag("ColorTransition", body);
}
inline std::string Layer(int type, const std::string& name, const std::string& body) {
    return "<Layer type=\"" + std::to_string(type) + "\" name=\"" + name + "\">" + body + "</Layer>";
}
inline std::string Effect(const std::string& body, const std::string& root = "Effect") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">" + body + "</" + root + ">\n";
}

// ---------------------------------------------------------------- the formulas, on their own

// v0 + trunc(float(v1 - v0) * (float(t - t0) / float(t1 - t0))); equal stamps give v0.
inline long KeyStep(long v0, long v1, long t0, long t1, long t) {
    if (t1 == t0) return v0;
    const float frac = (float)(t - t0) / (float)(t1 - t0);
    return v0 + (long)truncf((float)(v1 - v0) * frac);
}

// The value of a (non-random) keyframe list at t: false outside the stamps of a list of two or
// more entries.
inline bool KeyValue(const std::vector<std::pair<long, long>>& keys, long t, long* out) {
    if (keys.size() < 2) {
        *out = keys.empty() ? 0 : keys[0].second;
        return true;
    }
    if (t < keys.front().first || t > keys.back().first) return false;
    size_t k = 0;
    while (k + 2 < keys.size() && t >= keys[k + 1].first) ++k;
    *out = KeyStep(keys[k].second, keys[k + 1].second, keys[k].first, keys[k + 1].first, t);
    return true;
}

inline _tag_XGradualCertainValue Gradual(const std::vector<std::pair<long, long>>& keys) {
    _tag_XGradualCertainValue r{};
    for (const auto& k : keys) {
        r.items[r.lCount].lTimeStamp = k.first;
        r.items[r.lCount].lValue = k.second;
        r.items[r.lCount].lMinValue = k.second;
        r.items[r.lCount].lMaxValue = k.second;
        ++r.lCount;
    }
    return r;
}

// The four corners of a w x h quad turned by -angle degrees (clockwise for positive angles),
// either about its own centre (turnAboutCentre) or moved first and turned about the origin.
// Corner order: top-left, top-right, bottom-right, bottom-left.
struct Corner {
    double x, y;
};
inline void QuadCorners(double cx, double cy, double w, double h, double angleDeg, bool turnAboutCentre,
                        Corner out[4]) {
    const double lx[4] = {-w / 2, w / 2, w / 2, -w / 2};
    const double ly[4] = {h / 2, h / 2, -h / 2, -h / 2};
    const double a = -angleDeg * M_PI / 180.0;
    const double c = cos(a), s = sin(a);
    for (int k = 0; k < 4; ++k) {
        if (turnAboutCentre) {
            out[k].x = cx + lx[k] * c - ly[k] * s;
            out[k].y = cy + lx[k] * s + ly[k] * c;
        } else {
            const double px = lx[k] + cx, py = ly[k] + cy;
            out[k].x = px * c - py * s;
            out[k].y = px * s + py * c;
        }
    }
}

// The pixel rectangle of points in quad coordinates (x -1..1 across the width, y from
// -height/width to height/width), grown by 2 pixels and kept inside the surface.
inline __tag_XRect PixelRect(const std::vector<Corner>& pts, long W, long H) {
    const double s = (double)((W + 1) / 2);
    const double aspect = (double)H / (double)W;
    long l = 0, t = 0, r = 0, b = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
        const long px = (long)floor((pts[k].x + 1.0) * s + 0.5);
        const long py = (long)floor((aspect - pts[k].y) * s + 0.5);
        if (k == 0 || px < l) l = px;
        if (k == 0 || px > r) r = px;
        if (k == 0 || py < t) t = py;
        if (k == 0 || py > b) b = py;
    }
    l -= 2, t -= 2, r += 2, b += 2;
    auto clampl = [](long v, long lo, long hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return __tag_XRect{clampl(l, 0, W - 1), clampl(t, 0, H - 1), clampl(r, 0, W), clampl(b, 0, H)};
}

// ---------------------------------------------------------------- a renderer that records

struct DrawCall {
    std::string what;  // "begin", "layer", "end"
    _tag_XIRender_LayerInfo info{};
};

class RecordingRender : public CXRender {
public:
    XRESULT BeginRender(_tag_XIRender_Param*) override {
        calls.push_back(DrawCall{"begin", {}});
        return beginResult;
    }
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override {
        DrawCall c{"layer", *layer};
        calls.push_back(c);
        return layerResult;
    }
    XRESULT EndRender() override {
        calls.push_back(DrawCall{"end", {}});
        return XERR_NONE;
    }
    const char* TextureFile(long i) const { return i >= 0 && i < m_lTextureCount ? m_pszTextureFiles[i] : nullptr; }

    std::vector<DrawCall> calls;
    XRESULT beginResult = XERR_NONE;
    XRESULT layerResult = XERR_NONE;
};

}  // namespace lgtest
