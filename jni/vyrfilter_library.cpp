// What the library wires together when it is loaded, before any of its functions can be called:
// the filters' identifier table is handed to the effect manager, so that every engine selects
// the ninety filters by identifier. The engine itself knows no filter; this top-level file is
// the one place that joins the two.
#include "engine/xeffectmgr.h"
#include "filters/filter_registry.h"

namespace {

__attribute__((constructor)) void RegisterFilters() {
    long lCount = 0;
    const _tag_XEffect_IdEntry* pRows = XFilterRegistry_GetIdTable(&lCount);
    XEffectMgr_SetBuiltinIdTable(pRows, lCount);
}

}  // namespace
