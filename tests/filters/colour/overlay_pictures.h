// The resource pictures the overlay tests write into a resource directory. Each is smooth (a
// neighbouring texel differs by a few levels at most, so a lookup that lands one texel over
// where GPU and CPU round a coordinate differently moves the result only a little) and
// asymmetric (a picture read turned, mirrored or from the wrong band shows).
#pragma once

#include "filters/colour/overlay_models.h"

namespace vyrtest {
namespace overlay {

Picture WarmLomo();        // ColdLomo table 0: two pictures side by side, RGB, 240 x 160
Picture ColdLomoLookup();  // ColdLomo table 1: 2-D lookup in rows 0..255, tone curves in 256 and 257
Picture GoldenLayer();     // Golden table 1: RGBA, 96 x 64
Picture BackLightCurve();  // JapanBackLight table 0: curves in row 0, poison below, RGB 256 x 4
Picture BackLightLayer();  // JapanBackLight table 1: RGB, 64 x 48
Picture Lomo58Mask();      // Lomography58 table 1: RGBA, 80 x 120
Picture RiseMask();        // Riseinstagram table 1: three bands and a fourth, RGB, 100 x 200
Picture RiseModMask();     // RiseinstagramModified table 1: 8-bit grey, 64 x 64

// The picture turned by 90 degrees counter-clockwise as seen on screen (quarter = 1), 180 (2) or
// 90 clockwise (3): the texel read at (u, v) of the result is the one at turn(u, v) of the source.
Picture Turn(const Picture& p, int quarter);

}  // namespace overlay
}  // namespace vyrtest
