// What a moving element reads of its owner layer: the layer's own evaluations of the transitions
// the element names, through the layer's virtual functions (a derived layer's answers are the
// ones used), the defaults when the owner fails or when there is no owner.
#include <gtest/gtest.h>

#include <vector>

#include "layergraph/xelement.h"
#include "layergraph/xlayer.h"

namespace {

// Layer and elements get this same size, so no test depends on a mismatch between the two.
const __tag_XSize kFbo = {64, 48};

// A layer that answers fixed scale and rotation values, or fails, and records what it was asked.
class FixedLayer : public CXLayer {
public:
    FixedLayer() : CXLayer(nullptr) { SetFBOSize(kFbo); }
    // The request is logged before the failure check, so a failing layer still counts as asked. On
    // failure *plValue stays unwritten: the 100 % the test then expects has to come from the
    // element, not from here.
    long CalcuScaleByTimestamp(long lTime, long lIndex, long* plValue) override {
        asked.push_back({lTime, lIndex, 0});
        if (fail) return 2;
        *plValue = scale;
        return 0;
    }
    // Unlike the scale, this call has a fourth argument; it is logged so the test can check what
    // the element passes.
    long CalcuRotAngleByTimestamp(long lTime, long lIndex, long* plValue, long lReserved) override {
        asked.push_back({lTime, lIndex, lReserved});
        if (fail) return 2;
        *plValue = angle;
        return 0;
    }
    struct Ask {
        long t, index, reserved;
    };
    std::vector<Ask> asked;
    // Scale is in percent: 50 turns the 0.4 x 0.2 of Prepare() into 0.2 x 0.1.
    long scale = 50, angle = 30;
    bool fail = false;
};

// The tests step at 100, 250 and 500, all inside this 0 to 1000 window. Width and height are the
// sizes at 100 %.
void Prepare(CXDynamicElement& e) {
    e.SetFBOSize(kFbo);
    e.SetBeginTime(0);
    e.SetEndTime(1000);
    e.SetWidth(0.4f);
    e.SetHeight(0.2f);
    _tag_XFittingFuncParam straight = {1, 0.0, 0.0, 0.0};
    e.SetFittingParam(&straight);
}

}  // namespace

TEST(LayerGraphElementOwner, ScaleAndRotationComeFromTheOwnersVirtualEvaluations) {
    struct Case {
        bool fail;
        float width, height, angle;
        const char* why;
    };
    const Case cases[] = {
        {false, 0.2f, 0.1f, 30.0f, "the derived layer's 50 % and 30 degrees"},
        {true, 0.4f, 0.2f, 0.0f, "a failing owner: 100 % and 0 degrees"},
    };
    for (const Case& c : cases) {
        FixedLayer layer;
        layer.fail = c.fail;
        // The element is declared after its owner and so destroyed before it; keep this order,
        // since it is given the layer's address.
        CXDynamicElement e(&layer);
        Prepare(e);
        // FixedLayer ignores the index when answering, so two different values serve only to show
        // which index reached which call.
        e.SetScaleTransIndex(3);
        e.SetRotAngleTransIndex(7);
        ASSERT_EQ(0, e.AnimationDoStep(250)) << c.why;
        EXPECT_FLOAT_EQ(c.width, e.GetCurrWidth()) << c.why;
        EXPECT_FLOAT_EQ(c.height, e.GetCurrHeight()) << c.why;
        EXPECT_EQ(c.angle, e.GetCurrAngle()) << c.why;
        // Fatal on a mismatch because asked[0] and asked[1] are read next. It also pins one scale
        // request followed by one rotation request per step.
        ASSERT_EQ(2u, layer.asked.size()) << c.why;
        EXPECT_EQ(250, layer.asked[0].t);
        EXPECT_EQ(3, layer.asked[0].index);
        EXPECT_EQ(250, layer.asked[1].t);
        EXPECT_EQ(7, layer.asked[1].index);
        EXPECT_EQ(1, layer.asked[1].reserved) << "the rotation is asked for with 1 as its last argument";
    }
}

TEST(LayerGraphElementOwner, ColourComesFromTheOwnersColourTransition) {
    CXLayer layer(nullptr);
    layer.SetFBOSize(kFbo);
    _tag_XGradualColorValue colour{};
    colour.lCount = 2;
    colour.items[0] = {0, 51, 102, 153, 204};
    colour.items[1] = {1000, 255, 0, 51, 102};
    long index = -1;
    ASSERT_EQ(0, layer.AddColorTransition(&colour, &index));
    CXDynamicElement e(&layer);
    Prepare(e);
    e.SetColorTransIndex(index);
    ASSERT_EQ(0, e.AnimationDoStep(100));
    long r = 0, g = 0, b = 0, a = 0;
    // The expected colour comes from the layer itself, so the test holds whatever the
    // interpolation yields and checks only the division by 255.
    ASSERT_EQ(0, layer.CalcuColorByTimestamp(100, index, &r, &g, &b, &a));
    EXPECT_EQ((float)r / 255.0f, e.GetCurrColor().x);
    EXPECT_EQ((float)g / 255.0f, e.GetCurrColor().y);
    EXPECT_EQ((float)b / 255.0f, e.GetCurrColor().z);
    EXPECT_EQ((float)a / 255.0f, e.GetCurrColor().w);
    // A red of 255 would also fit the white default and prove nothing.
    EXPECT_NE(r, 255) << "the colour lies between the two keyframes";
    // An index the owner does not hold: opaque white.
    e.SetColorTransIndex(index + 1);
    // The same element is stepped again, so white must replace the colour left by the previous
    // step.
    ASSERT_EQ(0, e.AnimationDoStep(100));
    EXPECT_EQ(1.0f, e.GetCurrColor().x);
    EXPECT_EQ(1.0f, e.GetCurrColor().w);
}

TEST(LayerGraphElementOwner, WithoutOwnerTheDefaultsApply) {
    CXDynamicElement e(nullptr);
    Prepare(e);
    // Indexes are set although no layer can resolve them, so the step must cope with named
    // transitions and a null owner.
    e.SetScaleTransIndex(0);
    e.SetRotAngleTransIndex(0);
    e.SetColorTransIndex(0);
    ASSERT_EQ(0, e.AnimationDoStep(500));
    EXPECT_EQ(nullptr, e.GetOwnerLayer());
    EXPECT_FLOAT_EQ(0.4f, e.GetCurrWidth());
    EXPECT_FLOAT_EQ(0.2f, e.GetCurrHeight());
    EXPECT_EQ(0.0f, e.GetCurrAngle());
    EXPECT_EQ(1.0f, e.GetCurrColor().x);
    EXPECT_EQ(1.0f, e.GetCurrColor().w);
}
