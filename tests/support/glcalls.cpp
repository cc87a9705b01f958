// The GL call layer (see glcalls.h): definitions of the GL entry points the library calls, made
// in the executable so that the library binds to them; each counts, records when asked, and calls
// the real entry point.
#include "support/glcalls.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <array>
#include <atomic>
#include <map>
#include <unordered_map>

#include "platform/xplatform.h"

namespace glcalls {
namespace {

// Numbered from 1, so 0 is not a recorded operation. A new value needs a wrapper that records it
// and a case in Replay, whose default branch skips an unknown op silently. If the call is plain
// state, it also needs a case in Minimiser::Redundant, whose default keeps the call. If the call
// has an effect of its own, it needs a place in IsAction, or it may be trimmed from the end of a
// recording.
enum Op : uint8_t {
    kActiveTexture = 1,
    kBindTexture,
    kBindFramebuffer,
    kBindRenderbuffer,
    kBindBuffer,
    kUseProgram,
    kViewport,
    kClearColor,
    kClear,
    kEnable,
    kDisable,
    kPixelStorei,
    kTexParameteri,
    kTexImage2D,
    kTexSubImage2D,
    kCopyTexSubImage2D,
    kUniform1i,
    kUniform1f,
    kUniform2f,
    kUniform4f,
    kUniform1fv,
    kUniform2fv,
    kUniform3fv,
    kUniform4fv,
    kUniformMatrix4fv,
    kVertexAttribPointer,
    kEnableVertexAttribArray,
    kDisableVertexAttribArray,
    kDrawArrays,
    kDrawElements,
    kReadPixels,
    kFlush,
    kFramebufferTexture2D,
    kUniform3f,
    kUniform2i,
    kColorMask
};

// Counters: relaxed atomics (XMemAlloc may run on worker threads).
struct AtomicCounts {
    // One atomic for each field listed in kCounterFields. A counter added here without a row in
    // that table would still be bumped, but Reset would not clear it and Take would not report it.
    std::atomic<long> calls{0}, draws{0}, clears{0}, uploads{0}, uploadBytes{0}, storages{0}, copies{0}, readbacks{0},
        compiles{0}, links{0}, shaders{0}, programs{0}, textures{0}, framebuffers{0}, deletes{0}, queries{0}, allocs{0};
};
AtomicCounts g_counts;

// Relaxed order suffices because each counter stands alone: no increment is lost between threads,
// but the order in which different counters change is not guaranteed to a reader on another
// thread.
inline void Bump(std::atomic<long>& c, long n = 1) { c.fetch_add(n, std::memory_order_relaxed); }

// What the layer follows of GL state on the GL thread (always, so that texture memory and the
// vertex data of a recorded draw are known).
struct Attrib {
    // The defaults are those GL gives an array that has had no pointer call: four floats, tightly
    // packed, disabled.
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const void* ptr = nullptr;
    // The array buffer bound when the pointer was set, not the one bound at draw time. With 0, ptr
    // is an address in client memory; otherwise it is an offset into the buffer.
    GLuint buffer = 0;
    bool enabled = false;
    // An index into g_rec->calls, kept instead of a pointer because the vector moves its elements
    // as it grows. It is -1 when the pointer was set outside the current recording, and
    // SnapshotArrays then has no call to attach data to.
    long recIndex = -1;  // the recorded glVertexAttribPointer call that set it
};
struct Tracked {
    // Holds the GL enum passed to glActiveTexture, such as GL_TEXTURE0 + 2, and not the bare unit
    // number. It stays 0 until the first such call passes through the layer.
    GLenum activeUnit = 0;
    std::map<std::pair<GLenum, GLenum>, GLuint> bound;          // (unit, target) -> name
    std::unordered_map<GLuint, std::map<GLint, long>> storage;  // name -> level -> bytes
    // The sum of the byte values in storage. SetStorage and glDeleteTextures change both together,
    // and any other code that edits storage must do the same.
    long liveBytes = 0;
    GLint unpackAlign = 4;
    GLuint arrayBuffer = 0, elementBuffer = 0;
    // Indexed by attribute location. The wrappers compare a location with the array's size before
    // they use it, so locations of 16 and up reach GL without being followed here.
    std::array<Attrib, 16> attribs;
};
Tracked g_state;
// Null when nothing is being recorded. The recording belongs to the caller of BeginRecording and
// must stay alive until EndRecording. Access has no lock, so only the GL thread may use it; the
// heap wrappers, which may run elsewhere, leave it alone.
Recording* g_rec = nullptr;

// RTLD_NEXT makes the search start after the object holding this code, so it finds the library's
// own function and not the wrapper of the same name, which would call itself without end. A
// missing symbol ends the process at once, since a wrapper has nothing to forward to.
void* Resolve(const char* name) {
    void* p = dlsym(RTLD_NEXT, name);
    if (!p) {
        fprintf(stderr, "glcalls: no real %s\n", name);
        abort();
    }
    return p;
}

// Declares a local static named real, so the lookup runs once for each place of use, on its first
// call, and C++ makes that initialisation thread-safe. Two uses need separate scopes, which is why
// the cases in Replay have braces. The type comes from the header's declaration, so the function
// must be declared before use.
#define REAL(name) static const auto real = reinterpret_cast<decltype(&::name)>(Resolve(#name))

// The packed 16-bit types are tested first because they fix the size whatever the format: GL_RGB
// with GL_UNSIGNED_SHORT_5_6_5 takes 2 bytes a pixel, not 3. For the rest the format decides,
// counting one byte for each component.
long BytesPerPixel(GLenum format, GLenum type) {
    if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1)
        return 2;
    switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE: return 1;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_RGB: return 3;
        default: return 4;
    }
}

// The size of the client memory GL reads for an image. Rows start at multiples of align, but the
// last row has no padding after it, so counting a full pitch there could read past the caller's
// buffer. A 5 x 3 GL_RGB image with alignment 4 has a row of 15 bytes and a pitch of 16, giving 16
// * 2 + 15 = 47 bytes. An empty image gives 0.
long ImageBytes(GLsizei w, GLsizei h, GLenum format, GLenum type, GLint align) {
    if (w < 1 || h < 1) return 0;
    const long row = (long)w * BytesPerPixel(format, type);
    const long pitch = (row + align - 1) / align * align;
    return pitch * (h - 1) + row;
}

// Needs a recording under way, since g_rec is used without a test. The reference returned is valid
// until the next call is appended, so a caller fills it in before anything else is recorded.
Call& Record(uint8_t op) {
    g_rec->calls.emplace_back();
    Call& c = g_rec->calls.back();
    c.op = op;
    return c;
}

// Counts a call whether or not it is recorded. During a recording, seen therefore also covers
// queries, creation and deletion, which leave no entry in calls.
inline void Seen() {
    Bump(g_counts.calls);
    if (g_rec) g_rec->seen++;
}
// A query goes through Seen first, so it is counted both in calls and in queries.
inline void Query() {
    Seen();
    Bump(g_counts.queries);
    if (g_rec) g_rec->queries++;
}

// Copies the bytes, because the application may change or free its memory once the GL call
// returns. A null pointer or a zero size leaves the blob as it was, and Replay passes an empty
// blob on as a null pointer.
void Blob(Call& c, const void* p, size_t n) {
    if (p && n) c.blob.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
}

// The default of 4 covers 32-bit types such as GL_FLOAT, GL_FIXED and GL_UNSIGNED_INT. Both vertex
// components and draw indices are measured with this.
long TypeSize(GLenum type) {
    switch (type) {
        case GL_BYTE:
        case GL_UNSIGNED_BYTE: return 1;
        case GL_SHORT:
        case GL_UNSIGNED_SHORT: return 2;
        default: return 4;
    }
}

// Before a recorded draw over vertices 0 .. n-1: the client memory of every enabled array is
// copied into the recording (a new pointer call when the same pointer now holds other data).
void SnapshotArrays(long n) {
    // Outside a recording, or with no vertices to read, there is nothing to copy. A count below 1
    // must stop here, or the size worked out below would turn negative before its conversion to
    // size_t.
    if (!g_rec || n < 1) return;
    for (size_t i = 0; i < g_state.attribs.size(); ++i) {
        Attrib& a = g_state.attribs[i];
        // Skips arrays the draw does not read, arrays whose data lives in a GL buffer, null
        // pointers, and pointers set before the recording began, which have no recorded call to
        // hold the data.
        if (!a.enabled || a.buffer != 0 || !a.ptr || a.recIndex < 0) continue;
        // A stride of 0 means tightly packed in GL, so the element size takes its place. The last
        // vertex adds only its own element, not a whole stride. Four vertices of two floats need 3
        // * 8 + 8 = 32 bytes when packed, and 3 * 16 + 8 = 56 bytes with a stride of 16.
        const long elem = a.size * TypeSize(a.type);
        const long stride = a.stride ? a.stride : elem;
        const size_t bytes = (size_t)((n - 1) * stride + elem);
        const uint8_t* src = static_cast<const uint8_t*>(a.ptr);
        Call& prev = g_rec->calls[(size_t)a.recIndex];
        // The first draw after a pointer call fills in that earlier call. GL reads client arrays
        // at draw time, so the data must be taken now and not when the pointer was set.
        if (prev.blob.empty()) {
            prev.blob.assign(src, src + bytes);
        } else if (prev.blob.size() != bytes || memcmp(prev.blob.data(), src, bytes) != 0) {
            // The earlier draw still needs the old bytes, so the new ones go into a second pointer
            // call that lands just before the coming draw. The copy is made before push_back
            // because growing the vector can invalidate prev. recIndex then moves to the new call,
            // so the next draw compares with the latest data.
            Call copy = prev;
            copy.blob.assign(src, src + bytes);
            g_rec->calls.push_back(std::move(copy));
            a.recIndex = (long)g_rec->calls.size() - 1;
        }
    }
}

// Looks at the active unit alone, as GL does for calls that name a target. A target never bound
// there gives 0, GL's default texture.
GLuint BoundTexture(GLenum target) {
    auto it = g_state.bound.find({g_state.activeUnit, target});
    return it == g_state.bound.end() ? 0 : it->second;
}

// Replaces the size of one level and moves the total by the difference. A level not seen before
// starts at 0, since the map creates it so. Redefining a level from 45 to 100 bytes adds 55, and
// giving it the same size again adds nothing.
void SetStorage(GLenum target, GLint level, long bytes) {
    const GLuint name = BoundTexture(target);
    long& slot = g_state.storage[name][level];
    g_state.liveBytes += bytes - slot;
    slot = bytes;
}

// ---------------------------------------------------------------- the recorded frame, minimal
// A state key and the value last set for it; a call setting a key to the value in force is left
// out. Keys are (kind, a, b).
typedef std::array<int64_t, 3> Key;

// Walks a recording in order while keeping its own picture of GL state, built from the recorded
// calls alone. It starts empty, so the first setting of each key is kept even if the context
// already held that value. A replay needs this, because the end of the previous replay may have
// left another value in force.
struct Minimiser {
    std::map<Key, std::vector<uint8_t>> state;
    // The active unit and current program as of the call being examined. Texture bindings and
    // uniforms are keyed by them, so the calls must be passed in recorded order with none left
    // out.
    int64_t unit = 0, program = 0;
    // From (unit, target) to texture name, used to find which texture a glTexParameteri call
    // changes.
    std::map<std::pair<int64_t, int64_t>, int64_t> bound;

    // Turns values into raw bytes, so settings of different types can be compared through one map.
    // The comparison is bitwise: 0.0f and -0.0f count as different, and the call is kept.
    template <typename T>
    static std::vector<uint8_t> Bytes(const T* p, size_t n, const std::vector<uint8_t>& extra = {}) {
        std::vector<uint8_t> v((const uint8_t*)p, (const uint8_t*)p + n * sizeof(T));
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    }
    // True when the call changes nothing.
    bool Redundant(const Call& c) {
        // Each case builds a key for the piece of state and the bytes of its new value. The key
        // must name everything that selects the state, or two separate settings would be taken for
        // one and a needed call dropped.
        Key k{};
        std::vector<uint8_t> v;
        switch (c.op) {
            case kActiveTexture:
                k = {c.op, 0, 0};
                v = Bytes(c.a, 1);
                unit = c.a[0];
                break;
            case kBindTexture:
                // A binding belongs to its unit and target, so texture 7 bound on two units makes
                // two keys and both calls stay.
                k = {c.op, unit, c.a[0]};
                v = Bytes(c.a + 1, 1);
                bound[{unit, c.a[0]}] = c.a[1];
                break;
            case kBindFramebuffer:
            case kBindRenderbuffer:
            case kBindBuffer:
                k = {c.op, c.a[0], 0};
                v = Bytes(c.a + 1, 1);
                break;
            case kUseProgram:
                k = {c.op, 0, 0};
                v = Bytes(c.a, 1);
                program = c.a[0];
                break;
            case kViewport:
                k = {c.op, 0, 0};
                v = Bytes(c.a, 4);
                break;
            case kClearColor:
                k = {c.op, 0, 0};
                v = Bytes(c.f, 4);
                break;
            case kColorMask:
                k = {c.op, 0, 0};
                v = Bytes(c.a, 4);
                break;
            case kEnable:
            case kDisable:
                // Both calls share one key and differ in the value, 1 or 0. With separate keys,
                // the second glEnable in the run enable, disable, enable would look redundant and
                // the capability would stay off in the replay.
                k = {kEnable, c.a[0], 0};
                v = {(uint8_t)(c.op == kEnable)};
                break;
            case kPixelStorei:
                k = {c.op, c.a[0], 0};
                v = Bytes(c.a + 1, 1);
                break;
            case kTexParameteri: {
                // Parameters belong to the texture object and not to the unit, so the key uses the
                // texture name. Setting the same filter on the same texture through another unit
                // is then recognised as a repeat. If the texture was bound before the recording
                // its name is unknown here, and the call is kept.
                auto it = bound.find({unit, c.a[0]});
                if (it == bound.end()) return false;
                k = {c.op, it->second, c.a[1]};
                v = Bytes(c.a + 2, 1);
                break;
            }
            case kUniform1i:
            case kUniform2i:
            case kUniform1f:
            case kUniform2f:
            case kUniform3f:
            case kUniform4f:
            case kUniform1fv:
            case kUniform2fv:
            case kUniform3fv:
            case kUniform4fv:
            case kUniformMatrix4fv:
                // Uniform values belong to a program and survive a switch to another, so the
                // program is part of the key. The uniform calls share one kind, because different
                // entry points can set the same location.
                k = {kUniform1i, program, c.a[0]};
                // The value takes in the integer arguments (for the array forms the count, and the
                // transpose flag for matrices), the array data, the four floats and finally the
                // op. With the op included, calls of different forms never compare as equal.
                v = Bytes(c.a + 1, 2, c.blob);
                v.insert(v.end(), (const uint8_t*)c.f, (const uint8_t*)(c.f + 4));
                v.push_back(c.op);
                break;
            case kVertexAttribPointer:
                k = {c.op, c.a[0], 0};
                // Covers size, type, normalisation, stride, buffer, the client flag, the pointer
                // and the copied vertices. EndRecording clears the address of client arrays first,
                // so equal data at another address counts as the same.
                v = Bytes(c.a + 1, 7, c.blob);
                break;
            case kEnableVertexAttribArray:
            case kDisableVertexAttribArray:
                // As with glEnable and glDisable, both calls share a key so that each cancels the
                // other.
                k = {kEnableVertexAttribArray, c.a[0], 0};
                v = {(uint8_t)(c.op == kEnableVertexAttribArray)};
                break;
            default: return false;  // draws, clears, uploads, copies, read-backs, flushes
        }
        // A kept call becomes the value in force for its key. A redundant one needs no update,
        // since the stored value already equals it.
        auto it = state.find(k);
        if (it != state.end() && it->second == v) return true;
        state[k] = std::move(v);
        return false;
    }
};

// These are the operations Redundant leaves to its default branch: they have an effect of their
// own and are never dropped as repeats. EndRecording uses the last of them as the end of the
// frame.
bool IsAction(uint8_t op) {
    return op == kClear || op == kTexImage2D || op == kTexSubImage2D || op == kCopyTexSubImage2D || op == kDrawArrays ||
           op == kDrawElements || op == kReadPixels || op == kFlush || op == kFramebufferTexture2D;
}

}  // namespace

// Leaves out the totals of calls and queries. snprintf cuts the text at the buffer's size rather
// than writing past it.
std::string Counts::Describe() const {
    char buf[400];
    snprintf(buf, sizeof(buf),
             "draws %ld, clears %ld, uploads %ld (%ld bytes), storages %ld, copies %ld, read-backs %ld, compiles %ld, "
             "links %ld, shaders %ld, programs %ld, textures %ld, framebuffers %ld, deletes %ld, allocations %ld",
             draws, clears, uploads, uploadBytes, storages, copies, readbacks, compiles, links, shaders, programs,
             textures, framebuffers, deletes, allocs);
    return buf;
}

namespace {

// Each counter and the field of Counts it fills.
struct CounterField {
    std::atomic<long> AtomicCounts::*counter;
    long Counts::*field;
};
// Reset and Take both loop over this table through member pointers, so the two cannot disagree
// about which counters exist.
const CounterField kCounterFields[] = {
    {&AtomicCounts::calls, &Counts::calls},
    {&AtomicCounts::draws, &Counts::draws},
    {&AtomicCounts::clears, &Counts::clears},
    {&AtomicCounts::uploads, &Counts::uploads},
    {&AtomicCounts::uploadBytes, &Counts::uploadBytes},
    {&AtomicCounts::storages, &Counts::storages},
    {&AtomicCounts::copies, &Counts::copies},
    {&AtomicCounts::readbacks, &Counts::readbacks},
    {&AtomicCounts::compiles, &Counts::compiles},
    {&AtomicCounts::links, &Counts::links},
    {&AtomicCounts::shaders, &Counts::shaders},
    {&AtomicCounts::programs, &Counts::programs},
    {&AtomicCounts::textures, &Counts::textures},
    {&AtomicCounts::framebuffers, &Counts::framebuffers},
    {&AtomicCounts::deletes, &Counts::deletes},
    {&AtomicCounts::queries, &Counts::queries},
    {&AtomicCounts::allocs, &Counts::allocs},
};

}  // namespace

// Clears the counters alone. The followed GL state and the live texture bytes stay, because they
// describe objects that still exist.
void Reset() {
    for (const CounterField& f : kCounterFields) (g_counts.*f.counter).store(0, std::memory_order_relaxed);
}

// The counters are read one after another, so an allocation on a worker thread during the loop may
// or may not be included.
Counts Take() {
    Counts c;
    for (const CounterField& f : kCounterFields) c.*f.field = (g_counts.*f.counter).load(std::memory_order_relaxed);
    return c;
}

// Counts image storage defined through glTexImage2D, without row padding. It is a running level,
// not a count since the last Reset.
long LiveTextureBytes() { return g_state.liveBytes; }

void BeginRecording(Recording* rec) {
    *rec = Recording{};
    // State set before this point is not in the recording, so a replay relies on the context still
    // holding it, for instance an unpack alignment or a program chosen earlier.
    g_rec = rec;
    // Old indices refer to a previous recording's calls and would point at unrelated entries in
    // the new one.
    for (Attrib& a : g_state.attribs) a.recIndex = -1;
}

void EndRecording() {
    // Recording stops before the list is reworked. A call without a matching BeginRecording finds
    // null and does nothing.
    Recording* rec = g_rec;
    g_rec = nullptr;
    if (!rec) return;
    // Vertex pointers never followed by a draw carry no data: a later pointer call of the same
    // array, or none, decides what is drawn.
    std::vector<Call> kept;
    kept.reserve(rec->calls.size());
    Minimiser m;
    for (Call& c : rec->calls) {
        // a[6] is the flag glVertexAttribPointer sets when no array buffer was bound. Arrays held
        // in buffers skip this block, since their empty blob is normal and a[7] is an offset the
        // replay needs.
        if (c.op == kVertexAttribPointer && c.a[6] == 1) {
            if (c.blob.empty()) {
                rec->dropped++;
                continue;
            }
            // This must come before the Redundant test. The same quad built at two stack addresses
            // then gives identical values, and the second pointer call is dropped.
            c.a[7] = 0;  // client memory: the copy is what is drawn, not the address
        }
        // Called for each remaining entry, because it also moves the minimiser's state forward.
        // Pointer calls dropped above never reach it, so they cannot hide a later call that
        // matters.
        if (m.Redundant(c)) {
            rec->dropped++;
            continue;
        }
        kept.push_back(std::move(c));
    }
    // State set after the frame's last action changes no pixel of it.
    size_t end = kept.size();
    while (end > 0 && !IsAction(kept[end - 1].op)) end--;
    // With 10 calls kept and the last action at index 7, end is 8 and the final 2 calls are
    // dropped. A recording without any action ends up empty.
    rec->dropped += (long)(kept.size() - end);
    kept.resize(end);
    rec->calls = std::move(kept);
}

// Sends the calls straight to the real functions, so a replay changes neither the counters nor
// g_state, and is not itself recorded. Object names are used as recorded, so the textures,
// programs and framebuffers must still exist in the current context.
void Replay(const Recording& rec) {
    static std::vector<uint8_t> scratch;
    // Receives the pixels of replayed read-backs in place of the application's memory. It only
    // grows, so repeated replays of the same recording do not allocate again.
    if (scratch.size() < rec.readbackBytes) scratch.resize(rec.readbackBytes);
    for (const Call& c : rec.calls) {
        const int64_t* a = c.a;
        // For glTexImage2D a null pointer means storage without data, which is how such a call was
        // recorded.
        const void* blob = c.blob.empty() ? nullptr : c.blob.data();
        switch (c.op) {
            case kActiveTexture: {
                REAL(glActiveTexture);
                real((GLenum)a[0]);
                break;
            }
            case kBindTexture: {
                REAL(glBindTexture);
                real((GLenum)a[0], (GLuint)a[1]);
                break;
            }
            case kBindFramebuffer: {
                REAL(glBindFramebuffer);
                real((GLenum)a[0], (GLuint)a[1]);
                break;
            }
            case kBindRenderbuffer: {
                REAL(glBindRenderbuffer);
                real((GLenum)a[0], (GLuint)a[1]);
                break;
            }
            case kBindBuffer: {
                REAL(glBindBuffer);
                real((GLenum)a[0], (GLuint)a[1]);
                break;
            }
            case kUseProgram: {
                REAL(glUseProgram);
                real((GLuint)a[0]);
                break;
            }
            case kViewport: {
                REAL(glViewport);
                real((GLint)a[0], (GLint)a[1], (GLsizei)a[2], (GLsizei)a[3]);
                break;
            }
            case kClearColor: {
                REAL(glClearColor);
                real(c.f[0], c.f[1], c.f[2], c.f[3]);
                break;
            }
            case kColorMask: {
                REAL(glColorMask);
                real((GLboolean)a[0], (GLboolean)a[1], (GLboolean)a[2], (GLboolean)a[3]);
                break;
            }
            case kClear: {
                REAL(glClear);
                real((GLbitfield)a[0]);
                break;
            }
            case kEnable: {
                REAL(glEnable);
                real((GLenum)a[0]);
                break;
            }
            case kDisable: {
                REAL(glDisable);
                real((GLenum)a[0]);
                break;
            }
            case kPixelStorei: {
                REAL(glPixelStorei);
                real((GLenum)a[0], (GLint)a[1]);
                break;
            }
            case kTexParameteri: {
                REAL(glTexParameteri);
                real((GLenum)a[0], (GLenum)a[1], (GLint)a[2]);
                break;
            }
            case kTexImage2D: {
                REAL(glTexImage2D);
                // GL unpacks the blob with the alignment now in force, so this must equal the one
                // used when recording. An alignment set within the recording is replayed in its
                // place ahead of this call.
                real((GLenum)a[0], (GLint)a[1], (GLint)a[2], (GLsizei)a[3], (GLsizei)a[4], (GLint)a[5], (GLenum)a[6],
                     (GLenum)a[7], blob);
                break;
            }
            case kTexSubImage2D: {
                REAL(glTexSubImage2D);
                real((GLenum)a[0], (GLint)a[1], (GLint)a[2], (GLint)a[3], (GLsizei)a[4], (GLsizei)a[5], (GLenum)a[6],
                     (GLenum)a[7], blob);
                break;
            }
            case kCopyTexSubImage2D: {
                REAL(glCopyTexSubImage2D);
                real((GLenum)a[0], (GLint)a[1], (GLint)a[2], (GLint)a[3], (GLint)a[4], (GLint)a[5], (GLsizei)a[6],
                     (GLsizei)a[7]);
                break;
            }
            case kUniform1i: {
                REAL(glUniform1i);
                real((GLint)a[0], (GLint)a[1]);
                break;
            }
            case kUniform2i: {
                REAL(glUniform2i);
                real((GLint)a[0], (GLint)a[1], (GLint)a[2]);
                break;
            }
            case kUniform1f: {
                REAL(glUniform1f);
                real((GLint)a[0], c.f[0]);
                break;
            }
            case kUniform2f: {
                REAL(glUniform2f);
                real((GLint)a[0], c.f[0], c.f[1]);
                break;
            }
            case kUniform3f: {
                REAL(glUniform3f);
                real((GLint)a[0], c.f[0], c.f[1], c.f[2]);
                break;
            }
            case kUniform4f: {
                REAL(glUniform4f);
                real((GLint)a[0], c.f[0], c.f[1], c.f[2], c.f[3]);
                break;
            }
            case kUniform1fv: {
                REAL(glUniform1fv);
                real((GLint)a[0], (GLsizei)a[1], (const GLfloat*)blob);
                break;
            }
            case kUniform2fv: {
                REAL(glUniform2fv);
                real((GLint)a[0], (GLsizei)a[1], (const GLfloat*)blob);
                break;
            }
            case kUniform3fv: {
                REAL(glUniform3fv);
                real((GLint)a[0], (GLsizei)a[1], (const GLfloat*)blob);
                break;
            }
            case kUniform4fv: {
                REAL(glUniform4fv);
                real((GLint)a[0], (GLsizei)a[1], (const GLfloat*)blob);
                break;
            }
            case kUniformMatrix4fv: {
                REAL(glUniformMatrix4fv);
                real((GLint)a[0], (GLsizei)a[1], (GLboolean)a[2], (const GLfloat*)blob);
                break;
            }
            case kVertexAttribPointer: {
                REAL(glVertexAttribPointer);
                // Client arrays point into the recording itself, and buffer-held arrays use the
                // recorded offset. GL keeps the pointer after this call, so rec must outlive the
                // draws that read it, including any made after the replay without setting new
                // pointers.
                const void* p = a[6] ? blob : (const void*)(intptr_t)a[7];
                real((GLuint)a[0], (GLint)a[1], (GLenum)a[2], (GLboolean)a[3], (GLsizei)a[4], p);
                break;
            }
            case kEnableVertexAttribArray: {
                REAL(glEnableVertexAttribArray);
                real((GLuint)a[0]);
                break;
            }
            case kDisableVertexAttribArray: {
                REAL(glDisableVertexAttribArray);
                real((GLuint)a[0]);
                break;
            }
            case kDrawArrays: {
                REAL(glDrawArrays);
                real((GLenum)a[0], (GLint)a[1], (GLsizei)a[2]);
                break;
            }
            case kDrawElements: {
                REAL(glDrawElements);
                // As for vertex arrays: client indices come from the copy in the blob, and indices
                // in an element buffer from the recorded offset.
                real((GLenum)a[0], (GLsizei)a[1], (GLenum)a[2], a[3] ? blob : (const void*)(intptr_t)a[4]);
                break;
            }
            case kReadPixels: {
                REAL(glReadPixels);
                // The pixels are read and then ignored, so the replay includes the cost of the
                // transfer. scratch was sized beforehand from the largest recorded read-back.
                real((GLint)a[0], (GLint)a[1], (GLsizei)a[2], (GLsizei)a[3], (GLenum)a[4], (GLenum)a[5],
                     scratch.data());
                break;
            }
            case kFlush: {
                REAL(glFlush);
                real();
                break;
            }
            case kFramebufferTexture2D: {
                REAL(glFramebufferTexture2D);
                real((GLenum)a[0], (GLenum)a[1], (GLenum)a[2], (GLuint)a[3], (GLint)a[4]);
                break;
            }
            default: break;
        }
    }
}

}  // namespace glcalls

using namespace glcalls;

// ---------------------------------------------------------------- the heap of the library
extern "C" {

// Counted before the call, so an attempt that fails counts too. It may run off the GL thread and
// therefore touches nothing but the atomic counter.
void* XMemAlloc(long size) {
    REAL(XMemAlloc);
    Bump(g_counts.allocs);
    return real(size);
}

// A resize counts as one allocation, whether or not the block moves.
void* XMemRealloc(void* p, long size) {
    REAL(XMemRealloc);
    Bump(g_counts.allocs);
    return real(p, size);
}

// ---------------------------------------------------------------- GL entry points
GL_APICALL void GL_APIENTRY glActiveTexture(GLenum texture) {
    REAL(glActiveTexture);
    Seen();
    // Must be stored before later bind and texture calls, which use it to find the texture they
    // act on.
    g_state.activeUnit = texture;
    if (g_rec) Record(kActiveTexture).a[0] = texture;
    real(texture);
}

GL_APICALL void GL_APIENTRY glBindTexture(GLenum target, GLuint texture) {
    REAL(glBindTexture);
    Seen();
    // Followed outside recordings too, since SetStorage needs the bound name whenever a texture is
    // defined.
    g_state.bound[{g_state.activeUnit, target}] = texture;
    if (g_rec) {
        Call& c = Record(kBindTexture);
        c.a[0] = target;
        c.a[1] = texture;
    }
    real(target, texture);
}

GL_APICALL void GL_APIENTRY glBindFramebuffer(GLenum target, GLuint framebuffer) {
    REAL(glBindFramebuffer);
    Seen();
    if (g_rec) {
        Call& c = Record(kBindFramebuffer);
        c.a[0] = target;
        c.a[1] = framebuffer;
    }
    real(target, framebuffer);
}

GL_APICALL void GL_APIENTRY glBindRenderbuffer(GLenum target, GLuint renderbuffer) {
    REAL(glBindRenderbuffer);
    Seen();
    if (g_rec) {
        Call& c = Record(kBindRenderbuffer);
        c.a[0] = target;
        c.a[1] = renderbuffer;
    }
    real(target, renderbuffer);
}

GL_APICALL void GL_APIENTRY glBindBuffer(GLenum target, GLuint buffer) {
    REAL(glBindBuffer);
    Seen();
    // glVertexAttribPointer copies this name into the attribute, so binding another buffer later
    // does not change arrays already set up. That is GL's own rule.
    if (target == GL_ARRAY_BUFFER) g_state.arrayBuffer = buffer;
    // glDrawElements reads this to tell whether its last argument is an address or an offset.
    if (target == GL_ELEMENT_ARRAY_BUFFER) g_state.elementBuffer = buffer;
    if (g_rec) {
        Call& c = Record(kBindBuffer);
        c.a[0] = target;
        c.a[1] = buffer;
    }
    real(target, buffer);
}

GL_APICALL void GL_APIENTRY glUseProgram(GLuint program) {
    REAL(glUseProgram);
    Seen();
    if (g_rec) Record(kUseProgram).a[0] = program;
    real(program);
}

GL_APICALL void GL_APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    REAL(glViewport);
    Seen();
    if (g_rec) {
        Call& c = Record(kViewport);
        c.a[0] = x;
        c.a[1] = y;
        c.a[2] = width;
        c.a[3] = height;
    }
    real(x, y, width, height);
}

GL_APICALL void GL_APIENTRY glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    REAL(glClearColor);
    Seen();
    if (g_rec) {
        Call& c = Record(kClearColor);
        c.f[0] = r;
        c.f[1] = g;
        c.f[2] = b;
        c.f[3] = a;
    }
    real(r, g, b, a);
}

GL_APICALL void GL_APIENTRY glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    REAL(glColorMask);
    Seen();
    if (g_rec) {
        Call& c = Record(kColorMask);
        c.a[0] = r;
        c.a[1] = g;
        c.a[2] = b;
        c.a[3] = a;
    }
    real(r, g, b, a);
}

GL_APICALL void GL_APIENTRY glClear(GLbitfield mask) {
    REAL(glClear);
    Seen();
    Bump(g_counts.clears);
    if (g_rec) Record(kClear).a[0] = mask;
    real(mask);
}

GL_APICALL void GL_APIENTRY glEnable(GLenum cap) {
    REAL(glEnable);
    Seen();
    if (g_rec) Record(kEnable).a[0] = cap;
    real(cap);
}

GL_APICALL void GL_APIENTRY glDisable(GLenum cap) {
    REAL(glDisable);
    Seen();
    if (g_rec) Record(kDisable).a[0] = cap;
    real(cap);
}

GL_APICALL void GL_APIENTRY glPixelStorei(GLenum pname, GLint param) {
    REAL(glPixelStorei);
    Seen();
    // ImageBytes needs this value to work out how much memory an upload reads. Other parameters,
    // such as the pack alignment, are recorded but not followed.
    if (pname == GL_UNPACK_ALIGNMENT) g_state.unpackAlign = param;
    if (g_rec) {
        Call& c = Record(kPixelStorei);
        c.a[0] = pname;
        c.a[1] = param;
    }
    real(pname, param);
}

GL_APICALL void GL_APIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param) {
    REAL(glTexParameteri);
    Seen();
    if (g_rec) {
        Call& c = Record(kTexParameteri);
        c.a[0] = target;
        c.a[1] = pname;
        c.a[2] = param;
    }
    real(target, pname, param);
}

GL_APICALL void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                                         GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels) {
    REAL(glTexImage2D);
    Seen();
    // bytes is what GL reads from the caller, with row padding, and serves the upload count and
    // the copy. The live size further down leaves padding out: a 5 x 3 GL_RGB image at alignment 4
    // uploads 47 bytes but counts as 45 in storage.
    const long bytes = ImageBytes(width, height, format, type, g_state.unpackAlign);
    // A call with pixels counts as an upload and one without as a storage definition, never as
    // both. The live size changes in either case.
    if (pixels) {
        Bump(g_counts.uploads);
        Bump(g_counts.uploadBytes, bytes);
    } else {
        Bump(g_counts.storages);
    }
    SetStorage(target, level, (long)width * height * BytesPerPixel(format, type));
    if (g_rec) {
        Call& c = Record(kTexImage2D);
        // The order of the values is the order in which Replay reads a[0] to a[7]. They are
        // widened to int64_t first so that the memcpy matches the element type of the array.
        const int64_t v[] = {target, level, internalformat, width, height, border, format, type};
        memcpy(c.a, v, sizeof(v));
        Blob(c, pixels, (size_t)bytes);
    }
    real(target, level, internalformat, width, height, border, format, type, pixels);
}

GL_APICALL void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                            GLsizei height, GLenum format, GLenum type, const void* pixels) {
    REAL(glTexSubImage2D);
    Seen();
    const long bytes = ImageBytes(width, height, format, type, g_state.unpackAlign);
    // Writes into storage that already exists, so the live texture bytes do not change.
    Bump(g_counts.uploads);
    Bump(g_counts.uploadBytes, bytes);
    if (g_rec) {
        Call& c = Record(kTexSubImage2D);
        const int64_t v[] = {target, level, xoffset, yoffset, width, height, format, type};
        memcpy(c.a, v, sizeof(v));
        Blob(c, pixels, (size_t)bytes);
    }
    real(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

GL_APICALL void GL_APIENTRY glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x,
                                                GLint y, GLsizei width, GLsizei height) {
    REAL(glCopyTexSubImage2D);
    Seen();
    Bump(g_counts.copies);
    if (g_rec) {
        Call& c = Record(kCopyTexSubImage2D);
        const int64_t v[] = {target, level, xoffset, yoffset, x, y, width, height};
        memcpy(c.a, v, sizeof(v));
    }
    real(target, level, xoffset, yoffset, x, y, width, height);
}

GL_APICALL void GL_APIENTRY glUniform1i(GLint location, GLint v0) {
    REAL(glUniform1i);
    Seen();
    if (g_rec) {
        Call& c = Record(kUniform1i);
        c.a[0] = location;
        c.a[1] = v0;
    }
    real(location, v0);
}

GL_APICALL void GL_APIENTRY glUniform2i(GLint location, GLint v0, GLint v1) {
    REAL(glUniform2i);
    Seen();
    if (g_rec) {
        Call& c = Record(kUniform2i);
        c.a[0] = location;
        c.a[1] = v0;
        c.a[2] = v1;
    }
    real(location, v0, v1);
}

// Shared by the scalar float forms. Unused components are passed as 0, because Redundant compares
// the four floats whatever the form.
static void RecordUniformF(uint8_t op, GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    if (!g_rec) return;
    Call& c = Record(op);
    c.a[0] = location;
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
    c.f[3] = w;
}

GL_APICALL void GL_APIENTRY glUniform1f(GLint location, GLfloat v0) {
    REAL(glUniform1f);
    Seen();
    RecordUniformF(kUniform1f, location, v0, 0, 0, 0);
    real(location, v0);
}

GL_APICALL void GL_APIENTRY glUniform2f(GLint location, GLfloat v0, GLfloat v1) {
    REAL(glUniform2f);
    Seen();
    RecordUniformF(kUniform2f, location, v0, v1, 0, 0);
    real(location, v0, v1);
}

GL_APICALL void GL_APIENTRY glUniform3f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2) {
    REAL(glUniform3f);
    Seen();
    RecordUniformF(kUniform3f, location, v0, v1, v2, 0);
    real(location, v0, v1, v2);
}

GL_APICALL void GL_APIENTRY glUniform4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) {
    REAL(glUniform4f);
    Seen();
    RecordUniformF(kUniform4f, location, v0, v1, v2, v3);
    real(location, v0, v1, v2, v3);
}

// perItem is the number of floats in one array element: 1 to 4 for vectors, 16 for a 4 x 4 matrix.
// Two vec3 values give 4 * 3 * 2 = 24 bytes. The test on count keeps a negative number from
// turning into a huge size_t.
static void RecordUniformV(uint8_t op, GLint location, GLsizei count, const GLfloat* v, size_t perItem) {
    if (!g_rec) return;
    Call& c = Record(op);
    c.a[0] = location;
    c.a[1] = count;
    if (count > 0) Blob(c, v, sizeof(GLfloat) * perItem * (size_t)count);
}

GL_APICALL void GL_APIENTRY glUniform1fv(GLint location, GLsizei count, const GLfloat* value) {
    REAL(glUniform1fv);
    Seen();
    RecordUniformV(kUniform1fv, location, count, value, 1);
    real(location, count, value);
}

GL_APICALL void GL_APIENTRY glUniform2fv(GLint location, GLsizei count, const GLfloat* value) {
    REAL(glUniform2fv);
    Seen();
    RecordUniformV(kUniform2fv, location, count, value, 2);
    real(location, count, value);
}

GL_APICALL void GL_APIENTRY glUniform3fv(GLint location, GLsizei count, const GLfloat* value) {
    REAL(glUniform3fv);
    Seen();
    RecordUniformV(kUniform3fv, location, count, value, 3);
    real(location, count, value);
}

GL_APICALL void GL_APIENTRY glUniform4fv(GLint location, GLsizei count, const GLfloat* value) {
    REAL(glUniform4fv);
    Seen();
    RecordUniformV(kUniform4fv, location, count, value, 4);
    real(location, count, value);
}

GL_APICALL void GL_APIENTRY glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose,
                                               const GLfloat* value) {
    REAL(glUniformMatrix4fv);
    Seen();
    RecordUniformV(kUniformMatrix4fv, location, count, value, 16);
    // The last entry is the matrix call that RecordUniformV has just added, so nothing may be
    // recorded between the two lines. The flag goes into a[2], where Redundant compares it and
    // Replay reads it.
    if (g_rec) g_rec->calls.back().a[2] = transpose;
    real(location, count, transpose, value);
}

GL_APICALL void GL_APIENTRY glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                                  GLsizei stride, const void* pointer) {
    REAL(glVertexAttribPointer);
    Seen();
    if (index < g_state.attribs.size()) {
        Attrib& at = g_state.attribs[index];
        at.size = size;
        at.type = type;
        at.stride = stride;
        at.ptr = pointer;
        at.buffer = g_state.arrayBuffer;
        // Cleared even outside a recording, so the attribute never keeps the index of a call that
        // set a different pointer.
        at.recIndex = -1;
        if (g_rec) {
            Call& c = Record(kVertexAttribPointer);
            // Slot 6 is 1 for client memory and 0 for a buffer. EndRecording and Replay use it to
            // decide whether slot 7 is an address to be replaced by the copied data or an offset
            // to keep. The data itself is not copied yet, since the number of vertices is known
            // only at the draw.
            const int64_t v[] = {index,
                                 size,
                                 type,
                                 normalized,
                                 stride,
                                 (int64_t)g_state.arrayBuffer,
                                 g_state.arrayBuffer == 0 ? 1 : 0,
                                 (int64_t)(intptr_t)pointer};
            memcpy(c.a, v, sizeof(v));
            at.recIndex = (long)g_rec->calls.size() - 1;
        }
    }
    real(index, size, type, normalized, stride, pointer);
}

GL_APICALL void GL_APIENTRY glEnableVertexAttribArray(GLuint index) {
    REAL(glEnableVertexAttribArray);
    Seen();
    if (index < g_state.attribs.size()) g_state.attribs[index].enabled = true;
    if (g_rec) Record(kEnableVertexAttribArray).a[0] = index;
    real(index);
}

GL_APICALL void GL_APIENTRY glDisableVertexAttribArray(GLuint index) {
    REAL(glDisableVertexAttribArray);
    Seen();
    if (index < g_state.attribs.size()) g_state.attribs[index].enabled = false;
    if (g_rec) Record(kDisableVertexAttribArray).a[0] = index;
    real(index);
}

GL_APICALL void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    REAL(glDrawArrays);
    Seen();
    Bump(g_counts.draws);
    if (g_rec) {
        // Comes before Record, because it may append pointer calls that have to precede the draw
        // in the replay. The copy starts at vertex 0, so the recorded first stays valid: first 4
        // with count 4 copies vertices 0 to 7.
        SnapshotArrays((long)first + count);
        Call& c = Record(kDrawArrays);
        c.a[0] = mode;
        c.a[1] = first;
        c.a[2] = count;
    }
    real(mode, first, count);
}

GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    REAL(glDrawElements);
    Seen();
    Bump(g_counts.draws);
    if (g_rec) {
        const bool client = g_state.elementBuffer == 0;
        // Client arrays must be copied up to the highest index used, not up to count. The indices
        // 0 1 2 2 1 3 have count 6 but a maximum of 3, so 4 vertices are copied. A count of 0
        // leaves -1, and the snapshot then does nothing.
        long maxIndex = -1;
        if (client && indices) {
            for (GLsizei i = 0; i < count; ++i) {
                long v = type == GL_UNSIGNED_BYTE    ? ((const uint8_t*)indices)[i]
                         : type == GL_UNSIGNED_SHORT ? ((const uint16_t*)indices)[i]
                                                     : (long)((const uint32_t*)indices)[i];
                if (v > maxIndex) maxIndex = v;
            }
        }
        SnapshotArrays(maxIndex + 1);
        Call& c = Record(kDrawElements);
        c.a[0] = mode;
        c.a[1] = count;
        c.a[2] = type;
        c.a[3] = client ? 1 : 0;
        // Stored for both cases, but Replay uses it only when slot 3 is 0, as an offset into the
        // element buffer.
        c.a[4] = (int64_t)(intptr_t)indices;
        if (client) Blob(c, indices, (size_t)count * (size_t)TypeSize(type));
    }
    real(mode, count, type, indices);
}

GL_APICALL void GL_APIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                         void* pixels) {
    REAL(glReadPixels);
    Seen();
    Bump(g_counts.readbacks);
    if (g_rec) {
        Call& c = Record(kReadPixels);
        const int64_t v[] = {x, y, width, height, format, type};
        memcpy(c.a, v, sizeof(v));
        // Records the space a replay needs, with 64 bytes to spare; the pixels and the caller's
        // address are not kept. A 100 x 50 read of 4-byte pixels gives 20000 + 64 bytes. The
        // largest value wins, since the replayed read-backs share one scratch buffer.
        const size_t bytes = (size_t)ImageBytes(width, height, format, type, 4) + 64;
        if (bytes > g_rec->readbackBytes) g_rec->readbackBytes = bytes;
    }
    real(x, y, width, height, format, type, pixels);
}

GL_APICALL void GL_APIENTRY glFlush(void) {
    REAL(glFlush);
    Seen();
    // Treated as an action, so it stays in the recording, and state set between the last draw and
    // a flush stays with it.
    if (g_rec) Record(kFlush);
    real();
}

GL_APICALL void GL_APIENTRY glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                                   GLint level) {
    REAL(glFramebufferTexture2D);
    Seen();
    if (g_rec) {
        // Kept as an action even when it repeats an earlier attachment, because the minimiser does
        // not follow what a framebuffer object holds.
        Call& c = Record(kFramebufferTexture2D);
        const int64_t v[] = {target, attachment, textarget, texture, level};
        memcpy(c.a, v, sizeof(v));
    }
    real(target, attachment, textarget, texture, level);
}

// Creation and deletion: counted, never recorded.
GL_APICALL void GL_APIENTRY glGenTextures(GLsizei n, GLuint* textures) {
    REAL(glGenTextures);
    Seen();
    // Adds the number of names asked for, while the delete wrappers add 1 for a call however many
    // names it passes. The two counters therefore cannot be subtracted to find the live objects.
    Bump(g_counts.textures, n);
    real(n, textures);
}

GL_APICALL void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) {
    REAL(glDeleteTextures);
    Seen();
    Bump(g_counts.deletes);
    for (GLsizei i = 0; i < n; ++i) {
        // Takes the texture's levels out of the live total and forgets them. GL may hand out the
        // same name again, and leftover sizes would then be subtracted from the new texture's
        // first definition. Names that never had storage defined are skipped.
        auto it = g_state.storage.find(textures[i]);
        if (it == g_state.storage.end()) continue;
        for (auto& level : it->second) g_state.liveBytes -= level.second;
        g_state.storage.erase(it);
    }
    real(n, textures);
}

GL_APICALL void GL_APIENTRY glGenFramebuffers(GLsizei n, GLuint* framebuffers) {
    REAL(glGenFramebuffers);
    Seen();
    Bump(g_counts.framebuffers, n);
    real(n, framebuffers);
}

GL_APICALL void GL_APIENTRY glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers) {
    REAL(glDeleteFramebuffers);
    Seen();
    Bump(g_counts.deletes);
    real(n, framebuffers);
}

GL_APICALL GLuint GL_APIENTRY glCreateShader(GLenum type) {
    REAL(glCreateShader);
    Seen();
    Bump(g_counts.shaders);
    return real(type);
}

GL_APICALL GLuint GL_APIENTRY glCreateProgram(void) {
    REAL(glCreateProgram);
    Seen();
    Bump(g_counts.programs);
    return real();
}

GL_APICALL void GL_APIENTRY glShaderSource(GLuint shader, GLsizei count, const GLchar* const* string,
                                           const GLint* length) {
    REAL(glShaderSource);
    Seen();
    // Counts toward the total of calls alone; the expensive steps, compiling and linking, have
    // counters of their own.
    real(shader, count, string, length);
}

GL_APICALL void GL_APIENTRY glCompileShader(GLuint shader) {
    REAL(glCompileShader);
    Seen();
    Bump(g_counts.compiles);
    real(shader);
}

GL_APICALL void GL_APIENTRY glLinkProgram(GLuint program) {
    REAL(glLinkProgram);
    Seen();
    Bump(g_counts.links);
    real(program);
}

GL_APICALL void GL_APIENTRY glAttachShader(GLuint program, GLuint shader) {
    REAL(glAttachShader);
    Seen();
    real(program, shader);
}

GL_APICALL void GL_APIENTRY glDetachShader(GLuint program, GLuint shader) {
    REAL(glDetachShader);
    Seen();
    real(program, shader);
}

GL_APICALL void GL_APIENTRY glDeleteShader(GLuint shader) {
    REAL(glDeleteShader);
    Seen();
    Bump(g_counts.deletes);
    real(shader);
}

GL_APICALL void GL_APIENTRY glDeleteProgram(GLuint program) {
    REAL(glDeleteProgram);
    Seen();
    Bump(g_counts.deletes);
    real(program);
}

// Queries: counted, never recorded.
GL_APICALL GLenum GL_APIENTRY glGetError(void) {
    REAL(glGetError);
    // The real function is called once for each call of the wrapper, which matters here because
    // reading the error also clears it. The layer makes no error queries of its own that could
    // swallow one.
    Query();
    return real();
}

GL_APICALL void GL_APIENTRY glGetIntegerv(GLenum pname, GLint* data) {
    REAL(glGetIntegerv);
    Query();
    real(pname, data);
}

GL_APICALL void GL_APIENTRY glGetFloatv(GLenum pname, GLfloat* data) {
    REAL(glGetFloatv);
    Query();
    real(pname, data);
}

GL_APICALL void GL_APIENTRY glGetBooleanv(GLenum pname, GLboolean* data) {
    REAL(glGetBooleanv);
    Query();
    real(pname, data);
}

GL_APICALL GLboolean GL_APIENTRY glIsEnabled(GLenum cap) {
    REAL(glIsEnabled);
    Query();
    return real(cap);
}

GL_APICALL GLint GL_APIENTRY glGetUniformLocation(GLuint program, const GLchar* name) {
    REAL(glGetUniformLocation);
    Query();
    return real(program, name);
}

GL_APICALL GLint GL_APIENTRY glGetAttribLocation(GLuint program, const GLchar* name) {
    REAL(glGetAttribLocation);
    Query();
    return real(program, name);
}

GL_APICALL void GL_APIENTRY glGetShaderiv(GLuint shader, GLenum pname, GLint* params) {
    REAL(glGetShaderiv);
    Query();
    real(shader, pname, params);
}

GL_APICALL void GL_APIENTRY glGetProgramiv(GLuint program, GLenum pname, GLint* params) {
    REAL(glGetProgramiv);
    Query();
    real(program, pname, params);
}

GL_APICALL void GL_APIENTRY glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
    REAL(glGetShaderInfoLog);
    Query();
    real(shader, bufSize, length, infoLog);
}

GL_APICALL void GL_APIENTRY glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
    REAL(glGetProgramInfoLog);
    Query();
    real(program, bufSize, length, infoLog);
}

GL_APICALL void GL_APIENTRY glGetFramebufferAttachmentParameteriv(GLenum target, GLenum attachment, GLenum pname,
                                                                  GLint* params) {
    REAL(glGetFramebufferAttachmentParameteriv);
    Query();
    real(target, attachment, pname, params);
}

GL_APICALL void GL_APIENTRY glGetRenderbufferParameteriv(GLenum target, GLenum pname, GLint* params) {
    REAL(glGetRenderbufferParameteriv);
    Query();
    real(target, pname, params);
}

GL_APICALL GLboolean GL_APIENTRY glIsFramebuffer(GLuint framebuffer) {
    REAL(glIsFramebuffer);
    Query();
    return real(framebuffer);
}

GL_APICALL GLboolean GL_APIENTRY glIsTexture(GLuint texture) {
    REAL(glIsTexture);
    Query();
    return real(texture);
}

GL_APICALL GLboolean GL_APIENTRY glIsProgram(GLuint program) {
    REAL(glIsProgram);
    Query();
    return real(program);
}

GL_APICALL GLenum GL_APIENTRY glCheckFramebufferStatus(GLenum target) {
    // Counted as a query because it reports on the framebuffer without changing what is drawn, so
    // a recording has no need of it.
    REAL(glCheckFramebufferStatus);
    Query();
    return real(target);
}

}  // extern "C"
