// The configuration text's check before the document reader sees it.
//
// TinyXML recurses once per element level while it reads a document and again while it deletes
// it, so a text nesting elements deeply would exhaust the stack, and it compares every new
// attribute of an element with all earlier ones (time quadratic in the attributes of one
// element). XCfgText_Check walks the text the way the reader does, without recursion, and tells
// how deep its elements nest and whether an element has too many attributes, before any reading.
//
// It sees the same tags as the reader: declarations, comments, CDATA sections, other "<!" and
// "<?" constructs, quoted attribute values (which may hold '<' and '>'), character references
// and the reader's stopping points. Where the reader would fail anyway the text is refused at
// once. Beyond that it refuses, to stay sure of reading the text exactly as the reader does:
//   - an unquoted attribute value holding '<';
//   - a byte that starts a UTF-8 sequence without its continuation bytes after it (the reader,
//     reading UTF-8, would step over the ASCII characters that follow), and a byte-order mark
//     or U+FFFE / U+FFFF anywhere but at the very start (the reader skips them like blanks).
// Internal to the library (and compiled into the parser's fuzzing harness).
#pragma once

enum {
    XCFGTEXT_OK = 0,
    XCFGTEXT_TOO_DEEP = 1,               // elements nest deeper than the limit
    XCFGTEXT_TOO_MANY_ATTRIBUTES = 2,    // one element has more attributes than the limit
    XCFGTEXT_MALFORMED = 3,              // the reader would fail, or the text reads two ways
};

// Checks the zero-terminated text. *plDepth (when given) receives the deepest element level met
// (1 for a root without child elements) as far as the text was walked. The reader reads up to
// the first character outside markup after the last top-level node, and so does the check.
int XCfgText_Check(const char* szText, long lMaxDepth, long lMaxAttributes, long* plDepth);
