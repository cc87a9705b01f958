// Effect manager: identifier lookup, resource-path rule, forwarding without an effect, null slots,
// and the default (pass-through) table's answers without GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ombrixeffect.h"
#include "engine/recording_effect.h"
#include "engine/xeffectmgr.h"
#include "engine/xrender.h"
#include "platform/xplatform.h"
#include "filters/filter_list.h"
#include "platform/xbitmap.h"

namespace {

// Checks the effect manager without GL: how an identifier selects a function table, which resource
// paths are accepted, and how calls on the manager reach the slots of that table. VYR_FILTER_LIST
// supplies the reference data and is expanded once for identifiers and once for names. The lookup
// tests compare tables by address alone. The forwarding tests install a recording table whose
// counters are shared, so they reset them first. The last tests call the default table directly
// and drive COmbrixEffect with a renderer that logs what it receives.
#define LIST_ID(id, Name, ...) static_cast<unsigned long>(id),
const unsigned long kListIds[] = {VYR_FILTER_LIST(LIST_ID)};
#undef LIST_ID
#define LIST_NAME(id, Name, ...) #Name,
// Expanded from the same list as kListIds, so one index gives the identifier and the name of the
// same filter.
const char* const kListNames[] = {VYR_FILTER_LIST(LIST_NAME)};
#undef LIST_NAME
constexpr long kListCount = sizeof(kListIds) / sizeof(kListIds[0]);

// A plain scan, independent of the manager's own search that it helps to check.
bool InList(unsigned long id) {
    for (unsigned long v : kListIds)
        if (v == id) return true;
    return false;
}

// Ninety distinct tables, one per listed filter, told apart by their address.
struct DistinctTables {
    // The tables stay zeroed because no slot is called through them; only their addresses matter.
    _tag_XEffect_FuncTable tables[VYR_FILTER_COUNT] = {};
    _tag_XEffect_IdEntry rows[VYR_FILTER_COUNT] = {};
    _tag_XEffect_FuncTable fallback = {};
    // The rows point into this same object, so a copy would still refer to the tables of the
    // original.
    DistinctTables() {
        for (long i = 0; i < kListCount; ++i) rows[i] = {kListIds[i], &tables[i]};
    }
};

TEST(EffectMgrLookup, EveryListedIdReachesItsOwnTableAndEverythingElseTheDefault) {
    ASSERT_EQ(kListCount, 90);
    // Declared before the manager, so the tables outlive it.
    DistinctTables t;
    CXEffectMgr mgr;
    mgr.SetIdTable(t.rows, kListCount, &t.fallback);

    for (long i = 0; i < kListCount; ++i) {
        EXPECT_EQ(mgr.FindFuncTable(kListIds[i]), &t.tables[i]) << kListNames[i];
    }

    // Identifiers with a meaning of their own, the range ends, and each listed id +-1 not listed.
    std::vector<unsigned long> misses = {0, 0x1001, 0x10000004, 0x10000fff, 0xFFFFFFFFUL, 0x10000000, 0x10001000};
    // Neighbours of a listed identifier catch a search that stops one entry too early or too late.
    // Where two identifiers are consecutive, each is a hit of its own and InList keeps it out of
    // the misses.
    for (unsigned long id : kListIds) {
        if (!InList(id - 1)) misses.push_back(id - 1);
        if (!InList(id + 1)) misses.push_back(id + 1);
    }
    for (unsigned long id : misses) {
        EXPECT_EQ(mgr.FindFuncTable(id), &t.fallback) << std::hex << "0x" << id;
    }
    // FreshNew lies between two neighbours of the search.
    EXPECT_EQ(mgr.FindFuncTable(0x100001a1), &t.tables[std::find(kListIds, kListIds + kListCount, 0x100001a1UL) - kListIds]);
}

TEST(EffectMgrLookup, BuiltinTableFollowsTheListAndMissingFiltersUseTheDefault) {
    long n = 0;
    const _tag_XEffect_IdEntry* rows = XEffectMgr_GetBuiltinIdTable(&n);
    ASSERT_EQ(n, kListCount);
    std::set<const _tag_XEffect_FuncTable*> filterTables;
    for (long i = 0; i < n; ++i) {
        EXPECT_EQ(rows[i].dwEffectID, kListIds[i]) << kListNames[i];
        ASSERT_NE(rows[i].pFuncTable, nullptr) << kListNames[i];
        // Several rows may share the default table, so only the others are tested for uniqueness.
        if (rows[i].pFuncTable != &g_sXBaseEffect_FuncTable) {
            // A filter that exists has a table of its own, with slot 16 left empty.
            EXPECT_TRUE(filterTables.insert(rows[i].pFuncTable).second) << kListNames[i] << " shares a table";
            EXPECT_EQ(rows[i].pFuncTable->fnCaptureToBigBuffer, nullptr) << kListNames[i];
            EXPECT_NE(rows[i].pFuncTable->fnCreate, nullptr) << kListNames[i];
        }
    }
    // No SetIdTable call here: a fresh manager must already use the built-in rows and the default
    // table.
    CXEffectMgr mgr;
    for (long i = 0; i < n; ++i) EXPECT_EQ(mgr.FindFuncTable(rows[i].dwEffectID), rows[i].pFuncTable);
    for (unsigned long id : {0UL, 0x1001UL, 0x10000004UL, 0x10000fffUL, 0xFFFFFFFFUL}) {
        EXPECT_EQ(mgr.FindFuncTable(id), &g_sXBaseEffect_FuncTable) << std::hex << id;
    }
}

TEST(EffectMgrLookup, ResourcePathRule) {
    struct Case {
        const char* path;
        XRESULT expected;
        const char* why;
    };
    const Case cases[] = {
        {"", XERR_NONE, "an empty path passes"},
        {"a/b", XERR_NONE, "slash"},
        {"a\\b", XERR_NONE, "backslash and no slash"},
        {"ab", XERR_INVALID_PARAM, "no separator"},
        {nullptr, XERR_INVALID_PARAM, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XEffectMgr_CheckResPath(c.path), c.expected) << c.why;
        // Effect_Create applies the same rule before it creates anything.
        rec::Ctl().Reset();
        CXEffectMgr mgr;
        rec::Install(&mgr);
        _tag_XEffect_InitParam ip = {};
        ip.szResPath = c.path;
        EXPECT_EQ(mgr.Effect_Create(&ip), c.expected) << c.why;
        // A refused path must leave the create slot uncalled, which shows that the check comes
        // first and is not a failure of creation.
        EXPECT_EQ(rec::Ctl().calls[rec::kCreate].load(), c.expected == XERR_NONE ? 1 : 0) << c.why;
        EXPECT_EQ(mgr.GetEffectHandle() != nullptr, c.expected == XERR_NONE) << c.why;
    }
    CXEffectMgr mgr;
    EXPECT_EQ(mgr.Effect_Create(nullptr), XERR_INVALID_PARAM);
}

TEST(EffectMgrForwarding, WithoutAnEffectNothingIsCalled) {
    rec::Ctl().Reset();
    CXEffectMgr mgr;
    rec::Install(&mgr);
    __tag_XBITMAP* bmp = nullptr;
    __tag_XRect rc = {};
    __tag_XSize sz = {};
    long l = 0;
    _tag_XEffect_AnimDoStep_Param step = {};
    // Without an effect, the info, destroy and face-tracking queries answer 0, while every other
    // call answers 2.
    EXPECT_EQ(mgr.Effect_GetInfo(nullptr, nullptr), 0);
    EXPECT_EQ(mgr.Effect_Destroy(1), 0);
    EXPECT_EQ(mgr.SetParam(nullptr, 0), 2);
    EXPECT_EQ(mgr.GetParam(nullptr, nullptr), 2);
    EXPECT_EQ(mgr.Effect_isNeedFaceTracking(), 0);
    EXPECT_EQ(mgr.Effect_SetFaceRect(&rc, sz, 0), 2);
    EXPECT_EQ(mgr.Effect_GetFaceRect(&rc, &sz, &l), 2);
    EXPECT_EQ(mgr.Effect_BeginAnimation(), 2);
    EXPECT_EQ(mgr.Effect_AnimationDoStep(&step), 2);
    EXPECT_EQ(mgr.Effect_EndAnimation(), 2);
    EXPECT_EQ(mgr.Effect_CreateGlResource(), 2);
    EXPECT_EQ(mgr.Effect_ResetGlResource(), 2);
    EXPECT_EQ(mgr.Effect_Render(), 2);
    EXPECT_EQ(mgr.Effect_VideoRecord(), 2);
    EXPECT_EQ(mgr.Effect_CaptureToBuffer(nullptr, 0, &bmp), 2);
    EXPECT_EQ(mgr.Effect_CaptureToBigBuffer(nullptr, sz, &bmp), 2);
    // All counters at zero prove that the answers above came from the manager itself and not from
    // a slot.
    for (int s = 0; s < rec::kSlotCount; ++s) EXPECT_EQ(rec::Ctl().calls[s].load(), 0) << "slot " << s;
}

TEST(EffectMgrForwarding, EachCallReachesItsOwnSlotAndANullSlotAnswers3) {
    rec::Ctl().Reset();
    // EndAnimation is slot 9 and AnimationDoStep slot 10; a copy of the recording table with
    // slot 16 emptied, as in every filter table.
    _tag_XEffect_FuncTable t = *rec::Table();
    t.fnCaptureToBigBuffer = nullptr;
    CXEffectMgr mgr;
    // C++ has no arrays of length zero, so there is one dummy row, and the count of 0 passed below
    // keeps it out of the search.
    const _tag_XEffect_IdEntry noRows[1] = {};
    mgr.SetIdTable(noRows, 0, &t);  // no rows: every identifier reaches t
    _tag_XEffect_InitParam ip = {};
    ip.szResPath = "";
    ip.lEffectID = 0x10000042;
    ASSERT_EQ(mgr.Effect_Create(&ip), 0);
    __tag_XBITMAP* bmp = nullptr;
    __tag_XSize sz = {4, 4};
    _tag_XEffect_AnimDoStep_Param step = {};
    EXPECT_EQ(mgr.Effect_EndAnimation(), 0);
    EXPECT_EQ(rec::Ctl().calls[rec::kEndAnimation].load(), 1);
    // The two slots are neighbours, so swapping them would be an easy mistake. Checking that the
    // other counter stayed at 0 reveals it, which a check of the called slot alone might not
    // explain.
    EXPECT_EQ(rec::Ctl().calls[rec::kAnimationDoStep].load(), 0);
    EXPECT_EQ(mgr.Effect_AnimationDoStep(&step), 0);
    EXPECT_EQ(rec::Ctl().calls[rec::kAnimationDoStep].load(), 1);
    EXPECT_EQ(mgr.SetParam(nullptr, 0), 3);  // the slot's own answer
    EXPECT_EQ(rec::Ctl().calls[rec::kSetParam].load(), 1);
    EXPECT_EQ(mgr.Effect_CaptureToBigBuffer(nullptr, sz, &bmp), XERR_UNSUPPORTED);
    // The other capture call succeeds on the same effect, so the refusal above comes from the
    // empty slot and not from the effect's state.
    EXPECT_EQ(mgr.Effect_CaptureToBuffer(nullptr, 0, &bmp), 0);
    ASSERT_NE(bmp, nullptr);
    // The caller owns the captured bitmap and has to free it.
    XBmpFree(bmp);
    EXPECT_EQ(mgr.Effect_Destroy(1), 0);
    // The argument of Effect_Destroy must arrive at the slot unchanged.
    EXPECT_EQ(rec::Ctl().lastDestroyFlag.load(), 1);
    EXPECT_EQ(mgr.GetEffectHandle(), nullptr);
    // With the handle cleared, the manager is back to the answers it gives without an effect.
    EXPECT_EQ(mgr.Effect_Render(), 2);
    EXPECT_EQ(rec::Ctl().live.load(), 0);
}

TEST(EffectMgrForwarding, DestructorEndsALiveEffectWithoutGlCalls) {
    rec::Ctl().Reset();
    {
        CXEffectMgr mgr;
        rec::Install(&mgr);
        _tag_XEffect_InitParam ip = {};
        ip.szResPath = "";
        ASSERT_EQ(mgr.Effect_Create(&ip), 0);
        EXPECT_EQ(rec::Ctl().live.load(), 1);
    }
    EXPECT_EQ(rec::Ctl().live.load(), 0);
    // The destructor passes 0 where the explicit call in the test before passed 1. Reset alone
    // might also leave a 0 here, so the live count above is what proves that the slot ran.
    EXPECT_EQ(rec::Ctl().lastDestroyFlag.load(), 0);
}

// The default table without GL: creation gives a plain COmbrixEffect with its pass-through
// renderer whatever the identifier, and the null-handle answers of every slot.
TEST(DefaultEffect, CreatesAPassThroughEffectForAnyIdentifier) {
    for (long id : {0L, 0x1001L, 0x12345L}) {
        CXEffectMgr mgr;
        _tag_XEffect_InitParam ip = {};
        ip.szResPath = "";
        ip.lEffectID = id;
        ASSERT_EQ(mgr.Effect_Create(&ip), 0) << std::hex << id;
        // Valid because the default table creates a COmbrixEffect; the handle itself is an untyped
        // pointer.
        COmbrixEffect* e = static_cast<COmbrixEffect*>(mgr.GetEffectHandle());
        ASSERT_NE(e, nullptr);
        EXPECT_NE(e->GetRender(), nullptr) << std::hex << id;
        EXPECT_EQ(e->GetInitParam()->lEffectID, id);
        // Compares addresses, not text; the next line compares the text.
        EXPECT_NE(e->GetInitParam()->szResPath, ip.szResPath) << "the effect keeps its own copy";
        EXPECT_STREQ(e->GetInitParam()->szResPath, "");
        EXPECT_EQ(mgr.Effect_Destroy(0), 0);
    }
}

TEST(DefaultEffect, NullHandleAndNullArgumentAnswers) {
    // Calls the slots directly, so the manager's own test for a missing effect does not get in the
    // way. The answers differ: fnRender answers 0 for a null handle, while Effect_Render on an
    // empty manager answers 2.
    const _tag_XEffect_FuncTable& t = g_sXBaseEffect_FuncTable;
    __tag_XRect rc = {};
    __tag_XSize sz = {};
    long l = 0;
    __tag_XBITMAP* bmp = nullptr;
    _tag_XEffect_InitParam ip = {};
    void* h = nullptr;
    EXPECT_EQ(t.fnGetInfo(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(t.fnCreate(nullptr, nullptr, &h), 2);
    EXPECT_EQ(t.fnCreate(nullptr, &ip, nullptr), 2);
    EXPECT_EQ(t.fnCreate(nullptr, &ip, &h), 2) << "null resource path";
    // None of the three refused creations may leave anything in the output handle.
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(t.fnDestroy(nullptr, nullptr, 1), 0);
    EXPECT_EQ(t.fnSetParam(nullptr, nullptr, nullptr, 0), 2);
    EXPECT_EQ(t.fnGetParam(nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(t.fnIsNeedFaceTracking(nullptr, nullptr), 0);
    EXPECT_EQ(t.fnSetFaceRect(nullptr, nullptr, &rc, sz, 0), 2);
    EXPECT_EQ(t.fnGetFaceRect(nullptr, nullptr, &rc, &sz, &l), 2);
    EXPECT_EQ(t.fnBeginAnimation(nullptr, nullptr), 2);
    EXPECT_EQ(t.fnEndAnimation(nullptr, nullptr), 2);
    EXPECT_EQ(t.fnAnimationDoStep(nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(t.fnCreateGlResource(nullptr, nullptr), 0);
    EXPECT_EQ(t.fnResetGlResource(nullptr, nullptr), 0);
    EXPECT_EQ(t.fnRender(nullptr, nullptr), 0);
    EXPECT_EQ(t.fnVideoRecord(nullptr, nullptr), 0);
    EXPECT_EQ(t.fnCaptureToBuffer(nullptr, nullptr, nullptr, 0, &bmp), 0);
    EXPECT_EQ(t.fnCaptureToBigBuffer(nullptr, nullptr, nullptr, sz, &bmp), 0);

    // With an effect: the base operations' own answers, and the captures' null-out answer.
    ip.szResPath = "";
    ASSERT_EQ(t.fnCreate(nullptr, &ip, &h), 0);
    // With a live effect the answer changes from 2 to 3: the handle is accepted, but the base
    // effect has no parameters to set.
    EXPECT_EQ(t.fnSetParam(nullptr, h, nullptr, 0), 3);
    EXPECT_EQ(t.fnGetParam(nullptr, h, nullptr, nullptr), 3);
    EXPECT_EQ(t.fnIsNeedFaceTracking(nullptr, h), 0);
    EXPECT_EQ(t.fnSetFaceRect(nullptr, h, &rc, sz, 0), 0);
    EXPECT_EQ(t.fnGetFaceRect(nullptr, h, &rc, &sz, &l), 3);
    EXPECT_EQ(t.fnBeginAnimation(nullptr, h), 0);
    EXPECT_EQ(t.fnAnimationDoStep(nullptr, h, nullptr), 0);
    EXPECT_EQ(t.fnEndAnimation(nullptr, h), 0);
    // Every other argument is the same as in a call that could work, or is null as well, so what
    // is tested is the missing place for the result.
    EXPECT_EQ(t.fnCaptureToBuffer(nullptr, h, nullptr, 0, nullptr), 2);
    EXPECT_EQ(t.fnCaptureToBigBuffer(nullptr, h, nullptr, sz, nullptr), 2);
    EXPECT_EQ(t.fnDestroy(nullptr, h, 0), 0);
}

TEST(DefaultEffect, InitRules) {
    COmbrixEffect* e = new COmbrixEffect();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Init(nullptr), 2);
    _tag_XEffect_InitParam ip = {};
    // The zeroed structure has a null path. Both refused calls leave the object usable, and the
    // third one, with a path, succeeds on the same effect.
    EXPECT_EQ(e->Init(&ip), 2) << "null resource path";
    EXPECT_EQ(e->GetRender(), nullptr);
    ip.szResPath = "/sdcard/res";
    EXPECT_EQ(e->Init(&ip), 0);
    EXPECT_STREQ(e->GetInitParam()->szResPath, "/sdcard/res");
    EXPECT_NE(e->GetRender(), nullptr);
    delete e;  // destructor: Deinit(0), renderer and path copy released (ASan checks)
}

// A renderer that records what the effect hands it (no GL).
class RecordingRender : public CXRender {
public:
    XRESULT CreateGlResource(_tag_XIRender_Param* p) override {
        // Copies the values out, and the path into a string, so the test does not depend on the
        // parameter structure after the call returns.
        shortSide = p->lShortSide;
        longSide = p->lLongSide;
        resPath = p->szResPath ? p->szResPath : "(null)";
        userData = p->pUserData;
        return 0;
    }
    // Logs the call before it reports a failure, so a failed begin still shows up in the order
    // string.
    XRESULT BeginRender(_tag_XIRender_Param*) override { order += "B"; return failBegin ? 5 : 0; }
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* l) override {
        order += "L";
        level = l->lOpacity;
        vertices = l->pVertexList;
        return 0;
    }
    XRESULT EndRender() override { order += "E"; return 0; }
    // Start at -1 so that a renderer that was never called cannot pass for the case where both
    // sides are 0.
    long shortSide = -1, longSide = -1, level = -1;
    std::string resPath, order;
    void* userData = nullptr;
    // Starts as a non-null value that is never dereferenced, so a null seen later must have come
    // from RenderLayer.
    const void* vertices = reinterpret_cast<const void*>(1);
    bool failBegin = false;
};

class RecordingEffect : public COmbrixEffect {
public:
    // With this constructor argument the base Init creates no renderer, unlike the default
    // constructor used in the tests above, which leaves room for the recording one.
    RecordingEffect() : COmbrixEffect(0) {}
    // The base runs first, since it checks the parameters and copies the path. Only then is the
    // renderer built and attached, so a refused Init leaves nothing to release.
    XRESULT Init(_tag_XEffect_InitParam* p) override {
        XRESULT r = COmbrixEffect::Init(p);
        if (r != 0) return r;
        if (GetRender() != nullptr) return 99;  // a filter's base Init creates no renderer
        // Raw memory plus placement new, handed over with SetRender. The test does not free the
        // renderer itself and leaves that to the effect.
        void* mem = XMemAlloc(sizeof(RecordingRender));
        if (mem == nullptr) return 4;
        SetRender(new (mem) RecordingRender());
        return 0;
    }
    // The downcast is valid only after Init has succeeded; before that there is no recording
    // renderer.
    RecordingRender* Rec() { return static_cast<RecordingRender*>(GetRender()); }
};

TEST(EffectBase, RenderParametersSidesLevelAndCallOrder) {
    struct Case {
        long w, h;
        long shortSide, longSide;
    };
    // Portrait and landscape must give the same pair: 1920 by 1080 becomes short 1080 and long
    // 1920. An empty surface passes through as 0 and 0.
    for (const Case& c : {Case{1080, 1920, 1080, 1920}, Case{1920, 1080, 1080, 1920}, Case{0, 0, 0, 0}}) {
        _tag_Ombrix_OutputFbo out = {};
        out.lOpacity = 100;
        int user = 0;
        // A writable array instead of a literal, because the test changes the path after Init.
        char path[] = "/res/dir";
        _tag_XEffect_InitParam ip = {};
        ip.szResPath = path;
        ip.lSurfaceWidth = c.w;
        ip.lSurfaceHeight = c.h;
        // The effect reads the level through this pointer at each frame, so the structure has to
        // outlive the effect; it does, since delete comes at the end of the loop body.
        ip.pOutputFbo = &out;
        ip.pUserData = &user;
        RecordingEffect* e = new RecordingEffect();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->Init(&ip), 0);
        path[0] = 'X';  // the effect keeps its own copy of the path
        ASSERT_EQ(e->CreateGlResource(), 0);
        EXPECT_EQ(e->Rec()->shortSide, c.shortSide);
        EXPECT_EQ(e->Rec()->longSide, c.longSide);
        EXPECT_EQ(e->Rec()->resPath, "/res/dir");
        EXPECT_EQ(e->Rec()->userData, &user);
        EXPECT_EQ(e->Render(), 0);
        EXPECT_EQ(e->Rec()->level, 100);
        EXPECT_EQ(e->Rec()->vertices, nullptr) << "the base renderer draws its own quad";
        out.lOpacity = 35;  // a level pushed between two frames applies at the next one
        e->Rec()->failBegin = true;
        // BeginRender now answers 5, yet the layer is still drawn, the frame is still ended, and
        // Render still answers 0.
        EXPECT_EQ(e->Render(), 0) << "renderer failures reach only the hook";
        EXPECT_EQ(e->Rec()->level, 35);
        // Two complete frames of begin, layer and end, the second one despite its failed begin.
        EXPECT_EQ(e->Rec()->order, "BLEBLE");
        delete e;
    }
}
}  // namespace
