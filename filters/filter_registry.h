// The filters' identifier table: one row per filter of filters/filter_list.h, in identifier
// order, each naming that filter's effect-function table. The library's top level hands it to
// the effect manager when the library is loaded (jni/vyrfilter_library.cpp).
#pragma once

#include "engine/xeffectmgr.h"

// The rows (valid for the life of the library) and their count through plCount when given.
const _tag_XEffect_IdEntry* XFilterRegistry_GetIdTable(long* plCount);
