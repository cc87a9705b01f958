/*
 * Turns an XML configuration file into a name, duration, images and layers stored in a caller's
 * CXLayerGraph. Parse reads the file into memory, checks the text, lets TinyXML build a document
 * from it, then walks the root's children: images first, then layers, and within a dynamic layer
 * its elements. The value readers answer with a status and leave their output alone when a node is
 * missing, so callers keep defaults. The two sizes stored at the start of Parse feed the new
 * layers and elements and the vertical scaling of positions, so they must be set before any node
 * is read. A file that cannot be read or has no name or duration ends the parse; a bad image,
 * layer or transition is reported through XOS_ThrowException and passed over.
 */
#include "layergraph/xeffectcfgparser.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <new>

#include <tinyxml.h>

#include "layergraph/xcfgtextcheck.h"
#include "layergraph/xelement.h"
#include "layergraph/xlayer.h"
#include "layergraph/xlayergraph.h"
#include "platform/xplatform.h"

#define CFG_TAG "OMBRIX_ENG"

namespace {

// The whole file as text, new lines made "\n" as the document reader's own file loading does,
// followed by a few more terminators (the reader may look up to three bytes past a character).
// 0; 0x1008 when it cannot be read or is larger than XCFG_MAX_FILE_BYTES (refused before
// anything is allocated); 4 without memory.
long ReadConfigText(const char* szPath, char** ppText) {
    *ppText = nullptr;
    XHSTREAM h = XStreamOpenFromFile(szPath, XSTREAM_MODE_READ);
    if (!h) return XERR_FILE_OPEN;
    const long lSize = XStreamGetSize(h);
    if (lSize < 0 || lSize > XCFG_MAX_FILE_BYTES) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] config file larger than %ld bytes",
                  (long)XCFG_MAX_FILE_BYTES);
        XStreamClose(h);
        return XERR_FILE_OPEN;
    }
    const long kPad = 4;
    char* szText = (char*)XMemAlloc(lSize + kPad);
    if (!szText) {
        XStreamClose(h);
        return XERR_NO_MEMORY;
    }
    // An empty file skips the read and counts as read. It yields an empty text, which passes the
    // text check, and the document reader then reports it as an error.
    const long bRead = lSize == 0 ? 1 : XStreamRead(h, szText, lSize);
    XStreamClose(h);
    if (bRead != 1) {
        XMemFree(szText);
        return XERR_FILE_OPEN;
    }
    long j = 0;
    // The rewrite works in place: j never passes i, so no byte is overwritten before it has been
    // read. The text can only shrink, since "\r\n" becomes one "\n" and a lone "\r" also becomes
    // "\n".
    for (long i = 0; i < lSize; ++i) {
        if (szText[i] == '\r') {
            szText[j++] = '\n';
            if (i + 1 < lSize && szText[i + 1] == '\n') ++i;
        } else {
            szText[j++] = szText[i];
        }
    }
    // Clears everything behind the rewritten text, bytes left over from shrinking included. For
    // the four bytes "a\r\nb", j ends at 3 and 4 + 4 - 3 = 5 bytes are zeroed, so at least kPad
    // terminators follow the text.
    XMemSet(szText + j, 0, lSize + kPad - j);
    *ppText = szText;
    return XERR_NONE;
}

// The text of the first child element called szName; null when there is none or it has no text.
const char* ChildText(TiXmlElement* pParent, const char* szName) {
    // TinyXML's GetText answers only when the child's first node is text. In <Width><!-- wide
    // -->5</Width> the comment comes first, so the field counts as missing. The pointer belongs to
    // the document and lives only as long as it does.
    if (!pParent || !szName) return nullptr;
    TiXmlElement* pChild = pParent->FirstChildElement(szName);
    return pChild ? pChild->GetText() : nullptr;
}

// Longer side over shorter side; 1 for a size without area.
float Aspect(__tag_XSize size) {
    if (size.lWidth < 1 || size.lHeight < 1) return 1.0f;
    // The result is never below 1 and ignores orientation: 1080x1920 and 1920x1080 both give about
    // 1.778. Parse_PosValue divides by it, so it must not be zero.
    const float w = (float)size.lWidth, h = (float)size.lHeight;
    return w > h ? w / h : h / w;
}

}  // namespace

// Both sizes start without area, for which Aspect gives 1, so positions read before Parse has
// stored real sizes are not scaled.
CXEffectCfgParser::CXEffectCfgParser() : m_sizeTarget{0, 0}, m_sizeRef{0, 0} {}

CXEffectCfgParser::~CXEffectCfgParser() {}

// ---------------------------------------------------------------- creation

CXLayer* CXEffectCfgParser::NewLayer(CXLayerGraph* pGraph, long lId, const char* szName) {
    // The nothrow form gives null instead of an exception, which the callers turn into an error
    // status.
    CXLayer* pLayer = new (std::nothrow) CXLayer(pGraph);
    if (!pLayer) return nullptr;
    if (pLayer->SetName(szName) != XERR_NONE) XOS_ThrowException();  // goes on without a name
    pLayer->SetId(lId);
    pLayer->SetFBOSize(m_sizeTarget);
    return pLayer;
}

// Static and dynamic layers are built alike, by NewLayer. What sets them apart here is which child
// nodes ParseLayer reads into them.
CXLayer* CXEffectCfgParser::CreateStaticLayer(CXLayerGraph* pGraph, long lId, const char* szName) {
    return NewLayer(pGraph, lId, szName);
}

CXLayer* CXEffectCfgParser::CreateDynamicLayer(CXLayerGraph* pGraph, long lId, const char* szName) {
    return NewLayer(pGraph, lId, szName);
}

// The second argument has no influence on the element made.
CXElement* CXEffectCfgParser::CreateElement(CXLayer* pLayer, long) {
    CXElement* pElement = new (std::nothrow) CXElement(pLayer);
    if (pElement) pElement->SetFBOSize(m_sizeTarget);
    return pElement;
}

CXDynamicElement* CXEffectCfgParser::CreateDynamicElement(CXLayer* pLayer) {
    CXDynamicElement* pElement = new (std::nothrow) CXDynamicElement(pLayer);
    if (pElement) pElement->SetFBOSize(m_sizeTarget);
    return pElement;
}

// ---------------------------------------------------------------- the document

long CXEffectCfgParser::Parse(const char* szPath, __tag_XSize targetSize, __tag_XSize refSize, CXLayerGraph* pGraph) {
    if (!szPath || !pGraph) return XERR_INVALID_PARAM;
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    // Stored before anything else because NewLayer and CreateDynamicElement read the target size,
    // and Parse_PosValue reads both.
    m_sizeTarget = targetSize;
    m_sizeRef = refSize;

    char* szText = nullptr;
    long r = ReadConfigText(szPath, &szText);
    if (r == XERR_NONE) {
        long lDepth = 0;
        // The check has to come before doc.Parse, whose recursion it bounds, and both work on the
        // same buffer. Both also stop at the first zero byte, so anything behind one in the file
        // is ignored.
        const int check = XCfgText_Check(szText, XCFG_MAX_NESTING_DEPTH, XCFG_MAX_ATTRIBUTES, &lDepth);
        if (check == XCFGTEXT_TOO_DEEP) {
            XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] config file nests deeper than %d levels",
                      (int)XCFG_MAX_NESTING_DEPTH);
            r = XERR_FILE_OPEN;
        } else if (check == XCFGTEXT_TOO_MANY_ATTRIBUTES) {
            XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] config file has an element with more than %d attributes",
                      (int)XCFG_MAX_ATTRIBUTES);
            r = XERR_FILE_OPEN;
        } else if (check != XCFGTEXT_OK) {
            XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] config file is not a well-formed document");
            r = XERR_FILE_OPEN;
        }
    }
    // The constructor only records the path as the document's name and loads nothing; the content
    // comes from szText below. Every string obtained from the nodes points into doc and dies with
    // it when Parse returns.
    TiXmlDocument doc(szPath);
    if (r == XERR_NONE) {
        // With the encoding given as unknown, TinyXML picks it itself from a byte-order mark or
        // the XML declaration.
        doc.Parse(szText, nullptr, TIXML_ENCODING_UNKNOWN);
        if (doc.Error()) r = XERR_FILE_OPEN;
    }
    // The document holds its own copies of names and text, so the buffer can go here, ahead of the
    // error return.
    XMemFree(szText);
    if (r != XERR_NONE) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] fail to load config file");
        return r;
    }
    // Comments and the declaration are stepped over. The root's own name is not compared with
    // anything, so any element will do.
    TiXmlElement* pRoot = doc.FirstChildElement();
    if (!pRoot) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] no memory for layer graph");
        return XERR_INVALID_PARAM;
    }

    // The configuration's folder: up to the last '/' (else '\'), without it; "." for a bare name.
    char szDir[XCFG_MAX_PATH];
    // A folder too long for szDir does not end the parse. It only makes every image path invalid,
    // so images are reported and skipped while layers are still read.
    long bDirValid = 1;
    const char* pSep = strrchr(szPath, '/');
    if (!pSep) pSep = strrchr(szPath, '\\');
    if (pSep) {
        // "/data/fx/a.xml" gives "/data/fx", so an image "b.png" becomes "/data/fx/b.png". For
        // "/a.xml" the length is 0 and the folder is empty, which still gives the rooted "/b.png".
        // The strict comparison keeps one byte for the terminator.
        const long lLen = (long)(pSep - szPath);
        if (lLen < XCFG_MAX_PATH) {
            XMemCpy(szDir, szPath, lLen);
            szDir[lLen] = '\0';
        } else {
            szDir[0] = '\0';
            bDirValid = 0;
        }
    } else {
        szDir[0] = '.';
        szDir[1] = '\0';
    }

    char* szName = nullptr;
    long lDuration = 0;
    if (Parse_StringValue(pRoot, "Name", &szName) != XERR_NONE) szName = nullptr;
    if (Parse_IntValue(pRoot, "Duration", &lDuration) != XERR_NONE) lDuration = 0;
    // Name and a duration of at least 1 are required, and they are tested before the graph is
    // touched, so a failure up to this point leaves the graph as it was.
    if (!szName || lDuration < 1) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] no effect name or duration");
        return XERR_BAD_STATE;
    }
    if (pGraph->SetName(szName) != XERR_NONE) XOS_ThrowException();
    if (pGraph->SetAnimDuration(lDuration) != XERR_NONE) XOS_ThrowException();

    for (TiXmlElement* pImage = pRoot->FirstChildElement("Image"); pImage; pImage = pImage->NextSiblingElement("Image")) {
        const char* szFile = pImage->GetText();
        char szImagePath[XCFG_MAX_PATH];
        // snprintf returns the length the full path needs, without the terminator, so a result
        // equal to the buffer size already means a lost character. The -1 brings a missing file
        // name and an unusable folder into the same error branch.
        const int n = szFile && bDirValid ? snprintf(szImagePath, sizeof(szImagePath), "%s/%s", szDir, szFile) : -1;
        if (n < 0 || n >= (int)sizeof(szImagePath)) {
            // Never cut: a shortened path could name another file.
            XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): [ERROR] invalid image path");
            XOS_ThrowException();
            continue;
        }
        long lIndex = -1;
        if (pGraph->AddImage(szImagePath, &lIndex) != XERR_NONE) XOS_ThrowException();
    }

    for (TiXmlElement* pLayer = pRoot->FirstChildElement("Layer"); pLayer; pLayer = pLayer->NextSiblingElement("Layer")) {
        const char* szType = pLayer->Attribute("type");
        if (!szType) {  // neither kind: skipped like an unknown one
            XOS_ThrowException();
            continue;
        }
        const long lType = XStoi(szType);
        // Stays XERR_NONE for a type other than 0 or 1, so such a layer is skipped without a
        // report, whereas a missing type is reported above.
        long res = XERR_NONE;
        if (lType == 0)
            res = Parse_StaticLayer(pGraph, pLayer);
        else if (lType == 1)
            res = Parse_DynamicLayer(pGraph, pLayer);
        // A failed layer does not change Parse's answer: it still returns XERR_NONE, and the
        // failure shows only through this call.
        if (res != XERR_NONE) XOS_ThrowException();
    }

    // Runs last, so a customised version finds the graph already filled with its images and
    // layers.
    if (Parse_EffectCustomizedNode(pRoot) != XERR_NONE) XOS_ThrowException();
    XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse(): successful, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - tStart));
    return XERR_NONE;
}

// ---------------------------------------------------------------- layers and elements

long CXEffectCfgParser::Parse_StaticLayer(CXLayerGraph* pGraph, TiXmlElement* pNode) {
    return ParseLayer(pGraph, pNode, 0);
}

long CXEffectCfgParser::Parse_DynamicLayer(CXLayerGraph* pGraph, TiXmlElement* pNode) {
    return ParseLayer(pGraph, pNode, 1);
}

long CXEffectCfgParser::ParseLayer(CXLayerGraph* pGraph, TiXmlElement* pNode, long bDynamic) {
    if (!pGraph || !pNode) return XERR_INVALID_PARAM;
    const char* szFunc = bDynamic ? "Parse_DynamicLayer" : "Parse_StaticLayer";
    const char* szName = pNode->Attribute("name");
    if (!szName) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::%s(): [ERROR] invalid  layer name", szFunc);
        return XERR_NO_MEMORY;
    }
    long lId = -1;
    if (Parse_IntValue(pNode, "id", &lId) != XERR_NONE) lId = -1;
    // -1 doubles as the mark for a missing id, so a layer that spells out an id of -1 is refused
    // too.
    if (lId == -1) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::%s(): [ERROR] invalid  layer ID", szFunc);
        return XERR_NO_MEMORY;
    }
    // From here until AddLayer succeeds this method owns the layer. There is no return in between,
    // and a new one would have to delete it.
    CXLayer* pLayer = bDynamic ? CreateDynamicLayer(pGraph, lId, szName) : CreateStaticLayer(pGraph, lId, szName);
    if (!pLayer) {
        if (!bDynamic) XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse_StaticLayer(): [ERROR] no memory for layer");
        return XERR_NO_MEMORY;
    }

    // v is reused for each field. A setter runs only when its node was read, so an absent node
    // neither passes on the previous value nor disturbs the layer's default.
    long v = 0;
    if (Parse_IntValue(pNode, "Texture", &v) == XERR_NONE) pLayer->SetTextureIndex(v);
    if (Parse_IntValue(pNode, "BlendMode", &v) == XERR_NONE) pLayer->SetBlendMode((unsigned long)v);
    if (Parse_IntValue(pNode, "AvoidFace", &v) == XERR_NONE) pLayer->SetAvoidFace(v);

    for (TiXmlElement* t = pNode->FirstChildElement("ColorTransition"); t; t = t->NextSiblingElement("ColorTransition")) {
        _tag_XGradualColorValue rec;
        XMemSet(&rec, 0, sizeof(rec));
        // A list that fails to parse is dropped whole: the second call is skipped, although rec
        // may already hold entries.
        if (Parse_ColorGradualValue(t, &rec) != XERR_NONE || pLayer->AddColorTransition(&rec, nullptr) != XERR_NONE)
            XOS_ThrowException();
    }
    // The three kinds of GradualNode lists a layer reads, and where each goes.
    struct GradualKind {
        const char* szNode;
        long bDynamicOnly;
        long (CXLayer::*pfnAdd)(const _tag_XGradualCertainValue*, long*);
    };
    static const GradualKind kKinds[] = {
        {"OpacityTransition", 0, &CXLayer::AddOpacityTransition},
        {"ScaleTransition", 1, &CXLayer::AddScaleTransition},
        {"RotAngleTransition", 1, &CXLayer::AddRotAngleTransition},
    };
    for (const GradualKind& k : kKinds) {
        // A ScaleTransition or RotAngleTransition inside a static layer is passed over silently,
        // not treated as an error.
        if (k.bDynamicOnly && !bDynamic) continue;
        for (TiXmlElement* t = pNode->FirstChildElement(k.szNode); t; t = t->NextSiblingElement(k.szNode)) {
            // The record's type picks the overload of Parse_GradualValue: this one reads
            // "GradualNode" children, while _tag_XCertainGradualValue would read
            // "GradualValueNode".
            _tag_XGradualCertainValue rec;
            XMemSet(&rec, 0, sizeof(rec));
            if (Parse_GradualValue(t, &rec) != XERR_NONE || (pLayer->*k.pfnAdd)(&rec, nullptr) != XERR_NONE)
                XOS_ThrowException();
        }
    }
    if (bDynamic) {
        // Elements come after the transitions because their Scale and RotAngle fields are
        // transition indices, so the lists are in the layer by the time an element is added.
        for (TiXmlElement* e = pNode->FirstChildElement("DynamicElement"); e; e = e->NextSiblingElement("DynamicElement"))
            if (Parse_DynamicElement(pLayer, e) != XERR_NONE) XOS_ThrowException();
    }

    // Called before the graph accepts the layer. Code here that kept pLayer would hold a dead
    // pointer if AddLayer then refuses it.
    if (Parse_LayerCustomizedNode(pLayer, pNode) != XERR_NONE) XOS_ThrowException();
    const long r = pGraph->AddLayer(pLayer);
    if (r != XERR_NONE) {  // never left half-owned
        XOS_ThrowException();
        delete pLayer;
        return r;
    }
    XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::%s(): finished!", szFunc);
    return XERR_NONE;
}

long CXEffectCfgParser::Parse_DynamicElement(CXLayer* pLayer, TiXmlElement* pNode) {
    if (!pLayer || !pNode) return XERR_INVALID_PARAM;
    CXDynamicElement* pElement = CreateDynamicElement(pLayer);
    if (!pElement) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse_DynamicElement(): [ERROR] no memory for CXDynamicElement");
        return XERR_NO_MEMORY;
    }
    long v = 0;
    float f = 0.0f;
    _tag_XFloat2 pt = {0.0f, 0.0f};
    if (Parse_IntValue(pNode, "BeginTime", &v) == XERR_NONE) pElement->SetBeginTime(v);
    if (Parse_IntValue(pNode, "EndTime", &v) == XERR_NONE) pElement->SetEndTime(v);
    // Starts from the element's current centre because Parse_PosValue leaves x alone when "X" is
    // missing. Without the reload before EndCenter, an EndCenter holding only "Y" would take over
    // the x of BeginCenter.
    pt = pElement->GetBeginCenter();
    if (Parse_PosValue(pNode, "BeginCenter", &pt) == XERR_NONE) pElement->SetBeginCenter(pt);
    pt = pElement->GetEndCenter();
    if (Parse_PosValue(pNode, "EndCenter", &pt) == XERR_NONE) pElement->SetEndCenter(pt);
    if (Parse_FloatValue(pNode, "Width", &f) == XERR_NONE) pElement->SetWidth(f);
    if (Parse_FloatValue(pNode, "Height", &f) == XERR_NONE) pElement->SetHeight(f);
    // Needs no initial value: Parse_FittingParamValue clears it first, and it is used only on
    // success.
    _tag_XFittingFuncParam fit;
    if (Parse_FittingParamValue(pNode, &fit) == XERR_NONE) pElement->SetFittingParam(&fit);
    if (Parse_IntValue(pNode, "Scale", &v) == XERR_NONE) pElement->SetScaleTransIndex(v);
    if (Parse_IntValue(pNode, "RotAngle", &v) == XERR_NONE) pElement->SetRotAngleTransIndex(v);
    if (Parse_IntValue(pNode, "SelfCentralPoint", &v) == XERR_NONE) pElement->SetSelfCentralPoint(v);
    if (Parse_IntValue(pNode, "Position", &v) == XERR_NONE) pElement->SetPositionTransIndex(v);

    if (Parse_ElementCustomizedNode(pElement, pNode) != XERR_NONE) XOS_ThrowException();
    const long r = pLayer->AddElement(pElement);
    if (r != XERR_NONE) {  // never left half-owned
        XOS_ThrowException();
        delete pElement;
        return r;
    }
    return XERR_NONE;
}

// ---------------------------------------------------------------- values

long CXEffectCfgParser::Parse_StringValue(TiXmlElement* pParent, const char* szName, char** ppOut) {
    if (!ppOut) return XERR_INVALID_PARAM;
    const char* szText = ChildText(pParent, szName);
    // The output is written only on success. Callers depend on this to keep a default, or the zero
    // of a cleared record, when a node is missing.
    if (!szText) return XERR_UNSUPPORTED;
    *ppOut = const_cast<char*>(szText);
    return XERR_NONE;
}

long CXEffectCfgParser::Parse_IntValue(TiXmlElement* pParent, const char* szName, long* plOut) {
    if (!plOut) return XERR_INVALID_PARAM;
    const char* szText = ChildText(pParent, szName);
    if (!szText) return XERR_UNSUPPORTED;
    *plOut = XStoi(szText);
    return XERR_NONE;
}

long CXEffectCfgParser::Parse_FloatValue(TiXmlElement* pParent, const char* szName, float* pfOut) {
    if (!pfOut) return XERR_INVALID_PARAM;
    const char* szText = ChildText(pParent, szName);
    if (!szText) return XERR_UNSUPPORTED;
    *pfOut = XStof(szText);
    return XERR_NONE;
}

long CXEffectCfgParser::Parse_PosValue(TiXmlElement* pParent, const char* szName, _tag_XFloat2* pOut) {
    if (!pParent || !szName || !pOut) return XERR_INVALID_PARAM;
    TiXmlElement* pPos = pParent->FirstChildElement(szName);
    if (!pPos) return XERR_UNSUPPORTED;
    float x = 0.0f, y = 0.0f;
    // A missing X is tolerated, but a missing Y fails the whole position even though x may already
    // be written. Parse_DynamicElement then sets neither coordinate.
    if (Parse_FloatValue(pPos, "X", &x) == XERR_NONE) pOut->x = x;
    if (Parse_FloatValue(pPos, "Y", &y) != XERR_NONE) return XERR_UNSUPPORTED;
    // Vertical coordinates follow the surface's shape: written for refSize, drawn on targetSize.
    const float fFactor = Aspect(m_sizeTarget) / Aspect(m_sizeRef);
    // Only y is scaled. With a 480x640 reference (1.333) and a 1080x1920 target (1.778) the factor
    // is about 1.333, so a y of 0.3 becomes 0.4.
    pOut->y = y * fFactor;
    return XERR_NONE;
}

// Each node's field read into *pl; a missing field stays as it is and reaches the hook.
#define CFG_READ_INT(node, name, pl)                                            \
    do {                                                                        \
        if (Parse_IntValue((node), (name), (pl)) != XERR_NONE) XOS_ThrowException(); \
    } while (0)
#define CFG_READ_FLOAT(node, name, pf)                                              \
    do {                                                                            \
        if (Parse_FloatValue((node), (name), (pf)) != XERR_NONE) XOS_ThrowException(); \
    } while (0)

long CXEffectCfgParser::Parse_GradualValue(TiXmlElement* pNode, _tag_XGradualCertainValue* pRecord) {
    if (!pNode || !pRecord) return XERR_INVALID_PARAM;
    XMemSet(pRecord, 0, sizeof(*pRecord));
    for (TiXmlElement* g = pNode->FirstChildElement("GradualNode"); g; g = g->NextSiblingElement("GradualNode")) {
        // Tested before storing, so exactly XKEYFRAME_MAX nodes fit and one more fails the list,
        // unlike ParseShortList, which already fails on the node that fills the last entry.
        if (pRecord->lCount >= XKEYFRAME_MAX) return XERR_NO_MEMORY;
        _tag_XGradualCertainValueItem& it = pRecord->items[pRecord->lCount];
        CFG_READ_INT(g, "TimeStamp", &it.lTimeStamp);
        CFG_READ_INT(g, "Value", &it.lValue);
        // MaxValue alone decides bIsRandom. Value 50 with MaxValue 80 gives the range 50 to 80 and
        // bIsRandom 1; Value 50 with only MinValue 20 gives 20 to 50 and bIsRandom 0.
        if (Parse_IntValue(g, "MinValue", &it.lMinValue) != XERR_NONE) it.lMinValue = it.lValue;
        if (Parse_IntValue(g, "MaxValue", &it.lMaxValue) != XERR_NONE) {
            it.lMaxValue = it.lValue;
            it.bIsRandom = 0;
        } else {
            it.bIsRandom = 1;
        }
        ++pRecord->lCount;
    }
    return XERR_NONE;
}

long CXEffectCfgParser::Parse_PositionValue(TiXmlElement* pNode, _tag_XPositionValue* pRecord) {
    if (!pNode || !pRecord) return XERR_INVALID_PARAM;
    XMemSet(pRecord, 0, sizeof(*pRecord));
    for (TiXmlElement* g = pNode->FirstChildElement("GradualNode"); g; g = g->NextSiblingElement("GradualNode")) {
        if (pRecord->lCount >= XKEYFRAME_MAX) return XERR_NO_MEMORY;
        _tag_XPositionValueItem& it = pRecord->items[pRecord->lCount];
        CFG_READ_INT(g, "TimeStamp", &it.lTimeStamp);
        CFG_READ_FLOAT(g, "XValue", &it.fX);
        CFG_READ_FLOAT(g, "YValue", &it.fY);
        // Both flags default to 1, so a coordinate counts as valid unless the node says otherwise,
        // even when its value was missing and stayed 0. The tag spelling must match the documents
        // exactly.
        if (Parse_IntValue(g, "XValueValide", &it.bXValid) != XERR_NONE) it.bXValid = 1;
        if (Parse_IntValue(g, "YValueValide", &it.bYValid) != XERR_NONE) it.bYValid = 1;
        ++pRecord->lCount;
    }
    return XERR_NONE;
}

// The five lists below take up to XKEYFRAME_MAX - 1 nodes: the count is tested after each
// stored node, so the node that fills the last entry ends the list with 4.
template <typename Record, typename Fill>
static long ParseShortList(TiXmlElement* pNode, Record* pRecord, const char* szNodeName, Fill fill) {
    if (!pNode || !pRecord) return XERR_INVALID_PARAM;
    XMemSet(pRecord, 0, sizeof(*pRecord));
    for (TiXmlElement* g = pNode->FirstChildElement(szNodeName); g; g = g->NextSiblingElement(szNodeName)) {
        if (pRecord->lCount < 0 || pRecord->lCount >= XKEYFRAME_MAX) return XERR_NO_MEMORY;
        // The entry was zeroed with the whole record, so a field that fill cannot read stays 0.
        fill(g, pRecord->items[pRecord->lCount]);
        ++pRecord->lCount;
        // Were the limit 10, nine nodes would succeed; a tenth would be stored, raise the count to
        // 10 and return the error. A caller that drops the record on error therefore loses all
        // ten.
        if (pRecord->lCount > XKEYFRAME_MAX - 1) return XERR_NO_MEMORY;
    }
    return XERR_NONE;
}

long CXEffectCfgParser::Parse_ColorGradualValue(TiXmlElement* pNode, _tag_XGradualColorValue* pRecord) {
    // The lambda captures this because CFG_READ_INT expands to a call of the member
    // Parse_IntValue.
    return ParseShortList(pNode, pRecord, "GradualColorNode", [this](TiXmlElement* g, _tag_XGradualColorValueItem& it) {
        CFG_READ_INT(g, "TimeStamp", &it.lTimeStamp);
        CFG_READ_INT(g, "R", &it.lR);
        CFG_READ_INT(g, "G", &it.lG);
        CFG_READ_INT(g, "B", &it.lB);
        CFG_READ_INT(g, "A", &it.lA);
    });
}

long CXEffectCfgParser::Parse_GradualValue(TiXmlElement* pNode, _tag_XCertainGradualValue* pRecord) {
    return ParseShortList(pNode, pRecord, "GradualValueNode", [this](TiXmlElement* g, _tag_XCertainGradualValueItem& it) {
        CFG_READ_INT(g, "TimeStamp", &it.lTimeStamp);
        CFG_READ_INT(g, "Value", &it.lValue);
    });
}

long CXEffectCfgParser::Parse_BarColorValue(TiXmlElement* pNode, _tag_XBarColorValue* pRecord) {
    return ParseShortList(pNode, pRecord, "BarColorNode", [this](TiXmlElement* g, _tag_XBarColorValueItem& it) {
        CFG_READ_INT(g, "Position", &it.lPosition);
        CFG_READ_INT(g, "R", &it.lR);
        CFG_READ_INT(g, "G", &it.lG);
        CFG_READ_INT(g, "B", &it.lB);
    });
}

long CXEffectCfgParser::Parse_BarOpacityValue(TiXmlElement* pNode, _tag_XBarOpacityValue* pRecord) {
    return ParseShortList(pNode, pRecord, "BarOpacityNode", [this](TiXmlElement* g, _tag_XBarOpacityValueItem& it) {
        CFG_READ_INT(g, "Position", &it.lPosition);
        CFG_READ_INT(g, "Value", &it.lValue);
    });
}

long CXEffectCfgParser::Parse_BubbleColorValue(TiXmlElement* pNode, _tag_XBubbleColorValue* pRecord) {
    // These nodes carry neither a time nor a position, so their order in the document is the only
    // order the entries have.
    return ParseShortList(pNode, pRecord, "BubbleColorNode", [this](TiXmlElement* g, _tag_XBubbleColorValueItem& it) {
        CFG_READ_INT(g, "R", &it.lR);
        CFG_READ_INT(g, "G", &it.lG);
        CFG_READ_INT(g, "B", &it.lB);
        CFG_READ_INT(g, "A", &it.lA);
    });
}

long CXEffectCfgParser::Parse_FittingParamValue(TiXmlElement* pNode, _tag_XFittingFuncParam* pParam) {
    if (!pNode || !pParam) return XERR_INVALID_PARAM;
    XMemSet(pParam, 0, sizeof(*pParam));
    TiXmlElement* pFit = pNode->FirstChildElement("FittingParam");
    if (!pFit) {
        XOS_Trace(CFG_TAG, "==>CXEffectCfgParser::Parse_FittingParamValue(): [ERROR] no FittingParam node");
        return XERR_BAD_STATE;
    }
    long lXY = 0;
    // The coefficients are read as float and then widened, so they keep float precision: 0.1
    // arrives as about 0.100000001.
    float a = 0.0f, b = 0.0f, c = 0.0f;
    if (Parse_IntValue(pFit, "XYIndependent", &lXY) == XERR_NONE) pParam->bXYIndependent = lXY;
    else XOS_ThrowException();
    if (Parse_FloatValue(pFit, "A", &a) == XERR_NONE) pParam->A = (double)a;
    else XOS_ThrowException();
    if (Parse_FloatValue(pFit, "B", &b) == XERR_NONE) pParam->B = (double)b;
    else XOS_ThrowException();
    // C is the one coefficient that must be present. A missing XYIndependent, A or B is reported
    // and stays 0, but without C the call fails and Parse_DynamicElement leaves the element's
    // fitting parameters unset.
    if (Parse_FloatValue(pFit, "C", &c) != XERR_NONE) {
        XOS_ThrowException();
        return XERR_UNSUPPORTED;
    }
    pParam->C = (double)c;
    return XERR_NONE;
}

#undef CFG_READ_INT
#undef CFG_READ_FLOAT

// ---------------------------------------------------------------- customisation hooks

long CXEffectCfgParser::Parse_EffectCustomizedNode(TiXmlElement*) { return XERR_NONE; }
// A status other than XERR_NONE from one of these hooks is only reported by the caller; the layer
// or element is still added afterwards.
long CXEffectCfgParser::Parse_LayerCustomizedNode(CXLayer*, TiXmlElement*) { return XERR_NONE; }
long CXEffectCfgParser::Parse_ElementCustomizedNode(CXElement*, TiXmlElement*) { return XERR_NONE; }
