// CXResourceMgr with generated PNG files on up to four threads: every bitmap equals its source,
// a missing file leaves its slot empty, the 257th name is refused, LoadEnd at once after
// LoadBegin, destruction in the middle of a load, all without deadlock, leak or double free.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "gltoolkit/png_test_util.h"
#include "gltoolkit/xresourcemgr.h"
#include "platform/xbitmap.h"

namespace {

// The tests write PNG files with known pixels, pass their paths to a resource manager and compare
// the bitmaps it hands back with those pixels. The usual order is AddToLoadList for each name,
// LoadBegin, LoadWaiting, GetLoadedBmpByIndex, LoadEnd and ClearLoadList, and the slot of a bitmap
// is the order in which its name was added. Bitmaps must be compared before LoadEnd, which frees
// them. Other tests leave this order on purpose, to check refusals and early ends.
struct Source {
    std::string path;
    XPngWriteImage img;
};

// n files of varied kinds and sizes in a fresh scratch folder.
std::vector<Source> MakeFiles(const std::string& tag, int n, int minSize = 3) {
    // Five pixel layouts taken in turn, so a test needs at least five files to meet them all.
    static const int kinds[][2] = {{XPNGW_RGB, 8}, {XPNGW_RGBA, 8}, {XPNGW_GREY, 8}, {XPNGW_PALETTE, 4}, {XPNGW_RGB, 16}};
    const std::string dir = TestScratchDir();
    std::vector<Source> files;
    for (int i = 0; i < n; ++i) {
        const int* k = kinds[i % 5];
        Source s;
        s.path = dir + "/" + tag + "_" + std::to_string(i) + ".data";  // resource files need no .png name
        // Sizes follow from the index. With minSize 3, file 6 gets 3 + 42 % 40 = 5 and 3 + 30 % 30
        // = 3. The last argument starts at 1 and differs for each file.
        s.img = MakeTestImage(k[0], k[1], PngTrns::None, i % 3 == 0, minSize + (i * 7) % 40, minSize + (i * 5) % 30,
                              uint32_t(i + 1));
        std::string err;
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // a vector, so a failed write is recorded here and the loop goes on.
        EXPECT_TRUE(XPngWriter_ToFile(s.path.c_str(), s.img, &err)) << err;
        files.push_back(s);
    }
    return files;
}

// The loader decodes bottom-up: image row r sits in bitmap row height - 1 - r.
void ExpectLoaded(const __tag_XBITMAP* bmp, const Source& s) {
    // An ASSERT that fails here leaves this helper only; the calling test goes on to its next
    // slot. The null check has to come first because the lines below read through the pointer.
    ASSERT_NE(bmp, nullptr) << s.path;
    const ExpectedPixels e = ExpectDecoded(s.img);
    ASSERT_EQ(bmp->width, s.img.width) << s.path;
    ASSERT_EQ(bmp->height, s.img.height) << s.path;
    // Expected rows are packed without gaps, while bitmap rows are pitch[0] bytes apart. Comparing
    // rowBytes per row keeps any padding at the end of a bitmap row out of the test.
    const size_t rowBytes = size_t(s.img.width) * e.bytesPerPixel;
    for (int r = 0; r < s.img.height; ++r)
        ASSERT_EQ(memcmp(bmp->plane[0] + size_t(s.img.height - 1 - r) * bmp->pitch[0], e.pixels.data() + r * rowBytes,
                         rowBytes),
                  0)
            << s.path << " row " << r;
}

// Call this once no load can still be reading the files, that is after LoadEnd or after the
// manager is gone.
void RemoveFiles(const std::vector<Source>& files) {
    for (const Source& s : files) remove(s.path.c_str());
}

// Eleven is not a multiple of four, so the threads cannot all get the same number of files.
TEST(ResourceMgr, LoadsEveryFileOnFourThreads) {
    const std::vector<Source> files = MakeFiles("all", 11);
    CXResourceMgr mgr;
    for (const Source& s : files) ASSERT_EQ(mgr.AddToLoadList(s.path.c_str()), XERR_NONE);
    EXPECT_EQ(mgr.GetCount(), 11);
    ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
    ASSERT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
    EXPECT_EQ(mgr.LoadWaiting(-1), XERR_NONE) << "a second wait answers at once";
    for (size_t i = 0; i < files.size(); ++i) ExpectLoaded(mgr.GetLoadedBmpByIndex(long(i)), files[i]);
    // -1 and 11 lie just outside the valid slots 0 to 10 and must give null.
    EXPECT_EQ(mgr.GetLoadedBmpByIndex(-1), nullptr);
    EXPECT_EQ(mgr.GetLoadedBmpByIndex(11), nullptr);
    EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
    EXPECT_EQ(mgr.GetCount(), 11) << "LoadEnd keeps the count";
    for (long i = 0; i < 11; ++i) EXPECT_EQ(mgr.GetLoadedBmpByIndex(i), nullptr) << "freed by LoadEnd";
    // LoadEnd may be repeated: with no load left to end it still reports success. The names stay
    // until ClearLoadList, which is what brings the count to 0.
    EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
    EXPECT_EQ(mgr.ClearLoadList(), XERR_NONE);
    EXPECT_EQ(mgr.GetCount(), 0);
    RemoveFiles(files);
}

// One manager goes through three complete loads, so whatever a load leaves behind would disturb
// the next one.
TEST(ResourceMgr, FewerFilesThanThreadsAndReuse) {
    const std::vector<Source> files = MakeFiles("few", 5);
    CXResourceMgr mgr;
    for (int round = 0; round < 3; ++round) {
        const int n = round + 1;  // 1, 2, 3 files: that many threads
        for (int i = 0; i < n; ++i) ASSERT_EQ(mgr.AddToLoadList(files[i].path.c_str()), XERR_NONE);
        ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
        ASSERT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
        for (int i = 0; i < n; ++i) ExpectLoaded(mgr.GetLoadedBmpByIndex(i), files[i]);
        EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
        // Without this the next round would append to the old names. In round 1, files[0] and
        // files[1] would land in slots 1 and 2, and slot 1 would be compared with the wrong
        // source.
        EXPECT_EQ(mgr.ClearLoadList(), XERR_NONE);
    }
    RemoveFiles(files);
}

TEST(ResourceMgr, MissingOrBrokenFilesLeaveTheirSlotEmpty) {
    const std::vector<Source> files = MakeFiles("miss", 6);
    const std::string dir = TestScratchDir();
    const std::string broken = dir + "/broken.data";
    // A PNG file starts with the byte 0x89, so a hundred bytes of 0x42 can be opened and read but
    // not decoded. That is a different failure from the missing file.
    ASSERT_TRUE(WriteFileBytes(broken, std::vector<uint8_t>(100, 0x42)));
    CXResourceMgr mgr;
    // Slots 0-4 and 7 files, 5 missing, 6 broken: on four threads the failures come second in
    // their blocks (1, 5 and 2, 6), after a file that loaded.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(mgr.AddToLoadList(files[i].path.c_str()), XERR_NONE);
    // The name is accepted although no such file exists; the failure shows only after the load, as
    // an empty slot.
    ASSERT_EQ(mgr.AddToLoadList((dir + "/no-such-file.data").c_str()), XERR_NONE);
    ASSERT_EQ(mgr.AddToLoadList(broken.c_str()), XERR_NONE);
    ASSERT_EQ(mgr.AddToLoadList(files[5].path.c_str()), XERR_NONE);
    ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
    // The wait reports success even though two files failed, so a caller has to check each slot
    // for null.
    ASSERT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
    for (int i = 0; i < 5; ++i) ExpectLoaded(mgr.GetLoadedBmpByIndex(i), files[i]);
    EXPECT_EQ(mgr.GetLoadedBmpByIndex(5), nullptr);
    EXPECT_EQ(mgr.GetLoadedBmpByIndex(6), nullptr) << "a failed decode stores nothing (not the block's previous bitmap)";
    // Failed files keep their slots, so files[5], added eighth, is found in slot 7.
    ExpectLoaded(mgr.GetLoadedBmpByIndex(7), files[5]);
    EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
    remove(broken.c_str());
    RemoveFiles(files);
}

// The same manager first takes all the refused calls and then runs a normal load, which shows that
// a refusal does no lasting harm.
TEST(ResourceMgr, RefusalsAndStates) {
    CXResourceMgr mgr;
    EXPECT_EQ(mgr.LoadBegin(), XERR_BAD_STATE) << "nothing to load";
    EXPECT_EQ(mgr.AddToLoadList(nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(mgr.AddToLoadList(""), XERR_INVALID_PARAM);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_EQ(mgr.LoadWaiting(0), XERR_INVALID_PARAM) << "no load under way: no event to wait for";
    EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
    EXPECT_EQ(mgr.GetLoadedBmpByIndex(0), nullptr);

    const std::vector<Source> files = MakeFiles("state", 2);
    ASSERT_EQ(mgr.AddToLoadList(files[0].path.c_str()), XERR_NONE);
    ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
    // The one file may already be decoded by now. The call must be refused all the same, so the
    // loading state lasts until LoadEnd and not just until the threads finish.
    EXPECT_EQ(mgr.LoadBegin(), XERR_BAD_STATE) << "a second LoadBegin while loading";
    ASSERT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
    EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
    RemoveFiles(files);
}

// Eight files fill 256 slots, each file 32 times, so the list must accept the same path more than
// once and load it into every slot that names it.
TEST(ResourceMgr, The257thNameIsRefusedAnd256Load) {
    const std::vector<Source> files = MakeFiles("many", 8, 2);
    CXResourceMgr mgr;
    for (int i = 0; i < XRESMGR_MAX_FILES; ++i)
        ASSERT_EQ(mgr.AddToLoadList(files[i % files.size()].path.c_str()), XERR_NONE) << i;
    // This path was accepted before, so the refusal comes from the full list and not from the
    // name. The count must stay as it was.
    EXPECT_EQ(mgr.AddToLoadList(files[0].path.c_str()), XERR_NO_MEMORY);
    EXPECT_EQ(mgr.GetCount(), XRESMGR_MAX_FILES);
    ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
    ASSERT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
    for (int i = 0; i < XRESMGR_MAX_FILES; ++i) ExpectLoaded(mgr.GetLoadedBmpByIndex(i), files[i % files.size()]);
    EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
    RemoveFiles(files);
}

// Timing decides whether LoadEnd meets threads that have not started, are decoding or have
// finished. Twenty rounds and images with sides of 40 pixels or more raise the chance of meeting
// each case.
TEST(ResourceMgr, LoadEndRightAfterLoadBegin) {
    const std::vector<Source> files = MakeFiles("early", 12, 40);
    for (int round = 0; round < 20; ++round) {
        CXResourceMgr mgr;
        for (const Source& s : files) ASSERT_EQ(mgr.AddToLoadList(s.path.c_str()), XERR_NONE);
        ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
        EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);  // must not wait for ever, nor leak what was decoded
        // LoadEnd keeps the count, so this loop really visits twelve slots.
        for (long i = 0; i < mgr.GetCount(); ++i) EXPECT_EQ(mgr.GetLoadedBmpByIndex(i), nullptr);
        EXPECT_EQ(mgr.ClearLoadList(), XERR_NONE);
    }
    RemoveFiles(files);
}

// Even rounds destroy the manager while its load may be running; odd rounds clear the list first
// and then destroy it.
TEST(ResourceMgr, DestructionAndClearingInTheMiddleOfALoad) {
    const std::vector<Source> files = MakeFiles("mid", 12, 40);
    for (int round = 0; round < 20; ++round) {
        // Held by pointer so that reset() fixes the moment of destruction within the round.
        std::unique_ptr<CXResourceMgr> mgr(new CXResourceMgr);
        for (const Source& s : files) ASSERT_EQ(mgr->AddToLoadList(s.path.c_str()), XERR_NONE);
        ASSERT_EQ(mgr->LoadBegin(), XERR_NONE);
        if (round % 2) {
            EXPECT_EQ(mgr->ClearLoadList(), XERR_NONE);  // ends the load first
            EXPECT_EQ(mgr->GetCount(), 0);
        }
        mgr.reset();  // LeakSanitizer checks that names and bitmaps went
    }
    {
        // Names registered but never loaded are freed by the destructor too.
        CXResourceMgr mgr;
        for (const Source& s : files) ASSERT_EQ(mgr.AddToLoadList(s.path.c_str()), XERR_NONE);
    }
    RemoveFiles(files);
}

TEST(ResourceMgr, WaitWithTimeOutThenEnd) {
    const std::vector<Source> files = MakeFiles("wait", 8, 60);
    CXResourceMgr mgr;
    for (const Source& s : files) ASSERT_EQ(mgr.AddToLoadList(s.path.c_str()), XERR_NONE);
    ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
    // A time-out of 0 only asks for the state. XERR_FAILED means the load is still running, and as
    // either answer can be right here, both are accepted.
    const long first = mgr.LoadWaiting(0);
    EXPECT_TRUE(first == XERR_NONE || first == XERR_FAILED);
    // A wait that timed out must not spoil the load: a second wait can still see it through. If
    // the first answer was XERR_NONE, the bitmaps are compared with no further wait.
    if (first == XERR_FAILED) {
        EXPECT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
    }
    for (size_t i = 0; i < files.size(); ++i) ExpectLoaded(mgr.GetLoadedBmpByIndex(long(i)), files[i]);
    EXPECT_EQ(mgr.LoadEnd(), XERR_NONE);
    RemoveFiles(files);
}

// The manager frees its names and bitmaps when destroyed, so a memberwise copy would free them a
// second time.
static_assert(!std::is_copy_constructible<CXResourceMgr>::value, "CXResourceMgr is not copied");

}  // namespace
