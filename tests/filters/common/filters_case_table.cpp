// The filter case table (see filters_case_table.h).
#include "filters/common/filters_case_table.h"

#include <string.h>

#include <utility>

#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_models.h"
#include "filters/filter_list.h"
#include "platform/xtypes.h"

namespace vyrtest {

namespace {

// Tolerances: a filter that only looks values up is compared exactly; one that computes in
// floats between lookups may land on a neighbouring table entry where GPU and CPU round a
// value near an entry boundary differently (max 3, mean 0.5). A floored selective-colour term
// (floor of a product that is a whole number in exact arithmetic, or 0 from a zero weight)
// falls either side of the whole number with the GPU's reciprocal: the colour moves by one
// level before a steep row, in a few isolated pixels (at most 0.5 %, within 8).
#define PURE_LOOKUP VYR_TOL_PURE_LOOKUP
#define ARITHMETIC VYR_TOL_ARITHMETIC
#define ARITHMETIC_FLOORED VYR_TOL_ARITHMETIC_FLOORED

const ModelRow kModelRows[] = {
    {"Deepquite", XDeepquite_BuildTableRows, XDEEPQUITE_TABLE_ROWS, XDEEPQUITE_WORK_BYTES, Model_Deepquite,
     ARITHMETIC, false},
    {"Classicalnostalgic", nullptr, 0, 0, Model_Classicalnostalgic, ARITHMETIC, true},
    {"GlamonurLife", XGlamonurLife_BuildTableRows, XGLAMONURLIFE_TABLE_ROWS, 0, Model_GlamonurLife, ARITHMETIC,
     false},
    {"Coolchildren", XCoolchildren_BuildTableRows, XCOOLCHILDREN_TABLE_ROWS, XCOOLCHILDREN_WORK_BYTES,
     Model_Coolchildren, ARITHMETIC_FLOORED, true},
    {"FreshNew", XFreshNew_BuildTableRows, XFRESHNEW_TABLE_ROWS, 0, Model_FreshNew, ARITHMETIC_FLOORED, false},
    {"ChromeYellow", XChromeYellow_BuildTableRows, XCHROMEYELLOW_TABLE_ROWS, XCHROMEYELLOW_WORK_BYTES,
     Model_ChromeYellow, ARITHMETIC, false},
};

#undef PURE_LOOKUP
#undef ARITHMETIC
#undef ARITHMETIC_FLOORED

// Filters that do not get their GL resources even with every resource file of the sample
// directory at hand: what their creation answers, and why.
const struct {
    const char* szName;
    long lResult;
    const char* szReason;
} kCreateRows[] = {
    {"Blend", XERR_UNSUPPORTED,
     "a test filter reading its pictures from fixed absolute paths (F:/Ombrix/blend/...) that never exist: it "
     "never gets its GL resources and draws nothing"},
};

std::vector<std::pair<const ModelRow*, size_t>>& RegisteredRows() {
    static std::vector<std::pair<const ModelRow*, size_t>> s_rows;
    return s_rows;
}

void ApplyRow(std::vector<FilterCase>& cases, const ModelRow& m) {
    for (FilterCase& c : cases) {
        if (strcmp(c.szName, m.szName) != 0) continue;
        c.pfnRows = m.pfnRows;
        c.lTableRows = m.lTableRows;
        c.lWorkBytes = m.lWorkBytes;
        c.pfnModel = m.pfnModel;
        c.nMaxDiff = m.nMaxDiff;
        c.dMeanDiff = m.dMeanDiff;
        c.dOutlierShare = m.dOutlierShare;
        c.nOutlierDiff = m.nOutlierDiff;
        c.szTolerance = m.szTolerance;
        c.bAlphaOne = m.bAlphaOne;
    }
}

std::vector<FilterCase> BuildCases() {
    std::vector<FilterCase> cases;
#define VYR_CASE_ROW_(id, Name, family, variant, templ, ...) \
    {                                                        \
        FilterCase c;                                        \
        c.dwId = (unsigned long)(id);                        \
        c.szName = #Name;                                    \
        c.lVariant = XSHELL_##variant;                       \
        c.lTemplate = XRENDER_TEMPLATE_##templ;              \
        cases.push_back(c);                                  \
    }
    VYR_FILTER_LIST(VYR_CASE_ROW_)
#undef VYR_CASE_ROW_
    for (const ModelRow& m : kModelRows) ApplyRow(cases, m);
    for (const auto& group : RegisteredRows())
        for (size_t i = 0; i < group.second; ++i) ApplyRow(cases, group.first[i]);
    for (const auto& r : kCreateRows)
        for (FilterCase& c : cases)
            if (strcmp(c.szName, r.szName) == 0) {
                c.lCreateResult = r.lResult;
                c.szCreateReason = r.szReason;
            }
    return cases;
}

}  // namespace

ModelRowsRegistrar::ModelRowsRegistrar(const ModelRow* pRows, size_t nCount) {
    RegisteredRows().emplace_back(pRows, nCount);
}

const std::vector<FilterCase>& Cases() {
    static const std::vector<FilterCase> s_cases = BuildCases();
    return s_cases;
}

std::vector<FilterCase> ModelledCases() {
    std::vector<FilterCase> out;
    for (const FilterCase& c : Cases())
        if (c.pfnModel != nullptr) out.push_back(c);
    return out;
}

const FilterCase* FindCase(const char* szName) {
    for (const FilterCase& c : Cases())
        if (strcmp(c.szName, szName) == 0) return &c;
    return nullptr;
}

bool VariantUsesLevel(long lVariant) { return lVariant == XSHELL_L || lVariant == XSHELL_LP || lVariant == XSHELL_LP9; }

}  // namespace vyrtest
