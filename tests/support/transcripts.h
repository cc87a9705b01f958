// The trace transcript table (tests/filters/common/trace_transcripts.txt) and the line-by-line
// comparison with what the library traced: times and addresses masked, "#" standing for a
// number that names a GL object. Header only; a suite that uses it defines
// VYR_TRACE_TRANSCRIPTS as the table's path.
#pragma once

#include <ctype.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace transcripts {

// The six steps of a filter's transcript.
static const char* const kSteps[] = {"create", "first", "frame", "param", "lost", "destroy"};

// Times and addresses masked: the digits of "<n>ms" become "*ms", "0x<hex>" becomes "0x*".
inline std::string Mask(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '0' && i + 1 < line.size() && line[i + 1] == 'x') {
            size_t j = i + 2;
            while (j < line.size() && isxdigit((unsigned char)line[j])) j++;
            if (j < line.size() && line[j] == '*') j++;  // a table's own mask
            out += "0x*";
            i = j;
            continue;
        }
        if (isdigit((unsigned char)line[i]) && (i == 0 || !isalnum((unsigned char)line[i - 1]))) {
            size_t j = i;
            while (j < line.size() && isdigit((unsigned char)line[j])) j++;
            if (line.compare(j, 2, "ms") == 0) {
                out += "*";
                i = j;
                continue;
            }
            out.append(line, i, j - i);
            i = j;
            continue;
        }
        out += line[i++];
    }
    return out;
}

// The captured lines "TAG: [stamp] [TAG] : text" as "TAG | text", masked; blank lines dropped.
inline std::vector<std::string> Lines(const std::string& all) {
    std::vector<std::string> v;
    std::istringstream in(all);
    std::string l;
    while (std::getline(in, l)) {
        const size_t colon = l.find(": [");
        const size_t sep = l.find("] : ");
        if (colon != std::string::npos && sep != std::string::npos && sep > colon)
            l = l.substr(0, colon) + " | " + l.substr(sep + 4);
        else if (l.find_first_not_of(' ') == std::string::npos || l == std::string(l.substr(0, l.find(':'))) + ": ")
            continue;
        if (l.size() > 2 && l.compare(l.size() - 2, 2, ": ") == 0 && l.find(" | ") == std::string::npos) continue;
        v.push_back(Mask(l));
    }
    return v;
}

// ------------------------------------------------------------------------- the table

struct Expected {
    std::string text;  // masked, with {R} and {N} replaced
    bool anyOrder = false;
    bool unstated = false;  // a line the filter's description does not state
};

struct Table {
    std::map<std::string, std::string> lines;                 // named lines
    std::map<std::string, std::vector<std::string>> blocks;   // named runs of items
    // filter name -> step -> items
    std::map<std::string, std::map<std::string, std::vector<std::string>>> steps;
    std::string error;
};

// Leading blanks off; trailing blanks stay (some traced texts end with one).
inline std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a);
}

inline bool IsStep(const std::string& w) {
    for (const char* s : kSteps)
        if (w == s) return true;
    return false;
}

inline Table ReadTable(const char* path) {
    Table t;
    std::ifstream in(path);
    if (!in) {
        t.error = std::string("cannot read ") + path;
        return t;
    }
    std::string raw, block;
    std::vector<std::string> section;  // the filters (or the engine path) of the current section
    bool enginePath = false;           // an engine path: steps of any name
    std::string step;
    int n = 0;
    while (std::getline(in, raw)) {
        n++;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string l = Trim(raw);
        if (l.empty() || l[0] == '#') continue;
        const bool item = raw.size() > 1 && raw[0] == ' ' && raw[1] == ' ';
        if (!block.empty() && !item) {
            if (l != "@end") t.error += "line " + std::to_string(n) + ": unclosed block\n";
            block.clear();
            continue;
        }
        if (item) {
            if (!block.empty())
                t.blocks[block].push_back(l);
            else if (!section.empty() && !step.empty())
                for (const std::string& f : section) t.steps[f][step].push_back(l);
            else
                t.error += "line " + std::to_string(n) + ": item outside a step\n";
            continue;
        }
        if (l[0] == '=') {
            const size_t sp = l.find(' ');
            t.lines[l.substr(1, sp - 1)] = Trim(l.substr(sp + 1));
        } else if (l.compare(0, 7, "@block ") == 0) {
            block = Trim(l.substr(7));
        } else if (l.compare(0, 6, "@path ") == 0) {
            section.assign(1, Trim(l.substr(6)));
            enginePath = true;
            step.clear();
        } else if (l.compare(0, 9, "@filters ") == 0) {
            section.clear();
            enginePath = false;
            step.clear();
            std::istringstream w(l.substr(9));
            std::string f;
            while (w >> f) section.push_back(f);
        } else {
            std::istringstream w(l);
            std::string name, eq, other;
            w >> name >> eq >> other;
            if ((!enginePath && !IsStep(name)) || section.empty()) {
                t.error += "line " + std::to_string(n) + ": not understood: " + l + "\n";
                continue;
            }
            step = name;
            for (const std::string& f : section) t.steps[f][name];  // a step may trace nothing
            if (eq == "=") {
                for (const std::string& f : section) t.steps[f][name] = t.steps[f][other];
                step.clear();
            }
        }
    }
    return t;
}

inline std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// The items of a step expanded into lines.
inline void Expand(const Table& t, const std::vector<std::string>& items, const std::string& name, std::vector<Expected>* out,
            std::string* error, int depth = 0) {
    for (std::string it : items) {
        Expected e;
        if (it[0] == '+') {
            auto b = t.blocks.find(it.substr(1));
            if (b == t.blocks.end() || depth > 8) {
                *error += "no block " + it + "\n";
                continue;
            }
            Expand(t, b->second, name, out, error, depth + 1);
            continue;
        }
        if (it[0] == '~') {
            e.anyOrder = true;
            it = it.substr(2);
        } else if (it[0] == '!') {
            e.unstated = true;
            it = it.substr(2);
        }
        if (it[0] == '=') {
            auto l = t.lines.find(it.substr(1));
            if (l == t.lines.end()) {
                *error += "no line " + it + "\n";
                continue;
            }
            it = l->second;
        }
        it = Replace(Replace(it, "{R}", "CX" + name + "Render"), "{N}", name);
        e.text = Mask(it);
        out->push_back(e);
    }
}

// A masked line against an expected one: "#" in the expected text stands for a number.
inline bool LineMatches(const std::string& expected, const std::string& actual) {
    size_t i = 0, j = 0;
    while (i < expected.size() && j < actual.size()) {
        if (expected[i] == '@') {  // hexadecimal digits: an address printed without "0x"
            const size_t start = j;
            while (j < actual.size() && isxdigit((unsigned char)actual[j])) j++;
            if (j == start) return false;
            i++;
            continue;
        }
        if (expected[i] == '#') {
            size_t k = j;
            if (k < actual.size() && actual[k] == '-') k++;
            const size_t digits = k;
            while (k < actual.size() && isdigit((unsigned char)actual[k])) k++;
            if (k == digits) return false;
            i++;
            j = k;
            continue;
        }
        if (expected[i] != actual[j]) return false;
        i++;
        j++;
    }
    return i == expected.size() && j == actual.size();
}

// Line by line; a run of any-order lines matches the same number of actual lines in any order.
inline std::string CompareStep(const std::vector<Expected>& exp, const std::vector<std::string>& got) {
    std::string diff;
    size_t i = 0, j = 0;
    while (i < exp.size() || j < got.size()) {
        if (i < exp.size() && exp[i].anyOrder) {
            size_t end = i;
            while (end < exp.size() && exp[end].anyOrder) end++;
            std::vector<bool> used(end - i, false);
            for (size_t k = 0; k < end - i; k++, j++) {
                bool found = false;
                for (size_t e = i; j < got.size() && e < end && !found; e++)
                    if (!used[e - i] && LineMatches(exp[e].text, got[j])) found = used[e - i] = true;
                if (!found) diff += "  line " + std::to_string(j + 1) + ": not one of the any-order lines: " +
                                    (j < got.size() ? got[j] : std::string("(none)")) + "\n";
            }
            i = end;
            continue;
        }
        const std::string e = i < exp.size() ? exp[i].text : std::string("(none)");
        const std::string a = j < got.size() ? got[j] : std::string("(none)");
        if (i >= exp.size() || j >= got.size() || !LineMatches(e, a)) {
            diff += "  line " + std::to_string(j + 1) + ":\n    expected " + e + "\n    traced   " + a + "\n";
            return diff;  // the rest would only repeat the shift
        }
        i++;
        j++;
    }
    return diff;
}

inline const Table& TheTable() {
    static const Table t = ReadTable(VYR_TRACE_TRANSCRIPTS);
    return t;
}

}  // namespace transcripts
