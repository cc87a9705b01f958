// Version strings of the library and of its engine, exported for apps and tools.
#include "platform/xtypes.h"

extern "C" {
XEXPORT extern const char VyrFilterVersion[];
XEXPORT extern const char OmbrixVersion[];
}
const char VyrFilterVersion[] = "VyrFilter 1.0.0";
const char OmbrixVersion[] = "Ombrix 1.0.0";
