// The platform helper at its edges: file streams (open modes, seeking from the end, tell, size,
// existence), delete, rename, copy and move, the wide/narrow conversions, XMemClone, the wide
// comparisons named case-insensitive, XMath_Signf at zero and dynamic loading. One table: each
// row does one thing on a fresh scratch directory and is compared with the value it must give.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/xplatform.h"

namespace {

// A scratch directory, emptied and removed again around each row.
struct Scratch {
    std::string dir;
    Scratch() {
        // mkdtemp replaces the six X's in place, so the template has to be a writable local array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/vyr_platform_XXXXXX";
        const char* d = mkdtemp(tmpl);
        dir = d ? d : "/tmp";
    }
    ~Scratch() {
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) unlink(Path(e->d_name).c_str());
            closedir(d);
        }
        // rmdir succeeds only on an empty directory, so the files are unlinked first. unlink does
        // not remove directories, so rows should create plain files only.
        rmdir(dir.c_str());
    }
    std::string Path(const char* name) const { return dir + "/" + name; }
    // Writes a file with the system library, not through the functions under test.
    void Put(const char* name, const std::string& bytes) const {
        FILE* f = fopen(Path(name).c_str(), "wb");
        if (f) {
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
    }
    // The file's bytes, or "<none>" when it does not exist.
    std::string Get(const char* name) const {
        FILE* f = fopen(Path(name).c_str(), "rb");
        if (!f) return "<none>";
        std::string s;
        char buf[256];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), f)) > 0) s.append(buf, n);
        fclose(f);
        return s;
    }
};

// Opens, runs one step on the handle, closes; the step's answer, or -99 when the open failed.
long WithStream(const Scratch& s, const char* name, long mode, const std::function<long(XHSTREAM)>& step) {
    XHSTREAM h = XStreamOpenFromFile(s.Path(name).c_str(), mode);
    // -99 is reserved for a failed open, so a step should not be able to produce it. The nearest
    // value in the table is the -96 of the failed seek.
    if (h == nullptr) return -99;
    long r = step(h);
    // Closing before returning lets a row read the file back with Get straight afterwards, with
    // nothing left in the stream's buffer.
    XStreamClose(h);
    return r;
}

// The whole text is written as one item, so the answer is 1 or 0 and not a byte count: appending
// "XY" gives 1, and a write on a read-only stream gives 0.
long WriteText(XHSTREAM h, const char* text) { return XStreamWrite(h, text, (long)strlen(text)); }

// Reads n bytes at the current position into a string ("<short>" when one item of n bytes
// could not be read).
std::string ReadText(XHSTREAM h, long n) {
    // The string gets its full length first because the read stores straight into its characters.
    // When the read is short, any bytes that did arrive are dropped in favour of the marker.
    std::string s((size_t)n, '\0');
    return XStreamRead(h, &s[0], n) == 1 ? s : "<short>";
}

// A row folds all its answers into one string, often without separators, so a single comparison
// checks them together. In "221", for example, the digits are three separate answers in call
// order.
struct Row {
    const char* what;
    std::function<std::string(Scratch&)> run;
    std::string want;
};

// Comparisons are passed here too: a bool converts to long, so true prints as "1" and false as
// "0".
std::string N(long v) { return std::to_string(v); }

// Prints exactly n units and does not stop at a terminator, so units after it that should be
// untouched are visible too.
std::string Wide(const wchar_t* w, long n) {
    std::string s;
    for (long i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string((long)w[i]);
    return s;
}
std::string Narrow(const char* c, long n) {
    std::string s;
    // The step through unsigned char makes byte 0xFF print as 255 on every platform; where char is
    // signed, a direct cast to int would print -1.
    for (long i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string((int)(unsigned char)c[i]);
    return s;
}

const Row kRows[] = {
    // ------------------------------------------------ open modes
    {"mode 1 of a missing file answers null",
     [](Scratch& s) { return N(WithStream(s, "none", 1, [](XHSTREAM) { return 0L; })); }, "-99"},
    {"mode 1 reads from the start and cannot write",
     [](Scratch& s) {
         s.Put("f", "hello");
         std::string got;
         long w = WithStream(s, "f", 1, [&](XHSTREAM h) {
             got = ReadText(h, 5);
             // The write is tried on a stream that has already been read successfully, so its 0
             // comes from the mode and not from a bad handle. Reading the file afterwards confirms
             // that it did not change.
             return WriteText(h, "X");
         });
         return got + " " + N(w) + " " + s.Get("f");
     },
     "hello 0 hello"},
    {"mode 2 creates and truncates",
     [](Scratch& s) {
         s.Put("f", "a long old content");
         // Both answers are packed into one number: size 0 and one item written give 0 * 10 + 1 =
         // 1. Had the 18 old bytes still been counted at open, the result would be 181.
         long w = WithStream(s, "f", 2, [](XHSTREAM h) { return XStreamGetSize(h) * 10 + WriteText(h, "new"); });
         return N(w) + " " + s.Get("f");
     },
     "1 new"},
    {"mode 3 appends",
     [](Scratch& s) {
         s.Put("f", "abc");
         long w = WithStream(s, "f", 3, [](XHSTREAM h) { return WriteText(h, "XY"); });
         return N(w) + " " + s.Get("f");
     },
     "1 abcXY"},
    {"mode 6 appends as 3 does, even after a seek to the start",
     [](Scratch& s) {
         s.Put("f", "abc");
         long w = WithStream(s, "f", 6, [](XHSTREAM h) {
             // A successful seek answers 0, so the sum is 0 + 1 = 1. The seek succeeds and the
             // write still lands after "abc", because append mode ignores the position when
             // writing.
             const long r = XStreamSeek(h, 0, 0);
             return r + WriteText(h, "Z");
         });
         return N(w) + " " + s.Get("f");
     },
     "1 abcZ"},
    {"mode 3 creates a missing file",
     [](Scratch& s) { const long r = WithStream(s, "f", 3, [](XHSTREAM h) { return WriteText(h, "q"); });
         // The write is a statement of its own because the operands of + have no fixed order of
         // evaluation; inside one expression, Get could run before the file was written.
         return N(r) + s.Get("f"); },
     "1q"},
    {"mode 4 (r+) of a missing file answers null",
     [](Scratch& s) { const long r = WithStream(s, "none", 4, [](XHSTREAM) { return 0L; });
         return N(r) + s.Get("none"); },
     "-99<none>"},
    {"mode 4 (r+) overwrites in place without truncating",
     [](Scratch& s) {
         s.Put("f", "abcdef");
         std::string got;
         WithStream(s, "f", 4, [&](XHSTREAM h) {
             got = ReadText(h, 2);
             // Returns to the start for the overwrite. C streams opened for update also require a
             // positioning call between a read and a following write.
             XStreamSeek(h, 0, 0);
             return WriteText(h, "XY");
         });
         return got + " " + s.Get("f");
     },
     "ab XYcdef"},
    {"mode 5 (w+) truncates and reads back what it wrote",
     [](Scratch& s) {
         s.Put("f", "old old old");
         std::string got;
         WithStream(s, "f", 5, [&](XHSTREAM h) {
             WriteText(h, "fresh");
             // The write leaves the position at 5, so without this seek the read would find
             // nothing. The same C rule applies when turning from writing to reading.
             XStreamSeek(h, 0, 0);
             got = ReadText(h, 5);
             return 0L;
         });
         return got + " " + s.Get("f");
     },
     "fresh fresh"},
    {"an unknown mode opens for reading",
     [](Scratch& s) {
         s.Put("f", "xyz");
         std::string got;
         long w = WithStream(s, "f", 99, [&](XHSTREAM h) {
             got = ReadText(h, 3);
             return WriteText(h, "!");
         });
         // Together the three answers single out plain reading: the old content is readable, the
         // write gives 0, and a missing file is not created.
         return got + " " + N(w) + " " + N(WithStream(s, "none", 99, [](XHSTREAM) { return 0L; }));
     },
     "xyz 0 -99"},
    {"a path of 260 characters is refused",
     [](Scratch&) { return N(XStreamOpenFromFile(std::string(260, 'a').c_str(), 2) == nullptr); }, "1"},
    {"a null path answers null", [](Scratch&) { return N(XStreamOpenFromFile(nullptr, 1) == nullptr); }, "1"},
    // ------------------------------------------------ seek, tell, size
    {"the size is measured at open and the position is 0",
     [](Scratch& s) {
         s.Put("f", "0123456789");
         return N(WithStream(s, "f", 1, [](XHSTREAM h) {
             const long size = XStreamGetSize(h);
             // Size and position share one number: 10 * 100 + 0 = 1000.
             return size * 100 + XStreamTell(h);
         }));
     },
     "1000"},
    {"an empty file has size 0",
     [](Scratch& s) {
         s.Put("f", "");
         return N(WithStream(s, "f", 1, [](XHSTREAM h) { return XStreamGetSize(h); }));
     },
     "0"},
    {"the size stays the one measured at open",
     [](Scratch& s) {
         return N(WithStream(s, "f", 5, [](XHSTREAM h) {
             WriteText(h, "grown");
             // Flushing pushes the five bytes out to the file, so a size measured again now would
             // be 5. The expected 0 shows that the value from open is kept.
             XStreamFlush(h);
             return XStreamGetSize(h);
         }));
     },
     "0"},
    {"seek origin 1 with 0 goes to the end",
     [](Scratch& s) {
         s.Put("f", "0123456789");
         return N(WithStream(s, "f", 1, [](XHSTREAM h) {
             const long r = XStreamSeek(h, 1, 0);
             return r * 100 + XStreamTell(h);
         }));
     },
     "10"},
    {"seek origin 1 with -3 reads the last three bytes",
     [](Scratch& s) {
         s.Put("f", "0123456789");
         std::string got;
         long t = WithStream(s, "f", 1, [&](XHSTREAM h) {
             // The offset is added to the end: 10 - 3 = 7, which leaves "789" to read.
             XStreamSeek(h, 1, -3);
             long at = XStreamTell(h);
             got = ReadText(h, 3);
             return at;
         });
         return N(t) + " " + got;
     },
     "7 789"},
    {"seek origin 2 counts from the current position",
     [](Scratch& s) {
         s.Put("f", "0123456789");
         return N(WithStream(s, "f", 1, [](XHSTREAM h) {
             ReadText(h, 2);
             // The read leaves the position at 2, so 2 + 3 = 5. Counting from the start would give
             // 3, which is why the row reads first.
             XStreamSeek(h, 2, 3);
             return XStreamTell(h);
         }));
     },
     "5"},
    {"seek origin 7 counts from the beginning",
     [](Scratch& s) {
         s.Put("f", "0123456789");
         std::string got;
         WithStream(s, "f", 1, [&](XHSTREAM h) {
             // Moving to the end first makes the origins distinguishable: from there, an offset of
             // 4 relative to the position or to the end would be 14, while from the beginning it
             // reads "45".
             XStreamSeek(h, 1, 0);
             XStreamSeek(h, 7, 4);
             got = ReadText(h, 2);
             return 0L;
         });
         return got;
     },
     "45"},
    {"a seek before the start fails with -1 and keeps the position",
     [](Scratch& s) {
         s.Put("f", "0123456789");
         return N(WithStream(s, "f", 1, [](XHSTREAM h) {
             ReadText(h, 4);
             const long r = XStreamSeek(h, 0, -5);
             // The failed seek gives -1 and the position is still 4 after the read: -1 * 100 + 4 =
             // -96.
             return r * 100 + XStreamTell(h);
         }));
     },
     "-96"},
    {"a read of more than is left answers 0 items",
     [](Scratch& s) {
         s.Put("f", "abc");
         std::string got;
         WithStream(s, "f", 1, [&](XHSTREAM h) {
             // Leaves two bytes for a three-byte item. An incomplete item counts as 0, so ReadText
             // answers its marker and not "bc".
             XStreamSeek(h, 1, -2);
             got = ReadText(h, 3);
             return 0L;
         });
         return got;
     },
     "<short>"},
    {"null handles",
     [](Scratch&) {
         char b[4];
         // Five calls answer 0 for a null handle, but the seek answers -1, since 0 is its success
         // value.
         return N(XStreamClose(nullptr)) + N(XStreamGetSize(nullptr)) + N(XStreamFlush(nullptr)) +
                N(XStreamRead(nullptr, b, 4)) + N(XStreamWrite(nullptr, b, 4)) + N(XStreamSeek(nullptr, 0, 0));
     },
     "00000-1"},
    // ------------------------------------------------ exists, delete, rename, copy, move
    {"exists: 1 for a file, 0 for a missing one",
     [](Scratch& s) {
         s.Put("f", "x");
         return N(XStreamIsFileExists(s.Path("f").c_str())) + N(XStreamIsFileExists(s.Path("none").c_str())) +
                N(XStreamIsFileExists(nullptr));
     },
     "100"},
    {"exists: an empty file exists",
     [](Scratch& s) {
         s.Put("f", "");
         return N(XStreamIsFileExists(s.Path("f").c_str()));
     },
     "1"},
    {"delete removes the file; a missing one answers 0",
     [](Scratch& s) {
         s.Put("f", "x");
         const long first = XStreamFileDelete(s.Path("f").c_str());
         const std::string after = s.Get("f");
         return N(first) + after + N(XStreamFileDelete(s.Path("f").c_str()));
     },
     "1<none>0"},
    {"rename moves the contents to the new name",
     [](Scratch& s) {
         s.Put("a", "contents");
         const long r = XStreamFileRename(s.Path("a").c_str(), s.Path("b").c_str());
         return N(r) + s.Get("a") + s.Get("b");
     },
     "1<none>contents"},
    {"rename over an existing file replaces it",
     [](Scratch& s) {
         s.Put("a", "new");
         s.Put("b", "old");
         const long r = XStreamFileRename(s.Path("a").c_str(), s.Path("b").c_str());
         return N(r) + s.Get("b");
     },
     "1new"},
    {"rename of a missing file answers 0",
     [](Scratch& s) { const long r = XStreamFileRename(s.Path("a").c_str(), s.Path("b").c_str());
         return N(r) + s.Get("b"); },
     "0<none>"},
    {"copy answers 0 and copies nothing",
     [](Scratch& s) {
         s.Put("a", "data");
         const long r = XStreamFileCopy(s.Path("a").c_str(), s.Path("b").c_str());
         // The 0 alone would not show that nothing happened, so both names are checked: the source
         // keeps its data and the target was never created.
         return N(r) + s.Get("a") + s.Get("b");
     },
     "0data<none>"},
    {"move answers 0 and moves nothing",
     [](Scratch& s) {
         s.Put("a", "data");
         const long r = XStreamFileMove(s.Path("a").c_str(), s.Path("b").c_str());
         return N(r) + s.Get("a") + s.Get("b");
     },
     "0data<none>"},
    // ------------------------------------------------ wide and narrow conversions
    {"widening 'abcdef' into 4 units: 'a','b','c' and a terminator",
     [](Scratch&) {
         // The array is longer than the capacity of 4 passed below and filled with 9, so a write
         // past the capacity would show as a changed 9.
         wchar_t w[6] = {9, 9, 9, 9, 9, 9};
         const long n = XCharToWChar("abcdef", w, 4);
         // The count includes the terminator: three characters fit beside it, so the answer is 4.
         return N(n) + ":" + Wide(w, 6);
     },
     "4:97,98,99,0,9,9"},
    {"widening 'ab' into 4 units stops at its terminator",
     [](Scratch&) {
         wchar_t w[4] = {9, 9, 9, 9};
         const long n = XCharToWChar("ab", w, 4);
         return N(n) + ":" + Wide(w, 4);
     },
     "3:97,98,0,9"},
    {"widening into 0 units writes nothing",
     [](Scratch&) {
         wchar_t w[2] = {9, 9};
         // The answer is 1 although no unit is written, so with capacity 0 the result cannot be
         // read as the number of units stored. The capacity 1 row gives the same answer; only the
         // buffer tells them apart.
         const long n = XCharToWChar("ab", w, 0);
         return N(n) + ":" + Wide(w, 2);
     },
     "1:9,9"},
    {"widening into 1 unit writes only the terminator",
     [](Scratch&) {
         wchar_t w[2] = {9, 9};
         const long n = XCharToWChar("ab", w, 1);
         return N(n) + ":" + Wide(w, 2);
     },
     "1:0,9"},
    {"widening takes bytes as unsigned",
     [](Scratch&) {
         wchar_t w[3] = {9, 9, 9};
         // 0xE9 gives 233 and 0xFF gives 255. If the bytes were widened as signed values, they
         // would come out as -23 and -1.
         const long n = XCharToWChar("\xE9\xFF", w, 3);
         return N(n) + ":" + Wide(w, 3);
     },
     "3:233,255,0"},
    {"narrowing keeps the low byte of each unit",
     [](Scratch&) {
         // Only the low eight bits survive: 0x1234 becomes 0x34 = 52, 0x41 stays 65 and 0x1FF
         // becomes 0xFF = 255.
         const wchar_t src[] = {0x1234, 0x41, 0x1FF, 0};
         char c[5] = {9, 9, 9, 9, 9};
         const long n = XWCharToChar(src, c, 5);
         return N(n) + ":" + Narrow(c, 5);
     },
     "4:52,65,255,0,9"},
    {"narrowing 'abcdef' into 4 units",
     [](Scratch&) {
         char c[6] = {9, 9, 9, 9, 9, 9};
         const long n = XWCharToChar(L"abcdef", c, 4);
         return N(n) + ":" + Narrow(c, 6);
     },
     "4:97,98,99,0,9,9"},
    {"narrowing into 0 and 1 units",
     [](Scratch&) {
         char c[2] = {9, 9};
         long a = XWCharToChar(L"ab", c, 0);
         // The buffer is printed now because the next call writes into the same array.
         std::string first = Narrow(c, 2);
         long b = XWCharToChar(L"ab", c, 1);
         return N(a) + ":" + first + " " + N(b) + ":" + Narrow(c, 2);
     },
     "1:9,9 1:0,9"},
    // ------------------------------------------------ memory and strings
    {"XMemClone of size 0, of a negative size and of null answers null",
     [](Scratch&) {
         const char p[4] = {1, 2, 3, 4};
         return N(XMemClone(p, 0) == nullptr) + N(XMemClone(p, -1) == nullptr) + N(XMemClone(nullptr, 4) == nullptr);
     },
     "111"},
    {"XMemClone copies into a new block",
     [](Scratch&) {
         const char p[3] = {7, 8, 9};
         char* c = (char*)XMemClone(p, 3);
         std::string r = c ? N(c != p) + ":" + Narrow(c, 3) : "null";
         // The clone is a block of its own that the caller releases with XMemFree. The text in r
         // was built beforehand, as the bytes may not be read after this.
         XMemFree(c);
         return r;
     },
     "1:7,8,9"},
    {"XWCsICmp and XWCsNICmp compare case-sensitively, unlike the narrow twins",
     [](Scratch&) {
         // Only the sign of a comparison is compared with the table, because its magnitude may
         // differ between libraries.
         auto sign = [](long v) { return v < 0 ? std::string("-") : v > 0 ? std::string("+") : std::string("0"); };
         // 'A' is 65 and 'a' is 97, so the first pair gives "-" and the swapped pair "+"; a
         // comparison that ignored case would give "0" for both.
         return sign(XWCsICmp(L"A", L"a")) + sign(XWCsICmp(L"a", L"A")) + sign(XWCsICmp(L"abc", L"abc")) +
                sign(XWCsNICmp(L"Abx", L"aby", 2)) + sign(XWCsNICmp(L"abx", L"aby", 2)) + " " +
                sign(XSCsICmp("A", "a")) + sign(XSCsNICmp("Abx", "aBy", 2));
     },
     "-+0-0 00"},
    // ------------------------------------------------ XMath_Signf
    {"XMath_Signf: zero and negative zero give 1, negatives -1",
     [](Scratch&) {
         std::string s;
         // The answers are 1, 1, -1, 1, -1, 1, which join to "11-11-11". The values of 1e-30 check
         // that a tiny number keeps its sign and is not treated as zero.
         for (float v : {0.0f, -0.0f, -2.0f, 3.5f, -1e-30f, 1e-30f}) s += N((long)XMath_Signf(v));
         return s;
     },
     "11-11-11"},
    // ------------------------------------------------ dynamic loading
    {"XDllLoad refuses null arguments with 2",
     [](Scratch&) {
         // A recognisable non-null value shows whether the handle was touched: after the refused
         // calls it must still be there, which is the final 1 of "221".
         XHDLL h = (XHDLL)1;
         const long a = XDllLoad(nullptr, &h), b = XDllLoad("libm.so.6", nullptr);
         return N(a) + N(b) + N(h == (XHDLL)1);
     },
     "221"},
    {"XDllLoad of a missing library answers 0 and stores null",
     [](Scratch&) {
         XHDLL h = (XHDLL)1;
         // The 0 here is also what a successful load answers in the next row, so a caller has to
         // test the handle, not the result, to know whether the library was loaded.
         const long r = XDllLoad("libvyr_no_such_library.so", &h);
         return N(r) + N(h == nullptr);
     },
     "01"},
    {"a loaded library gives its symbols and closes with 0",
     [](Scratch&) {
         XHDLL h = nullptr;
         long r = XDllLoad("libm.so.6", &h);
         // The text is wrapped in std::string because all returns of a lambda without a declared
         // return type must have the same type.
         if (h == nullptr) return std::string("not loaded");
         typedef double (*Fn)(double);
         Fn fn = (Fn)XDllGetProcAddr(h, "sqrt");
         // The expected text reads in order: load result 0, symbol found 1, sqrt(49) = 7, then 1
         // each for the unknown symbol, the null name and the null handle giving null, and last
         // the 0 from closing.
         std::string s = N(r) + N(fn != nullptr) + (fn ? N((long)fn(49.0)) : "") +
                         N(XDllGetProcAddr(h, "vyr_no_such_symbol") == nullptr) +
                         N(XDllGetProcAddr(h, nullptr) == nullptr) + N(XDllGetProcAddr(nullptr, "sqrt") == nullptr);
         // The library is closed only after the last use of fn, since a function pointer into it
         // may be invalid once it is unloaded.
         const long closed = XDllFree(h);
         return s + N(closed);
     },
     "0171110"},
    {"XDllFree of null answers 2", [](Scratch&) { return N(XDllFree(nullptr)); }, "2"},
};

// EXPECT_EQ lets the loop continue after a mismatch, so one run reports every failing row, and the
// trace adds the row's description to the message. The scratch directory is declared inside the
// loop, so no row sees another's files.
TEST(PlatformEdges, Table) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        Scratch s;
        EXPECT_EQ(r.run(s), r.want);
    }
}

}  // namespace
