// A thin layer over the GL entry points the library calls, for counting and for recording.
//
// Link: the executable that wants it takes the object library vyr_glcalls and ENABLE_EXPORTS
// (cmake: vyr_use_glcalls(target)). The layer defines glDrawArrays, glTexImage2D, ... and
// XMemAlloc / XMemRealloc in the executable itself; the dynamic linker then binds the library's
// calls to these definitions, and each one counts, optionally records, and calls the real
// function (found with dlsym(RTLD_NEXT)). Real GL runs underneath every call: nothing is mocked.
//
//   glcalls::Reset();                 // counters to 0
//   ... one frame ...
//   glcalls::Counts c = glcalls::Take();
//
//   glcalls::Recording rec;
//   glcalls::BeginRecording(&rec);    // every state-setting and drawing call until End...
//   ... one library frame ...
//   glcalls::EndRecording();          // ... kept with copies of the client memory it reads
//   glcalls::Replay(rec);             // the same calls straight to GL, without the library
//
// A recording holds no queries (glGet*, glGetError, location look-ups), no object creation or
// deletion and no state change that sets a value already in force: it is the bare GL of the
// frame, the least a hand-written loop would issue to draw the same passes with the same
// programs, uniforms, tables and framebuffers. The names in it belong to the live effect, so a
// replay is valid only while the effect that was recorded is.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace glcalls {

// What the library asked of GL (and of the heap) since the last Reset.
struct Counts {
    long calls = 0;    // every intercepted GL call
    long draws = 0;    // glDrawArrays, glDrawElements
    long clears = 0;   // glClear
    long uploads = 0;  // glTexImage2D / glTexSubImage2D with pixels
    long uploadBytes = 0;
    long storages = 0;      // glTexImage2D without pixels (storage only)
    long copies = 0;        // glCopyTexSubImage2D
    long readbacks = 0;     // glReadPixels
    long compiles = 0;      // glCompileShader
    long links = 0;         // glLinkProgram
    long shaders = 0;       // glCreateShader
    long programs = 0;      // glCreateProgram
    long textures = 0;      // names made by glGenTextures
    long framebuffers = 0;  // names made by glGenFramebuffers
    long deletes = 0;       // glDelete* calls
    long queries = 0;       // glGet*, glGetError, location look-ups, glCheckFramebufferStatus
    long allocs = 0;        // XMemAlloc, XMemRealloc (any thread)

    // Anything a steady-state frame must not do: compile, link, create or allocate.
    long Creations() const {
        return compiles + links + shaders + programs + textures + framebuffers + storages + allocs;
    }
    std::string Describe() const;
};

void Reset();
Counts Take();  // the counts since Reset (they keep running)

// Bytes of texture storage alive now, from every glTexImage2D and glDeleteTextures seen so far
// (level 0 and up, by format and type).
long LiveTextureBytes();

struct Call {
    uint8_t op = 0;
    int64_t a[9] = {};
    float f[4] = {};
    std::vector<uint8_t> blob;  // pixels, uniform arrays, vertex and index data
};

struct Recording {
    std::vector<Call> calls;   // what is replayed
    long seen = 0;             // GL calls intercepted while recording
    long dropped = 0;          // state changes left out because the value was in force already
    long queries = 0;          // queries left out
    size_t readbackBytes = 0;  // the largest glReadPixels (the replay reads into a scratch buffer)
};

void BeginRecording(Recording* rec);
void EndRecording();
// Issues the recorded calls to GL in order (no glFinish).
void Replay(const Recording& rec);

}  // namespace glcalls
