// The filter case table: one row per filter of filters/filter_list.h (all ninety, in identifier
// order), joined with what the tests know about the filters that exist: their table recipe, a
// CPU model of their fragment computation written from the filter's formulas, and the
// tolerance of the pixel comparison with the reason beside it. Every test of tests/filters runs
// over this table; a later filter adds its row to kModelRows (filters_case_table.cpp).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "filters/common/glsl_model.h"
#include "filters/common/xtablerecipe.h"

namespace vyrtest {

// The CPU model: the colour of one source texel (0..1) at texture coordinate uv, with the
// filter's tables, gives the filter function's result (before the level step).
typedef glsl::vec4 (*PFN_FilterModel)(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* tables);

struct FilterCase {
    // From the filter list.
    unsigned long dwId = 0;
    const char* szName = "";
    long lVariant = 0;    // XSHELL_*
    long lTemplate = 0;   // XRENDER_TEMPLATE_*
    // From the model rows (null / 0 while the filter has none).
    PFN_XBuildTableRows pfnRows = nullptr;
    long lTableRows = 0;
    long lWorkBytes = 0;
    PFN_FilterModel pfnModel = nullptr;
    int nMaxDiff = 0;          // largest channel difference allowed against the model
    double dMeanDiff = 0.0;    // largest mean difference allowed
    // Pixels allowed beyond nMaxDiff (a fraction of all pixels), each within nOutlierDiff.
    double dOutlierShare = 0.0;
    int nOutlierDiff = 0;
    const char* szTolerance = "";  // why that tolerance
    bool bAlphaOne = false;    // the filter function writes alpha 1 (else it keeps the source alpha)
    // What creating the filter with the sample resource directory answers (effect creation, GL
    // resources), and why when that is not 0.
    long lCreateResult = 0;
    const char* szCreateReason = "";
};

// What the tests know of one existing filter. Filter groups keep their rows in their own file
// (tests/filters/models_<group>.cpp, picked up by the build) and register them with
// VYR_REGISTER_MODEL_ROWS(array), so groups never edit a shared file.
struct ModelRow {
    const char* szName;
    PFN_XBuildTableRows pfnRows;
    long lTableRows;
    long lWorkBytes;
    PFN_FilterModel pfnModel;
    int nMaxDiff;
    double dMeanDiff;
    double dOutlierShare;
    int nOutlierDiff;
    const char* szTolerance;
    bool bAlphaOne;
};

struct ModelRowsRegistrar {
    ModelRowsRegistrar(const ModelRow* pRows, size_t nCount);
};

#define VYR_REGISTER_MODEL_ROWS_CAT2_(a, b) a##b
#define VYR_REGISTER_MODEL_ROWS_CAT_(a, b) VYR_REGISTER_MODEL_ROWS_CAT2_(a, b)
#define VYR_REGISTER_MODEL_ROWS(rows)                                                          \
    static const ::vyrtest::ModelRowsRegistrar VYR_REGISTER_MODEL_ROWS_CAT_(s_modelRows_, __LINE__)( \
        rows, sizeof(rows) / sizeof((rows)[0]))

// Shared tolerances (the reason travels with each).
#define VYR_TOL_PURE_LOOKUP 0, 0.0, 0.0, 0, "pure lookup: the table entry is chosen from exact texel values"
#define VYR_TOL_ARITHMETIC 3, 0.5, 0.0, 0, \
    "float arithmetic between lookups: a value near an entry boundary may round to its neighbour"
#define VYR_TOL_LOOKUPS_FIRST 1, 0.1, 0.0, 0, \
    "the table lookups come first, then only arithmetic: the 8-bit store rounds"
#define VYR_TOL_ARITHMETIC_FLOORED 3, 0.5, 0.005, 8, \
    "float arithmetic between lookups; floored selective-colour terms at whole numbers flip by one level in a few pixels"

// All ninety rows, in identifier order.
const std::vector<FilterCase>& Cases();
// The rows with a CPU model (the filters that exist).
std::vector<FilterCase> ModelledCases();
const FilterCase* FindCase(const char* szName);

// True when the variant draws at the output description's level.
bool VariantUsesLevel(long lVariant);

}  // namespace vyrtest
