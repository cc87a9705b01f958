// ReverseLomo's tint rate.
#include "filters/colour/xreverselomo_recipe.h"

// Derives the tint constant from the picture size: w + h = 530 gives q = 100 and R = 0.0256.
float XReverseLomo_TintRate(float w, float h) {
    float sum = w + h;
    // The negated test also catches a NaN sum.
    if (!(sum > 0.0f)) return 0.0f;
    double q = (double)sum / 5.3;
    return (float)(256.0 / (q * q));
}
