// vyr_gallery: renders every filter the library serves on the built-in test chart (or a given
// picture) through the command-line renderer's path (the flat engine interface, a texture frame,
// the engine's own capture), and writes one PNG per filter, a contact sheet and an index.html.
// The filters that read image files get a temporary sample resource directory (or the app's own
// with --res).
//
//   ./vyr gallery [--input PICTURE.png] [--out DIR] [--level 0..100] [--frame KIND] [--res DIR]
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/xeffectmgr.h"
#include "filters/filter_list.h"
#include "tools/chart/xsampleresources.h"
#include "tools/chart/xtestchart.h"
#include "tools/common/xpngwriter.h"
#include "tools/render/xheadlessgl.h"
#include "tools/render/xrenderkit.h"

namespace {

// Goes to stdout with status 0 for --help, and to stderr with status 2 after a missing value, an
// unknown option or an unknown frame kind.
const char* kUsage =
    "usage: vyr gallery [--input PICTURE.png] [--out DIR] [--level 0..100] [--frame KIND] [--res DIR]\n"
    "  Renders every filter the library serves on the built-in test chart (or PICTURE.png)\n"
    "  and writes into DIR (default ./gallery):\n"
    "    <identifier>_<name>.png  one picture per filter (e.g. 0x100001a1_FreshNew.png)\n"
    "    source.png               the picture every filter was given\n"
    "    contact_sheet.png        all of them side by side, in identifier order\n"
    "    index.html               the pictures with their names, identifiers and render times\n"
    "  --level   effect level handed with the output description (default 100)\n"
    "  --frame   camera frame kind: texture, oes, nv21, nv12, bgra (default texture)\n"
    "  --res     the app's resource directory, handed to every filter; by default a temporary\n"
    "            folder filled with generated sample images (vignettes, light leaks, tone\n"
    "            curves, overlay maps) for the filters that read image files\n";

// One row of the filter list. The name points at a string literal made by the row macro, so copies
// of the row stay valid without owning anything.
struct FilterRow {
    unsigned long id;
    const char* name;
    long variant;
};

// Every filter of the list, in identifier order.
std::vector<FilterRow> AllFilters() {
    std::vector<FilterRow> rows;
// The row macro turns the bare filter name into a string and pastes the variant onto XSHELL_, so a
// variant L becomes the constant XSHELL_L. Every variant used in the list therefore needs a
// constant of that form, or this stops compiling.
#define VYR_GALLERY_ROW_(id, Name, family, variant, ...) rows.push_back({(unsigned long)(id), #Name, XSHELL_##variant});
    VYR_FILTER_LIST(VYR_GALLERY_ROW_)
#undef VYR_GALLERY_ROW_
    return rows;
}

// True when the library serves the identifier with a filter of its own (not the default table).
bool Served(unsigned long id) {
    long n = 0;
    const _tag_XEffect_IdEntry* rows = XEffectMgr_GetBuiltinIdTable(&n);
    // The default table is handed in as the fallback and then compared by address, so an
    // identifier that resolves to the default counts as not served.
    return XEffectMgr_LookupTable(rows, n, id, &g_sXBaseEffect_FuncTable) != &g_sXBaseEffect_FuncTable;
}

// Gives the short label shown on the HTML page. A new XSHELL_ constant needs a case here,
// otherwise its filters are labelled with a question mark.
const char* VariantName(long v) {
    switch (v) {
        case XSHELL_L: return "L";
        case XSHELL_LP: return "LP";
        case XSHELL_LP9: return "LP9";
        case XSHELL_F: return "F";
        case XSHELL_FS: return "FS";
        case XSHELL_F70: return "F70";
        case XSHELL_FS70: return "FS70";
        default: return "?";
    }
}

// Creates only the last folder of the path: for a/b, the folder a must already exist. An existing
// folder counts as success, so repeated runs can write into the same place.
bool MakeDir(const std::string& dir) {
    if (mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST) {
        // EEXIST is also reported when a plain file has that name, so the type has to be checked
        // before anything is written below it.
        struct stat st;
        return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return false;
}

// Pads to at least eight hex digits, so 0x1a1 becomes 0x000001a1. The same text starts the
// picture's file name and labels its cell on the page, which keeps the two easy to match.
std::string HexId(unsigned long id) {
    char buf[32];
    snprintf(buf, sizeof(buf), "0x%08lx", id);
    return buf;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again. Single
// quotes pass unchanged, so attribute values built from the result must be enclosed in double
// quotes.
std::string HtmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A tile of the contact sheet: the picture fitted into tw x th (box filter), on dark grey.
void DrawTile(const std::vector<uint8_t>& rgba, int w, int h, std::vector<uint8_t>& sheet, int sheetW, int x0, int y0,
              int tw, int th) {
    // The smaller ratio wins, so the whole picture fits and keeps its proportions. A 640x640
    // picture in a 240x160 tile gets min(0.375, 0.25) = 0.25, is drawn at 160x160 and starts 40
    // pixels in from the tile's left edge.
    const double scale = std::min((double)tw / w, (double)th / h);
    // A very long or thin picture could round down to zero pixels on one side; at least one is
    // kept.
    const int dw = std::max(1, (int)(w * scale)), dh = std::max(1, (int)(h * scale));
    const int ox = x0 + (tw - dw) / 2, oy = y0 + (th - dh) / 2;
    for (int y = 0; y < dh; y++)
        for (int x = 0; x < dw; x++) {
            // Each target pixel covers a range of source pixels. The upper end is at least one
            // past the lower, so a picture smaller than the tile still finds a source pixel, which
            // is then repeated.
            int sx0 = (int)((double)x / dw * w), sx1 = std::max(sx0 + 1, (int)((double)(x + 1) / dw * w));
            int sy0 = (int)((double)y / dh * h), sy1 = std::max(sy0 + 1, (int)((double)(y + 1) / dh * h));
            // n counts the source pixels actually added, because the ranges are cut at the
            // picture's edge; the average divides by that count and not by the nominal box size.
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1 && sy < h; sy++)
                for (int sx = sx0; sx < sx1 && sx < w; sx++, n++)
                    for (int c = 0; c < 4; c++) sum[c] += rgba[((size_t)sy * w + sx) * 4 + c];
            uint8_t* d = &sheet[((size_t)(oy + y) * sheetW + (ox + x)) * 4];
            for (int c = 0; c < 3; c++) d[c] = (uint8_t)(n ? sum[c] / n : 0);
            // The sheet stays opaque whatever alpha the filter's picture has.
            d[3] = 255;
        }
}

// What one filter's run leaves behind for the contact sheet and the page. The pixels are filled in
// only after the PNG was written, so an empty rgba means there is no tile to draw.
struct Entry {
    FilterRow row;
    std::string file;
    long result = 0;
    std::string error;
    double ms = 0.0;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const char* input = nullptr;
    std::string outDir = "gallery";
    std::string resDir;  // the app's resource directory (--res); empty: a temporary sample one
    // Holds the settings shared by all filters. The loop below copies it and changes only the
    // effect identifier.
    vyrrender::RenderRequest base;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Steps i forward itself, so the loop's own increment then skips the value. It ends the
        // program when the option is the last argument, so callers never see a null pointer.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                fprintf(stderr, "vyr gallery: %s needs a value\n%s", what, kUsage);
                exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            fputs(kUsage, stdout);
            return 0;
        } else if (a == "--input") {
            input = next("--input");
        } else if (a == "--out") {
            outDir = next("--out");
        } else if (a == "--level") {
            char* end = nullptr;
            long v = strtol(next("--level"), &end, 10);
            // The number must reach the end of the text: 50% stops at the percent sign and is
            // refused, and so is 0x10, because base 10 stops at the x.
            if (!end || *end || v < 0 || v > 100) {
                fprintf(stderr, "vyr gallery: --level takes 0..100\n");
                return 2;
            }
            base.level = (int)v;
        } else if (a == "--frame") {
            const char* k = next("--frame");
            if (!vyrrender::ParseFrameKind(k, &base.frame)) {
                fprintf(stderr, "vyr gallery: unknown frame kind '%s'\n%s", k, kUsage);
                return 2;
            }
        } else if (a == "--res") {
            resDir = next("--res");
            // An empty path is refused here because an empty resDir later means that sample images
            // are to be generated.
            if (resDir.empty() || resDir.size() > 259) {
                fprintf(stderr, "vyr gallery: --res takes a folder path of 1..259 bytes\n");
                return 2;
            }
        } else {
            fprintf(stderr, "vyr gallery: unknown argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    std::vector<uint8_t> picture;
    int w = 0, h = 0;
    std::string sourceName = "built-in test chart";
    if (input) {
        // Zero means success. Any other code is printed in hex and ends the run before a folder or
        // a GL context is made.
        long r = vyrrender::LoadPicture(input, &picture, &w, &h);
        if (r != 0) {
            fprintf(stderr, "vyr gallery: cannot read %s (code 0x%lx)\n", input, r);
            return 1;
        }
        sourceName = input;
    } else {
        w = vyrchart::kDefaultChartWidth;
        h = vyrchart::kDefaultChartHeight;
        if (!vyrchart::MakeTestChart(w, h, &picture)) {
            fprintf(stderr, "vyr gallery: cannot make the test chart\n");
            return 1;
        }
    }
    // Done before the GL set-up, so an unusable output folder is reported before any rendering
    // time is spent.
    if (!MakeDir(outDir)) {
        fprintf(stderr, "vyr gallery: cannot create the folder %s\n", outDir.c_str());
        return 1;
    }

    // One context serves all filters and must stay alive through the whole render loop.
    vyrrender::HeadlessGL gl;
    std::string why;
    if (!gl.Init(&why)) {
        fprintf(stderr, "vyr gallery: no GL context: %s\n", why.c_str());
        return 1;
    }

    // The resource directory every filter is handed.
    vyrchart::SampleDir sample;
    // Copied before resDir may be replaced below, so the page names the folder the user gave, or
    // says the images were generated, and does not show a temporary path.
    std::string resNote = resDir;
    if (resDir.empty()) {
        if (!sample.Make("/tmp/vyr-gallery-res-XXXXXX", &why)) {
            fprintf(stderr, "vyr gallery: no sample resource directory: %s\n", why.c_str());
            return 1;
        }
        resDir = sample.dir;
        resNote = "generated sample images";
    }
    // Set before the loop copies base, so every request carries the directory, whether or not its
    // filter reads files.
    base.resPath = resDir;

    XPngWriter_SaveRGBA8((outDir + "/source.png").c_str(), picture.data(), w, h, w * 4);
    std::vector<Entry> entries;
    int failures = 0;
    for (const FilterRow& row : AllFilters()) {
        // Identifiers that fall back to the default table are left out entirely: they get no
        // entry, no tile and no place in the failure count.
        if (!Served(row.id)) continue;
        Entry e;
        e.row = row;
        e.file = HexId(row.id) + "_" + row.name + ".png";
        // A fresh copy and a fresh result for each filter keep one render's request and output
        // from carrying over into the next.
        vyrrender::RenderRequest req = base;
        req.effectId = (long)row.id;
        vyrrender::RenderResult res;
        // The steady clock does not jump when the system time is changed. The end is taken right
        // after the render, so PNG encoding and disk writes are not part of the figure.
        auto t0 = std::chrono::steady_clock::now();
        e.result = vyrrender::RenderPicture(gl, picture.data(), w, h, req, &res, &e.error);
        e.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The file is written only after a successful render. Its row stride is width * 4 because
        // the pixels are passed as tightly packed RGBA.
        if (e.result == 0 && XPngWriter_SaveRGBA8((outDir + "/" + e.file).c_str(), res.rgba.data(), res.width,
                                                  res.height, res.width * 4)) {
            // Moved only after the save has used the buffer. The pixels stay in memory until the
            // contact sheet is drawn, so memory use grows with the number of filters and the
            // picture size.
            e.rgba = std::move(res.rgba);
            e.w = res.width;
            e.h = res.height;
            printf("%s %-24s %8.1f ms  %s\n", HexId(row.id).c_str(), row.name, e.ms, e.file.c_str());
        } else {
            if (e.result == 0) e.error = "cannot write " + e.file;
            // A failed filter does not stop the run; the others are still rendered and the count
            // decides the exit status at the end.
            failures++;
            printf("%s %-24s FAILED: %s\n", HexId(row.id).c_str(), row.name, e.error.c_str());
        }
        // Failed entries are kept too, so that they appear on the page and hold their place on the
        // sheet.
        entries.push_back(std::move(e));
    }

    // Contact sheet: the source first, then every filter in identifier order.
    const int cols = 6, tw = 240, th = 160, gap = 8;
    // The extra tile is the source picture, so there is at least one tile even without entries.
    const int tiles = (int)entries.size() + 1;
    // Rounds up: 10 entries make 11 tiles, and (11 + 5) / 6 = 2 rows.
    const int rows = (tiles + cols - 1) / cols;
    // There is a gap on both outer sides as well as between tiles, hence one gap more than tiles.
    // Six columns give 6 * 240 + 7 * 8 = 1496 pixels, two rows give 2 * 160 + 3 * 8 = 344.
    const int sw = cols * tw + (cols + 1) * gap, sh = rows * th + (rows + 1) * gap;
    std::vector<uint8_t> sheet((size_t)sw * sh * 4);
    // Fills the sheet with opaque dark grey first, because DrawTile writes only the pixels its
    // picture covers; gaps, margins and tiles without a picture keep this colour.
    for (size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = sheet[i + 1] = sheet[i + 2] = 40;
        sheet[i + 3] = 255;
    }
    for (int t = 0; t < tiles; t++) {
        // Tile 7 is in column 1 of row 1, so it starts at x = 8 + 248 = 256 and y = 8 + 168 = 176.
        const int x0 = gap + (t % cols) * (tw + gap), y0 = gap + (t / cols) * (th + gap);
        // Tile 0 is the source, so tile t shows entry t - 1. An entry without pixels leaves its
        // tile blank and does not shift the later ones.
        if (t == 0)
            DrawTile(picture, w, h, sheet, sw, x0, y0, tw, th);
        else if (!entries[t - 1].rgba.empty())
            DrawTile(entries[t - 1].rgba, entries[t - 1].w, entries[t - 1].h, sheet, sw, x0, y0, tw, th);
    }
    XPngWriter_SaveRGBA8((outDir + "/contact_sheet.png").c_str(), sheet.data(), sw, sh, sw * 4);

    // index.html
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>libVyrFilter gallery</title>\n"
        "<style>body{font-family:sans-serif;background:#222;color:#ddd}"
        ".grid{display:flex;flex-wrap:wrap;gap:12px}.cell{width:320px}"
        ".cell img{width:320px;display:block}.id{color:#999;font-family:monospace}"
        ".fail{color:#f66}</style></head><body>\n";
    // The source name can be a path from the command line and the note a folder name, so both are
    // escaped before they enter the page.
    html += "<h1>libVyrFilter gallery</h1>\n<p>Source: " + HtmlEscape(sourceName) + " (" + std::to_string(w) + " x " +
            std::to_string(h) + "), level " + std::to_string(base.level) + ", frame kind " +
            vyrrender::FrameKindName(base.frame) + ", resource files: " + HtmlEscape(resNote) + "; " +
            std::to_string(entries.size()) +
            " filters. Render time: engine set-up, effect creation (program, tables, textures), one frame and the "
            "capture.</p>\n<p><a href=\"contact_sheet.png\">Contact sheet</a></p>\n<div class=\"grid\">\n";
    // Picture links are bare file names, relative to the page in the same folder, so the folder
    // can be moved as a whole.
    html += "<div class=\"cell\"><img src=\"source.png\" alt=\"source\"><b>source</b></div>\n";
    for (const Entry& e : entries) {
        html += "<div class=\"cell\">";
        if (e.result == 0)
            html += "<img src=\"" + HtmlEscape(e.file) + "\" alt=\"" + HtmlEscape(e.row.name) + "\">";
        html += "<b>" + HtmlEscape(e.row.name) + "</b> <span class=\"id\">" + HexId(e.row.id) + "</span><br>";
        char t[64];
        snprintf(t, sizeof(t), "%.1f ms", e.ms);
        html += std::string("variant ") + VariantName(e.row.variant) + ", " + t;
        if (e.result != 0) html += "<br><span class=\"fail\">failed: " + HtmlEscape(e.error) + "</span>";
        html += "</div>\n";
    }
    html += "</div>\n</body></html>\n";
    FILE* f = fopen((outDir + "/index.html").c_str(), "w");
    // With an item size of 1, fwrite returns the bytes accepted, so a short write shows up as a
    // smaller count. A null file is caught first and never reaches fwrite.
    if (!f || fwrite(html.data(), 1, html.size(), f) != html.size()) {
        fprintf(stderr, "vyr gallery: cannot write %s/index.html\n", outDir.c_str());
        if (f) fclose(f);
        return 1;
    }
    fclose(f);
    printf("vyr gallery: %zu filters, %d failed; open %s/index.html\n", entries.size(), failures, outDir.c_str());
    // Status 1 also covers a run that finished with failed filters; status 2 is kept for bad
    // arguments.
    return failures ? 1 : 0;
}
