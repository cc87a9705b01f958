// Fleeting's two compiled-in images, as pure functions.
//
// fleeting_data1, 256 x 512 R,G,B, rows top-down:
//   rows 0..255    the blow-out picture stretched over the frame: a warm light leak from the top
//                  left corner fading towards the bottom right, with a soft glow in the middle;
//   rows 256..511  a 2-D lookup per channel: column i is the blow-out value, row 256 + j the
//                  colour value j; each channel lifts the colour towards the light by a screen
//                  blend of its own strength (red most, blue least).
// fleeting_data2, 256 x 3 R,G,B: map rows read in red from row 0, in green from row 1 and in blue
//   from row 2 (each row grey, all three channels alike): a gentle warm curve for red, a slight
//   S-curve for green and a lifted, compressed blue.
#pragma once

#include <stdint.h>

#define XFLEETING_DATA1_WIDTH 256
#define XFLEETING_DATA1_HEIGHT 512
#define XFLEETING_DATA2_WIDTH 256
#define XFLEETING_DATA2_HEIGHT 3

// Fill width * height * 3 bytes.
void XFleeting_Data1(uint8_t* pRGB);
void XFleeting_Data2(uint8_t* pRGB);
