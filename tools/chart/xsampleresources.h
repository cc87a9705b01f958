// A sample resource directory: every image file that a filter reads by name from the resource
// directory the app names when it selects the effect, generated in code (pure functions of the
// pixel position, no files shipped) so the tests, the gallery and the renderer run the
// resource-file filters without the app's own pictures.
//
// Each file is a PNG image whatever its extension, at the size its name states (or a size of the
// kind the filter reads where the name states none), with content of the kind the filter does
// with it: a vignette mask, a light leak, a tone-curve strip, a 2-D blend lookup, an overlay
// map. The pictures are smooth, so a lookup that lands one texel over changes a result little.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace vyrchart {

// One pixel of a sample image: x, y from the top left of a width x height image; writes
// `channels` bytes (grey; R, G, B; or R, G, B, A).
typedef void (*PFN_SamplePixel)(int x, int y, int width, int height, uint8_t* out);

struct SampleResource {
    const char* szFile;     // the name the filter joins to the resource directory
    const char* szFilters;  // the filters that read it
    int width;
    int height;
    int channels;           // 1 grey, 3 RGB, 4 RGBA
    PFN_SamplePixel pfnPixel;
    const char* szWhat;     // what the filter does with it
};

// Every sample file, in the order of the filters that read them.
const SampleResource* SampleResources(size_t* count);
// The row for a file name; null for a name no filter reads.
const SampleResource* FindSampleResource(const char* szFile);

// The image's pixels, top row first, `channels` bytes per pixel, no padding.
std::vector<uint8_t> MakeSampleImage(const SampleResource& r);

// Writes every sample file into dir as a PNG (the folder is made when missing; its parent must
// exist). Each file is written under a temporary name and renamed into place, so processes that
// fill the same folder at once never read a half-written file. False, with a reason in *err
// when given, for a folder that cannot be made or a file that cannot be written.
bool WriteSampleResources(const char* dir, std::string* err = nullptr);

// Removes the sample files (and nothing else) from dir, then the folder itself if it is empty.
void RemoveSampleResources(const char* dir);

// A temporary folder with the sample resource images, removed with the object.
struct SampleDir {
    std::string dir;
    // Makes the folder from a mkdtemp template (ending in XXXXXX) and writes the files into it;
    // false, with a reason in *why, when either fails.
    bool Make(const char* szTemplate, std::string* why);
    ~SampleDir();
};

}  // namespace vyrchart
