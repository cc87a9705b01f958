#include "layergraph/xcfgtextcheck.h"

#include <string.h>

namespace {

// Deepest level whose element name is kept for its end tag; deeper texts are refused anyway.
constexpr long kNameStack = 256;

bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAsciiAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The reader takes every byte from 127 up as a letter.
bool IsNameStart(unsigned char c) { return c >= 127 || IsAsciiAlpha(c) || c == '_'; }
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.' || c == ':';
}

bool Starts(const char* p, const char* s) { return strncmp(p, s, strlen(s)) == 0; }

bool StartsNoCase(const char* p, const char* s) {
    for (; *s; ++p, ++s) {
        unsigned char a = (unsigned char)*p;
        if (a >= 'A' && a <= 'Z') a = (unsigned char)(a - 'A' + 'a');
        if (a != (unsigned char)*s) return false;
    }
    return true;
}

const char* SkipBlanks(const char* p) {
    while (*p && IsBlank((unsigned char)*p)) ++p;
    return p;
}

const char* SkipName(const char* p) {
    while (*p && IsNameChar((unsigned char)*p)) ++p;
    return p;
}

// UTF-8 sequences: every byte that starts one must be followed by its continuation bytes, and
// the marks the reader skips as blanks may stand only at the very start.
bool Utf8IsPlain(const unsigned char* p) {
    for (; *p; ++p) {
        const unsigned char c = *p;
        if (c < 0xC2 || c > 0xF4) continue;
        const int n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        for (int k = 1; k < n; ++k)
            if (p[k] < 0x80) return false;  // the terminator included
        if (c == 0xEF && ((p[1] == 0xBB && p[2] == 0xBF) || (p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))))
            return false;
    }
    return true;
}

// A character or entity reference from its '&', as the reader steps over it: where reading goes
// on, or null where the reader fails. A numeric reference runs to the next ';' in the whole
// text, and only the digits after its last '#' (or 'x') are checked.
const char* SkipReference(const char* p) {
    if (p[1] == '#' && p[2]) {
        const bool bHex = p[2] == 'x';
        if (bHex && !p[3]) return nullptr;
        const char* q = strchr(p + (bHex ? 3 : 2), ';');
        if (!q) return nullptr;
        for (const char* r = q - 1; *r != (bHex ? 'x' : '#'); --r)
            if (bHex ? !IsHexDigit((unsigned char)*r) : !IsDigit((unsigned char)*r)) return nullptr;
        return q + 1;
    }
    static const char* const kNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (const char* s : kNamed)
        if (Starts(p, s)) return p + strlen(s);
    return p + 1;
}

// Text up to the end mark (a quote, or '<' for element text), references stepped over as the
// reader does. Where reading goes on after the end mark, or null where the reader fails (no end
// mark, a bad reference, or nothing after the mark).
const char* SkipText(const char* p, char cEnd) {
    while (*p && *p != cEnd) {
        if (*p == '&') {
            p = SkipReference(p);
            if (!p) return nullptr;
        } else {
            ++p;
        }
    }
    if (!*p || !p[1]) return nullptr;
    return p + 1;
}

// One attribute (name = value) from its first character: where the reader goes on, or null
// where it fails. An unquoted value runs to a blank, '/' or '>'; one holding '<' is refused
// although the reader would go on (null with *pbRefused set).
const char* SkipAttribute(const char* p, bool* pbRefused) {
    if (!IsNameStart((unsigned char)*p)) return nullptr;
    p = SkipBlanks(SkipName(p));
    if (*p != '=') return nullptr;
    p = SkipBlanks(p + 1);
    if (!*p) return nullptr;
    if (*p == '"' || *p == '\'') return SkipText(p + 1, *p);
    for (; *p && !IsBlank((unsigned char)*p) && *p != '/' && *p != '>'; ++p) {
        if (*p == '"' || *p == '\'') return nullptr;
        if (*p == '<') {
            *pbRefused = true;
            return nullptr;
        }
    }
    return *p ? p : nullptr;
}

// The declaration "<?xml ...>": its version, encoding and standalone values are read as
// attributes (quoted values may hold '>'), anything else is stepped over up to a blank or '>'.
// Where reading goes on, or null where the reader stops (or, with *pbRefused set, where this
// check refuses to follow it).
const char* SkipDeclaration(const char* p, bool* pbRefused) {
    p += 5;
    while (*p) {
        if (*p == '>') return p + 1;
        p = SkipBlanks(p);
        if (!*p) return nullptr;
        if (StartsNoCase(p, "version") || StartsNoCase(p, "encoding") || StartsNoCase(p, "standalone")) {
            p = SkipAttribute(p, pbRefused);
            if (!p) return nullptr;
        } else {
            while (*p && *p != '>' && !IsBlank((unsigned char)*p)) ++p;
        }
    }
    return nullptr;
}

enum NodeKind { kDeclaration, kComment, kCData, kUnknown, kElement };

NodeKind Identify(const char* p) {
    if (StartsNoCase(p, "<?xml")) return kDeclaration;
    if (Starts(p, "<!--")) return kComment;
    if (Starts(p, "<![CDATA[")) return kCData;
    if (Starts(p, "<!")) return kUnknown;
    if (IsNameStart((unsigned char)p[1])) return kElement;
    return kUnknown;
}

struct Name {
    const char* p;
    long n;
};

}  // namespace

int XCfgText_Check(const char* szText, long lMaxDepth, long lMaxAttributes, long* plDepth) {
    if (plDepth) *plDepth = 0;
    if (!szText) return XCFGTEXT_MALFORMED;
    const char* p = szText;
    if (Starts(p, "\xEF\xBB\xBF")) p += 3;  // a byte-order mark at the start makes the reader read UTF-8
    if (!Utf8IsPlain((const unsigned char*)p)) return XCFGTEXT_MALFORMED;

    Name names[kNameStack];
    long lDepth = 0, lDeepest = 0;
    int result = XCFGTEXT_OK;
    for (;;) {
        p = SkipBlanks(p);
        if (!*p) break;
        if (*p != '<') {
            // Outside every element the reader stops at text; inside one text runs to a '<'.
            if (lDepth == 0) break;
            p = SkipText(p, '<');
            if (!p) { result = XCFGTEXT_MALFORMED; break; }
            --p;  // at the '<'
            continue;
        }
        if (lDepth > 0 && p[1] == '/') {
            // The end tag of the open element: its name, blanks, '>'.
            const Name& open = names[lDepth - 1];
            if (strncmp(p + 2, open.p, open.n) != 0) { result = XCFGTEXT_MALFORMED; break; }
            p = SkipBlanks(p + 2 + open.n);
            if (*p != '>') { result = XCFGTEXT_MALFORMED; break; }
            ++p;
            --lDepth;
            continue;
        }
        const char* pNext = nullptr;
        bool bRefused = false;  // stopped by this check's own rule, not by the reader's
        const NodeKind kind = Identify(p);
        switch (kind) {
        case kDeclaration:
            pNext = SkipDeclaration(p, &bRefused);
            break;
        case kComment: {
            const char* q = strstr(p + 4, "-->");
            pNext = q ? q + 3 : (lDepth == 0 ? p + strlen(p) : nullptr);
            break;
        }
        case kCData: {
            const char* q = strstr(p + 9, "]]>");
            pNext = q && q[3] ? q + 3 : nullptr;
            break;
        }
        case kUnknown: {
            const char* q = strchr(p + 1, '>');
            pNext = q ? q + 1 : (lDepth == 0 ? p + strlen(p) : nullptr);
            break;
        }
        case kElement: {
            const char* pName = p + 1;
            const char* q = SkipName(pName);
            long lAttributes = 0;
            bool bOpen = false;
            for (;;) {
                q = SkipBlanks(q);
                if (!*q) { q = nullptr; break; }
                if (*q == '/') {
                    q = q[1] == '>' ? q + 2 : nullptr;
                    break;
                }
                if (*q == '>') {
                    ++q;
                    bOpen = true;
                    break;
                }
                if (++lAttributes > lMaxAttributes) {
                    result = XCFGTEXT_TOO_MANY_ATTRIBUTES;
                    q = nullptr;
                    break;
                }
                q = SkipAttribute(q, &bRefused);
                if (!q) break;
            }
            // The element is a level, self-closed or not; an open one stays open for its children.
            if (q && lDepth + 1 > lMaxDepth) {
                result = XCFGTEXT_TOO_DEEP;
                q = nullptr;
            }
            if (q) {
                if (lDepth + 1 > lDeepest) lDeepest = lDepth + 1;
                if (bOpen) {
                    if (lDepth >= kNameStack) {
                        result = XCFGTEXT_TOO_DEEP;
                        q = nullptr;
                    } else {
                        names[lDepth].p = pName;
                        names[lDepth].n = (long)(SkipName(pName) - pName);
                        ++lDepth;
                    }
                }
            }
            pNext = q;
            break;
        }
        }
        if (!pNext) {
            // Outside every element a declaration or CDATA section that cannot be read ends the
            // reading without an error; anywhere else the reader fails.
            if (result == XCFGTEXT_OK && (bRefused || !(lDepth == 0 && (kind == kDeclaration || kind == kCData))))
                result = XCFGTEXT_MALFORMED;
            break;
        }
        p = pNext;
    }
    // Inside an element at the end of the text the reader fails.
    if (result == XCFGTEXT_OK && lDepth > 0) result = XCFGTEXT_MALFORMED;
    if (plDepth) *plDepth = lDeepest;
    return result;
}
