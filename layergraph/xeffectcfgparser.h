// CXEffectCfgParser: reads the XML configuration of one animated effect (name, loop length,
// images, layers, transitions, moving elements) into a CXLayerGraph.
//
// Format (element names case-sensitive; values are the texts of child elements):
//   <AnyRoot>
//     <Name>..</Name> <Duration>ms, at least 1</Duration>           (both required)
//     <Image>file relative to the configuration's folder</Image>     (any number, indexes from 0)
//     <Layer type="0 static | 1 dynamic" name="..">                  (any number)
//       <id> <Texture> <BlendMode> <AvoidFace>
//       <ColorTransition>   <GradualColorNode> TimeStamp R G B A  ...   (up to 31 nodes)
//       <OpacityTransition> <GradualNode> TimeStamp Value [MinValue] [MaxValue] ... (up to 32)
//       dynamic only: <ScaleTransition>, <RotAngleTransition> (GradualNode lists) and
//       <DynamicElement> BeginTime EndTime BeginCenter{X,Y} EndCenter{X,Y} Width Height
//                        FittingParam{XYIndependent,A,B,C} Scale RotAngle SelfCentralPoint Position
//
// The file is outside input: it is refused (0x1008) when it is larger than XCFG_MAX_FILE_BYTES,
// nests elements deeper than XCFG_MAX_NESTING_DEPTH (the document reader recurses once per
// level) or gives one element more than XCFG_MAX_ATTRIBUTES attributes (the reader takes time
// quadratic in them), all checked before the reader runs (layergraph/xcfgtextcheck.h); every
// count is checked before it indexes a fixed array, and image paths are bounded to XCFG_MAX_PATH
// bytes.
//
// Every step is virtual, so a derived parser can replace how layers and elements are created and
// how values are read, and handle nodes of its own through the three customisation hooks.
// Caller's thread; no lock.
#pragma once

#include "platform/xtypes.h"
#include "gltoolkit/xkeyframe.h"
#include "layergraph/xlayerrecords.h"

class TiXmlElement;
class CXLayerGraph;
class CXLayer;
class CXElement;
class CXDynamicElement;

// Bytes of a directory or image path, terminator included.
#define XCFG_MAX_PATH 260
// Deepest element nesting a configuration may use (the format itself needs five levels).
#define XCFG_MAX_NESTING_DEPTH 64
// Largest configuration file, in bytes (real ones are a few kilobytes).
#define XCFG_MAX_FILE_BYTES (1024L * 1024L)
// Most attributes one element may have (the format uses two).
#define XCFG_MAX_ATTRIBUTES 256

class XEXPORT CXEffectCfgParser {
public:
    CXEffectCfgParser();
    virtual ~CXEffectCfgParser();
    CXEffectCfgParser(const CXEffectCfgParser&) = delete;
    CXEffectCfgParser& operator=(const CXEffectCfgParser&) = delete;

    // A new layer of the graph with that id and name and the target size as FBO size; null
    // without memory.
    virtual CXLayer* CreateStaticLayer(CXLayerGraph* pGraph, long lId, const char* szName);
    virtual CXLayer* CreateDynamicLayer(CXLayerGraph* pGraph, long lId, const char* szName);
    // A new element of the layer with the target size as FBO size (the base parser never calls it).
    virtual CXElement* CreateElement(CXLayer* pLayer, long lReserved);
    virtual CXDynamicElement* CreateDynamicElement(CXLayer* pLayer);

    // Fills the graph from the file. targetSize: the drawing surface; refSize: the surface the
    // file's coordinates were written for. 0; 2 for a null path or graph or a file without a root
    // element; 0x1008 when the file cannot be read or is not a document (nesting too deep
    // included); 4 without memory; 5 without name or duration.
    virtual long Parse(const char* szPath, __tag_XSize targetSize, __tag_XSize refSize, CXLayerGraph* pGraph);
    virtual long Parse_StaticLayer(CXLayerGraph* pGraph, TiXmlElement* pNode);
    virtual long Parse_DynamicLayer(CXLayerGraph* pGraph, TiXmlElement* pNode);
    virtual long Parse_DynamicElement(CXLayer* pLayer, TiXmlElement* pNode);

    // The text of the first child element called szName: 3 when there is none or it has no text
    // (out unchanged), else 0.
    virtual long Parse_IntValue(TiXmlElement* pParent, const char* szName, long* plOut);
    virtual long Parse_FloatValue(TiXmlElement* pParent, const char* szName, float* pfOut);
    // *ppOut points into the document: valid only while Parse runs.
    virtual long Parse_StringValue(TiXmlElement* pParent, const char* szName, char** ppOut);
    // The child szName with "X" and "Y"; y corrected by aspect(target) / aspect(ref).
    virtual long Parse_PosValue(TiXmlElement* pParent, const char* szName, _tag_XFloat2* pOut);

    // Keyframe lists; each record is zeroed first. 4 when the list holds more nodes than the
    // record takes (32 for GradualNode lists, 31 for the others).
    virtual long Parse_GradualValue(TiXmlElement* pNode, _tag_XGradualCertainValue* pRecord);
    virtual long Parse_PositionValue(TiXmlElement* pNode, _tag_XPositionValue* pRecord);
    virtual long Parse_ColorGradualValue(TiXmlElement* pNode, _tag_XGradualColorValue* pRecord);
    virtual long Parse_GradualValue(TiXmlElement* pNode, _tag_XCertainGradualValue* pRecord);
    // The element's "FittingParam" child: 5 when missing, 3 without "C", else 0.
    virtual long Parse_FittingParamValue(TiXmlElement* pNode, _tag_XFittingFuncParam* pParam);
    virtual long Parse_BarColorValue(TiXmlElement* pNode, _tag_XBarColorValue* pRecord);
    virtual long Parse_BarOpacityValue(TiXmlElement* pNode, _tag_XBarOpacityValue* pRecord);
    virtual long Parse_BubbleColorValue(TiXmlElement* pNode, _tag_XBubbleColorValue* pRecord);

    // Customisation hooks: 0 in this class.
    virtual long Parse_EffectCustomizedNode(TiXmlElement* pRoot);
    virtual long Parse_LayerCustomizedNode(CXLayer* pLayer, TiXmlElement* pNode);
    virtual long Parse_ElementCustomizedNode(CXElement* pElement, TiXmlElement* pNode);

    __tag_XSize GetTargetSize() const { return m_sizeTarget; }
    __tag_XSize GetRefSize() const { return m_sizeRef; }

protected:
    __tag_XSize m_sizeTarget;
    __tag_XSize m_sizeRef;

private:
    long ParseLayer(CXLayerGraph* pGraph, TiXmlElement* pNode, long bDynamic);
    CXLayer* NewLayer(CXLayerGraph* pGraph, long lId, const char* szName);
};
