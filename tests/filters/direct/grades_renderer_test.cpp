// The thirteen renderers driven by hand: what each makes (one table of its rows, or none), the
// traces under its class name, the Saturation filter's strength from the layer record and
// Vivid's indifference to it, and creation on a ready renderer.
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/direct/direct_support.h"
#include "filters/direct/grades_models.h"
#include "filters/direct/xdirectfilters.h"
#include "support/tracecapture.h"

namespace {

using vyrdirectgrades::Where;

glrig::Image Picture(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x * 4);
            p[1] = (uint8_t)(y * 4);
            p[2] = (uint8_t)((x * 7 + y * 3) & 255);
            p[3] = 255;
        }
    return img;
}

class DirectGradesRenderer : public vyrdirect::HandDrivenRendererTest {
protected:
    void SetUp() override { SetUpRenderer(Picture(64, 64)); }
    // One frame through the renderer; answers TempFBO1 as it leaves it.
    glrig::Image Frame(CXTempFboRender& r) {
        EXPECT_EQ(r.BeginRender(&param), 0);
        EXPECT_EQ(r.RenderLayer(&layer), 0);
        EXPECT_EQ(r.EndRender(), 0);
        return glrig::ReadPixels(h.res.GetTempFBO1()->GetFboId(), 0, 0, 64, 64);
    }
};

// One row per renderer: how it is made, its table (rows, or none) and its trace texts.
struct RendererRow {
    const char* szName;
    CXTempFboRender* (*pfnMake)();
    long lTableRows;         // 0: no table (the shader-only filters)
    const char* szDraw;      // the draw's closing trace, after "==>CX<Name>Render::"
    bool bCreateCostTime;    // the creation trace carries the milliseconds
    bool bTableFinished;     // the table step traces its two durations
};

template <class T>
CXTempFboRender* Make() {
    return new T();
}

const char* const kRenderLayer = "RenderLayer(): finished, lVtxCount=6, costTime=";
const char* const kRenderFilterCount = "RenderFilter(): finished, lVtxCount=6, costTime=";

const RendererRow kRows[] = {
    {"Momento", Make<CXMomentoRender>, 5, "RenderFilter(): finished, costTime=", true, true},
    {"RedGelb", Make<CXRedGelbRender>, 1, kRenderLayer, false, false},
    {"SoftLight", Make<CXSoftLightRender>, 1, kRenderLayer, false, false},
    {"T1VSCocam", Make<CXT1VSCocamRender>, 11, kRenderLayer, false, false},
    {"TIce", Make<CXTIceRender>, 2, kRenderLayer, false, false},
    {"VintageB", Make<CXVintageBRender>, 3, kRenderLayer, false, false},
    {"VintageC", Make<CXVintageCRender>, 5, kRenderLayer, false, false},
    {"Vivid", Make<CXVividRender>, 2, kRenderLayer, false, false},
    {"ColorOverlay", Make<CXColorOverlayRender>, 0, kRenderLayer, false, false},
    {"Ice", Make<CXIceRender>, 0, kRenderLayer, false, false},
    {"Orlith", Make<CXOrlithRender>, 0, kRenderFilterCount, false, false},
    {"Saturation", Make<CXSaturationRender>, 0, kRenderLayer, false, false},
    {"Vintagebreeze", Make<CXVintagebreezeRender>, 0, kRenderFilterCount, false, false},
};

TEST_F(DirectGradesRenderer, TablesAndTraces) {
    for (const RendererRow& row : kRows) {
        SCOPED_TRACE(row.szName);
        std::unique_ptr<CXTempFboRender> r(row.pfnMake());
        const std::string cls = std::string("==>CX") + row.szName + "Render::";
        TraceCapture traces;
        ASSERT_EQ(r->CreateGlResource(&param), 0);
        EXPECT_NE(r->GetProgram()->GetProgramHandler(), 0u);
        const CXGLTexture* table = r->GetTable(0);
        if (row.lTableRows > 0) {
            EXPECT_NE(table->GetTextureId(), 0u);
            EXPECT_EQ(table->GetWidth(), 256);
            EXPECT_EQ(table->GetHeight(), row.lTableRows);
        } else {
            EXPECT_EQ(table->GetTextureId(), 0u) << "a shader-only renderer makes no table";
        }
        for (long k = 1; k < XTEMPFBO_MAX_TABLES; k++) EXPECT_EQ(r->GetTable(k)->GetTextureId(), 0u);
        const std::string created = cls + "CreateGlResource(): successful, renderFBOSize=(64, 64)";
        EXPECT_TRUE(traces.Contains(created)) << traces.All();
        EXPECT_EQ(traces.Contains(created + ", costTime="), row.bCreateCostTime) << traces.All();
        EXPECT_EQ(traces.Contains(cls + "CreateTableTexture(): finished, calculate="), row.bTableFinished)
            << traces.All();
        // Creation on a ready renderer only warns.
        const unsigned int program = r->GetProgram()->GetProgramHandler();
        EXPECT_EQ(r->CreateGlResource(&param), 0);
        EXPECT_TRUE(traces.Contains(cls + "CreateGlResource(): [WARNING] GL resource is ready!"));
        EXPECT_EQ(r->GetProgram()->GetProgramHandler(), program);
        traces.Clear();
        Frame(*r);
        EXPECT_TRUE(traces.Contains(cls + row.szDraw)) << traces.All();
        EXPECT_EQ(r->DestroyGlResource(), 0);
        EXPECT_EQ(r->GetProgram()->GetProgramHandler(), 0u);
        EXPECT_EQ(r->GetTable(0)->GetTextureId(), 0u);
    }
}

// The Saturation filter's strength is the layer's sub-filter value / 100, read on every frame:
// 0 leaves the picture as it is, 30 and 70 (its shell's value) raise the saturation as the model
// does, and a negative-free value above 100 is clamped per channel.
TEST_F(DirectGradesRenderer, SaturationFollowsTheLayerValue) {
    CXSaturationRender r;
    ASSERT_EQ(r.CreateGlResource(&param), 0);
    const vyrdirect::DirectCase* c = vyrdirectgrades::FindCase("Saturation");
    ASSERT_NE(c, nullptr);
    for (unsigned long id : {0ul, 30ul, 70ul, 100ul}) {
        layer.dwFilterID = id;
        glrig::Image temp = Frame(r);
        glrig::Image model = vyrdirectgrades::ModelImageOf(src, Where::TempFbo, vyrdirectgrades::SaturationFilter,
                                                       (float)id * 0.01f);
        EXPECT_TRUE(vyrdirect::MatchesModel(*c, "saturation_" + std::to_string(id), temp, model)) << id;
        if (id == 0) {
            EXPECT_IMAGES_NEAR("saturation_0_is_the_picture", temp, src, 1);
        }
    }
    r.DestroyGlResource();
}

// Vivid's shell hands 70, which it does not read: the same picture for any layer value.
TEST_F(DirectGradesRenderer, VividIgnoresTheLayerValue) {
    CXVividRender r;
    ASSERT_EQ(r.CreateGlResource(&param), 0);
    layer.dwFilterID = 70;
    glrig::Image ref = Frame(r);
    for (unsigned long id : {0ul, 1ul, 100ul, 12345ul}) {
        layer.dwFilterID = id;
        EXPECT_IMAGES_NEAR("vivid_layer_" + std::to_string(id), Frame(r), ref, 0);
    }
    r.DestroyGlResource();
}

}  // namespace
