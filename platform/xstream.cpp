// File streams over the system library's buffered files, and the file-name operations.
#include "platform/xplatform.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stream record: the file, a word nothing sets, the size measured at open.
struct XStreamRec {
    FILE* fp;
    long reserved;
    // Measured once by XStreamOpenFromFile and not updated by later writes, so a file opened with
    // "wb" reports 0 until it is closed.
    long size;
};
static_assert(sizeof(XStreamRec) == 24, "stream record: three 64-bit words");

// Copies a path into a private buffer of XPATH_MAX_CHARS + 1 bytes; refuses null and longer paths.
bool CopyPath(const char* path, char (&buf)[XPATH_MAX_CHARS + 1]) {
    if (path == nullptr) return false;
    // strnlen looks at no more than 260 bytes, so an endless string is not run through. A length
    // of 259 passes and puts the terminator in buf[259], the last byte; 260 is refused.
    size_t len = strnlen(path, XPATH_MAX_CHARS + 1);
    if (len > XPATH_MAX_CHARS) return false;
    memcpy(buf, path, len);
    buf[len] = '\0';
    return true;
}

// An unknown mode falls back to "rb", which neither creates nor truncates a file.
const char* ModeString(long mode) {
    switch (mode) {
        case XSTREAM_MODE_READ: return "rb";
        case XSTREAM_MODE_WRITE: return "wb";
        case XSTREAM_MODE_APPEND:
        case XSTREAM_MODE_APPEND2: return "a";
        case XSTREAM_MODE_READWRITE: return "r+";
        case XSTREAM_MODE_WRITEREAD: return "w+";
        default: return "rb";
    }
}

int OpenFlags(long mode) {
    switch (mode) {
        case XSTREAM_MODE_WRITE: return O_WRONLY | O_CREAT | O_TRUNC;
        case XSTREAM_MODE_APPEND:
        case XSTREAM_MODE_APPEND2: return O_WRONLY | O_CREAT | O_APPEND;
        case XSTREAM_MODE_READWRITE: return O_RDWR;
        case XSTREAM_MODE_WRITEREAD: return O_RDWR | O_CREAT | O_TRUNC;
        default: return O_RDONLY;
    }
}

// Opens the path as the mode's fopen would, but only a regular file: a directory (a name such
// as "." or "dir/") opens for reading and would measure as 2^63 - 1 bytes, and a pipe or device
// has no size and may block the caller. Opened without blocking, checked with fstat, then made
// a buffered file of the mode. Null for anything else.
FILE* OpenRegularFile(const char* path, long mode) {
    const int fd = open(path, OpenFlags(mode) | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    const int fl = fcntl(fd, F_GETFL);
    if (fl != -1) (void)fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    FILE* fp = fdopen(fd, ModeString(mode));
    if (fp == nullptr) close(fd);
    return fp;
}

XStreamRec* Rec(XHSTREAM h) { return static_cast<XStreamRec*>(h); }

}  // namespace

extern "C" {

XHSTREAM XStreamOpenFromFile(const char* path, long mode) {
    char p[XPATH_MAX_CHARS + 1];
    if (!CopyPath(path, p)) return nullptr;
    XStreamRec* rec = static_cast<XStreamRec*>(XMemAlloc(sizeof(XStreamRec)));
    if (rec == nullptr) return nullptr;
    memset(rec, 0, sizeof(*rec));
    rec->fp = OpenRegularFile(p, mode);
    if (rec->fp == nullptr) {
        XMemFree(rec);
        return nullptr;
    }
    if (fseek(rec->fp, 0, SEEK_END) == 0) {
        long size = ftell(rec->fp);
        rec->size = size > 0 ? size : 0;
    }
    fseek(rec->fp, 0, SEEK_SET);
    return rec;
}

long XStreamClose(XHSTREAM h) {
    if (h == nullptr) return 0;
    if (Rec(h)->fp != nullptr) fclose(Rec(h)->fp);
    XMemFree(h);
    return 1;
}

long XStreamRead(XHSTREAM h, void* buf, long size) {
    if (h == nullptr || buf == nullptr || size < 1) return 0;
    // One item of size bytes is asked for, so the answer is all or nothing: 16 bytes wanted with
    // 10 left gives 0, though the position has moved.
    return static_cast<long>(fread(buf, static_cast<size_t>(size), 1, Rec(h)->fp));
}

long XStreamWrite(XHSTREAM h, const void* buf, long size) {
    if (h == nullptr || buf == nullptr || size < 1) return 0;
    return static_cast<long>(fwrite(buf, static_cast<size_t>(size), 1, Rec(h)->fp));
}

long XStreamFlush(XHSTREAM h) {
    if (h == nullptr) return 0;
    return fflush(Rec(h)->fp) == 0 ? 1 : 0;
}

long XStreamSeek(XHSTREAM h, long origin, long offset) {
    if (h == nullptr) return -1;
    // The codes can't be passed straight through: here 1 is the end and 2 the current position,
    // while the usual SEEK_CUR is 1 and SEEK_END is 2.
    int whence = origin == XSTREAM_SEEK_END ? SEEK_END : origin == XSTREAM_SEEK_CUR ? SEEK_CUR : SEEK_SET;
    return fseek(Rec(h)->fp, offset, whence) == 0 ? 0 : -1;
}

long XStreamTell(XHSTREAM h) {
    if (h == nullptr) return -1;
    return ftell(Rec(h)->fp);
}

long XStreamGetSize(XHSTREAM h) {
    if (h == nullptr) return 0;
    return Rec(h)->size;
}

long XStreamIsFileExists(const char* path) {
    char p[XPATH_MAX_CHARS + 1];
    if (!CopyPath(path, p)) return 0;
    FILE* fp = OpenRegularFile(p, XSTREAM_MODE_READ);
    if (fp == nullptr) return 0;
    fclose(fp);
    return 1;
}

long XStreamFileDelete(const char* path) {
    char p[XPATH_MAX_CHARS + 1];
    if (!CopyPath(path, p)) return 0;
    return remove(p) == 0 ? 1 : 0;
}

long XStreamFileRename(const char* oldPath, const char* newPath) {
    char a[XPATH_MAX_CHARS + 1], b[XPATH_MAX_CHARS + 1];
    if (!CopyPath(oldPath, a) || !CopyPath(newPath, b)) return 0;
    // POSIX rename replaces an existing file at the new path, and fails across file systems.
    return rename(a, b) == 0 ? 1 : 0;
}

// Copy and move are not implemented: they only take their paths and answer 0.
long XStreamFileCopy(const char* src, const char* dst) {
    char a[XPATH_MAX_CHARS + 1], b[XPATH_MAX_CHARS + 1];
    (void)CopyPath(src, a);
    (void)CopyPath(dst, b);
    return 0;
}

long XStreamFileMove(const char* src, const char* dst) {
    char a[XPATH_MAX_CHARS + 1], b[XPATH_MAX_CHARS + 1];
    (void)CopyPath(src, a);
    (void)CopyPath(dst, b);
    return 0;
}

}  // extern "C"
