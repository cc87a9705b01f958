// Engine without GL: the status machine's answers to every request in every status, frame
// intake as the renderer's lock callback sees it, the flat interface's null handling and the
// life cycle of the engine's buffers (ASan/LSan: nothing leaks, nothing is freed twice).
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

#include "engine/ombrixeng.h"
#include "engine/ombrixeng_api.h"
#include "engine/recording_effect.h"

namespace {

// Ties one engine to a scope: the constructor creates it through the flat interface and the
// destructor destroys it and checks the answer, so a test that leaves early on a failed ASSERT
// still frees the engine. EXPECT is used because gtest's ASSERT macros return from the function
// and cannot stand in a constructor or destructor. Pass it by reference: a copy would hold the
// same handle and destroy it a second time.
struct EngineHandle {
    void* h = nullptr;
    EngineHandle() {
        _tag_OmbrixEng_InitParam ip = {};
        EXPECT_EQ(OmbrixEng_Create(&ip, &h), 0);
    }
    ~EngineHandle() { EXPECT_EQ(OmbrixEng_Destroy(h), 0); }
    // The opaque handle is the COmbrixEng pointer itself. Tests use this cast to reach what they
    // do not get from the flat calls, such as DebugSetStatus, GetEffectMgr and the lock callbacks.
    COmbrixEng* eng() const { return static_cast<COmbrixEng*>(h); }
    unsigned long status() const {
        // Starts at 99, outside the statuses 0 to 6 used here, so a call that answers 0 without
        // writing the status cannot pass by chance.
        unsigned long s = 99;
        EXPECT_EQ(OmbrixEng_GetStatus(h, &s), 0);
        return s;
    }
};

// A caller's NV21 picture in an exactly sized heap block.
struct CallerFrame {
    // The plane pointers in f point into these two vectors. A move keeps the heap blocks and so
    // the pointers, but a copy of the struct still points at the source's bytes and must have its
    // planes set again before the source goes away.
    std::vector<uint8_t> data0;
    std::vector<uint8_t> data1;
    _tag_Ombrix_ImgData f = {};
};

// Builds a frame whose descriptor carries the arguments unchecked, so that wrong sizes and pitches
// reach the engine as they are. With a positive dataSize and one plane the block is exactly that
// long, which lets ASan catch a read one byte past what the caller declared.
CallerFrame MakeMemoryFrame(unsigned long fmt, int w, int h, int pitch, long dataSize, bool twoPlanes = false,
                            uint8_t pattern = 3) {
    CallerFrame c;
    c.f.lDataType = OMBRIX_DATATYPE_MEMORY;
    c.f.sBitmap.format = fmt;
    c.f.sBitmap.width = w;
    c.f.sBitmap.height = h;
    c.f.sBitmap.pitch[0] = pitch;
    c.f.lDataSize = dataSize;
    c.f.rcValid = {0, 0, w, h};
    // The angles 2 and 90 are markers that the intake table test looks for in the stored frame.
    c.f.lSensorInstallRotAngle = 2;
    c.f.lDeviceRotAngle = 90;
    // The descriptor already holds the negative size. This changes just the local value used for
    // the backing block, which has to be a real allocation.
    if (dataSize < 0) dataSize = 16;
    if (twoPlanes) {
        // The split between the planes follows the pitch, not the width. For width 4, height 2,
        // pitch 8 and dataSize 20, luma takes 16 bytes and the second plane the remaining 4.
        long luma = (long)(pitch ? pitch : w) * h;
        c.data0.resize(luma);
        // At least one byte is allocated, so that plane[1] is a real address even when the
        // declared size leaves no chroma.
        c.data1.resize(dataSize > luma ? dataSize - luma : 1);
        for (size_t i = 0; i < c.data0.size(); ++i) c.data0[i] = (uint8_t)(i * 7 + pattern);
        // Chroma starts from a different offset and step than luma, so bytes taken from the wrong
        // plane show up in the comparison.
        for (size_t i = 0; i < c.data1.size(); ++i) c.data1[i] = (uint8_t)(200 + i * 5 + pattern);
        c.f.sBitmap.plane[0] = c.data0.data();
        c.f.sBitmap.plane[1] = c.data1.data();
    } else {
        c.data0.resize(dataSize > 0 ? dataSize : 1);
        for (size_t i = 0; i < c.data0.size(); ++i) c.data0[i] = (uint8_t)(i * 7 + pattern);
        c.f.sBitmap.plane[0] = c.data0.data();
    }
    return c;
}

// What the engine must store for a memory frame: packed rows; NV chroma after the luma plane,
// the part the caller did not deliver filled with 128.
std::vector<uint8_t> ExpectedPacked(const CallerFrame& c) {
    // Works out the wanted bytes separately from the engine, straight from the caller's descriptor
    // and buffers. It expects a frame the engine accepts: for a refused one, the luma loop could
    // read past data0.
    const _tag_Ombrix_ImgData& f = c.f;
    const int w = f.sBitmap.width, h = f.sBitmap.height;
    const bool bgra = f.sBitmap.format == XBMP_FMT_BGRA32;
    const int row = bgra ? w * 4 : w;
    // Pitch 0 stands for tightly packed rows, so the row length in bytes takes its place.
    const int pitch = f.sBitmap.pitch[0] ? f.sBitmap.pitch[0] : row;
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < row; ++x) out.push_back(c.data0[(size_t)y * pitch + x]);
    if (bgra) return out;
    const long lumaRegion = (long)pitch * h;
    // Odd sizes round down to whole chroma pairs. A 5 x 3 picture has one chroma row of 4 bytes,
    // which gives 15 + 4 = 19 bytes in all.
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < 2 * (w / 2); ++x) {
            // Chroma rows use the same pitch as luma rows. With width 4 and pitch 6, the second
            // chroma row starts at index 6.
            long idx = (long)y * pitch + x;  // within the chroma region
            // The declared size counts both planes together, even when they lie in separate
            // blocks. For a packed 4 x 4 picture with 23 bytes, luma ends at 16 and indexes 0 to 6
            // are present, so index 7 becomes 128. With pitch 6 and 22 bytes the luma region is 24
            // long, so all 8 chroma bytes become 128.
            bool have = lumaRegion + idx < f.lDataSize;
            uint8_t v = 128;
            if (have) v = c.data1.empty() ? c.data0[lumaRegion + idx] : c.data1[idx];
            out.push_back(v);
        }
    }
    return out;
}

// Reads the stored frame the way a renderer would: lock, look, unlock. The pixels are copied while
// the lock is held, because the plane pointers lead into the engine's buffer. After the return
// those pointers are good for comparing addresses, not for reading.
_tag_Ombrix_ImgData LockedView(COmbrixEng* eng, std::vector<uint8_t>* bytes) {
    _tag_Ombrix_ImgData v;
    // Fills the record with 0xEE first. Callers compare whole records with memcmp, so a field the
    // callback failed to write would keep this pattern and not match.
    memset(&v, 0xEE, sizeof(v));
    EXPECT_EQ(COmbrixEng::LockCameraImgData(eng, &v), 0);
    if (bytes) {
        bytes->clear();
        if (v.lDataType == OMBRIX_DATATYPE_MEMORY && v.sBitmap.plane[0] && v.lDataSize > 0)
            bytes->assign(v.sBitmap.plane[0], v.sBitmap.plane[0] + v.lDataSize);
    }
    EXPECT_EQ(COmbrixEng::UnlockCameraImgData(eng, &v), 0);
    return v;
}

// Compares raw bytes, padding included, which is why the reference record is zeroed with memset
// and not by an initializer.
bool IsCleared(const _tag_Ombrix_ImgData& v) {
    _tag_Ombrix_ImgData zero;
    memset(&zero, 0, sizeof(zero));
    return memcmp(&v, &zero, sizeof(v)) == 0;
}

// ------------------------------------------------------------------ frame intake

TEST(FrameIntake, TableOfFramesAsTheLockCallbackSeesThem) {
    // The three outcomes of a push: the new frame stored as packed rows, the stored frame wiped to
    // zeros, or the earlier frame left as it was. In the table a width or height of zero or less
    // leaves the earlier frame, while a bad pitch, data size or format wipes it.
    enum Stored { kPacked, kCleared, kUnchanged };
    struct Case {
        const char* name;
        unsigned long fmt;
        int w, h, pitch;
        long dataSize;
        bool twoPlanes;
        XRESULT expected;
        Stored stored;
    };
    // The sizes sit on the edges of what is accepted. Bytes after the last row's pixels are not
    // required: BGRA 3 x 2 with pitch 16 needs 16 + 12 = 28 bytes, and NV21 4 x 4 with pitch 6
    // needs 3 * 6 + 4 = 22 for its luma. Missing luma or BGRA bytes refuse the frame, whereas
    // missing chroma is filled in.
    const Case cases[] = {
        {"nv21 packed", XBMP_FMT_NV21, 4, 4, 0, 24, false, 0, kPacked},
        {"nv12 packed", XBMP_FMT_NV12, 6, 4, 6, 36, false, 0, kPacked},
        {"nv21 luma only: chroma filled", XBMP_FMT_NV21, 4, 4, 4, 16, false, 0, kPacked},
        {"nv21 chroma one byte short", XBMP_FMT_NV21, 4, 4, 0, 23, false, 0, kPacked},
        {"nv21 half the chroma", XBMP_FMT_NV21, 4, 4, 0, 20, false, 0, kPacked},
        {"nv21 luma one byte short", XBMP_FMT_NV21, 4, 4, 0, 15, false, XERR_INVALID_PARAM, kCleared},
        {"nv21 pitch below width", XBMP_FMT_NV21, 4, 4, 3, 24, false, XERR_INVALID_PARAM, kCleared},
        {"nv21 padded rows repacked", XBMP_FMT_NV21, 4, 4, 6, 36, false, 0, kPacked},
        {"nv21 padded rows, last luma row short", XBMP_FMT_NV21, 4, 4, 6, 22, false, 0, kPacked},
        {"nv21 odd size", XBMP_FMT_NV21, 5, 3, 0, 19, false, 0, kPacked},
        {"nv21 two planes", XBMP_FMT_NV21, 4, 4, 0, 24, true, 0, kPacked},
        {"nv12 two planes, padded", XBMP_FMT_NV12, 4, 2, 8, 20, true, 0, kPacked},
        {"bgra packed", XBMP_FMT_BGRA32, 3, 2, 0, 24, false, 0, kPacked},
        {"bgra one byte short", XBMP_FMT_BGRA32, 3, 2, 0, 23, false, XERR_INVALID_PARAM, kCleared},
        {"bgra padded rows repacked", XBMP_FMT_BGRA32, 3, 2, 16, 28, false, 0, kPacked},
        {"bgra pitch below row", XBMP_FMT_BGRA32, 3, 2, 8, 24, false, XERR_INVALID_PARAM, kCleared},
        {"negative data size", XBMP_FMT_NV21, 4, 4, 0, -1, false, XERR_INVALID_PARAM, kCleared},
        {"unsupported format", XBMP_FMT_RGBA32, 2, 2, 0, 16, false, XERR_UNSUPPORTED, kCleared},
        {"width 0", XBMP_FMT_NV21, 0, 4, 0, 24, false, XERR_INVALID_PARAM, kUnchanged},
        {"height -1", XBMP_FMT_BGRA32, 2, -1, 0, 24, false, XERR_INVALID_PARAM, kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so that neither the stored frame nor its buffer carries over
        // from the row before.
        EngineHandle e;
        // A good frame first, so that "unchanged" and "cleared" can be told apart.
        CallerFrame before = MakeMemoryFrame(XBMP_FMT_NV21, 2, 2, 0, 6, false, 50);
        ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &before.f), 0);
        std::vector<uint8_t> beforeBytes;
        // Taken before the push under test, this record and its bytes are the reference for the
        // rows that must change nothing.
        _tag_Ombrix_ImgData beforeView = LockedView(e.eng(), &beforeBytes);

        CallerFrame f = MakeMemoryFrame(c.fmt, c.w, c.h, c.pitch, c.dataSize, c.twoPlanes);
        EXPECT_EQ(OmbrixEng_PushCameraImgData(e.h, &f.f), c.expected);
        std::vector<uint8_t> bytes;
        _tag_Ombrix_ImgData v = LockedView(e.eng(), &bytes);
        if (c.stored == kCleared) {
            EXPECT_TRUE(IsCleared(v)) << "a refused frame leaves no plane behind";
        } else if (c.stored == kUnchanged) {
            // The record includes the plane addresses, so this also demands that the engine kept
            // the same buffer, not just equal contents.
            EXPECT_EQ(memcmp(&v, &beforeView, sizeof(v)), 0);
            EXPECT_EQ(bytes, beforeBytes);
        } else {
            const bool bgra = c.fmt == XBMP_FMT_BGRA32;
            std::vector<uint8_t> want = ExpectedPacked(f);
            EXPECT_EQ(v.lDataType, OMBRIX_DATATYPE_MEMORY);
            EXPECT_EQ(v.sBitmap.format, c.fmt);
            EXPECT_EQ(v.sBitmap.width, c.w);
            EXPECT_EQ(v.sBitmap.height, c.h);
            EXPECT_EQ(v.sBitmap.pitch[0], bgra ? c.w * 4 : c.w) << "rows are packed";
            EXPECT_EQ(v.lDataSize, (long)want.size()) << "the lock callback hands the data size on";
            EXPECT_EQ(bytes, want);
            EXPECT_NE(v.sBitmap.plane[0], f.f.sBitmap.plane[0]) << "the engine holds its own copy";
            if (!bgra) {
                // The layout after packing: chroma follows luma directly, plane[2] is the second
                // byte of the first interleaved pair, and the chroma pitch equals the width. For 5
                // x 3 the pitch reads 5 although the single chroma row holds 4 bytes.
                EXPECT_EQ(v.sBitmap.plane[1], v.sBitmap.plane[0] + c.w * c.h);
                EXPECT_EQ(v.sBitmap.plane[2], v.sBitmap.plane[1] + 1);
                EXPECT_EQ(v.sBitmap.pitch[1], c.w);
            }
            EXPECT_EQ(v.rcValid.right, c.w);
            EXPECT_EQ(v.lSensorInstallRotAngle, 2);
            EXPECT_EQ(v.lDeviceRotAngle, 90);
        }
    }
}

TEST(FrameIntake, TextureFramesStoreTheTextureFieldsOnly) {
    EngineHandle e;
    _tag_Ombrix_ImgData t = {};
    t.lDataType = OMBRIX_DATATYPE_TEXTURE;
    t.sBitmap.width = 640;
    t.sBitmap.height = 480;
    t.bOESTexture = 1;
    t.lTextureId = 17;
    t.rcValid = {1, 2, 600, 470};
    // Sixteen different values, so that a transposed or partly copied matrix would not compare
    // equal.
    for (int i = 0; i < 16; ++i) t.fTexMatrix[i] = (float)i;
    t.lSensorInstallRotAngle = 3;
    t.lDeviceRotAngle = 270;
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &t), 0);
    _tag_Ombrix_ImgData v = LockedView(e.eng(), nullptr);
    EXPECT_EQ(v.lDataType, OMBRIX_DATATYPE_TEXTURE);
    EXPECT_EQ(v.sBitmap.width, 640);
    EXPECT_EQ(v.sBitmap.height, 480);
    EXPECT_EQ(v.bOESTexture, 1);
    EXPECT_EQ(v.lTextureId, 17);
    EXPECT_EQ(v.rcValid.right, 600);
    EXPECT_EQ(memcmp(v.fTexMatrix, t.fTexMatrix, sizeof(t.fTexMatrix)), 0);
    EXPECT_EQ(v.lSensorInstallRotAngle, 3);
    EXPECT_EQ(v.lDeviceRotAngle, 270);

    _tag_Ombrix_ImgData bad = t;
    // The texture identifier is changed along with the width, so a push that stored some fields
    // before refusing would be noticed.
    bad.sBitmap.width = 0;
    bad.lTextureId = 99;
    EXPECT_EQ(OmbrixEng_PushCameraImgData(e.h, &bad), XERR_INVALID_PARAM);
    _tag_Ombrix_ImgData v2 = LockedView(e.eng(), nullptr);
    EXPECT_EQ(memcmp(&v, &v2, sizeof(v)), 0) << "width 0 leaves the stored frame unchanged";
    EXPECT_EQ(OmbrixEng_PushCameraImgData(e.h, nullptr), XERR_INVALID_PARAM);
}

// GL addresses framebuffers with 32-bit signed coordinates: a valid rectangle beyond them is
// refused with 2 for either kind of frame, the stored frame left as it was; the range's own ends
// are accepted.
TEST(FrameIntake, ValidRectangleBeyond32BitCoordinatesIsRefused) {
    // The limits are held in long so that lo - 1 and hi + 1 in the table can be formed without
    // overflow. This needs a long wider than 32 bits.
    const long lo = INT32_MIN, hi = INT32_MAX;
    struct Case {
        const char* name;
        __tag_XRect rc;
        long want;
    };
    // The far-off cases keep the distance between their ends small, such as LONG_MAX - 4 to
    // LONG_MAX. A check on the rectangle's size alone would let them through, so the coordinates
    // themselves have to be tested.
    const Case cases[] = {
        {"the 32-bit ends", {lo, lo, hi, hi}, 0},
        {"whole 64-bit range", {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}, 2},
        {"left one below", {lo - 1, 0, 8, 8}, 2},
        {"right one above", {0, 0, hi + 1, 8}, 2},
        {"top far off", {0, LONG_MAX - 4, 8, LONG_MAX}, 2},
        {"bottom far below", {0, 0, 8, LONG_MIN}, 2},
    };
    for (const bool memory : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (memory ? ", memory frame" : ", texture frame"));
            EngineHandle e;
            CallerFrame good = MakeMemoryFrame(XBMP_FMT_BGRA32, 8, 8, 0, 8 * 8 * 4);
            if (!memory) {
                // Resets the descriptor and turns the frame into a texture frame. The vectors stay
                // filled, but the descriptor no longer points at them.
                good.f = {};
                good.f.lDataType = OMBRIX_DATATYPE_TEXTURE;
                good.f.sBitmap.width = good.f.sBitmap.height = 8;
                good.f.lTextureId = 17;
                good.f.rcValid = {0, 0, 8, 8};
            }
            ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &good.f), 0);
            std::vector<uint8_t> before, after;
            const _tag_Ombrix_ImgData v0 = LockedView(e.eng(), &before);
            CallerFrame probe = good;
            // Copying the struct copied the pointer into good's block, so plane[0] is set to
            // probe's own bytes. BGRA uses one plane, so nothing else needs setting.
            probe.f.sBitmap.plane[0] = probe.data0.empty() ? nullptr : probe.data0.data();
            probe.f.rcValid = c.rc;
            EXPECT_EQ(OmbrixEng_PushCameraImgData(e.h, &probe.f), c.want);
            const _tag_Ombrix_ImgData v1 = LockedView(e.eng(), &after);
            if (c.want == 0) {
                EXPECT_EQ(memcmp(&v1.rcValid, &c.rc, sizeof(c.rc)), 0);
            } else {
                EXPECT_EQ(memcmp(&v0, &v1, sizeof(v0)), 0) << "the stored frame stays";
                EXPECT_EQ(before, after);
            }
        }
    }
}

TEST(FrameIntake, BufferIsReusedOnlyWhenItsOwnSizeFits) {
    EngineHandle e;
    // 640 x 480 and 480 x 640 both need 460800 bytes in NV21, so the second push fits exactly. The
    // BGRA frame further down needs 1228800 and cannot fit.
    CallerFrame a = MakeMemoryFrame(XBMP_FMT_NV21, 640, 480, 0, 640 * 480 * 3 / 2);
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &a.f), 0);
    // The address is kept to compare with later ones. The lock has already been released, so it
    // must not be read through.
    uint8_t* p1 = LockedView(e.eng(), nullptr).sBitmap.plane[0];
    CallerFrame b = MakeMemoryFrame(XBMP_FMT_NV21, 480, 640, 0, 640 * 480 * 3 / 2);
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &b.f), 0);
    _tag_Ombrix_ImgData v = LockedView(e.eng(), nullptr);
    EXPECT_EQ(v.sBitmap.plane[0], p1) << "same size: the buffer is kept";
    EXPECT_EQ(v.sBitmap.width, 480);
    EXPECT_EQ(v.sBitmap.plane[1], p1 + 480 * 640);
    // A larger frame after it (BGRA 640 x 480 x 4): a new buffer, every byte copied (ASan).
    CallerFrame c = MakeMemoryFrame(XBMP_FMT_BGRA32, 640, 480, 0, 640 * 480 * 4);
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &c.f), 0);
    std::vector<uint8_t> bytes;
    LockedView(e.eng(), &bytes);
    EXPECT_EQ(bytes, ExpectedPacked(c));
    // And NV21 again: fits in the BGRA-sized buffer.
    ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &a.f), 0);
    LockedView(e.eng(), &bytes);
    EXPECT_EQ(bytes, ExpectedPacked(a));
}

TEST(FrameIntake, UnlockReleasesOncePerLockForEveryFrameKind) {
    EngineHandle e;
    CallerFrame bgra = MakeMemoryFrame(XBMP_FMT_BGRA32, 4, 4, 0, 64);
    CallerFrame nv = MakeMemoryFrame(XBMP_FMT_NV21, 4, 4, 0, 24);
    for (CallerFrame* f : {&bgra, &nv}) {
        ASSERT_EQ(OmbrixEng_PushCameraImgData(e.h, &f->f), 0);
        _tag_Ombrix_ImgData v;
        // The lock is counted per thread: two locks need two unlocks before another thread can
        // push. The unlocks get different records, which shows that the release does not depend on
        // what the record contains.
        ASSERT_EQ(COmbrixEng::LockCameraImgData(e.eng(), &v), 0);
        ASSERT_EQ(COmbrixEng::LockCameraImgData(e.eng(), &v), 0);  // recursive
        _tag_Ombrix_ImgData other = {};                            // whatever record comes back
        EXPECT_EQ(COmbrixEng::UnlockCameraImgData(e.eng(), &other), 0);
        EXPECT_EQ(COmbrixEng::UnlockCameraImgData(e.eng(), &v), 0);
        EXPECT_EQ(COmbrixEng::UnlockCameraImgData(e.eng(), &v), 0) << "an extra unlock does nothing";
        // The camera thread is not blocked afterwards.
        auto fut = std::async(std::launch::async, [&] { return OmbrixEng_PushCameraImgData(e.h, &f->f); });
        // The push runs on another thread because the lock is recursive, and this thread would get
        // in even while still holding it. The time limit turns a held lock into a reported
        // failure.
        ASSERT_EQ(fut.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "frame lock still held";
        EXPECT_EQ(fut.get(), 0);
    }
    EXPECT_EQ(COmbrixEng::LockCameraImgData(e.eng(), nullptr), XERR_INVALID_PARAM);
}

// ------------------------------------------------------------------ status machine

TEST(StatusMachine, EveryRequestInEveryStatus) {
    // The order is shared by reqName, by the columns of the table below and by the switch.
    // kFaceRect must stay last, because the inner loop ends on it.
    enum Req { kSelectNew, kSelectSame, kCapture, kBigCapture, kJpg, kFaceRect };
    const char* reqName[] = {"select new id", "select same id", "capture", "big capture", "jpg", "face rect"};
    // expected[status][request] = {answer, next status}
    struct Want {
        XRESULT res;
        unsigned long next;
    };
    // Selecting is accepted while preparing and running, capturing while running; in other
    // statuses both answer 5 and the status stays. The jpg and face rectangle requests answer 3
    // and 2 in every status, even with valid arguments. A running engine moves to 3 for a new
    // identifier and to 4 for either capture, but stays at 2 when the identifier is the one
    // already selected.
    const Want want[7][6] = {
        /* 0 idle      */ {{5, 0}, {5, 0}, {5, 0}, {5, 0}, {3, 0}, {2, 0}},
        /* 1 preparing */ {{0, 1}, {0, 1}, {5, 1}, {5, 1}, {3, 1}, {2, 1}},
        /* 2 running   */ {{0, 3}, {0, 2}, {0, 4}, {0, 4}, {3, 2}, {2, 2}},
        /* 3 selecting */ {{5, 3}, {5, 3}, {5, 3}, {5, 3}, {3, 3}, {2, 3}},
        /* 4 capturing */ {{5, 4}, {5, 4}, {5, 4}, {5, 4}, {3, 4}, {2, 4}},
        /* 5 destroying*/ {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {3, 5}, {2, 5}},
        /* 6 recording */ {{5, 6}, {5, 6}, {5, 6}, {5, 6}, {3, 6}, {2, 6}},
    };
    CallerFrame pic = MakeMemoryFrame(XBMP_FMT_NV21, 8, 8, 0, 96);
    for (unsigned long s = 0; s <= 6; ++s) {
        for (int r = 0; r <= kFaceRect; ++r) {
            SCOPED_TRACE(std::string("status ") + std::to_string(s) + ", " + reqName[r]);
            EngineHandle e;
            EXPECT_EQ(e.status(), OMBRENG_STATUS_PREPARING);
            // Forces the status without GL. A new engine is in preparing, and the other statuses
            // would otherwise need surface calls and draw steps.
            e.eng()->DebugSetStatus(s);
            // Starts at -1, which appears nowhere in the table, so a request missing from the
            // switch fails.
            XRESULT res = -1;
            _tag_Ombrix_EffectParam p = {};
            __tag_XRect rc = {1, 2, 3, 4};
            char path[] = "/sdcard/a.jpg";
            switch (r) {
            case kSelectNew: p.lEffectID = 0x10000042; res = OmbrixEng_SelectEffect(e.h, &p); break;
            // The identifier stays 0, which is what a new engine has selected. Only the path
            // differs, and that alone does not count as a new selection.
            case kSelectSame: strcpy(p.szResPath, "/other/path"); res = OmbrixEng_SelectEffect(e.h, &p); break;
            case kCapture: res = OmbrixEng_CaptureToBuffer(e.h, nullptr, 0); break;
            case kBigCapture: res = OmbrixEng_CaptureToBigBmp(e.h, &pic.f, {16, 16}); break;
            case kJpg: res = OmbrixEng_CaptureToJpgFile(e.h, path); break;
            case kFaceRect: res = OmbrixEng_PushFaceRect(e.h, &rc, {640, 480}, 90); break;
            }
            EXPECT_EQ(res, want[s][r].res);
            EXPECT_EQ(e.status(), want[s][r].next);
        }
    }
}

TEST(StatusMachine, RequestArgumentsAndFlatNullHandles) {
    EngineHandle e;
    // Running is the status in which selections and captures are accepted, so a 2 below comes from
    // the argument and not from the status, which would answer 5.
    e.eng()->DebugSetStatus(OMBRENG_STATUS_RUNNING);
    CallerFrame pic = MakeMemoryFrame(XBMP_FMT_NV21, 8, 8, 0, 96);
    EXPECT_EQ(OmbrixEng_SelectEffect(e.h, nullptr), 2);
    EXPECT_EQ(OmbrixEng_CaptureToBigBmp(e.h, nullptr, {8, 8}), 2);
    EXPECT_EQ(OmbrixEng_CaptureToBigBmp(e.h, &pic.f, {0, 8}), 2);
    // The luma plane of 8 x 8 takes 64 bytes, so 63 is one too few. Missing chroma would not be a
    // reason to refuse.
    CallerFrame shortPic = MakeMemoryFrame(XBMP_FMT_NV21, 8, 8, 0, 63);
    EXPECT_EQ(OmbrixEng_CaptureToBigBmp(e.h, &shortPic.f, {8, 8}), 2) << "data size below the luma plane";
    EXPECT_EQ(OmbrixEng_CaptureToJpgFile(e.h, nullptr), 2);
    EXPECT_EQ(OmbrixEng_PushOutputFbo(e.h, nullptr), 2);
    EXPECT_EQ(OmbrixEng_GetStatus(e.h, nullptr), 2);
    EXPECT_EQ(OmbrixEng_GetFaceRect(e.h, nullptr), 2);
    __tag_XFaceRect fr = {};
    EXPECT_EQ(OmbrixEng_GetFaceRect(e.h, &fr), 0);
    EXPECT_EQ(OmbrixEng_EnableFaceBeauty(e.h, 1), 0);
    // Enabling is answered with 0 but does not take effect: the query writes 0 over the 7, which
    // also proves that it writes at all.
    unsigned long on = 7;
    EXPECT_EQ(OmbrixEng_isFaceBeautyEnabled(e.h, &on), 0);
    EXPECT_EQ(on, 0UL);
    EXPECT_EQ(OmbrixEng_isFaceBeautyEnabled(e.h, nullptr), 2);
    EXPECT_EQ(OmbrixEng_PushFaceRect(e.h, nullptr, {1, 1}, 0), 2);
    EXPECT_EQ(e.status(), OMBRENG_STATUS_RUNNING) << "refused requests change nothing";

    void* none = nullptr;
    _tag_Ombrix_ImgData f = {};
    _tag_Ombrix_OutputFbo o = {};
    _tag_Ombrix_EffectParam p = {};
    __tag_XRect rc = {};
    unsigned long s = 0;
    char path[] = "/a/b";
    // Destroying a null handle counts as done and answers 0, unlike the other calls below, which
    // answer 2.
    EXPECT_EQ(OmbrixEng_Destroy(none), 0);
    // The calls that follow use none as their null handle, so they depend on this refused Create
    // leaving it null.
    EXPECT_EQ(OmbrixEng_Create(nullptr, &none), 2);
    _tag_OmbrixEng_InitParam ip = {};
    EXPECT_EQ(OmbrixEng_Create(&ip, nullptr), 2);
    EXPECT_EQ(OmbrixEng_PushCameraImgData(none, &f), 2);
    EXPECT_EQ(OmbrixEng_PushOutputFbo(none, &o), 2);
    EXPECT_EQ(OmbrixEng_SelectEffect(none, &p), 2);
    EXPECT_EQ(OmbrixEng_CaptureToBuffer(none, nullptr, 0), 2);
    EXPECT_EQ(OmbrixEng_CaptureToBigBmp(none, &pic.f, {8, 8}), 2);
    EXPECT_EQ(OmbrixEng_CaptureToJpgFile(none, path), 2);
    EXPECT_EQ(OmbrixEng_OnSurfaceCreated(none), 2);
    EXPECT_EQ(OmbrixEng_OnSurfaceChanged(none, 8, 8), 2);
    EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(none), 2);
    EXPECT_EQ(OmbrixEng_OnVideoRecord(none), 2);
    EXPECT_EQ(OmbrixEng_GetStatus(none, &s), 2);
    EXPECT_EQ(OmbrixEng_PushFaceRect(none, &rc, {1, 1}, 0), 2);
    EXPECT_EQ(OmbrixEng_GetFaceRect(none, &fr), 2);
    EXPECT_EQ(OmbrixEng_EnableFaceBeauty(none, 1), 2);
    EXPECT_EQ(OmbrixEng_isFaceBeautyEnabled(none, &s), 2);
    EXPECT_EQ(OmbrixEng_GetMaxSupportedGpuSize(none), 2);
}

TEST(StatusMachine, SelectionWhilePreparingIsStoredAndSameIdIsIgnored) {
    EngineHandle e;
    // The recording state is shared by the whole test program, so it is reset before the table
    // goes into this engine's effect manager. Otherwise counts and forced failures from an earlier
    // test would leak in.
    rec::Ctl().Reset();
    rec::Install(e.eng()->GetEffectMgr());
    _tag_Ombrix_EffectParam p = {};
    p.lEffectID = 0x10000042;
    strcpy(p.szResPath, "/first");
    EXPECT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
    EXPECT_EQ(e.status(), OMBRENG_STATUS_PREPARING);
    // Same identifier, other path: answered 0, nothing changes; a running engine stays running.
    e.eng()->DebugSetStatus(OMBRENG_STATUS_RUNNING);
    strcpy(p.szResPath, "/second");
    EXPECT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
    EXPECT_EQ(e.status(), OMBRENG_STATUS_RUNNING);
    // The stored selection is what the next selecting step creates (no GL: recording table).
    p.lEffectID = 0x10000043;
    EXPECT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
    EXPECT_EQ(e.status(), OMBRENG_STATUS_EFFECTSELECTING);
    // Selecting just records the request and changes the status. This draw step creates the effect
    // and brings the engine back to running.
    EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_EQ(e.status(), OMBRENG_STATUS_RUNNING);
    EXPECT_EQ(rec::Ctl().lastCreatedId.load(), 0x10000043);
    EXPECT_EQ(e.eng()->GetLiveEffectID(), 0x10000043);
    EXPECT_EQ(rec::Ctl().calls[rec::kRender].load(), 0) << "the selecting step draws nothing";
}

// Creation failures: a failed Create falls back to identifier 0; an effect whose creation failed
// after Create is destroyed first (no leak); the stored selection stays.
TEST(StatusMachine, FailedCreationFallsBackToThePassThroughWithoutLeaking) {
    struct Case {
        const char* name;
        bool failCreate;
    };
    for (const Case& c : {Case{"Create fails", true}, Case{"BeginAnimation fails", false}}) {
        SCOPED_TRACE(c.name);
        EngineHandle e;
        rec::Ctl().Reset();
        rec::Install(e.eng()->GetEffectMgr());
        // The two failures come at different points. When Create fails there is no effect to end,
        // but when BeginAnimation fails one already exists and has to be destroyed before the
        // pass-through is made. The live count of 1 below tells the two apart from a leak.
        if (c.failCreate) rec::Ctl().failCreateId = 0x10000042;
        else rec::Ctl().failBeginId = 0x10000042;
        e.eng()->DebugSetStatus(OMBRENG_STATUS_RUNNING);
        _tag_Ombrix_EffectParam p = {};
        p.lEffectID = 0x10000042;
        ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
        EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        EXPECT_EQ(e.status(), OMBRENG_STATUS_RUNNING);
        EXPECT_EQ(e.eng()->GetLiveEffectID(), 0) << "the pass-through effect runs";
        EXPECT_EQ(rec::Ctl().live.load(), 1) << "exactly one effect lives";
        EXPECT_EQ(rec::Ctl().lastCreatedId.load(), 0);
        // The selection stays: selecting the same identifier again changes nothing.
        EXPECT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
        EXPECT_EQ(e.status(), OMBRENG_STATUS_RUNNING);
    }
    // Checked after the loop because the engine is destroyed at the end of the loop body, and that
    // is what ends the last effect.
    EXPECT_EQ(rec::Ctl().live.load(), 0) << "Destroy ended every effect";
}

// Running (no GL), with the recording effect 0x12345 selected and created by one draw step.
void StartRecordingEffect(EngineHandle& e) {
    // An ASSERT in here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. On return the effect exists and the engine is running, but nothing has been
    // rendered yet: tests that read the level need one more draw step.
    rec::Ctl().Reset();
    rec::Install(e.eng()->GetEffectMgr());
    e.eng()->DebugSetStatus(OMBRENG_STATUS_RUNNING);
    _tag_Ombrix_EffectParam p = {};
    p.lEffectID = 0x12345;
    ASSERT_EQ(OmbrixEng_SelectEffect(e.h, &p), 0);
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
}

TEST(StatusMachine, OutputDescriptionAppliesFromTheNextGlCall) {
    EngineHandle e;
    ASSERT_NO_FATAL_FAILURE(StartRecordingEffect(e));
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_EQ(rec::Ctl().lastLevel.load(), 100) << "level 100 by default";
    _tag_Ombrix_OutputFbo o = {};
    o.lOpacity = 40;
    ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
    o.lOpacity = 41;  // the engine holds its own copy
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_EQ(rec::Ctl().lastLevel.load(), 40);
    o.lOpacity = 70;
    ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
    EXPECT_EQ(rec::Ctl().lastLevel.load(), 40) << "nothing changes before the next frame";
    ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    EXPECT_EQ(rec::Ctl().lastLevel.load(), 70);
}

// An output rectangle or size outside the 32-bit signed range GL addresses framebuffers with is
// refused with 2 and not stored: the description in force stays. The range's own ends are stored
// (and then refused by the renderers as larger than the GPU allows, without allocating).
TEST(StatusMachine, OutputDescriptionBeyond32BitCoordinatesIsRefused) {
    const long lo = INT32_MIN, hi = INT32_MAX;
    struct Case {
        const char* name;
        __tag_XRect rc;
        long w, h;
        long want;
    };
    const Case cases[] = {
        {"the 32-bit ends", {lo, lo, hi, hi}, hi, hi, 0},
        {"negative ends of the size", {0, 0, 8, 8}, lo, lo, 0},
        {"whole 64-bit rectangle", {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}, 64, 64, 2},
        {"rectangle far off", {LONG_MAX - 10, LONG_MAX - 10, LONG_MAX, LONG_MAX}, 64, 64, 2},
        {"left one below", {lo - 1, 0, 8, 8}, 64, 64, 2},
        {"bottom one above", {0, 0, 8, hi + 1}, 64, 64, 2},
        {"width one above", {0, 0, 8, 8}, hi + 1, 64, 2},
        {"height LONG_MIN", {0, 0, 8, 8}, 64, LONG_MIN, 2},
        {"both sizes LONG_MAX", {0, 0, 8, 8}, LONG_MAX, LONG_MAX, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHandle e;
        ASSERT_NO_FATAL_FAILURE(StartRecordingEffect(e));
        _tag_Ombrix_OutputFbo o = {};
        // Opacity marks which description is in force. The first push sets 30 and the one under
        // test carries 60, so the level of the next frame shows whether the second was stored,
        // without looking at the rectangle or size.
        o.lOpacity = 30;
        ASSERT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), 0);
        o.lOpacity = 60;
        o.rcOutput = c.rc;
        o.lWidth = c.w;
        o.lHeight = c.h;
        EXPECT_EQ(OmbrixEng_PushOutputFbo(e.h, &o), c.want);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        EXPECT_EQ(rec::Ctl().lastLevel.load(), c.want == 0 ? 60 : 30);
    }
}

TEST(StatusMachine, DrawStepsInIdlePreparingAndRecordingDoNothing) {
    EngineHandle e;
    ASSERT_NO_FATAL_FAILURE(StartRecordingEffect(e));
    ASSERT_EQ(rec::Ctl().live.load(), 1);
    for (unsigned long s : {OMBRENG_STATUS_IDLE, OMBRENG_STATUS_PREPARING, OMBRENG_STATUS_VIDEORECORDING}) {
        e.eng()->DebugSetStatus(s);
        long before[rec::kSlotCount];
        // Counts are taken for all slots of the recording table, so any call into the effect is
        // noticed, not just rendering.
        for (int i = 0; i < rec::kSlotCount; ++i) before[i] = rec::Ctl().calls[i].load();
        EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
        for (int i = 0; i < rec::kSlotCount; ++i) EXPECT_EQ(rec::Ctl().calls[i].load(), before[i]) << "slot " << i;
        EXPECT_EQ(e.status(), s);
    }
    // Destroying (5, set by nothing in the library): the effect ends, the engine idles.
    e.eng()->DebugSetStatus(OMBRENG_STATUS_DESTROYING);
    EXPECT_EQ(OmbrixEng_OnSurfaceDrawFrame(e.h), 0);
    // The effect is gone before the engine itself is destroyed, so the handle's destructor then
    // runs on an idle engine without an effect.
    EXPECT_EQ(rec::Ctl().live.load(), 0);
    EXPECT_EQ(rec::Ctl().lastDestroyFlag.load(), 1);
    EXPECT_EQ(e.status(), OMBRENG_STATUS_IDLE);
}

TEST(StatusMachine, VideoRecordOwnsOnlyTheRunningStatus) {
    EngineHandle e;
    rec::Ctl().Reset();
    rec::Install(e.eng()->GetEffectMgr());
    for (unsigned long s : {OMBRENG_STATUS_RUNNING, OMBRENG_STATUS_CAPTURING, OMBRENG_STATUS_EFFECTSELECTING,
                            OMBRENG_STATUS_PREPARING}) {
        e.eng()->DebugSetStatus(s);
        // The answer is left unchecked on purpose of scope: what matters here is that the status
        // survives the call, since a capture or selection still waiting for its draw step is known
        // only by that status.
        OmbrixEng_OnVideoRecord(e.h);
        EXPECT_EQ(e.status(), s) << "a pending request is not dropped by video recording";
    }
}

// ------------------------------------------------------------------ life cycle (ASan / LSan)

TEST(Lifecycle, CreatePushNv21PushBgraBigCaptureDestroy) {
    // Each round takes another way to the end. Round 0 is the plain path, round 1 pushes NV21 once
    // more into the buffer grown for BGRA, and round 2 calls Deinit before Destroy.
    for (int round = 0; round < 3; ++round) {
        void* h = nullptr;
        _tag_OmbrixEng_InitParam ip = {};
        ASSERT_EQ(OmbrixEng_Create(&ip, &h), 0);
        CallerFrame nv = MakeMemoryFrame(XBMP_FMT_NV21, 64, 48, 0, 64 * 48 * 3 / 2);
        CallerFrame bgra = MakeMemoryFrame(XBMP_FMT_BGRA32, 64, 48, 0, 64 * 48 * 4);
        ASSERT_EQ(OmbrixEng_PushCameraImgData(h, &nv.f), 0);
        ASSERT_EQ(OmbrixEng_PushCameraImgData(h, &bgra.f), 0);
        if (round == 1) {
            ASSERT_EQ(OmbrixEng_PushCameraImgData(h, &nv.f), 0);
        }
        // A full-size capture is accepted only while running, and no surface exists here to get
        // there.
        static_cast<COmbrixEng*>(h)->DebugSetStatus(OMBRENG_STATUS_RUNNING);
        CallerFrame pic = MakeMemoryFrame(XBMP_FMT_NV21, 40, 30, 0, 40 * 30 * 3 / 2);
        ASSERT_EQ(OmbrixEng_CaptureToBigBmp(h, &pic.f, {40, 30}), 0);
        // Frees the caller's pixels while the capture is still pending. No draw step follows, so
        // Destroy has to release the engine's own copy of the picture, and ASan would report any
        // later read of the caller's block.
        pic = CallerFrame();  // the caller releases its picture at once
        if (round == 2) static_cast<COmbrixEng*>(h)->Deinit();  // Deinit twice is harmless
        ASSERT_EQ(OmbrixEng_Destroy(h), 0);
    }
}

}  // namespace
