// A 512-byte value cell guarded by its own recursive mutex: several threads set and read it
// without further locking. Every accessor holds the mutex for its whole access.
#pragma once

#include "platform/xtypes.h"

#define XSAFEVALUE_CELL_SIZE 512

class XEXPORT CXSafeValue {
public:
    CXSafeValue();
    virtual ~CXSafeValue();
    CXSafeValue(const CXSafeValue&) = delete;
    CXSafeValue& operator=(const CXSafeValue&) = delete;

    // Fixed widths at the start of the cell. A byte is stored widened to 8 bytes; words and floats
    // write their own 2 or 4 bytes; the others 8 bytes. The setters answer the unlock's result.
    long SetByteValue(uint8_t v);
    long SetWordValue(uint16_t v);
    long SetFloatValue(float v);
    long SetDwordValue(unsigned long v);
    long SetLongValue(long v);
    long SetBooleanValue(long v);
    long SetHandleValue(void* v);
    long SetDoubleValue(double v);

    uint8_t GetByteValue();
    uint16_t GetWordValue();
    float GetFloatValue();
    unsigned long GetDwordValue();
    long GetLongValue();
    long GetBooleanValue();
    void* GetHandleValue();
    double GetDoubleValue();

    // 2 for null; 4 when length + terminator exceeds 512 bytes; else clears the cell and copies.
    long SetStringValue(const char* szText);
    // 2 for null; else copies the string in the cell with its terminator (at most 512 bytes).
    long GetStringValue(char* szBuffer);
    // 2 for null or lSize < 1; 4 for lSize >= 512; else copies lSize bytes (the rest unchanged).
    long SetStructValue(const void* pData, long lSize);
    long GetStructValue(void* pData, long lSize);

private:
    uint8_t m_cell[XSAFEVALUE_CELL_SIZE];
    void* m_hMutex;
};
