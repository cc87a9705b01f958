// The configuration parser against hostile texts: what the document reader reads as tags is
// what the nesting check counts (quoted values, comments, CDATA, references, stray end tags),
// deep or wide files and oversized files are refused with 0x1008 before the reader runs, and
// valid markup inside quoted values is read.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "layergraph/lg_support.h"
#include "layergraph/xeffectcfgparser.h"
#include "layergraph/xlayer.h"
#include "layergraph/xlayergraph.h"
#include "support/tracecapture.h"

using namespace lgtest;

namespace {

const __tag_XSize kSquare = {720, 720};
const std::string kHead = Tag("Name", "n") + Tag("Duration", 1000L);

std::string Repeat(const std::string& s, long n) {
    std::string r;
    r.reserve(s.size() * (size_t)n);
    for (long i = 0; i < n; ++i) r += s;
    return r;
}

struct Parsed {
    RecordingRender render;
    CXLayerGraph graph{nullptr};
    CXEffectCfgParser parser;
    Parsed() { graph.SetRender(&render); }
    long Run(const std::string& path) { return parser.Parse(path.c_str(), kSquare, kSquare, &graph); }
};

long ParseText(const std::string& text, std::string* trace = nullptr) {
    ScratchDir dir;
    Parsed p;
    TraceCapture tc;
    const long r = p.Run(dir.Write("cfg.xml", text));
    if (trace) *trace = tc.All();
    if (r != 0) {
        EXPECT_EQ(nullptr, p.graph.GetName());
        EXPECT_EQ(0, p.graph.GetCount());
    }
    return r;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The three hostile openers: an unquoted value that the reader ends at '>' although it starts
// like a comment or a CDATA section, and plain nesting.
const char* const kOpeners[] = {
    "<E><Name>n</Name><Duration>1000</Duration><a x=<!-->",
    "<E><Name>n</Name><Duration>1000</Duration><a x=<![CDATA[>",
    "<E><Name>n</Name><Duration>1000</Duration><a>",
};

std::string DeepVariant(const char* opener, long n) {
    return opener + Repeat("<b>", n) + Repeat("</b>", n) + "</a></E>";
}

}  // namespace

// Every reproducer kept with the fuzzing corpus gets the answer its name says.
TEST(LayerGraphParseHostile, ReproducersGetTheirAnswer) {
    const std::string dir = std::string(VYR_FUZZ_REGRESS_DIR) + "/effectcfg";
    struct Case {
        const char* file;
        long code;
    };
    const Case cases[] = {
        {"xml-depth100-comment-in-unquoted-value.xml", 0x1008},
        {"xml-depth100-cdata-in-unquoted-value.xml", 0x1008},
        {"xml-depth100-plain.xml", 0x1008},
        {"xml-quoted-gt-in-attribute.xml", 0},
    };
    for (const Case& c : cases) {
        const std::string text = ReadFile(dir + "/" + c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        EXPECT_EQ(c.code, ParseText(text)) << c.file;
    }
}

// The same openers at any depth: refused at once, never read by the reader (at 300,000 levels
// the reader would overflow the stack).
TEST(LayerGraphParseHostile, DeepVariantsAreRefusedAtAnyDepth) {
    for (const char* opener : kOpeners) {
        for (long n : {64L, 65L, 1000L, 100000L, 300000L}) {
            std::string trace;
            const std::string text = DeepVariant(opener, n);
            EXPECT_EQ(0x1008, ParseText(text, &trace)) << opener << " n=" << n;
            EXPECT_EQ(std::string::npos, trace.find("successful")) << opener << " n=" << n;
            // Within the size limit it is the check of the text that refuses it.
            if ((long)text.size() <= XCFG_MAX_FILE_BYTES) {
                EXPECT_EQ(std::string::npos, trace.find("larger than")) << opener << " n=" << n;
            }
        }
    }
    // Shallow enough, the plain opener is read.
    EXPECT_EQ(0, ParseText(DeepVariant(kOpeners[2], 61)));
}

// Texts where the reader's and a naive scanner's view of the tags differ. Each case says what
// the reader makes of it; the parser must agree (0 read, 0x1008 refused).
TEST(LayerGraphParseHostile, TheCheckSeesTheReadersTags) {
    const std::string deep = Repeat("<b>", 70);  // more than the limit, as tags
    struct Case {
        std::string body;  // inside the root, after the name and duration
        long code;
        const char* why;
    };
    const Case cases[] = {
        {"<a v=\"" + deep + "\"/>", 0, "tags inside a double-quoted value are a value"},
        {"<a v='" + deep + "' w=\"x>y\"></a>", 0, "tags inside a single-quoted value are a value"},
        {"<a v=\"a>b\" w=\"c<d\"/>", 0, "'<' and '>' in quoted values"},
        {"<a>&#" + deep + "#1;</a>", 0, "the reader steps over everything up to a reference's last '#'"},
        {"<a>&#x" + deep + "x41;</a>", 0, "... or its last 'x'"},
        {"<a>&#" + deep + "1;</a>", 0x1008, "a reference that is not all digits fails the reader"},
        {"<a v=\"&quot;" + deep + "\"/>", 0, "an entity is no quote"},
        {"<!--" + deep + "-->", 0, "a comment"},
        {"<![CDATA[" + deep + "]]>", 0, "a CDATA section"},
        {"<?pi " + Repeat("<b>", 1) + "?>" + Repeat("</b>", 1), 0x1008, "an instruction ends at its first '>'"},
        {"<a x=<b>", 0x1008, "an unquoted '<' in a value"},
        {"<a x=b></a>", 0, "an unquoted value"},
        {"<a x=\"1\"y='2'></a >", 0, "no blank between attributes; a blank before an end tag's '>'"},
        {"<a></ab>", 0x1008, "an end tag must name the open element"},
        {"<a x></a>", 0x1008, "an attribute without a value"},
        {"<a/ >", 0x1008, "'/' not followed by '>'"},
        {"<a>" + deep, 0x1008, "deep and unclosed"},
        {"<a>\xC3\xA9</a>", 0, "well-formed UTF-8 text"},
        {"<a>\xE0<b></b></a>", 0x1008, "a UTF-8 lead byte before '<'"},
        {"<a>\xEF\xBB\xBF</a>", 0x1008, "a byte-order mark inside the text"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ParseText(Effect(kHead + c.body))) << c.why;

    // Before the root: a declaration whose quoted value holds '>', a byte-order mark, stray end
    // tags (the reader takes each as an unknown construct; the depth never goes below 0).
    EXPECT_EQ(0, ParseText("<?xml version=\"1.0>\"?>" + Effect(kHead)));
    EXPECT_EQ(0, ParseText("\xEF\xBB\xBF" + Effect(kHead)));
    // An unquoted declaration value holding '<' (the reader reads on through it) is refused.
    EXPECT_EQ(0x1008, ParseText("<?xml version=a<b?>" + Effect(kHead + "<a>" + deep + "</a>")));
    EXPECT_EQ(0x1008, ParseText("<?xml version=a<b?>" + Effect(kHead)));
    const std::string stray = Repeat("</x>", 1000);
    const long open = XCFG_MAX_NESTING_DEPTH - 1;  // with the root: the limit
    const std::string levels = Repeat("<n>", open) + Repeat("</n>", open);
    EXPECT_EQ(0, ParseText(stray + "<E>" + kHead + levels + "</E>"));
    EXPECT_EQ(0, ParseText(stray + "<E>" + kHead + "<m/>" + levels + "</E>"));
    EXPECT_EQ(0x1008, ParseText(stray + "<E>" + kHead + "<m>" + levels + "</m></E>"));
    // After the root the reader stops at text outside markup: nothing after it counts.
    EXPECT_EQ(0, ParseText(Effect(kHead) + "tail" + deep));
}

// Where the limit lies: the root is level 1, and a self-closed element is a level.
TEST(LayerGraphParseHostile, TheNestingLimitCountsEveryElementLevel) {
    const long limit = XCFG_MAX_NESTING_DEPTH;
    const auto nested = [](long open, const std::string& leaf) {
        return Effect(kHead + Repeat("<n>", open) + leaf + Repeat("</n>", open));
    };
    EXPECT_EQ(0, ParseText(nested(limit - 1, "")));
    EXPECT_EQ(0, ParseText(nested(limit - 2, "<leaf/>")));
    EXPECT_EQ(0x1008, ParseText(nested(limit - 1, "<leaf/>")));
    std::string trace;
    EXPECT_EQ(0x1008, ParseText(nested(limit, ""), &trace));
    EXPECT_NE(std::string::npos, trace.find("nests deeper than 64 levels")) << trace;
}

// Attributes per element and the file size are capped; at the cap a file is read.
TEST(LayerGraphParseHostile, WideAndLargeFilesAreRefusedBeforeReading) {
    const auto attributes = [](long n) {
        std::string a;
        for (long i = 0; i < n; ++i) a += " a" + std::to_string(i) + "=\"1\"";
        return a;
    };
    EXPECT_EQ(0, ParseText(Effect(kHead + "<w" + attributes(XCFG_MAX_ATTRIBUTES) + "/>")));
    std::string trace;
    EXPECT_EQ(0x1008, ParseText(Effect(kHead + "<w" + attributes(XCFG_MAX_ATTRIBUTES + 1) + "/>"), &trace));
    EXPECT_NE(std::string::npos, trace.find("more than 256 attributes")) << trace;
    // 40,000 attributes took the reader seconds: refused before it runs.
    EXPECT_EQ(0x1008, ParseText(Effect(kHead + "<w" + attributes(40000) + "/>")));

    const std::string base = Effect(kHead + Layer(0, "l", Tag("id", 1L)));
    const auto padded = [&](long size) { return base + std::string((size_t)(size - (long)base.size()), ' '); };
    {
        ScratchDir dir;
        Parsed p;
        EXPECT_EQ(0, p.Run(dir.Write("cfg.xml", padded(XCFG_MAX_FILE_BYTES))));
        EXPECT_EQ(1, p.graph.GetCount());
    }
    EXPECT_EQ(0x1008, ParseText(padded(XCFG_MAX_FILE_BYTES + 1), &trace));
    EXPECT_NE(std::string::npos, trace.find("larger than 1048576 bytes")) << trace;
}

// Layer names with markup characters (quoted) are read as they stand.
TEST(LayerGraphParseHostile, QuotedMarkupInLayerNamesIsRead) {
    ScratchDir dir;
    Parsed p;
    const std::string cfg = Effect(kHead + "<Layer type=\"0\" name=\"a>b\">" + Tag("id", 1L) + "</Layer>" +
                                   "<Layer type='1' name='c<d'>" + Tag("id", 2L) + "</Layer>");
    ASSERT_EQ(0, p.Run(dir.Write("cfg.xml", cfg)));
    ASSERT_EQ(2, p.graph.GetCount());
    EXPECT_STREQ("a>b", p.graph.GetLayer(1)->GetName());
    EXPECT_STREQ("c<d", p.graph.GetLayer(2)->GetName());
}

// A directory named as the configuration is no file.
TEST(LayerGraphParseHostile, ADirectoryIsNoConfiguration) {
    ScratchDir dir;
    Parsed p;
    EXPECT_EQ(0x1008, p.Run(dir.path()));
    EXPECT_EQ(0x1008, p.Run(dir.path() + "/"));
    EXPECT_EQ(0x1008, p.Run("."));
}
