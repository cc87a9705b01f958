// Animation over time: moving elements, layers and the graph's loop against the keyframe, path
// and quad formulas worked out here on their own; ownership and drawing order of the graph.
#include <gtest/gtest.h>

#include "layergraph/lg_support.h"
#include "layergraph/xelement.h"
#include "layergraph/xlayer.h"
#include "layergraph/xlayergraph.h"
#include "platform/xplatform.h"
#include "support/tracecapture.h"

using namespace lgtest;

namespace {

const __tag_XSize kFbo = {64, 48};

// A layer on the heap (as the graph owns them) with its FBO size.
CXLayer* NewLayer(CXLayerGraph* g, long id, __tag_XSize size = kFbo) {
    CXLayer* l = new CXLayer(g);
    l->SetId(id);
    l->SetFBOSize(size);
    return l;
}

// The element goes on the heap and is handed to AddElement by the callers, which do not delete it
// afterwards. It takes its surface size from the layer, so the layer's size has to be set first.
CXDynamicElement* NewElement(CXLayer* l, long begin, long end, _tag_XFloat2 b, _tag_XFloat2 e, float w, float h) {
    CXDynamicElement* el = new CXDynamicElement(l);
    el->SetFBOSize(l->GetFBOSize());
    el->SetBeginTime(begin);
    el->SetEndTime(end);
    el->SetBeginCenter(b);
    el->SetEndCenter(e);
    el->SetWidth(w);
    el->SetHeight(h);
    // A nonzero first field moves x and y independently, each in a straight line between the two
    // centres. With 0 there, y is computed from x as A + B x + C x * x, using the other three
    // fields in that order.
    _tag_XFittingFuncParam straight = {1, 0.0, 0.0, 0.0};
    el->SetFittingParam(&straight);
    return el;
}

// The quad of an element checked against the corners worked out here.
void ExpectQuad(const _tag_XGL_VertexInfo* q, const Corner c[4], const char* why) {
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    const int order[6] = {0, 1, 2, 3, 0, 2};
    for (int k = 0; k < 6; ++k) {
        const int i = order[k];
        EXPECT_NEAR(c[i].x, q[k].x, 1e-5) << why << " vertex " << k;
        EXPECT_NEAR(c[i].y, q[k].y, 1e-5) << why << " vertex " << k;
        EXPECT_EQ(0.0f, q[k].z) << why;
        EXPECT_EQ(u[i], q[k].u) << why;
        EXPECT_EQ(v[i], q[k].v) << why;
    }
}

// Allows one pixel on each edge, as rounding a corner to a pixel can fall either way.
void ExpectRectNear(const __tag_XRect& want, const __tag_XRect& got, const char* why) {
    EXPECT_NEAR(want.left, got.left, 1) << why;
    EXPECT_NEAR(want.top, got.top, 1) << why;
    EXPECT_NEAR(want.right, got.right, 1) << why;
    EXPECT_NEAR(want.bottom, got.bottom, 1) << why;
}

}  // namespace

// ---------------------------------------------------------------- moving elements

TEST(LayerGraphAnimation, StraightPathAndActiveWindow) {
    struct Case {
        long t;
        bool active;
    };
    // The window includes its begin and excludes its end: 0 is active and 1000 is not.
    const Case cases[] = {{-1, false}, {0, true}, {1, true}, {333, true}, {500, true}, {999, true}, {1000, false}, {5000, false}};
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    CXDynamicElement* e = NewElement(&layer, 0, 1000, {-1.0f, 0.0f}, {1.0f, 0.5f}, 0.5f, 0.25f);
    ASSERT_EQ(0, layer.AddElement(e));
    for (const Case& c : cases) {
        // A time outside the window is not an error. The step answers 0, and the element reports
        // itself inactive with no vertices.
        ASSERT_EQ(0, e->AnimationDoStep(c.t)) << c.t;
        EXPECT_EQ(c.active ? 1 : 0, e->IsActive()) << c.t;
        EXPECT_EQ(c.active ? 6 : 0, e->GetCurrVtxCount()) << c.t;
        if (!c.active) continue;
        // At t = 500, p is 0.5, which gives cx = -1 + 2 * 0.5 = 0 and cy = 0.5 * 0.5 = 0.25. The
        // centres are compared exactly, so the float arithmetic must round as the element's does;
        // t = 333 is sensitive to that.
        const float p = (float)c.t / 1000.0f;
        const float cx = -1.0f + 2.0f * p, cy = 0.0f + 0.5f * p;
        EXPECT_EQ(cx, e->GetCurrCenter().x) << c.t;
        EXPECT_EQ(cy, e->GetCurrCenter().y) << c.t;
        Corner corners[4];
        QuadCorners(cx, cy, 0.5, 0.25, 0.0, true, corners);
        ExpectQuad(e->GetQuad(), corners, "straight path");
        __tag_XRect rc{};
        ASSERT_EQ(0, e->GetRenderRect(&rc));
        ExpectRectNear(PixelRect(std::vector<Corner>(corners, corners + 4), kFbo.lWidth, kFbo.lHeight), rc, "element rect");
    }
    // The edge case of the design: (-1, 0) to (1, 0) is at the origin half way.
    e->SetEndCenter({1.0f, 0.0f});
    ASSERT_EQ(0, e->AnimationDoStep(500));
    EXPECT_EQ(0.0f, e->GetCurrCenter().x);
    EXPECT_EQ(0.0f, e->GetCurrCenter().y);
}

TEST(LayerGraphAnimation, ParabolaAndRestingPaths) {
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    // Both centres have y = 9, a value the parabola does not reach here, so a y taken from the
    // centres instead of the formula would be noticed.
    CXDynamicElement* e = NewElement(&layer, 0, 1000, {0.0f, 9.0f}, {2.0f, 9.0f}, 0.1f, 0.1f);
    layer.AddElement(e);
    _tag_XFittingFuncParam parabola = {0, 0.5, 0.0, -0.5};
    e->SetFittingParam(&parabola);
    struct Case {
        long t;
        float cx, cy;
    };
    // At 250, x is a quarter of the way from 0 to 2, so 0.5, and y = 0.5 - 0.5 * 0.25 = 0.375. At
    // 750, x = 1.5 and y = 0.5 - 1.125 = -0.625. The times also run backwards once, since a step
    // depends only on the time it is given.
    const Case cases[] = {{0, 0.0f, 0.5f}, {500, 1.0f, 0.0f}, {250, 0.5f, 0.375f}, {750, 1.5f, -0.625f}};
    for (const Case& c : cases) {
        ASSERT_EQ(0, e->AnimationDoStep(c.t));
        EXPECT_FLOAT_EQ(c.cx, e->GetCurrCenter().x) << c.t;
        EXPECT_FLOAT_EQ(c.cy, e->GetCurrCenter().y) << c.t;
        const double x = e->GetCurrCenter().x;
        // The expected y starts from the float x the element reports, is computed in double and is
        // rounded to float once at the end; an exact match needs the same order.
        EXPECT_EQ((float)(0.5 - 0.5 * x * x), e->GetCurrCenter().y) << c.t;
    }
    // All three factors within 1e-7 of 0 and not independent: at rest on the begin centre.
    _tag_XFittingFuncParam rest = {0, 1e-8, -1e-8, 0.0};
    e->SetFittingParam(&rest);
    ASSERT_EQ(0, e->AnimationDoStep(700));
    EXPECT_EQ(0.0f, e->GetCurrCenter().x);
    EXPECT_EQ(9.0f, e->GetCurrCenter().y);
    // A line y = B x when only B is set.
    _tag_XFittingFuncParam line = {0, 0.0, 2.0, 0.0};
    e->SetFittingParam(&line);
    ASSERT_EQ(0, e->AnimationDoStep(250));
    EXPECT_FLOAT_EQ(0.5f, e->GetCurrCenter().x);
    EXPECT_FLOAT_EQ(1.0f, e->GetCurrCenter().y);
}

TEST(LayerGraphAnimation, ScaleRotationAndColourFromTheOwnerLayer) {
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    const std::vector<std::pair<long, long>> scale = {{0, 50}, {1000, 150}};
    const std::vector<std::pair<long, long>> angle = {{0, 0}, {400, 90}, {1000, 333}};
    _tag_XGradualCertainValue sRec = Gradual(scale), aRec = Gradual(angle);
    // The indexes start at -1 so that the 0 expected later must have come from the calls. Each
    // kind of transition has its own list, so all three first entries are number 0.
    long si = -1, ai = -1, ci = -1;
    ASSERT_EQ(0, layer.AddScaleTransition(&sRec, &si));
    ASSERT_EQ(0, layer.AddRotAngleTransition(&aRec, &ai));
    _tag_XGradualColorValue cRec{};
    cRec.lCount = 2;
    // Each colour key is a time followed by red, green, blue and alpha from 0 to 255. The element
    // reports them divided by 255 as x, y, z and w.
    cRec.items[0] = {0, 255, 0, 51, 255};
    cRec.items[1] = {1000, 0, 255, 102, 0};
    ASSERT_EQ(0, layer.AddColorTransition(&cRec, &ci));
    EXPECT_EQ(0, si);
    EXPECT_EQ(0, ai);
    EXPECT_EQ(0, ci);

    // Any nonzero value turns the quad about its own centre, which is why -1 is tried beside 1.
    // With 0 the quad is turned about the origin, so its centre moves as well.
    for (long self : {1L, 0L, -1L}) {
        CXDynamicElement* e = NewElement(&layer, 0, 1000, {0.25f, -0.125f}, {0.25f, -0.125f}, 0.4f, 0.2f);
        layer.AddElement(e);
        e->SetScaleTransIndex(si);
        e->SetRotAngleTransIndex(ai);
        e->SetColorTransIndex(ci);
        e->SetSelfCentralPoint(self);
        for (long t : {0L, 123L, 400L, 777L, 999L}) {
            ASSERT_EQ(0, e->AnimationDoStep(t));
            long s = 0, a = 0;
            ASSERT_TRUE(KeyValue(scale, t, &s));
            ASSERT_TRUE(KeyValue(angle, t, &a));
            // The scale is a percentage of the element's size. At t = 400 it is 50 + 100 * 400 /
            // 1000 = 90, giving a width of 0.36 and a height of 0.18, while the angle has just
            // reached its key of 90 degrees.
            const float w = (float)s * 0.4f / 100.0f, h = (float)s * 0.2f / 100.0f;
            EXPECT_EQ(w, e->GetCurrWidth()) << t;
            EXPECT_EQ(h, e->GetCurrHeight()) << t;
            EXPECT_EQ((float)a, e->GetCurrAngle()) << t;
            const _tag_XVector col = e->GetCurrColor();
            EXPECT_EQ((float)KeyStep(255, 0, 0, 1000, t) / 255.0f, col.x) << t;
            EXPECT_EQ((float)KeyStep(0, 255, 0, 1000, t) / 255.0f, col.y) << t;
            EXPECT_EQ((float)KeyStep(51, 102, 0, 1000, t) / 255.0f, col.z) << t;
            EXPECT_EQ((float)KeyStep(255, 0, 0, 1000, t) / 255.0f, col.w) << t;
            Corner corners[4];
            QuadCorners(0.25, -0.125, w, h, (double)a, self != 0, corners);
            ExpectQuad(e->GetQuad(), corners, self != 0 ? "turned about its centre" : "turned about the origin");
        }
    }
}

TEST(LayerGraphAnimation, FailedLookupsUseTheDefaults) {
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    _tag_XGradualCertainValue late = Gradual({{600, 10}, {900, 20}});  // time 100 is outside its stamps
    layer.AddScaleTransition(&late, nullptr);
    layer.AddRotAngleTransition(&late, nullptr);
    CXDynamicElement* e = NewElement(&layer, 0, 1000, {0, 0}, {0, 0}, 0.5f, 0.5f);
    layer.AddElement(e);
    struct Case {
        long scale, rot, color;
        const char* why;
    };
    // With no usable key, the size stays at 100 percent, the angle is 0 and the colour is opaque
    // white. All three cases must give the same result, so an element need not name a transition
    // at all.
    const Case cases[] = {{0, 0, 5, "outside the stamps; colour index past the count"},
                          {7, -3, -2, "indexes naming nothing"},
                          {-1, -1, -1, "no transitions named"}};
    for (const Case& c : cases) {
        e->SetScaleTransIndex(c.scale);
        e->SetRotAngleTransIndex(c.rot);
        e->SetColorTransIndex(c.color);
        // A failed lookup does not fail the step; it still answers 0.
        ASSERT_EQ(0, e->AnimationDoStep(100)) << c.why;
        EXPECT_EQ(0.5f, e->GetCurrWidth()) << c.why;
        EXPECT_EQ(0.0f, e->GetCurrAngle()) << c.why;
        const _tag_XVector col = e->GetCurrColor();
        EXPECT_EQ(1.0f, col.x);
        EXPECT_EQ(1.0f, col.w) << c.why;
    }
}

TEST(LayerGraphAnimation, EmptyWindowAndElementBaseClass) {
    CXDynamicElement e(nullptr);
    e.SetBeginTime(500);
    e.SetEndTime(500);
    // An end equal to the begin, or before it as in the next case, leaves no duration to divide
    // by, so the step is refused with 2 even at a time that matches the begin.
    EXPECT_EQ(2, e.AnimationDoStep(500));
    e.SetEndTime(100);
    EXPECT_EQ(2, e.AnimationDoStep(50));
    // End minus begin would be twice the largest long, so the length of the window has to be
    // checked without letting that subtraction overflow.
    e.SetBeginTime(-0x7fffffffffffffffL);
    e.SetEndTime(0x7fffffffffffffffL);
    EXPECT_EQ(2, e.AnimationDoStep(0));  // a window longer than the time range
    EXPECT_EQ(2, e.FillVtxBuffer(nullptr));
    EXPECT_EQ(2, e.GetRenderRect(nullptr));
    EXPECT_EQ(2, e.SetFittingParam(nullptr));
    EXPECT_EQ(2, e.GetFittingParam(nullptr));
    EXPECT_EQ(6, e.GetMaxVtxCount());

    CXElement base(nullptr);
    __tag_XRect rc = {1, 2, 3, 4};
    // The base class answers 0 to a step and to a rectangle query but has no vertices, and it
    // leaves the caller's rectangle as it was. A layer that holds one therefore sees whatever it
    // had put there beforehand.
    EXPECT_EQ(0, base.AnimationDoStep(10));
    EXPECT_EQ(0, base.GetMaxVtxCount());
    EXPECT_EQ(0, base.GetCurrVtxCount());
    EXPECT_EQ(0, base.GetRenderRect(&rc));
    EXPECT_EQ(1, rc.left);  // untouched
}

// ---------------------------------------------------------------- layers

TEST(LayerGraphAnimation, LayerGathersQuadsOpacityAndRectangle) {
    TraceCapture traces;
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    const std::vector<std::pair<long, long>> opacity = {{0, 0}, {300, 100}, {1000, 20}};
    _tag_XGradualCertainValue o = Gradual(opacity), second = Gradual({{0, 77}});
    layer.AddOpacityTransition(&o, nullptr);
    layer.AddOpacityTransition(&second, nullptr);  // only the first one is evaluated
    // The two windows overlap only from 200 to 500, so the times 0, 250 and 700 show the first
    // element alone, both, and the second alone.
    CXDynamicElement* a = NewElement(&layer, 0, 500, {-0.5f, 0.25f}, {-0.5f, 0.25f}, 0.2f, 0.2f);
    CXDynamicElement* b = NewElement(&layer, 200, 1000, {0.5f, -0.25f}, {0.5f, -0.25f}, 0.3f, 0.1f);
    layer.AddElement(a);
    layer.AddElement(b);
    layer.AddElement(new CXElement(&layer));  // draws nothing, its rectangle is all 0

    ASSERT_EQ(0, layer.BeginAnimation());
    // BeginAnimation sets the opacity to 100 although the first key is 0. The keys count only from
    // the first step on.
    EXPECT_EQ(100, layer.GetCurrOpacity());
    // Room is reserved for each element whether or not it is active: 6 + 6 + 0 = 12 vertices, the
    // base element adding none.
    EXPECT_EQ(12, layer.GetMaxVtxCount());
    // The text is matched literally, including a class name that is not the one of the object used
    // here. Changing the wording of the trace breaks this check.
    EXPECT_TRUE(traces.Contains("==>CXFlareLightEffect::BeginAnimation(): finished. vtxBufSize=12"));
    ASSERT_NE(nullptr, layer.GetVtxList());

    for (long t : {0L, 250L, 700L}) {
        ASSERT_EQ(0, layer.AnimationDoStep(t));
        long want = 0;
        ASSERT_TRUE(KeyValue(opacity, t, &want));
        EXPECT_EQ(want, layer.GetCurrOpacity()) << t;
        const bool aOn = t < 500, bOn = t >= 200;
        EXPECT_EQ((aOn ? 6 : 0) + (bOn ? 6 : 0), layer.GetVtxCount()) << t;
        const _tag_XGL_VertexInfo* v = layer.GetVtxList();
        if (aOn) {
            EXPECT_EQ(0, memcmp(v, a->GetQuad(), 6 * sizeof(_tag_XGL_VertexInfo))) << t;
        }
        // Active quads are packed in the order their elements were added, with no gap for an
        // inactive one. At 250 the second quad starts at vertex 6, at 700 at vertex 0.
        if (bOn) {
            EXPECT_EQ(0, memcmp(v + (aOn ? 6 : 0), b->GetQuad(), 6 * sizeof(_tag_XGL_VertexInfo))) << t;
        }
        // The base element's zero rectangle takes the union to (0, 0).
        __tag_XRect ra{}, rb{}, got{};
        a->GetRenderRect(&ra);
        b->GetRenderRect(&rb);
        layer.GetRenderRect(&got);
        EXPECT_EQ(0, got.left);
        EXPECT_EQ(0, got.top);
        // The union is taken over both elements' rectangles at every time tried, including the
        // times when one of them is inactive.
        EXPECT_EQ(std::max(ra.right, rb.right), got.right) << t;
        EXPECT_EQ(std::max(ra.bottom, rb.bottom), got.bottom) << t;
    }
    EXPECT_EQ(2, layer.GetRenderRect(nullptr));
    EXPECT_EQ(0, layer.EndAnimation());
}

TEST(LayerGraphAnimation, AllInactiveAndNoElements) {
    TraceCapture traces;
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    layer.AddElement(NewElement(&layer, 100, 200, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f, 0.1f));
    ASSERT_EQ(0, layer.BeginAnimation());
    // A layer whose elements are all outside their windows still steps successfully; it just has
    // no vertices.
    ASSERT_EQ(0, layer.AnimationDoStep(50));
    EXPECT_EQ(0, layer.GetVtxCount());
    __tag_XRect rc{};
    layer.GetRenderRect(&rc);
    EXPECT_EQ(0, rc.left);  // the never-drawn element's rectangle is (0, 0, 0, 0)
    EXPECT_EQ(0, rc.top);

    CXLayer empty(nullptr);
    empty.SetFBOSize(kFbo);
    ASSERT_EQ(0, empty.BeginAnimation());
    // With no elements there is no vertex list at all, and the rectangle falls back to the whole
    // surface. A layer that has elements, even undrawn ones, uses the union of theirs instead.
    EXPECT_EQ(nullptr, empty.GetVtxList());
    empty.GetRenderRect(&rc);
    EXPECT_EQ(kFbo.lWidth, rc.right);  // the whole surface
    EXPECT_EQ(kFbo.lHeight, rc.bottom);
    EXPECT_EQ(0, empty.AnimationDoStep(10));
    EXPECT_TRUE(traces.Contains("==>CXFlareLightEffect::AnimationDoStep(): [WARNING] no vertex"));
}

TEST(LayerGraphAnimation, ElementsAddedAfterBeginAnimationNeverOverrunTheList) {
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    layer.AddElement(NewElement(&layer, 0, 1000, {0, 0}, {0, 0}, 0.1f, 0.1f));
    ASSERT_EQ(0, layer.BeginAnimation());
    // The list has room for one quad at this point, while six elements are now active. The step
    // must fill only what fits, and the next BeginAnimation makes room for all 6 * 6 = 36
    // vertices.
    for (int i = 0; i < 5; ++i) layer.AddElement(NewElement(&layer, 0, 1000, {0, 0}, {0, 0}, 0.1f, 0.1f));
    ASSERT_EQ(0, layer.AnimationDoStep(10));
    EXPECT_EQ(6, layer.GetVtxCount());  // only what the list made in BeginAnimation holds
    ASSERT_EQ(0, layer.BeginAnimation());
    ASSERT_EQ(0, layer.AnimationDoStep(10));
    EXPECT_EQ(36, layer.GetVtxCount());
}

TEST(LayerGraphAnimation, TransitionListsCopyAndBound) {
    TraceCapture traces;
    CXLayer layer(nullptr);
    _tag_XGradualCertainValue rec = Gradual({{0, 1}, {10, 2}});
    long idx = -1;
    for (int i = 0; i < XLAYER_MAX_TRANSITIONS; ++i) {
        // One record is reused with a different first value each time. Reading entry 17 back as 17
        // shows that entries are stored separately and in order.
        rec.items[0].lValue = i;
        ASSERT_EQ(0, layer.AddCutTransition(&rec, &idx));
        ASSERT_EQ(i, idx);
    }
    rec.items[0].lValue = 999;
    // A full list answers 4 and leaves idx at the last index handed out, so a caller has to look
    // at the result before using the index.
    EXPECT_EQ(4, layer.AddCutTransition(&rec, &idx));  // the 257th
    EXPECT_EQ(XLAYER_MAX_TRANSITIONS - 1, idx);
    EXPECT_EQ(XLAYER_MAX_TRANSITIONS, layer.GetCutTransCnt());
    EXPECT_TRUE(traces.Contains("==>CXLayer::AddCutTransition(): [ERROR]"));
    _tag_XGradualCertainValue out{};
    ASSERT_EQ(0, layer.GetCutTransitionByIndex(17, &out));
    EXPECT_EQ(17, out.items[0].lValue);
    EXPECT_EQ(2, out.lCount);
    // Copies: changing the caller's record changes nothing stored.
    rec.items[0].lValue = 5;
    ASSERT_EQ(0, layer.AddOpacityTransition(&rec, nullptr));
    rec.items[0].lValue = 6;
    ASSERT_EQ(0, layer.GetOpacityTransitionByIndex(0, &out));
    EXPECT_EQ(5, out.items[0].lValue);

    struct Bad {
        long index;
        const char* why;
    };
    // The opacity list has one entry, so 1 is the first bad index; the scale, angle and colour
    // lists are empty. The low 32 bits of 1L << 40 are all zero, so an index cut to 32 bits would
    // wrongly name entry 0.
    for (const Bad& b : {Bad{-1, "negative"}, Bad{1, "past the count"}, Bad{1L << 40, "far past"}}) {
        long v = 0;
        EXPECT_EQ(2, layer.GetOpacityTransitionByIndex(b.index, &out)) << b.why;
        EXPECT_EQ(2, layer.CalcuOpacityByTimestamp(0, b.index, &v)) << b.why;
        EXPECT_EQ(2, layer.CalcuScaleByTimestamp(0, b.index, &v)) << b.why;
        EXPECT_EQ(2, layer.CalcuRotAngleByTimestamp(0, b.index, &v, 0)) << b.why;
        long r, g, bl, a;
        EXPECT_EQ(2, layer.CalcuColorByTimestamp(0, b.index, &r, &g, &bl, &a)) << b.why;
    }
    EXPECT_EQ(2, layer.AddColorTransition(nullptr, nullptr));
    EXPECT_EQ(2, layer.AddPositionTransition(nullptr, nullptr));
    EXPECT_EQ(2, layer.CalcuOpacityByTimestamp(0, 0, nullptr));
    EXPECT_EQ(2, layer.GetOpacityTransitionByIndex(0, nullptr));
    // Position and cut transitions are held, never evaluated.
    _tag_XFloat2 pos = {3.0f, 4.0f};
    long cut = 42;
    EXPECT_EQ(0, layer.CalcuPositionByTimestamp(5, 0, &pos));
    EXPECT_EQ(0, layer.CalcuCutByTimestamp(5, 0, &cut));
    EXPECT_EQ(3.0f, pos.x);
    EXPECT_EQ(42, cut);

    ASSERT_EQ(0, layer.SetName("glow"));
    layer.SetId(5);
    // Besides emptying the lists, this clears the name and puts the id back to 0, so the layer
    // cannot be found under its old id afterwards.
    ASSERT_EQ(0, layer.ReleaseAllRes());
    EXPECT_EQ(0, layer.GetCutTransCnt());
    EXPECT_EQ(0, layer.GetOpacityTransCnt());
    EXPECT_EQ(nullptr, layer.GetName());
    EXPECT_EQ(0, layer.GetId());
    EXPECT_EQ(2, layer.SetName(nullptr));
}

// ---------------------------------------------------------------- the graph

namespace {

// Records the loop time and the new-period mark of each step; counts its destruction.
class RecordingLayer : public CXLayer {
public:
    RecordingLayer(CXLayerGraph* g, long id, int* deaths) : CXLayer(g), deaths_(deaths) { SetId(id); }
    ~RecordingLayer() override {
        if (deaths_) ++*deaths_;
    }
    long AnimationDoStep(long t) override {
        times.push_back(t);
        periods.push_back(GetNewPeriod());
        return CXLayer::AnimationDoStep(t);
    }
    std::vector<long> times, periods;

private:
    int* deaths_;
};

// A graph whose loop can be started in the past.
class ClockGraph : public CXLayerGraph {
public:
    ClockGraph() : CXLayerGraph(nullptr) {}
    // Moving the start time back replaces waiting for real time to pass. The test calls it after
    // BeginAnimation, so nothing done there to the start time can undo the shift.
    void StartedAgo(long ms) { m_lAnimStartTime = (long)XOS_GetCurrTimeStamp() - ms; }
};

}  // namespace

TEST(LayerGraphAnimation, LoopTimeAndNewPeriod) {
    ClockGraph g;
    RecordingLayer* l = new RecordingLayer(&g, 1, nullptr);
    ASSERT_EQ(0, g.AddLayer(l));
    g.SetAnimDuration(2000);
    ASSERT_EQ(0, g.BeginAnimation());
    // 2500 ms into a loop of 2000 ms is 500 ms into the second round, and the step that crosses
    // the boundary carries the new-period mark.
    g.StartedAgo(2500);
    const unsigned long before = XOS_GetCurrTimeStamp();
    ASSERT_EQ(0, g.AnimationDoStep());
    const long slack = (long)(XOS_GetCurrTimeStamp() - before);
    ASSERT_EQ(1u, l->times.size());
    EXPECT_GE(l->times[0], 500);
    // The step reads the clock itself, so the time may exceed 500 by however long the step took,
    // plus one for a tick between StartedAgo and the reading of before.
    EXPECT_LE(l->times[0], 500 + slack + 1);
    EXPECT_EQ(1, l->periods[0]);
    ASSERT_EQ(0, g.AnimationDoStep());  // the loop restarted from a fresh clock reading
    EXPECT_EQ(0, l->periods[1]);
    EXPECT_GE(l->times[1], 0);
    // Had the loop kept its old start, this time would be 500 or more. A value near 0 shows that
    // crossing the boundary moved the start to the present.
    EXPECT_LT(l->times[1], 100);
    EXPECT_EQ(0, g.EndAnimation());
}

TEST(LayerGraphAnimation, ZeroDurationStepsWithMinusOne) {
    CXLayerGraph g(nullptr);
    RecordingLayer* l = new RecordingLayer(&g, 1, nullptr);
    l->SetFBOSize(kFbo);
    _tag_XGradualCertainValue o = Gradual({{0, 30}, {1000, 60}});
    l->AddOpacityTransition(&o, nullptr);
    CXDynamicElement* e = NewElement(l, 0, 1000, {0, 0}, {0, 0}, 0.5f, 0.5f);
    l->AddElement(e);
    g.AddLayer(l);
    // No duration was set, so it is 0 and there is no loop to take a position in. The layer is
    // stepped with -1, which lies before the element's window and before the first opacity key.
    ASSERT_EQ(0, g.BeginAnimation());
    ASSERT_EQ(0, g.AnimationDoStep());
    ASSERT_EQ(1u, l->times.size());
    EXPECT_EQ(-1, l->times[0]);
    EXPECT_EQ(0, l->periods[0]);
    EXPECT_EQ(0, e->IsActive());
    EXPECT_EQ(100, l->GetCurrOpacity());  // the interpolation answers 2 before the first stamp
    EXPECT_EQ(0, l->GetVtxCount());
}

TEST(LayerGraphAnimation, DrawsTailToHeadWithEachLayersSettings) {
    RecordingRender render;
    CXLayerGraph g(nullptr);
    EXPECT_EQ(5, g.Render(nullptr));  // no renderer
    g.SetRender(&render);
    EXPECT_EQ(&render, g.GetRender());
    for (long id = 1; id <= 3; ++id) {
        CXLayer* l = NewLayer(&g, id);
        // Each setting differs between neighbouring layers, for example opacities of 20, 40 and
        // 60, so information sent with the wrong layer is noticed.
        l->SetBlendMode(10 + id);
        l->SetAvoidFace(id & 1);
        l->SetTextureIndex(id - 1);
        l->SetCurrOpacity(id * 20);
        if (id == 2) l->AddElement(NewElement(l, 0, 1000, {0, 0}, {0, 0}, 0.5f, 0.5f));
        ASSERT_EQ(0, g.AddLayer(l));
    }
    // Only layer 2 is begun and stepped, and directly, not through the graph. The others have no
    // elements and must still be handed to the renderer, with 0 vertices.
    g.GetLayer(2)->BeginAnimation();
    g.GetLayer(2)->AnimationDoStep(10);
    g.GetLayer(2)->SetCurrOpacity(40);  // BeginAnimation started it at 100
    render.beginResult = XERR_BAD_STATE;  // a failing begin does not stop the drawing
    render.layerResult = XERR_FAILED;
    ASSERT_EQ(0, g.Render(nullptr));
    // One begin, three layers and one end. Although the recorder reports failure for the begin and
    // for each layer, all five calls are made and Render answers 0.
    ASSERT_EQ(5u, render.calls.size());
    EXPECT_EQ("begin", render.calls[0].what);
    EXPECT_EQ("end", render.calls[4].what);
    for (int k = 0; k < 3; ++k) {
        // Layers were added with ids 1, 2 and 3 and are drawn from the last added to the first, so
        // call 1 + k belongs to id 3 - k.
        const long id = 3 - k;
        const _tag_XIRender_LayerInfo& info = render.calls[1 + k].info;
        CXLayer* l = g.GetLayer(id);
        EXPECT_EQ("layer", render.calls[1 + k].what);
        EXPECT_EQ(l->GetVtxList(), info.pVertexList) << id;
        EXPECT_EQ(id == 2 ? 6 : 0, info.lVertexCount) << id;
        EXPECT_EQ((unsigned long)(10 + id), info.dwBlendMode) << id;
        EXPECT_EQ(id * 20, info.lOpacity) << id;
        EXPECT_EQ(id & 1, info.bAvoidFace) << id;
        EXPECT_EQ(id - 1, info.lTextureIndex) << id;
        __tag_XRect rc{};
        l->GetRenderRect(&rc);
        EXPECT_EQ(0, memcmp(&rc, &info.rcRender, sizeof(rc))) << id;
        EXPECT_EQ(0, info.lReserved0);
        EXPECT_EQ(0, info.dwFilterID);
    }
}

TEST(LayerGraphAnimation, GraphOwnsItsLayers) {
    int deaths = 0;
    {
        CXLayerGraph g(nullptr);
        RecordingLayer* a = new RecordingLayer(&g, 1, &deaths);
        RecordingLayer* b = new RecordingLayer(&g, 2, &deaths);
        // Lives on the stack and is not added to the graph, since the graph would delete it. Its
        // null counter keeps its destruction out of deaths.
        RecordingLayer outside(&g, 3, nullptr);
        EXPECT_EQ(2, g.AddLayer(nullptr));
        ASSERT_EQ(0, g.AddLayer(a));
        EXPECT_EQ(2, g.AddLayer(a));  // listed once only
        ASSERT_EQ(0, g.AddLayer(b));
        EXPECT_EQ(2, g.GetCount());
        EXPECT_EQ(b, g.GetLayer(2));
        EXPECT_EQ(nullptr, g.GetLayer(3));
        // A layer that is not in the list gives 12, while a null argument gives 2. Having been
        // constructed with this graph does not put a layer in its list.
        EXPECT_EQ(12, g.RemoveLayer(&outside));
        EXPECT_EQ(2, g.RemoveLayer(nullptr));
        ASSERT_EQ(0, g.RemoveLayer(a));  // unlinked, not deleted
        EXPECT_EQ(0, deaths);
        // Once removed, the layer belongs to the caller again, who has to delete it; the graph's
        // destructor will not see it.
        delete a;
        EXPECT_EQ(1, deaths);
        EXPECT_EQ(2, g.SetName(nullptr));
        ASSERT_EQ(0, g.SetName("fireworks"));
        // The argument points at the string the graph itself holds, so the new copy must be made
        // before the old one is freed.
        ASSERT_EQ(0, g.SetName(g.GetName()));  // its own name again
        EXPECT_STREQ("fireworks", g.GetName());
        EXPECT_EQ(2, g.AddImage(nullptr, nullptr));
        EXPECT_EQ(5, g.AddImage("a.png", nullptr));
        EXPECT_EQ(5, g.GetImageCount());
        g.SetAnimDuration(1234);
    }
    // One death came from the delete above and one from the graph. A count of 3 would mean that
    // the removed layer had been deleted twice.
    EXPECT_EQ(2, deaths);  // the destructor deleted b

    CXLayerGraph g(nullptr);
    g.AddLayer(new RecordingLayer(&g, 1, &deaths));
    g.SetName("x");
    g.SetAnimDuration(50);
    // Releasing deletes the listed layer, the third death, and also drops the name and the
    // duration. The graph object itself stays usable for the queries below.
    ASSERT_EQ(0, g.ReleaseAllRes());
    EXPECT_EQ(3, deaths);
    EXPECT_EQ(0, g.GetCount());
    EXPECT_EQ(nullptr, g.GetName());
    EXPECT_EQ(0, g.GetAnimDuration());

    CXLayer layer(nullptr);
    CXDynamicElement* e = new CXDynamicElement(&layer);
    // Names the layer as its owner but is not added to it. Membership comes from AddElement alone,
    // so removing this element answers 12, as it does for layers in the graph.
    CXDynamicElement other(&layer);
    EXPECT_EQ(2, layer.AddElement(nullptr));
    ASSERT_EQ(0, layer.AddElement(e));
    EXPECT_EQ(2, layer.AddElement(e));
    EXPECT_EQ(12, layer.RemoveElement(&other));
    EXPECT_EQ(2, layer.RemoveElement(nullptr));
    ASSERT_EQ(0, layer.RemoveAllElements());
    EXPECT_EQ(0, layer.GetCount());
}
