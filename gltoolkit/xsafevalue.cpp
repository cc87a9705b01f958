/*
 * Holds one value of changing type in a fixed byte array and copies it in or out under the
 * object's mutex, so a reader does not see a half-written value. Fixed-width types go through
 * StoreValue and LoadValue; texts and structures are copied by length. No type is recorded: a
 * getter reinterprets the bytes at the start of the cell, so it has to match the last setter. A
 * get followed by a set takes the lock twice and is not atomic as a pair.
 */
#include "gltoolkit/xsafevalue.h"

#include <string.h>

#include "platform/xplatform.h"

#define XSAFEVALUE_TAG "XSAFEVALUE_TAG"

namespace {
// Stores a fixed-width value at the start of the cell under the mutex; answers the unlock's result.
template <typename T>
long StoreValue(void* hMutex, uint8_t* pCell, T v) {
    XMutexLock(hMutex);
    // Writes just sizeof(T) bytes, and the rest of the cell keeps its old content. On a
    // little-endian machine, if the first eight bytes are 0xFF, SetWordValue(0x1234) makes
    // GetDwordValue return 0xFFFFFFFFFFFF1234.
    memcpy(pCell, &v, sizeof(T));
    return XMutexUnlock(hMutex);
}

template <typename T>
T LoadValue(void* hMutex, const uint8_t* pCell) {
    T v;
    XMutexLock(hMutex);
    memcpy(&v, pCell, sizeof(T));
    XMutexUnlock(hMutex);
    return v;
}
}  // namespace

CXSafeValue::CXSafeValue() : m_hMutex(nullptr) {
    m_hMutex = XMutexCreate();
    if (!m_hMutex) XOS_ThrowException();
    // Zeroed so that a getter called before any setter gives 0, a null handle or an empty text.
    memset(m_cell, 0, sizeof(m_cell));
}

CXSafeValue::~CXSafeValue() {
    if (m_hMutex) {
        XMutexDestroy(m_hMutex);
        m_hMutex = nullptr;
    }
}

// A byte is widened to 64 bits, so the next seven bytes become 0.
long CXSafeValue::SetByteValue(uint8_t v) { return StoreValue<uint64_t>(m_hMutex, m_cell, v); }
long CXSafeValue::SetWordValue(uint16_t v) { return StoreValue(m_hMutex, m_cell, v); }
long CXSafeValue::SetFloatValue(float v) { return StoreValue(m_hMutex, m_cell, v); }
long CXSafeValue::SetDwordValue(unsigned long v) { return StoreValue(m_hMutex, m_cell, v); }
long CXSafeValue::SetLongValue(long v) { return StoreValue(m_hMutex, m_cell, v); }
long CXSafeValue::SetBooleanValue(long v) { return StoreValue(m_hMutex, m_cell, v); }
long CXSafeValue::SetHandleValue(void* v) { return StoreValue(m_hMutex, m_cell, v); }
long CXSafeValue::SetDoubleValue(double v) { return StoreValue(m_hMutex, m_cell, v); }

uint8_t CXSafeValue::GetByteValue() { return LoadValue<uint8_t>(m_hMutex, m_cell); }
uint16_t CXSafeValue::GetWordValue() { return LoadValue<uint16_t>(m_hMutex, m_cell); }
float CXSafeValue::GetFloatValue() { return LoadValue<float>(m_hMutex, m_cell); }
unsigned long CXSafeValue::GetDwordValue() { return LoadValue<unsigned long>(m_hMutex, m_cell); }
long CXSafeValue::GetLongValue() { return LoadValue<long>(m_hMutex, m_cell); }
long CXSafeValue::GetBooleanValue() { return LoadValue<long>(m_hMutex, m_cell); }
void* CXSafeValue::GetHandleValue() { return LoadValue<void*>(m_hMutex, m_cell); }
double CXSafeValue::GetDoubleValue() { return LoadValue<double>(m_hMutex, m_cell); }

long CXSafeValue::SetStringValue(const char* szText) {
    if (!szText) return XERR_INVALID_PARAM;
    const size_t len = strlen(szText);
    // A text of 511 characters just fits with its terminator; one of 512 is refused and the cell
    // keeps its value.
    if (len + 1 > sizeof(m_cell)) return XERR_NO_MEMORY;
    XMutexLock(m_hMutex);
    memset(m_cell, 0, sizeof(m_cell));
    memcpy(m_cell, szText, len + 1);
    XMutexUnlock(m_hMutex);
    return XERR_NONE;
}

// The buffer's size is not passed in, so the caller must provide room for the stored text and its
// terminator; 512 bytes are enough for any content.
long CXSafeValue::GetStringValue(char* szBuffer) {
    if (!szBuffer) return XERR_INVALID_PARAM;
    XMutexLock(m_hMutex);
    // The last byte of the cell only ever holds 0 (texts fit with their terminator, structures
    // hold at most 511 bytes), so the text is terminated; the bound keeps the copy within 512.
    const size_t len = strnlen(reinterpret_cast<const char*>(m_cell), sizeof(m_cell) - 1);
    memcpy(szBuffer, m_cell, len);
    szBuffer[len] = '\0';
    XMutexUnlock(m_hMutex);
    return XERR_NONE;
}

long CXSafeValue::SetStructValue(const void* pData, long lSize) {
    if (!pData || lSize < 1) return XERR_INVALID_PARAM;
    // A size of 512 is refused too, which keeps the cell's last byte at 0 as GetStringValue needs.
    if (lSize >= long(sizeof(m_cell))) {
        XOS_Trace(XSAFEVALUE_TAG, "==>CXSafeValue::SetStructValue(): [ERROR] size is too large, lSize=%ld", lSize);
        return XERR_NO_MEMORY;
    }
    XMutexLock(m_hMutex);
    memcpy(m_cell, pData, size_t(lSize));
    XMutexUnlock(m_hMutex);
    return XERR_NONE;
}

// Copies from the start of the cell whatever was stored: asking for 16 bytes after storing 8 gives
// the 8 new bytes followed by 8 older or zero ones.
long CXSafeValue::GetStructValue(void* pData, long lSize) {
    if (!pData || lSize < 1) return XERR_INVALID_PARAM;
    if (lSize >= long(sizeof(m_cell))) {
        XOS_Trace(XSAFEVALUE_TAG, "==>CXSafeValue::GetStructValue(): [ERROR] size is too large, lSize=%ld", lSize);
        return XERR_NO_MEMORY;
    }
    XMutexLock(m_hMutex);
    memcpy(pData, m_cell, size_t(lSize));
    XMutexUnlock(m_hMutex);
    return XERR_NONE;
}
