// The filters' identifier table, generated from the filter list. Every filter table is reached
// through a weak reference: a filter that is not part of the library yet leaves its reference
// null, and its row then selects the default table (see filters/filter_list.h).
#include "filters/filter_registry.h"

#define VYR_FILTER_LIST_WEAK_TABLES 1
#include "filters/filter_list.h"

#define VYR_FILTER_WEAK_REF_(id, Name, ...) \
    extern const _tag_XEffect_FuncTable VYR_FILTER_TABLE_SYMBOL(Name) __attribute__((weak, visibility("hidden")));
VYR_FILTER_LIST(VYR_FILTER_WEAK_REF_)
#undef VYR_FILTER_WEAK_REF_

namespace {

#define VYR_FILTER_ROW_(id, Name, ...) \
    {static_cast<unsigned long>(id), &VYR_FILTER_TABLE_SYMBOL(Name) != nullptr ? &VYR_FILTER_TABLE_SYMBOL(Name) \
                                                                                : &g_sXBaseEffect_FuncTable},
// Built once, on first use (the weak addresses are known only when the library is linked).
const _tag_XEffect_IdEntry* FilterRows() {
    static const _tag_XEffect_IdEntry s_rows[VYR_FILTER_COUNT] = {VYR_FILTER_LIST(VYR_FILTER_ROW_)};
    return s_rows;
}
#undef VYR_FILTER_ROW_

}  // namespace

const _tag_XEffect_IdEntry* XFilterRegistry_GetIdTable(long* plCount) {
    if (plCount != nullptr) *plCount = VYR_FILTER_COUNT;
    return FilterRows();
}
