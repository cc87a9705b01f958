// Pieces shared by the fuzzing harnesses. Each harness defines LLVMFuzzerTestOneInput (and may
// define LLVMFuzzerInitialize); the same file links either with libFuzzer (./vyr fuzz, clang) or
// with replay_main.cpp, which feeds it the checked-in corpus and regressions as an ordinary test.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

// A broken expectation: the message, then abort() (a crash to libFuzzer, a failure to ctest).
#define FUZZ_CHECK(cond, ...)                                                        \
    do {                                                                             \
        if (!(cond)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s: ", __FILE__, __LINE__, #cond); \
            fprintf(stderr, __VA_ARGS__);                                            \
            fprintf(stderr, "\n");                                                   \
            abort();                                                                 \
        }                                                                            \
    } while (0)

namespace vyrfuzz {

// A folder of this process for the harness's files (made once, under $TMPDIR or /tmp, removed at
// exit).
const std::string& ScratchDir();
// ScratchDir() + "/" + name.
std::string ScratchFile(const char* name);
// Writes the bytes to the path; false when it cannot.
bool WriteBytes(const std::string& path, const uint8_t* data, size_t size);

// Reads the input as a little script: bytes, small integers and picks from lists, all answering
// 0 (or the first entry) once the input is used up.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool Done() const { return p_ >= end_; }
    uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
    // Multi-byte reads and every use below take their bytes in order (never two reads in one
    // expression, whose order C++ leaves open), so a script means the same with every compiler.
    uint32_t U16() {
        const uint32_t lo = Byte();
        return lo | ((uint32_t)Byte() << 8);
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | (U16() << 16);
    }
    // One of n entries (n > 0).
    template <typename T, size_t N>
    T Pick(const T (&list)[N]) { return list[Byte() % N]; }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

}  // namespace vyrfuzz
