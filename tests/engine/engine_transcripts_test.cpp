// Trace transcripts of the engine's paths, driven through the flat interface on the GL rig:
// lifecycle, effect switch, capture, full-size capture, record. Each step's lines are compared
// in order with the transcript table of the filter suites (tests/filters/common/
// trace_transcripts.txt, its "@path" sections), times, addresses and GL names masked.
#include <stdio.h>
#include <stdlib.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_support.h"
#include "support/tracecapture.h"
#include "support/transcripts.h"

namespace {

using namespace enginetest;

constexpr int W = 32;
constexpr int H = 32;

class EngineTranscripts : public glrig::GLTest {
protected:
    // Runs the steps in order, each one's lines captured on their own.
    void Run(const std::string& path, const std::vector<std::pair<std::string, std::function<void()>>>& steps) {
        const transcripts::Table& t = transcripts::TheTable();
        ASSERT_EQ(t.error, "");
        auto rows = t.steps.find(path);
        ASSERT_NE(rows, t.steps.end()) << "no transcript of the path " << path;
        TraceCapture tr;
        for (const auto& s : steps) {
            tr.Clear();
            s.second();
            const std::vector<std::string> got = transcripts::Lines(tr.All());
            if (getenv("VYR_TRANSCRIPT_DUMP") != nullptr)
                for (const std::string& l : got) printf("%s\t%s\n", s.first.c_str(), l.c_str());
            auto items = rows->second.find(s.first);
            ASSERT_NE(items, rows->second.end()) << path << ": no step " << s.first;
            std::vector<transcripts::Expected> exp;
            std::string error;
            transcripts::Expand(t, items->second, path, &exp, &error);
            EXPECT_EQ(error, "") << path << " " << s.first;
            const std::string diff = transcripts::CompareStep(exp, got);
            EXPECT_EQ(diff, "") << path << ", step " << s.first << ":\n" << diff;
        }
    }
};

// Create, surface created and changed, a frame, destroy.
TEST_F(EngineTranscripts, Lifecycle) {
    glrig::Fbo out = glrig::MakeFbo(W, H);
    GLuint tex = 0;
    Engine* e = nullptr;
    Run("lifecycle", {{"create", [&] { e = new Engine(); }},
                      {"output", [&] { e->PushOutput(out); }},
                      {"surface", [&] { ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e->h), 0); }},
                      {"changed", [&] { ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e->h, W, H), 0); }},
                      {"push", [&] { tex = PushPatternTexture(*e, W, H); }},
                      {"frame", [&] { ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e->h), 0); }},
                      {"destroy", [&] { delete e; e = nullptr; }}});
    delete e;
    glrig::FreeTexture(tex);
    glrig::FreeFbo(out);
}

// A running engine with a pattern frame, for the paths below.
class RunningEngineTranscripts : public EngineTranscripts {
protected:
    void SetUp() override {
        EngineTranscripts::SetUp();
        if (IsSkipped()) return;
        out = glrig::MakeFbo(W, H);
        e = new Engine();
        e->PushOutput(out);
        ASSERT_EQ(OmbrixEng_OnSurfaceCreated(e->h), 0);
        ASSERT_EQ(OmbrixEng_OnSurfaceChanged(e->h, W, H), 0);
        tex = PushPatternTexture(*e, W, H);
        ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e->h), 0);
    }
    void TearDown() override {
        delete e;
        glrig::FreeTexture(tex);
        glrig::FreeFbo(out);
        EngineTranscripts::TearDown();
    }
    void Draw() { ASSERT_EQ(OmbrixEng_OnSurfaceDrawFrame(e->h), 0); }
    glrig::Fbo out;
    Engine* e = nullptr;
    GLuint tex = 0;
};

// A new effect selected (BlackWhite): the request, the step that switches, the next frame.
TEST_F(RunningEngineTranscripts, EffectSwitch) {
    _tag_Ombrix_EffectParam p = {};
    p.lEffectID = 0x10000062;
    Run("switch", {{"select", [&] { ASSERT_EQ(OmbrixEng_SelectEffect(e->h, &p), 0); }},
                   {"switching", [&] { Draw(); }},
                   {"frame", [&] { Draw(); }}});
}

// A capture of the output: the request, then the step that reads it back and notifies.
TEST_F(RunningEngineTranscripts, Capture) {
    Run("capture", {{"request", [&] { ASSERT_EQ(OmbrixEng_CaptureToBuffer(e->h, nullptr, 0), 0); }},
                    {"step", [&] { Draw(); }}});
}

// A full-size capture of a 48 x 32 NV21 picture.
TEST_F(RunningEngineTranscripts, FullSizeCapture) {
    std::vector<uint8_t> pic = MakeNV21(48, 32);
    _tag_Ombrix_ImgData picture = MemoryFrame(XBMP_FMT_NV21, 48, 32, pic.data(), (long)pic.size());
    _tag_Ombrix_EffectParam p = {};
    p.lEffectID = 0x1001;  // the identifier whose captures are taken full size
    ASSERT_EQ(OmbrixEng_SelectEffect(e->h, &p), 0);
    Draw();
    Draw();
    Run("bigcapture", {{"request", [&] { ASSERT_EQ(OmbrixEng_CaptureToBigBmp(e->h, &picture, {48, 32}), 0); }},
                       {"step", [&] { Draw(); }}});
}

// Video record of the last frame into the current framebuffer.
TEST_F(RunningEngineTranscripts, Record) {
    Run("record", {{"record", [&] { ASSERT_EQ(OmbrixEng_OnVideoRecord(e->h), 0); }}});
}

}  // namespace
