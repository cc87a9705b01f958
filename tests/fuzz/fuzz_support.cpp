/*
 * Gives the process one temporary folder, made at the first ScratchDir() call and removed by a
 * static destructor at normal exit, and writes input bytes to files for harnesses that need a
 * path.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <vector>

namespace vyrfuzz {

namespace {

struct Scratch {
    std::string dir;
    Scratch() {
        const char* base = getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vyr_fuzz_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) dir = buf.data();
        FUZZ_CHECK(!dir.empty(), "no scratch folder under %s", tmpl.c_str());
    }
    ~Scratch() {
        if (!dir.empty()) {
            const std::string cmd = "rm -rf '" + dir + "'";
            if (system(cmd.c_str()) != 0) fprintf(stderr, "could not remove %s\n", dir.c_str());
        }
    }
};

}  // namespace

const std::string& ScratchDir() {
    static Scratch s;
    return s.dir;
}

std::string ScratchFile(const char* name) { return ScratchDir() + "/" + name; }

bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || fwrite(data, 1, size, f) == size;
    // fclose flushes, so a full disk may show only here; it comes first in the expression so that
    // the file is closed after a short write too.
    return fclose(f) == 0 && ok;
}

}  // namespace vyrfuzz
