// The layer-graph configuration parser on any text, then a fixed-time animation sweep and a draw
// through a renderer that only records. A derived parser reads extra nodes with the value readers
// that no base file reaches (positions, cuts, certain values, bars, bubbles) through the three
// customisation hooks. Checked: every record count stays inside its fixed list, the vertex
// counts stay inside the layer's list, and the text check sees the reader's tags (for every text
// the check lets through, the document TinyXML builds nests exactly as deep as the check said;
// TinyXML runs here on a thread with a large stack, so that a wrong check shows as a failed
// check rather than an overflow).
#include <pthread.h>
#include <string.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "engine/xrender.h"
#include "fuzz_support.h"
#include "layergraph/xcfgtextcheck.h"
#include "layergraph/xeffectcfgparser.h"
#include "layergraph/xelement.h"
#include "layergraph/xlayer.h"
#include "layergraph/xlayergraph.h"

namespace {

// Counts the draws it is handed; registers images by name (no GL).
class CountingRender : public CXRender {
public:
    XRESULT BeginRender(_tag_XIRender_Param*) override { return XERR_NONE; }
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override {
        FUZZ_CHECK(layer && layer->lVertexCount >= 0 && (layer->lVertexCount == 0 || layer->pVertexList),
                   "layer draw with %ld vertices", layer ? layer->lVertexCount : -1);
        // Touch every vertex handed over (ASan sees a list shorter than its count).
        float sum = 0;
        for (long i = 0; i < layer->lVertexCount; ++i) sum += layer->pVertexList[i].x;
        sink += sum;
        ++layers;
        return XERR_NONE;
    }
    XRESULT EndRender() override { return XERR_NONE; }
    long layers = 0;
    float sink = 0;
};

template <typename R>
void CheckCount(const R& r, long lMax, const char* what) {
    FUZZ_CHECK(r.lCount >= 0 && r.lCount <= lMax, "%s: %ld records", what, r.lCount);
}

// Reads the nodes the base format does not have, with every value reader.
class ExtendedParser : public CXEffectCfgParser {
public:
    long Parse_EffectCustomizedNode(TiXmlElement* pRoot) override {
        for (TiXmlElement* n = pRoot->FirstChildElement("Bars"); n; n = n->NextSiblingElement("Bars")) {
            _tag_XBarColorValue bars{};
            _tag_XBarOpacityValue opacity{};
            _tag_XBubbleColorValue bubbles{};
            _tag_XCertainGradualValue values{};
            Parse_BarColorValue(n, &bars);
            Parse_BarOpacityValue(n, &opacity);
            Parse_BubbleColorValue(n, &bubbles);
            Parse_GradualValue(n, &values);
            CheckCount(bars, 31, "bar colours");
            CheckCount(opacity, 31, "bar opacities");
            CheckCount(bubbles, 31, "bubble colours");
            CheckCount(values, 31, "certain values");
        }
        return XERR_NONE;
    }
    long Parse_LayerCustomizedNode(CXLayer* pLayer, TiXmlElement* pNode) override {
        for (TiXmlElement* n = pNode->FirstChildElement("PositionTransition"); n;
             n = n->NextSiblingElement("PositionTransition")) {
            _tag_XPositionValue pos{};
            const long r = Parse_PositionValue(n, &pos);
            CheckCount(pos, XKEYFRAME_MAX, "positions");
            long lIndex = -1;
            if (r == XERR_NONE) pLayer->AddPositionTransition(&pos, &lIndex);
        }
        for (TiXmlElement* n = pNode->FirstChildElement("CutTransition"); n; n = n->NextSiblingElement("CutTransition")) {
            _tag_XGradualCertainValue cut{};
            const long r = Parse_GradualValue(n, &cut);
            CheckCount(cut, XKEYFRAME_MAX, "cuts");
            long lIndex = -1;
            if (r == XERR_NONE) pLayer->AddCutTransition(&cut, &lIndex);
        }
        return XERR_NONE;
    }
    long Parse_ElementCustomizedNode(CXElement*, TiXmlElement* pNode) override {
        _tag_XFloat2 pt{0, 0};
        Parse_PosValue(pNode, "Anchor", &pt);
        char* sz = nullptr;
        if (Parse_StringValue(pNode, "Label", &sz) == XERR_NONE) FUZZ_CHECK(sz != nullptr, "label without text");
        _tag_XFittingFuncParam fit{};
        Parse_FittingParamValue(pNode, &fit);
        return XERR_NONE;
    }
};

// TinyXML's own reading of the text: whether it failed and how deep its elements nest.
struct ReaderView {
    const char* text;
    bool error = false;
    long depth = 0;
};

long DomDepth(TiXmlNode* root) {
    long deepest = 0;
    std::vector<std::pair<TiXmlNode*, long>> stack;
    for (TiXmlNode* c = root->FirstChild(); c; c = c->NextSibling()) stack.push_back({c, 1});
    while (!stack.empty()) {
        auto [node, level] = stack.back();
        stack.pop_back();
        if (!node->ToElement()) continue;
        if (level > deepest) deepest = level;
        for (TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) stack.push_back({c, level + 1});
    }
    return deepest;
}

void* ReadWithTinyXml(void* arg) {
    ReaderView* v = (ReaderView*)arg;
    TiXmlDocument* doc = new TiXmlDocument();
    doc->Parse(v->text, nullptr, TIXML_ENCODING_UNKNOWN);
    v->error = doc->Error();
    if (!v->error) v->depth = DomDepth(doc);
    delete doc;
    return nullptr;
}

bool ReadOnBigStack(ReaderView* v) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, (size_t)1 << 30);
    pthread_t t;
    const bool ok = pthread_create(&t, &attr, ReadWithTinyXml, v) == 0;
    pthread_attr_destroy(&attr);
    if (ok) pthread_join(t, nullptr);
    return ok;
}

// The file's text as the parser reads it: new lines made "\n".
std::string AsRead(const uint8_t* data, size_t size) {
    std::string s;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r') {
            s += '\n';
            if (i + 1 < size && data[i + 1] == '\n') ++i;
        } else {
            s += (char)data[i];
        }
    }
    return s.c_str();  // up to the first zero byte, as the reader sees it
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The check against TinyXML (texts up to 256 KiB; TinyXML recurses once per level, and the
    // big stack holds that).
    if (size <= 256 * 1024) {
        const std::string text = AsRead(data, size);
        long lDepth = 0;
        const int check = XCfgText_Check(text.c_str(), XCFG_MAX_NESTING_DEPTH, XCFG_MAX_ATTRIBUTES, &lDepth);
        if (check == XCFGTEXT_OK || check == XCFGTEXT_TOO_DEEP) {
            ReaderView v;
            v.text = text.c_str();
            FUZZ_CHECK(ReadOnBigStack(&v), "no thread for the reader");
            if (check == XCFGTEXT_OK && !v.error)
                FUZZ_CHECK(v.depth == lDepth, "the check counted %ld levels, the reader built %ld", lDepth, v.depth);
            if (check == XCFGTEXT_TOO_DEEP && !v.error)
                FUZZ_CHECK(v.depth > XCFG_MAX_NESTING_DEPTH, "refused as too deep, the reader built %ld levels",
                           v.depth);
        }
    }

    const std::string path = vyrfuzz::ScratchFile("cfg.xml");
    FUZZ_CHECK(vyrfuzz::WriteBytes(path, data, size), "cannot write %s", path.c_str());
    CountingRender render;
    CXLayerGraph graph(nullptr);
    graph.SetRender(&render);
    ExtendedParser parser;
    const __tag_XSize target = {1080, 1920}, ref = {720, 1280};
    const long r = parser.Parse(path.c_str(), target, ref, &graph);
    if (r != XERR_NONE) {
        FUZZ_CHECK(graph.GetCount() == 0 || r == XERR_NONE, "failed parse (%ld) left %ld layers", r, graph.GetCount());
        return 0;
    }

    // Fixed times: before, inside and after the loop, and far outside it.
    const long lDuration = graph.GetAnimDuration();
    FUZZ_CHECK(lDuration >= 1, "parsed with duration %ld", lDuration);
    graph.BeginAnimation();
    const long times[] = {-1, 0, 1, lDuration / 3, lDuration / 2, lDuration - 1, lDuration, lDuration * 2,
                          0x7FFFFFFFL, -0x7FFFFFFFL};
    for (long t : times) {
        for (XPOSITION pos = graph.GetHeadHandle(); pos;) {
            CXLayer* layer = (CXLayer*)graph.GetNext(pos);
            layer->AnimationDoStep(t);
            FUZZ_CHECK(layer->GetVtxCount() >= 0 && layer->GetVtxCount() <= 6 * layer->GetCount(),
                       "%ld vertices for %ld elements", layer->GetVtxCount(), layer->GetCount());
            long v = 0;
            _tag_XFloat2 pt{0, 0};
            for (long i = 0; i < layer->GetOpacityTransCnt(); ++i) layer->CalcuOpacityByTimestamp(t, i, &v);
            for (long i = 0; i < layer->GetScaleTransCnt(); ++i) layer->CalcuScaleByTimestamp(t, i, &v);
            for (long i = 0; i < layer->GetRotAngleTransCnt(); ++i) layer->CalcuRotAngleByTimestamp(t, i, &v, 1);
            for (long i = 0; i < layer->GetPositionTransCnt(); ++i) layer->CalcuPositionByTimestamp(t, i, &pt);
            for (long i = 0; i < layer->GetCutTransCnt(); ++i) layer->CalcuCutByTimestamp(t, i, &v);
            long R, G, B, A;
            for (long i = 0; i < layer->GetColorTransCnt(); ++i) layer->CalcuColorByTimestamp(t, i, &R, &G, &B, &A);
        }
        _tag_XIRender_Param param{};
        graph.Render(&param);
    }
    graph.AnimationDoStep();
    graph.EndAnimation();
    FUZZ_CHECK(render.layers == (long)(sizeof(times) / sizeof(times[0])) * graph.GetCount(), "%ld layer draws",
               render.layers);
    return 0;
}
