// Checks that libVyrFilter.so exports every name listed in tests/support/symbols/*.syms.
//
// How to list names: one symbol per line, exactly as `nm -D --defined-only libVyrFilter.so`
// prints it in its third column, that is C names as they are and C++-linkage names MANGLED
// (no `nm -C` demangling), e.g. `XBmpAlloc` and `_Z11XMath_Signff`. Empty lines and lines
// starting with '#' are ignored. Each module keeps its own file `<module>.syms`; the folder is
// read when the test runs, so a new file needs no change here. Files `<module>.internal` list,
// the same way, names that must NOT be exported (forms kept inside the library).
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> ExportedNames() {
    std::set<std::string> names;
    std::string cmd = std::string("'") + VYR_NM + "' -D --defined-only '" + VYR_LIBRARY_PATH + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return names;
    char line[4096];
    while (fgets(line, sizeof(line), p) != nullptr) {
        // "<address> <type> <name>"
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        size_t sp = s.rfind(' ');
        if (sp != std::string::npos) names.insert(s.substr(sp + 1));
    }
    pclose(p);
    return names;
}

std::vector<std::string> ListFiles(const std::string& ext) {
    std::vector<std::string> files;
    DIR* d = opendir(VYR_SYMS_DIR);
    if (d == nullptr) return files;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0)
            files.push_back(std::string(VYR_SYMS_DIR) + "/" + n);
    }
    closedir(d);
    std::sort(files.begin(), files.end());
    return files;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

TEST(ExportedSymbols, EveryListedNameIsExported) {
    const std::set<std::string> exported = ExportedNames();
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing for " << VYR_LIBRARY_PATH;
    const std::vector<std::string> files = ListFiles(".syms");
    ASSERT_FALSE(files.empty()) << "no .syms files in " << VYR_SYMS_DIR;
    size_t checked = 0;
    for (const std::string& f : files) {
        std::ifstream in(f);
        std::string line;
        while (std::getline(in, line)) {
            std::string name = Trim(line);
            if (name.empty() || name[0] == '#') continue;
            ++checked;
            EXPECT_TRUE(exported.count(name) != 0) << name << " (listed in " << f << ") is not exported";
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST(ExportedSymbols, InternalFormsAreNotExported) {
    const std::set<std::string> exported = ExportedNames();
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing for " << VYR_LIBRARY_PATH;
    size_t checked = 0;
    for (const std::string& f : ListFiles(".internal")) {
        std::ifstream in(f);
        std::string line;
        while (std::getline(in, line)) {
            std::string name = Trim(line);
            if (name.empty() || name[0] == '#') continue;
            ++checked;
            EXPECT_TRUE(exported.count(name) == 0) << name << " (listed in " << f << ") is exported";
        }
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
