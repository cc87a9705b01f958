// vyr_render: renders one picture through one effect of libVyrFilter on a headless EGL context,
// driving the engine through its flat interface exactly as a camera app does, and writes the
// engine's capture as a PNG file. Without --input it renders the built-in test chart.
//
//   ./vyr render --effect ID [--level 0..100] [--input PICTURE.png] [--frame KIND]
//                [--turn N] [--angle N] [--size WxH] [--res DIR|sample] --output OUT.png
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "filters/filter_list.h"
#include "tools/chart/xsampleresources.h"
#include "tools/chart/xtestchart.h"
#include "tools/common/xpngwriter.h"
#include "tools/render/xheadlessgl.h"
#include "tools/render/xrenderkit.h"

namespace {

const char* const kUsage =
    "usage: vyr render --effect ID [--level 0..100] [--input PICTURE.png] [--frame KIND]\n"
    "                  [--turn N] [--angle N] [--size WxH] [--res DIR|sample] --output OUT.png\n"
    "\n"
    "Renders one picture through one effect on a headless GL context and writes what the\n"
    "engine captures as a PNG file.\n"
    "\n"
    "  --effect ID    effect identifier, decimal or 0x hex: 0 (pass-through) or one of --list\n"
    "  --level N      effect level 0..100 (default 100)\n"
    "  --input FILE   PNG picture (default: the built-in test chart, 960x640)\n"
    "  --frame KIND   how the picture reaches the engine: texture (default), oes, nv21, nv12, bgra\n"
    "  --turn N       sensor turn code: 0 none, 1 270 mirrored, 2 90, 3 270, 4 90 mirrored\n"
    "  --angle N      device angle in degrees: 0, 90, 180, 270 or 360\n"
    "  --size WxH     output size (default: the picture's size)\n"
    "  --res DIR      resource directory of effects that read image files; --res sample uses\n"
    "                 a temporary folder of generated sample images (removed afterwards; name a\n"
    "                 folder called sample as ./sample)\n"
    "  --output FILE  the PNG to write (RGBA)\n"
    "  --list         list the effect identifiers and names\n"
    "  --help         this text\n";

// Pairs the identifier that --effect accepts with the name that --list prints.
struct EffectName {
    long id;
    const char* name;
};
// Takes the first two columns of each list row and swallows the rest, so further columns in the
// list don't affect this table.
#define VYR_RENDER_EFFECT_ROW(id, Name, ...) {id, #Name},
const EffectName kEffects[] = {VYR_FILTER_LIST(VYR_RENDER_EFFECT_ROW)};
#undef VYR_RENDER_EFFECT_ROW

// Identifier 0, the pass-through, has no row in the table and is accepted separately.
bool KnownEffect(long id) {
    if (id == 0) return true;
    for (const EffectName& e : kEffects)
        if (e.id == id) return true;
    return false;
}

// Prints one message and hands the exit code back, so callers can write return Fail(...). The
// format takes at most two strings; unused ones are ignored by fprintf. Text from the user belongs
// in a or b, never in fmt, where a percent sign would be read as a conversion.
int Fail(int code, const char* fmt, const char* a = "", const char* b = "") {
    fprintf(stderr, "vyr render: ");
    fprintf(stderr, fmt, a, b);
    fprintf(stderr, "\n");
    return code;
}

// Accepts a whole number within lo..hi and nothing after it. Base 0 lets the prefix choose the
// notation: 0x100001a1 is read as hex and gives 268435873, while 010 is octal and gives 8. The
// output is written only on success.
bool ParseLong(const char* s, long lo, long hi, long* out) {
    if (!s || !*s) return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    char* end = nullptr;
    const long v = strtol(s, &end, 0);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Splits at the first x, so 1280x720 gives 1280 and 720. A missing side is an empty string, which
// ParseLong refuses. Neither output is touched unless both sides are valid.
bool ParseSize(const char* s, int* w, int* h) {
    const char* x = s ? strchr(s, 'x') : nullptr;
    if (!x) return false;
    const std::string ws(s, x - s);
    long lw = 0, lh = 0;
    if (!ParseLong(ws.c_str(), 1, 16384, &lw) || !ParseLong(x + 1, 1, 16384, &lh)) return false;
    *w = (int)lw;
    *h = (int)lh;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vyrrender::RenderRequest req;
    // These own the text that input and output point to. The value string in the loop lives for
    // one pass only, so pointing into it would leave dangling pointers.
    std::string inputPath, outputPath;
    // Null means that no picture was named and the test chart is used.
    const char* input = nullptr;
    const char* output = nullptr;
    // A separate flag is needed because 0 is a valid effect identifier and can't stand for a
    // missing option.
    bool haveEffect = false;

    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        std::string value;
        bool hasValue = false;
        const size_t eq = opt.find('=');
        // Handles the --name=value form. Only the first equals sign splits, so --output=a=b.png
        // gives the path a=b.png.
        if (opt.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
            hasValue = true;
        }
        // The help and list options end the program as soon as they are reached, so the required
        // options need not be present; a bad option before them is still reported first.
        if (opt == "--help" || opt == "-h") {
            fputs(kUsage, stdout);
            return 0;
        }
        if (opt == "--list") {
            // The pass-through is printed by hand because it is not in the table.
            printf("0x%08lx  %s\n", 0L, "none (pass-through)");
            for (const EffectName& e : kEffects) printf("0x%08lx  %s\n", e.id, e.name);
            return 0;
        }
        // An option added to the chain below must be listed here too, otherwise it is refused as
        // unknown before the chain is reached.
        static const char* const kWithValue[] = {"--effect", "--level", "--input", "--frame", "--turn",
                                                 "--angle", "--size", "--res", "--output"};
        bool known = false;
        for (const char* k : kWithValue) known = known || opt == k;
        if (!known) return Fail(2, "unknown option '%s' (see --help)", argv[i]);
        if (!hasValue) {
            if (i + 1 >= argc) return Fail(2, "option %s needs a value (see --help)", opt.c_str());
            // The next argument is taken as it is, even if it starts with dashes: --level --turn
            // tries to read --turn as a level and fails.
            value = argv[++i];
        }
        const char* v = value.c_str();
        long n = 0;
        if (opt == "--effect") {
            // The upper bound keeps the identifier within 32 bits; KnownEffect then checks it
            // against the list.
            if (!ParseLong(v, 0, 0xFFFFFFFFL, &n)) return Fail(2, "bad effect identifier '%s'", v);
            if (!KnownEffect(n)) return Fail(2, "unknown effect identifier '%s' (see --list)", v);
            req.effectId = n;
            haveEffect = true;
        } else if (opt == "--level") {
            if (!ParseLong(v, 0, 100, &n)) return Fail(2, "bad level '%s' (0..100)", v);
            req.level = (int)n;
        } else if (opt == "--input") {
            inputPath = value;
            input = inputPath.c_str();
        } else if (opt == "--frame") {
            if (!vyrrender::ParseFrameKind(v, &req.frame))
                return Fail(2, "bad frame kind '%s' (texture, oes, nv21, nv12 or bgra)", v);
        } else if (opt == "--turn") {
            if (!ParseLong(v, 0, 4, &n)) return Fail(2, "bad turn code '%s' (0..4)", v);
            req.turn = (int)n;
        } else if (opt == "--angle") {
            // Both tests are needed: 45 is in range but not a multiple of 90, and 450 is a
            // multiple but out of range.
            if (!ParseLong(v, 0, 360, &n) || n % 90 != 0) return Fail(2, "bad angle '%s' (0, 90, 180, 270 or 360)", v);
            req.angle = (int)n;
        } else if (opt == "--size") {
            if (!ParseSize(v, &req.outWidth, &req.outHeight)) return Fail(2, "bad size '%s' (WxH, 1..16384)", v);
        } else if (opt == "--res") {
            if (value.size() > 259) return Fail(2, "resource directory path longer than 259 bytes");
            req.resPath = value;
        } else if (opt == "--output") {
            outputPath = value;
            output = outputPath.c_str();
        }
    }
    // Checked after the loop so that the options can come in any order.
    if (!haveEffect) return Fail(2, "--effect ID is required (see --help)");
    // The second test catches an empty value, as in --output= with nothing after it.
    if (!output || !*output) return Fail(2, "--output OUT.png is required (see --help)");

    std::vector<uint8_t> picture;
    int w = 0, h = 0;
    if (input) {
        const long res = vyrrender::LoadPicture(input, &picture, &w, &h);
        // The loader's code is turned into readable text for the second placeholder.
        if (res != 0) return Fail(1, "cannot read picture '%s': %s", input, vyrrender::PictureErrorText(res));
    } else {
        w = vyrchart::kDefaultChartWidth;
        h = vyrchart::kDefaultChartHeight;
        vyrchart::MakeTestChart(w, h, &picture);
    }

    std::string why;
    // Declared before the GL context, so it is destroyed after it and the sample folder outlasts
    // the context on every return path.
    vyrchart::SampleDir sample;
    // Only the exact word selects the generated images; ./sample compares as different and is used
    // as a normal folder.
    if (req.resPath == "sample") {
        if (!sample.Make("/tmp/vyr-render-res-XXXXXX", &why))
            return Fail(1, "no sample resource directory: %s", why.c_str());
        req.resPath = sample.dir;
    }

    vyrrender::HeadlessGL gl;
    if (!gl.Init(&why)) return Fail(1, "no headless GL context: %s", why.c_str());
    GLint maxSide = 0;
    // The limit can only be queried once Init has made a context current, which is why sizes are
    // checked this late and not while parsing.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    // A size of 0 means --size was not given, and the picture's own size is used.
    const int outW = req.outWidth ? req.outWidth : w, outH = req.outHeight ? req.outHeight : h;
    // The input is checked as well as the output, so a small --size does not let an oversized
    // picture through.
    if (outW > maxSide || outH > maxSide || w > maxSide || h > maxSide) {
        char buf[64];
        // Fail takes strings only, so the number is turned into text first.
        snprintf(buf, sizeof(buf), "%d", (int)maxSide);
        return Fail(2, "picture or output larger than the GL limit of %s pixels", buf);
    }

    vyrrender::RenderResult result;
    const long res = vyrrender::RenderPicture(gl, picture.data(), w, h, req, &result, &why);
    // The reason is passed as an argument and not as the format, so percent signs in it are
    // printed as they are.
    if (res != 0) return Fail(1, "%s", why.c_str());
    if (!XPngWriter_SaveRGBA8(output, result.rgba.data(), result.width, result.height, result.width * 4))
        return Fail(1, "cannot write '%s'", output);
    printf("vyr render: effect 0x%lx, level %d, %s frame %dx%d -> %s (%dx%d)\n", req.effectId, req.level,
           vyrrender::FrameKindName(req.frame), w, h, output, result.width, result.height);
    return 0;
}
