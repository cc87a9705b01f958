// The configuration parser against configuration files written here: valid files give the layers,
// elements and transitions they describe; malformed or hostile ones give their error code and
// leave nothing half-built (the ASan build checks that nothing leaks).
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>

#include "layergraph/lg_support.h"
#include "layergraph/xeffectcfgparser.h"
#include "layergraph/xelement.h"
#include "layergraph/xlayer.h"
#include "layergraph/xlayergraph.h"
#include "support/tracecapture.h"

using namespace lgtest;

namespace {

// Passing this as both target and reference makes the two aspect ratios equal, so y coordinates
// come through unchanged and tests can expect the numbers they wrote.
const __tag_XSize kSquare = {720, 720};

// A graph with a recording renderer (image registration needs no GL).
struct Parsed {
    // The graph keeps a pointer to this renderer. Members are destroyed in reverse order, so
    // declaring it first keeps it alive until the graph is gone.
    RecordingRender render;
    CXLayerGraph graph{nullptr};
    CXEffectCfgParser parser;
    long result = -1;
    Parsed() { graph.SetRender(&render); }
    // Both sizes default to the square, so only a test about surface shape needs to pass its own.
    long Run(const std::string& path, __tag_XSize target = kSquare, __tag_XSize ref = kSquare) {
        result = parser.Parse(path.c_str(), target, ref, &graph);
        return result;
    }
    // Counts layers by position from 0, whereas graph.GetLayer looks them up by id. A position
    // past the end gives null, so callers assert on the result before using it.
    CXLayer* LayerAt(long i) {
        XPOSITION pos = graph.FindIndex(i);
        return pos ? (CXLayer*)graph.GetAt(pos) : nullptr;
    }
    // Accepts a null layer, so a call can be chained onto LayerAt and one null check covers both.
    // The cast is unchecked: use it only on layers whose elements are CXDynamicElement.
    CXDynamicElement* ElementAt(CXLayer* layer, long i) {
        XPOSITION pos = layer ? layer->FindIndex(i) : nullptr;
        return pos ? (CXDynamicElement*)layer->GetAt(pos) : nullptr;
    }
};

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Keys with rising stamps and no min or max: Ramp(3) gives 0:0, 10:3, 20:6. The stamps never
// repeat, so a refused list can only be refused for its length.
std::vector<Key> Ramp(int n) {
    std::vector<Key> keys;
    for (int i = 0; i < n; ++i) keys.push_back(Key{i * 10L, i * 3L});
    return keys;
}

// Entry i has stamp 10i and colour (i, 2i, 3i, 255). The longest list used here has 32 entries and
// ends at (31, 62, 93), well within 0 to 255.
std::vector<ColorKey> ColorRamp(int n) {
    std::vector<ColorKey> keys;
    for (int i = 0; i < n; ++i) keys.push_back(ColorKey{i * 10L, i, 2L * i, 3L * i, 255});
    return keys;
}

// Name and Duration are the two children without which Parse answers 5. Starting from a valid head
// lets a test fail or pass for its own reason.
const std::string kHead = Tag("Name", "Sparkle") + Tag("Duration", 3000L);

}  // namespace

// ---------------------------------------------------------------- valid files

TEST(LayerGraphParse, FullDynamicLayerGivesEveryField) {
    ScratchDir dir;
    // The fractions are sums of powers of two, which binary floating point holds exactly, so A, B
    // and C can be compared with EXPECT_EQ below. The expected times, 100 and 900, differ from the
    // defaults 0 and 10000, so an ignored child would show.
    const std::string element =
        Tag("DynamicElement", Tag("BeginTime", 100L) + Tag("EndTime", 900L) + Pos("BeginCenter", -0.5, 0.25) +
                                  Pos("EndCenter", 0.75, -0.125) + TagF("Width", 0.5) + TagF("Height", 0.25) +
                                  Tag("FittingParam", Tag("XYIndependent", 0L) + TagF("A", 0.5) + TagF("B", 0.25) +
                                                          TagF("C", -0.5)) +
                                  Tag("Scale", 1L) + Tag("RotAngle", 0L) + Tag("SelfCentralPoint", 1L) +
                                  Tag("Position", 7L));
    // The id is 4 while the layer stands at position 0, which keeps lookup by id and by position
    // apart. ScaleTransition and the element appear twice to show that repeats are appended and do
    // not replace the earlier one.
    const std::string layer = Layer(
        1, "stars",
        Tag("id", 4L) + Tag("Texture", 1L) + Tag("BlendMode", 3L) + Tag("AvoidFace", 1L) +
            ColorList({{0, 10, 20, 30, 40}, {500, 50, 60, 70, 80}}) +
            GradualList("OpacityTransition", {{0, 0}, {1000, 100, true, 5}}) +
            GradualList("ScaleTransition", {{0, 100}}) +
            GradualList("ScaleTransition", {{0, 50}, {200, 150, false, 0, true, 180}}) +
            GradualList("RotAngleTransition", {{0, 0}, {1000, 360}}) + element + element);
    Parsed p;
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", Effect(kHead + Tag("Image", "a.png") + Tag("Image", "b.png") + layer))));

    EXPECT_STREQ("Sparkle", p.graph.GetName());
    EXPECT_EQ(3000, p.graph.GetAnimDuration());
    ASSERT_EQ(2, p.render.GetTextureImgCount());
    // Images are registered in file order, with the folder of the configuration file put in front
    // of the name.
    EXPECT_EQ(dir.File("a.png"), p.render.TextureFile(0));
    EXPECT_EQ(dir.File("b.png"), p.render.TextureFile(1));

    ASSERT_EQ(1, p.graph.GetCount());
    CXLayer* l = p.LayerAt(0);
    ASSERT_NE(nullptr, l);
    EXPECT_STREQ("stars", l->GetName());
    EXPECT_EQ(4, l->GetId());
    // Lookup by id and lookup by position must lead to the same object.
    EXPECT_EQ(l, p.graph.GetLayer(4));
    EXPECT_EQ(1, l->GetTextureIndex());
    EXPECT_EQ(3u, l->GetBlendMode());
    EXPECT_EQ(1, l->GetAvoidFace());
    EXPECT_EQ(kSquare.lWidth, l->GetFBOSize().lWidth);
    EXPECT_EQ(kSquare.lHeight, l->GetFBOSize().lHeight);
    EXPECT_EQ(&p.graph, l->GetOwnerGraph());

    ASSERT_EQ(1, l->GetColorTransCnt());
    _tag_XGradualColorValue c{};
    ASSERT_EQ(0, l->GetColorTransitionByIndex(0, &c));
    EXPECT_EQ(2, c.lCount);
    EXPECT_EQ(500, c.items[1].lTimeStamp);
    EXPECT_EQ(50, c.items[1].lR);
    EXPECT_EQ(60, c.items[1].lG);
    EXPECT_EQ(70, c.items[1].lB);
    EXPECT_EQ(80, c.items[1].lA);

    ASSERT_EQ(1, l->GetOpacityTransCnt());
    _tag_XGradualCertainValue o{};
    ASSERT_EQ(0, l->GetOpacityTransitionByIndex(0, &o));
    ASSERT_EQ(2, o.lCount);
    // MinValue without MaxValue is not random; the missing MaxValue is the value.
    EXPECT_EQ(1000, o.items[1].lTimeStamp);
    EXPECT_EQ(100, o.items[1].lValue);
    EXPECT_EQ(5, o.items[1].lMinValue);
    EXPECT_EQ(100, o.items[1].lMaxValue);
    EXPECT_EQ(0, o.items[1].bIsRandom);

    ASSERT_EQ(2, l->GetScaleTransCnt());
    _tag_XGradualCertainValue s{};
    // Index 1 is the second ScaleTransition of the file, the one with two keys; the first list has
    // a single key, so mixing them up would show in the count.
    ASSERT_EQ(0, l->GetScaleTransitionByIndex(1, &s));
    EXPECT_EQ(2, s.lCount);
    // MaxValue makes the entry random; the missing MinValue is the value.
    EXPECT_EQ(1, s.items[1].bIsRandom);
    EXPECT_EQ(150, s.items[1].lMinValue);
    EXPECT_EQ(180, s.items[1].lMaxValue);
    EXPECT_EQ(1, l->GetRotAngleTransCnt());
    // A list that the file does not mention leaves its count at 0.
    EXPECT_EQ(0, l->GetPositionTransCnt());
    EXPECT_EQ(0, l->GetCutTransCnt());

    ASSERT_EQ(2, l->GetCount());
    CXDynamicElement* e = p.ElementAt(l, 0);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(l, e->GetOwnerLayer());
    EXPECT_EQ(100, e->GetBeginTime());
    EXPECT_EQ(900, e->GetEndTime());
    EXPECT_FLOAT_EQ(-0.5f, e->GetBeginCenter().x);
    EXPECT_FLOAT_EQ(0.25f, e->GetBeginCenter().y);
    EXPECT_FLOAT_EQ(0.75f, e->GetEndCenter().x);
    EXPECT_FLOAT_EQ(-0.125f, e->GetEndCenter().y);
    EXPECT_FLOAT_EQ(0.5f, e->GetWidth());
    EXPECT_FLOAT_EQ(0.25f, e->GetHeight());
    _tag_XFittingFuncParam fit{};
    ASSERT_EQ(0, e->GetFittingParam(&fit));
    EXPECT_EQ(0, fit.bXYIndependent);
    // The three parameters are compared exactly; together with the flag they are taken over only
    // as a complete set, which the test without C shows from the other side.
    EXPECT_EQ(0.5, fit.A);
    EXPECT_EQ(0.25, fit.B);
    EXPECT_EQ(-0.5, fit.C);
    EXPECT_EQ(1, e->GetScaleTransIndex());
    EXPECT_EQ(0, e->GetRotAngleTransIndex());
    EXPECT_EQ(1, e->GetSelfCentralPoint());
    // The layer has no position transition at all, yet the 7 is kept. Parsing does not check these
    // indexes against the lists, so code that animates has to cope with one that names nothing.
    EXPECT_EQ(7, e->GetPositionTransIndex());
    EXPECT_EQ(-1, e->GetColorTransIndex());
    EXPECT_EQ(kSquare.lWidth, e->GetFBOSize().lWidth);
}

TEST(LayerGraphParse, DefaultsWhereOptionalElementsAreMissing) {
    ScratchDir dir;
    Parsed p;
    // An empty DynamicElement still creates an element; it is not treated as missing.
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", Effect(kHead + Layer(1, "plain", Tag("id", 0L) + Tag("DynamicElement", ""))))));
    CXLayer* l = p.LayerAt(0);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(0, l->GetId());  // 0 is a valid id; only -1 is refused
    EXPECT_EQ(-1, l->GetTextureIndex());
    EXPECT_EQ(1u, l->GetBlendMode());
    EXPECT_EQ(0, l->GetAvoidFace());
    CXDynamicElement* e = p.ElementAt(l, 0);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(0, e->GetBeginTime());
    // The default end time is a fixed 10000 and does not follow the effect's duration, which is
    // 3000 here.
    EXPECT_EQ(10000, e->GetEndTime());
    EXPECT_EQ(-1, e->GetSelfCentralPoint());
    // -1 stands for no transition, because 0 is a valid index: the full layer above uses RotAngle
    // 0 for its first list.
    EXPECT_EQ(-1, e->GetScaleTransIndex());
    EXPECT_EQ(-1, e->GetRotAngleTransIndex());
    EXPECT_EQ(-1, e->GetPositionTransIndex());
}

TEST(LayerGraphParse, StaticLayerReadsOnlyItsOwnChildren) {
    ScratchDir dir;
    Parsed p;
    // The same children that a dynamic layer would read. A static layer takes the colour and
    // opacity lists and passes over the scale, angle and element nodes without an error.
    const std::string body = Tag("id", 2L) + ColorList({{0, 1, 2, 3, 4}}) + GradualList("OpacityTransition", {{0, 40}}) +
                             GradualList("ScaleTransition", {{0, 100}}) + GradualList("RotAngleTransition", {{0, 9}}) +
                             Tag("DynamicElement", Tag("EndTime", 5L));
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", Effect(kHead + Layer(0, "bg", body)))));
    CXLayer* l = p.LayerAt(0);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(1, l->GetColorTransCnt());
    EXPECT_EQ(1, l->GetOpacityTransCnt());
    EXPECT_EQ(0, l->GetScaleTransCnt());
    EXPECT_EQ(0, l->GetRotAngleTransCnt());
    EXPECT_EQ(0, l->GetCount());
}

TEST(LayerGraphParse, LayersInFileOrderSkippingUnknownAndRefused) {
    ScratchDir dir;
    // The capture has to be in place before the parse runs, since it collects the messages written
    // during it.
    TraceCapture traces;
    Parsed p;
    // Seven layers go in and two remain. Type 2 and the missing type are skipped; a missing id, an
    // id of -1 and a missing name are refused. None of this fails the file: the parse still
    // answers 0, and the layer after the bad ones is read.
    const std::string layers = Layer(1, "first", Tag("id", 1L)) + Layer(2, "unknown", Tag("id", 2L)) +
                               "<Layer name=\"untyped\"><id>3</id></Layer>" + Layer(0, "noid", "") +
                               Layer(1, "noid2", Tag("id", -1L)) + "<Layer type=\"1\"><id>6</id></Layer>" +
                               Layer(0, "last", Tag("id", 7L));
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", Effect(kHead + layers))));
    ASSERT_EQ(2, p.graph.GetCount());
    EXPECT_STREQ("first", p.LayerAt(0)->GetName());
    EXPECT_STREQ("last", p.LayerAt(1)->GetName());
    // The text is matched literally, including the two blanks in "invalid  layer", so rewording
    // the message breaks this check.
    EXPECT_TRUE(traces.Contains("OMBRIX_ENG", "==>CXEffectCfgParser::Parse_StaticLayer(): [ERROR] invalid  layer ID"));
    EXPECT_TRUE(traces.Contains("==>CXEffectCfgParser::Parse_DynamicLayer(): [ERROR] invalid  layer ID"));
    EXPECT_TRUE(traces.Contains("==>CXEffectCfgParser::Parse_DynamicLayer(): [ERROR] invalid  layer name"));
    EXPECT_TRUE(traces.Contains("==>CXEffectCfgParser::Parse_StaticLayer(): finished!"));
    // The match stops at the equals sign because the time that follows differs from run to run.
    EXPECT_TRUE(traces.Contains("==>CXEffectCfgParser::Parse(): successful, costTime="));
}

TEST(LayerGraphParse, VerticalCoordinatesFollowTheSurfaceShape) {
    struct Case {
        __tag_XSize target, ref;
        float y;
        const char* why;
    };
    // The aspect ratio is the longer side over the shorter one: 1.7778 for the target and 1.3333
    // for the reference, quotient 1.3333. A y of 0.5 thus becomes 0.6667.
    const float kWide = (1920.0f / 1080.0f) / (960.0f / 720.0f);
    // In the last row the target ratio counts as 1, so the factor is 1 / 1.3333 = 0.75 and y drops
    // from 0.5 to 0.375. In the first row both ratios are 1.7778 and cancel out.
    const Case cases[] = {
        {{1080, 1920}, {720, 1280}, 0.5f, "same shape: unchanged"},
        {{1080, 1920}, {720, 960}, 0.5f * kWide, "longer target: y grows by the aspect ratio quotient"},
        {{1920, 1080}, {960, 720}, 0.5f * kWide, "landscape sizes use longer over shorter side too"},
        {{0, 0}, {720, 960}, 0.5f / (960.0f / 720.0f), "a target without area counts as square"},
    };
    ScratchDir dir;
    // One file serves all the cases; only the two sizes passed to Run change, so a difference in
    // the result comes from them alone.
    const std::string path = dir.Write(
        "cfg.xml", Effect(kHead + Layer(1, "l", Tag("id", 1L) + Tag("DynamicElement", Pos("BeginCenter", 0.25, 0.5)))));
    for (const Case& c : cases) {
        Parsed p;
        ASSERT_EQ(0, p.Run(path, c.target, c.ref)) << c.why;
        CXDynamicElement* e = p.ElementAt(p.LayerAt(0), 0);
        ASSERT_NE(nullptr, e) << c.why;
        // The correction touches only y; x stays as written for every shape.
        EXPECT_FLOAT_EQ(0.25f, e->GetBeginCenter().x) << c.why;
        EXPECT_NEAR(c.y, e->GetBeginCenter().y, 1e-6) << c.why;
    }
    // Checks the expected value itself against a number worked out by hand, so a slip in the
    // formula for kWide cannot go unnoticed.
    EXPECT_NEAR(0.6667f, 0.5f * kWide, 1e-4);
}

TEST(LayerGraphParse, ImagePathsJoinTheConfigurationFolder) {
    ScratchDir dir;
    const std::string cfg = Effect(kHead + Tag("Image", "a.png") + Tag("Image", "%s%n%x.png"));
    {
        Parsed p;
        ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", cfg)));
        ASSERT_EQ(2, p.render.GetTextureImgCount());
        EXPECT_EQ(dir.File("a.png"), p.render.TextureFile(0));
        EXPECT_EQ(dir.File("%s%n%x.png"), p.render.TextureFile(1));  // a name, never a format
    }
    // A path without any separator: the images are taken from the working folder.
    char cwd[4096];
    // The working folder belongs to the whole process, so it is saved here and must be restored
    // for the tests that run later.
    ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    {
        Parsed p;
        dir.Write("bare.xml", cfg);
        // Until the folder is restored the parse results are checked with EXPECT, which carries on
        // after a failure. An ASSERT would leave the test with the process still inside a scratch
        // folder that is about to be removed.
        EXPECT_EQ(0, p.Run("bare.xml"));
        // On this platform a backslash is an ordinary character, so this is one file in the
        // scratch folder, not a file inside a folder "win". The parser opens it under that name
        // but still takes the backslash as a separator when it forms the image folder.
        dir.Write("win\\cfg.xml", cfg);
        Parsed q;
        EXPECT_EQ(0, q.Run("win\\cfg.xml"));
        ASSERT_EQ(0, chdir(cwd));
        ASSERT_EQ(2, p.render.GetTextureImgCount());
        // A bare file name has no folder part, so "./" is put in front of the image name.
        EXPECT_STREQ("./a.png", p.render.TextureFile(0));
        ASSERT_EQ(2, q.render.GetTextureImgCount());
        EXPECT_STREQ("win/a.png", q.render.TextureFile(0));
    }
}

TEST(LayerGraphParse, KeyframeListsStopAtTheirRecordSize) {
    struct Case {
        std::string transition;
        bool added;
        const char* why;
    };
    // The opacity list accepts 32 entries and the colour list only 31. The rows lie on either side
    // of each limit, so a change of one entry in either is caught.
    const Case cases[] = {
        {GradualList("OpacityTransition", Ramp(32)), true, "32 GradualNodes fill the record"},
        {GradualList("OpacityTransition", Ramp(33)), false, "a 33rd GradualNode is refused"},
        {ColorList(ColorRamp(31)), true, "31 GradualColorNodes are accepted"},
        {ColorList(ColorRamp(32)), false, "the 32nd GradualColorNode ends the list with 4"},
        {GradualList("OpacityTransition", {}), true, "a list without nodes is an empty record"},
        {GradualList("OpacityTransition", Ramp(5000)), false, "a huge list is refused at the 33rd node"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        Parsed p;
        // An overlong list does not fail the file: the parse answers 0 and the layer is kept
        // without that transition.
        ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", Effect(kHead + Layer(0, "l", Tag("id", 1L) + c.transition)))))
            << c.why;
        CXLayer* l = p.LayerAt(0);
        ASSERT_NE(nullptr, l) << c.why;
        // Each row fills at most one of the two lists, so the sum is 1 when the transition was
        // added and 0 when it was refused. A refused list is dropped whole, not shortened to the
        // entries that fit.
        EXPECT_EQ(c.added ? 1 : 0, l->GetOpacityTransCnt() + l->GetColorTransCnt()) << c.why;
    }
}

TEST(LayerGraphParse, RecordParsersAnswerFourPastTheirSize) {
    // Lists parsed straight from a document: the count stops inside the 32-entry arrays.
    auto node = [](const std::string& child, int n) {
        std::string body;
        for (int i = 0; i < n; ++i) body += child;
        return "<List>" + body + "</List>";
    };
    struct Case {
        const char* child;
        int ok;  // the most nodes accepted with 0
        // Gives the record parsers one common form: it runs the parser on the list element, stores
        // the record's entry count through the pointer and returns the code.
        std::function<long(CXEffectCfgParser&, TiXmlElement*, long*)> run;
    };
    // Static storage lets the lambdas below name these records without capturing them. It also
    // means a record keeps its contents from one run to the next.
    static _tag_XGradualCertainValue g;
    static _tag_XPositionValue pv;
    static _tag_XGradualColorValue cv;
    static _tag_XCertainGradualValue vv;
    static _tag_XBarColorValue bc;
    static _tag_XBarOpacityValue bo;
    static _tag_XBubbleColorValue bb;
    const Case cases[] = {
        {"<GradualNode><TimeStamp>1</TimeStamp><Value>2</Value></GradualNode>", 32,
         [](CXEffectCfgParser& p, TiXmlElement* e, long* n) { long r = p.Parse_GradualValue(e, &g); *n = g.lCount; return r; }},
        {"<GradualNode><TimeStamp>1</TimeStamp><XValue>0.5</XValue></GradualNode>", 32,
         [](CXEffectCfgParser& p, TiXmlElement* e, long* n) { long r = p.Parse_PositionValue(e, &pv); *n = pv.lCount; return r; }},
        {"<GradualColorNode><R>1</R></GradualColorNode>", 31,
         [](CXEffectCfgParser& p, TiXmlElement* e, long* n) { long r = p.Parse_ColorGradualValue(e, &cv); *n = cv.lCount; return r; }},
        {"<GradualValueNode><Value>1</Value></GradualValueNode>", 31,
         [](CXEffectCfgParser& p, TiXmlElement* e, long* n) { long r = p.Parse_GradualValue(e, &vv); *n = vv.lCount; return r; }},
        {"<BarColorNode><Position>1</Position></BarColorNode>", 31,
         [](CXEffectCfgParser& p, TiXmlElement* e, long* n) { long r = p.Parse_BarColorValue(e, &bc); *n = bc.lCount; return r; }},
        {"<BarOpacityNode><Value>1</Value></BarOpacityNode>", 31,
         [](CXEffectCfgParser& p, TiXmlElement* e, long* n) { long r = p.Parse_BarOpacityValue(e, &bo); *n = bo.lCount; return r; }},
        {"<BubbleColorNode><A>1</A></BubbleColorNode>", 31,
         [](CXEffectCfgParser& p, TiXmlElement* e, long* n) { long r = p.Parse_BubbleColorValue(e, &bb); *n = bb.lCount; return r; }},
    };
    CXEffectCfgParser parser;
    for (const Case& c : cases) {
        // An empty list, the last accepted length, the first refused one and a length well past
        // the array.
        for (int n : {0, c.ok, c.ok + 1, 40}) {
            TiXmlDocument doc;
            doc.Parse(node(c.child, n).c_str());
            // Makes sure the text itself is well formed, so that an answer of 4 can only come from
            // the record parser.
            ASSERT_FALSE(doc.Error());
            long count = -1;
            const long r = c.run(parser, doc.FirstChildElement(), &count);
            EXPECT_EQ(n <= c.ok ? 0 : 4, r) << c.child << " x" << n;
            EXPECT_LE(count, 32) << c.child;
            // A refused list leaves the count at 32 in both groups. With a limit of 31, the 32nd
            // node is counted and then answered with 4; with a limit of 32, the 33rd node is
            // refused and the count stays where it was.
            EXPECT_EQ(n <= c.ok ? n : std::min(n, 32), count) << c.child << " x" << n;
        }
    }
    // Missing fields stay 0, position validity defaults to 1.
    TiXmlDocument doc;
    doc.Parse("<L><GradualNode><TimeStamp>4</TimeStamp><YValue>0.25</YValue><XValueValide>0</XValueValide></GradualNode></L>");
    // After the loop pv still holds 32 entries with stamp 1 and x 0.5. Reading back 4 and 0 from
    // the first entry shows that a parse starts again at entry 0 and clears fields the node does
    // not mention.
    ASSERT_EQ(0, parser.Parse_PositionValue(doc.FirstChildElement(), &pv));
    EXPECT_EQ(4, pv.items[0].lTimeStamp);
    EXPECT_EQ(0.0f, pv.items[0].fX);
    EXPECT_EQ(0.25f, pv.items[0].fY);
    EXPECT_EQ(0, pv.items[0].bXValid);
    EXPECT_EQ(1, pv.items[0].bYValid);
}

TEST(LayerGraphParse, FittingParamWithoutCKeepsZeroParameters) {
    ScratchDir dir;
    Parsed p;
    // The group has XYIndependent and A but lacks B and C.
    const std::string el = Tag("DynamicElement", Tag("BeginTime", 0L) + Tag("EndTime", 1000L) + Pos("BeginCenter", 0.1, 0.2) +
                                                     Pos("EndCenter", 0.9, 0.8) + TagF("Width", 0.3) +
                                                     Tag("FittingParam", Tag("XYIndependent", 1L) + TagF("A", 2.0)));
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", Effect(kHead + Layer(1, "l", Tag("id", 1L) + el)))));
    CXDynamicElement* e = p.ElementAt(p.LayerAt(0), 0);
    ASSERT_NE(nullptr, e);
    _tag_XFittingFuncParam fit{};
    e->GetFittingParam(&fit);
    // The parameters are all or nothing: the file says 1 and 2.0, but an incomplete group leaves
    // both at 0. The fields around the group are still read, and the file is not refused.
    EXPECT_EQ(0, fit.bXYIndependent);
    EXPECT_EQ(0.0, fit.A);
    EXPECT_EQ(1000, e->GetEndTime());
    EXPECT_FLOAT_EQ(0.3f, e->GetWidth());
    // Active, it rests at its begin centre.
    ASSERT_EQ(0, e->AnimationDoStep(500));
    EXPECT_TRUE(e->IsActive());
    // At 500 of 1000 a straight path from 0.1 to 0.9 would have reached 0.5; with zero parameters
    // the element has not moved.
    EXPECT_FLOAT_EQ(0.1f, e->GetCurrCenter().x);
    EXPECT_FLOAT_EQ(0.2f, e->GetCurrCenter().y);

    CXEffectCfgParser parser;
    TiXmlDocument doc;
    doc.Parse("<E><Width>1</Width></E>");
    // The two failures have different codes: 5 when there is no FittingParam child, 3 when the
    // child is there but one of its values is missing.
    EXPECT_EQ(5, parser.Parse_FittingParamValue(doc.FirstChildElement(), &fit));
    TiXmlDocument doc2;
    doc2.Parse("<E><FittingParam><A>1</A><B>2</B></FittingParam></E>");
    EXPECT_EQ(3, parser.Parse_FittingParamValue(doc2.FirstChildElement(), &fit));
}

TEST(LayerGraphParse, ValueReadersAnswerThreeForMissingChildren) {
    CXEffectCfgParser parser;
    TiXmlDocument doc;
    doc.Parse("<R><N>12</N><F>2.5</F><E/><P><Y>1</Y></P><Q><X>3</X></Q></R>");
    TiXmlElement* r = doc.FirstChildElement();
    // The starting values appear nowhere in the document, so a reader that writes to its output
    // despite failing would be noticed.
    long n = 77;
    float f = 7.0f;
    char* s = nullptr;
    _tag_XFloat2 pt = {9.0f, 9.0f};
    EXPECT_EQ(0, parser.Parse_IntValue(r, "N", &n));
    EXPECT_EQ(12, n);
    EXPECT_EQ(3, parser.Parse_IntValue(r, "n", &n));  // names are case-sensitive
    EXPECT_EQ(3, parser.Parse_IntValue(r, "E", &n));  // no text
    // Still 12 from the successful read: the two failed calls in between left it alone.
    EXPECT_EQ(12, n);
    EXPECT_EQ(0, parser.Parse_FloatValue(r, "F", &f));
    EXPECT_EQ(2.5f, f);
    EXPECT_EQ(0, parser.Parse_StringValue(r, "N", &s));
    EXPECT_STREQ("12", s);
    EXPECT_EQ(3, parser.Parse_PosValue(r, "Missing", &pt));
    // X and Y are not treated alike: a missing X is tolerated and answers 0, while a missing Y
    // answers 3.
    EXPECT_EQ(0, parser.Parse_PosValue(r, "P", &pt));  // no X: x unchanged
    EXPECT_EQ(9.0f, pt.x);
    EXPECT_EQ(3, parser.Parse_PosValue(r, "Q", &pt));  // no Y
    // The child exists here, so the 2 comes from the null output pointer and not from the lookup.
    EXPECT_EQ(2, parser.Parse_IntValue(r, "N", nullptr));
    EXPECT_EQ(0, parser.Parse_EffectCustomizedNode(r));
}

// ---------------------------------------------------------------- malformed and hostile files

namespace {

// What a failed parse must leave: no name, duration 0, no layers, no images.
void ExpectUntouched(Parsed& p, const char* why) {
    // These are the values of a new graph, so the check only makes sense on a Parsed that has not
    // been through a successful parse before.
    EXPECT_EQ(nullptr, p.graph.GetName()) << why;
    EXPECT_EQ(0, p.graph.GetAnimDuration()) << why;
    EXPECT_EQ(0, p.graph.GetCount()) << why;
    EXPECT_EQ(0, p.render.GetTextureImgCount()) << why;
}

// The tags are balanced, so a refusal comes from the depth and not from a missing end tag.
std::string Nested(int depth) { return Repeat("<n>", depth) + Repeat("</n>", depth); }

}  // namespace

TEST(LayerGraphParse, RefusedFilesGiveTheirCodeAndLeaveTheGraphAlone) {
    struct Case {
        std::string text;  // empty name: no file is written
        long code;
        const char* why;
    };
    // A complete layer, added to the files that lack a name or duration; the layer count of 0
    // afterwards shows that nothing of it was kept.
    const std::string layer = Layer(1, "l", Tag("id", 1L) + Tag("DynamicElement", ""));
    // The codes fall into three groups: 0x1008 when the file or its markup cannot be used, 2 when
    // well-formed text has no root element, 5 when the name or a positive duration is missing. The
    // last row opens only 20 elements, far below the depth limit, and fails because they are never
    // closed.
    const Case cases[] = {
        {"", 0x1008, "no file"},
        {"@empty", 0x1008, "empty file"},
        {"this is not xml", 0x1008, "no markup"},
        {"<Effect><Name>x</Name>", 0x1008, "unclosed root"},
        {"<Effect><Name>x</Nam></Effect>", 0x1008, "mismatched end tag"},
        {"<!-- only a comment -->", 2, "no root element"},
        {Effect(Tag("Duration", 100L) + layer), 5, "no name"},
        {Effect(Tag("Name", "") + Tag("Duration", 100L) + layer), 5, "empty name"},
        {Effect(Tag("Name", "x") + layer), 5, "no duration"},
        {Effect(Tag("Name", "x") + Tag("Duration", 0L) + layer), 5, "duration 0"},
        {Effect(Tag("Name", "x") + Tag("Duration", -5L) + layer), 5, "negative duration"},
        {Effect(kHead + Nested(200000)), 0x1008, "nesting far beyond the reader's stack"},
        {Effect(kHead + Nested(XCFG_MAX_NESTING_DEPTH)), 0x1008, "one level too deep (the root is a level)"},
        {Effect(kHead + Repeat("<a><!-- </a></a> -->", 500)), 0x1008, "end tags hidden in comments do not count"},
        {Effect(kHead + Repeat("<a><![CDATA[</a></a>]]>", 500)), 0x1008, "end tags hidden in CDATA do not count"},
        {Effect(kHead + Repeat("<a><?pi </a>", 500)), 0x1008, "an instruction ends at its first '>'"},
        {Effect(kHead + Repeat("<a t=\"/>\">", 20)), 0x1008, "markup in a quoted value"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        Parsed p;
        // This name is never written, so an empty text tests a missing file, while "@empty" writes
        // a file of zero bytes.
        std::string path = dir.File("missing.xml");
        if (!c.text.empty()) path = dir.Write("cfg.xml", c.text == "@empty" ? std::string() : c.text);
        EXPECT_EQ(c.code, p.Run(path)) << c.why;
        ExpectUntouched(p, c.why);
    }
}

TEST(LayerGraphParse, NestingWithinTheLimitIsRead) {
    ScratchDir dir;
    Parsed p;
    // With the root, the nested part reaches exactly the limit. The 900 siblings after it would
    // exceed the limit if a closed or self-closed element did not give its level back, and so
    // would the 900 tags inside comments if they were counted.
    const std::string cfg = Effect(kHead + Nested(XCFG_MAX_NESTING_DEPTH - 1) + Repeat("<a/><b x='1'/>", 300) +
                                   Repeat("<c><!-- <d><d><d> --></c>", 300) + Layer(1, "l", Tag("id", 3L)));
    EXPECT_EQ(0, p.Run(dir.Write("cfg.xml", cfg)));
    EXPECT_EQ(1, p.graph.GetCount());
}

TEST(LayerGraphParse, NullArgumentsGiveTwo) {
    ScratchDir dir;
    // The file is valid, so the answer 2 below can only come from the null argument.
    const std::string path = dir.Write("cfg.xml", Effect(kHead));
    CXEffectCfgParser parser;
    CXLayerGraph graph(nullptr);
    EXPECT_EQ(2, parser.Parse(nullptr, kSquare, kSquare, &graph));
    EXPECT_EQ(2, parser.Parse(path.c_str(), kSquare, kSquare, nullptr));
    EXPECT_EQ(2, parser.Parse_StaticLayer(&graph, nullptr));
    EXPECT_EQ(2, parser.Parse_DynamicLayer(nullptr, nullptr));
    EXPECT_EQ(2, parser.Parse_DynamicElement(nullptr, nullptr));
    EXPECT_EQ(0, graph.GetCount());
}

TEST(LayerGraphParse, HugeCountsStayInsideTheFixedLists) {
    ScratchDir dir;
    Parsed p;
    std::string images;
    for (int i = 0; i < 300; ++i) images += Tag("Image", "img" + std::to_string(i) + ".png");
    std::string transitions;
    // List i holds the single value i, so a record read back later tells which list of the file it
    // came from.
    for (int i = 0; i < 300; ++i) transitions += GradualList("ScaleTransition", {{0, i}});
    // Neither 2000000000 nor -7 names a transition. The element has no begin time and the largest
    // 32-bit end time, so it is active at any moment tested here.
    std::string elements = Repeat(Tag("DynamicElement", Tag("Scale", 2000000000L) + Tag("RotAngle", -7L) +
                                                            Tag("EndTime", 2147483647L) + TagF("Width", 1e30)),
                                  400);
    const std::string cfg = Effect(Tag("Name", "big") + Tag("Duration", 2147483647L) + images +
                                   Layer(1, "l", Tag("id", 1L) + Tag("Texture", 2147483647L) + transitions + elements));
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", cfg)));
    EXPECT_EQ(256, p.render.GetTextureImgCount());  // the renderer holds 256 images
    CXLayer* l = p.LayerAt(0);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(XLAYER_MAX_TRANSITIONS, l->GetScaleTransCnt());
    EXPECT_EQ(400, l->GetCount());
    _tag_XGradualCertainValue rec{};
    ASSERT_EQ(0, l->GetScaleTransitionByIndex(255, &rec));
    // Entry 255 holds the value 255: the first 256 lists are kept in order and the surplus at the
    // end is dropped. Index 256 is already out of range and answers 2.
    EXPECT_EQ(255, rec.items[0].lValue);
    EXPECT_EQ(2, l->GetScaleTransitionByIndex(256, &rec));
    // Indexes naming no transition fall back to the defaults while animating.
    ASSERT_EQ(0, l->BeginAnimation());
    // Six vertices for each of the 400 elements, 2400 in all. The step at time 10 reaches the same
    // number because none of them is inactive.
    EXPECT_EQ(400 * 6, l->GetMaxVtxCount());
    ASSERT_EQ(0, l->AnimationDoStep(10));
    EXPECT_EQ(400 * 6, l->GetVtxCount());
    CXDynamicElement* e = p.ElementAt(l, 0);
    // With no usable scale transition the width stays exactly as the file gave it, and with no
    // usable angle transition the angle is 0.
    EXPECT_FLOAT_EQ(1e30f, e->GetCurrWidth());
    EXPECT_EQ(0.0f, e->GetCurrAngle());
}

TEST(LayerGraphParse, OverlongImagePathsAreRefusedNeverCut) {
    ScratchDir dir;
    Parsed p;
    // At XCFG_MAX_PATH characters the name is too long by itself, whatever the folder.
    const std::string longName(XCFG_MAX_PATH, 'x');
    // The longest name that still fits. With a folder path of 30 characters it has 228, and 30 + 1
    // + 228 + 1 is exactly 260.
    const std::string fits(XCFG_MAX_PATH - 2 - dir.path().size(), 'y');  // "dir/" + name + NUL = 260
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", Effect(kHead + Tag("Image", longName) + Tag("Image", fits) +
                                                       Tag("Image", "") + Tag("Image", "ok.png")))));
    // Refused and empty images take no place in the list, so ok.png, the fourth in the file, ends
    // up at index 1. No image file is needed, as only the paths are registered.
    ASSERT_EQ(2, p.render.GetTextureImgCount());
    EXPECT_EQ(dir.File(fits), p.render.TextureFile(0));
    EXPECT_EQ(dir.File("ok.png"), p.render.TextureFile(1));
}

TEST(LayerGraphParse, HostileTextsAreKeptAsNames) {
    ScratchDir dir;
    TraceCapture traces;
    Parsed p;
    // Both names hold printf directives, including %n, which writes to memory. Used as a format
    // string they would go through arguments that do not exist; handled as data they come back
    // letter for letter.
    const std::string cfg =
        Effect(Tag("Name", "%s%s%n%n") + Tag("Duration", 10L) + Layer(1, "%n%s%p", Tag("id", 1L)));
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", cfg)));
    EXPECT_STREQ("%s%s%n%n", p.graph.GetName());
    EXPECT_STREQ("%n%s%p", p.LayerAt(0)->GetName());
}

TEST(LayerGraphParse, ImagesWithoutRendererReachOnlyTheHook) {
    ScratchDir dir;
    CXEffectCfgParser parser;
    CXLayerGraph graph(nullptr);
    ASSERT_EQ(0, parser.Parse(dir.Write("cfg.xml", Effect(kHead + Tag("Image", "a.png") + Layer(0, "l", Tag("id", 1L)))).c_str(),
                              kSquare, kSquare, &graph));
    // Without a renderer there is nowhere to register the image, but the parse still succeeds and
    // keeps the layer.
    EXPECT_EQ(1, graph.GetCount());
    EXPECT_EQ(5, graph.GetImageCount());
}

// A derived parser replaces creation and handles nodes of its own.
namespace {
class CountingLayer : public CXLayer {
public:
    explicit CountingLayer(CXLayerGraph* g) : CXLayer(g) {}
    // Starts at 0, so a value of 42 later proves that the hook ran on this object.
    long custom = 0;
};
class CustomParser : public CXEffectCfgParser {
public:
    // Replaces creation completely, so the id and name must be set here; the lookup by id 9 in the
    // test depends on it. The new layer is handed to the caller, and the test itself never deletes
    // it.
    CXLayer* CreateDynamicLayer(CXLayerGraph* g, long id, const char* name) override {
        CountingLayer* l = new CountingLayer(g);
        l->SetId(id);
        l->SetName(name);
        return l;
    }
    long Parse_LayerCustomizedNode(CXLayer* layer, TiXmlElement* node) override {
        long v = 0;
        // The cast is valid only because CreateDynamicLayer above makes the dynamic layers. Static
        // layers are not created there, so a Sparkles child belongs only in a layer of type 1.
        // Without that child the field keeps its value and the hook still answers 0.
        if (Parse_IntValue(node, "Sparkles", &v) == 0) static_cast<CountingLayer*>(layer)->custom = v;
        return 0;
    }
    // The comma expression counts the call and then answers 0, the code for success.
    long Parse_ElementCustomizedNode(CXElement*, TiXmlElement*) override { return ++elements, 0; }
    long Parse_EffectCustomizedNode(TiXmlElement*) override { return ++effects, 0; }
    int elements = 0, effects = 0;
};
}  // namespace

TEST(LayerGraphParse, DerivedParserHooksAreCalled) {
    ScratchDir dir;
    CustomParser parser;
    CXLayerGraph graph(nullptr);
    const std::string cfg = Effect(kHead + Layer(1, "l", Tag("id", 9L) + Tag("Sparkles", 42L) + Tag("DynamicElement", "") +
                                                        Tag("DynamicElement", "")));
    ASSERT_EQ(0, parser.Parse(dir.Write("cfg.xml", cfg).c_str(), kSquare, kSquare, &graph));
    ASSERT_EQ(1, graph.GetCount());
    EXPECT_EQ(42, static_cast<CountingLayer*>(graph.GetLayer(9))->custom);
    // The element hook runs once for each of the two elements and the effect hook once for the
    // file.
    EXPECT_EQ(2, parser.elements);
    EXPECT_EQ(1, parser.effects);
}
