// CXGLProgram: shader compilation and program linking.
#include "gltoolkit/xglprogram.h"

#include "gltoolkit/xgl.h"
#include "platform/xplatform.h"

// Compiles two shader texts, links them and keeps the three resulting names until Deinit. Init
// runs CreateShader for each stage, and a failure at a later step releases what was made before
// it, so an object that started empty ends either complete or empty again. After a successful
// Init, Use makes the program current and the location queries look up its variables. A second
// Init replaces the stored names without releasing them, so Deinit has to come in between.
#define XGLPROG_TAG "OMBRIX_ENG_XGLPROG"

CXGLProgram::CXGLProgram() : m_hProgram(0), m_hVertexShader(0), m_hFragmentShader(0), m_dwGLError(0) {}

CXGLProgram::~CXGLProgram() {}

void CXGLProgram::CheckGLError() {
    // Reading the error clears it in GL, so checking after each call ties an error to the call
    // that raised it.
    m_dwGLError = (int32_t)glGetError();
    if (m_dwGLError != 0) XOS_ThrowException();
}

unsigned int CXGLProgram::CreateShader(const char* szSource, unsigned int dwType) {
    if (!szSource) return 0;
    GLuint hShader = glCreateShader(dwType);
    CheckGLError();
    if (hShader == 0) {
        XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::CreateShader(): fail to create shader");
        return 0;
    }
    // A null length array makes GL read the text up to its terminator, so the source must be
    // null-terminated.
    glShaderSource(hShader, 1, &szSource, nullptr);
    CheckGLError();
    glCompileShader(hShader);
    CheckGLError();
    GLint status = 0;
    glGetShaderiv(hShader, GL_COMPILE_STATUS, &status);
    CheckGLError();
    if (!status) {
        GLint logLength = 0;
        glGetShaderiv(hShader, GL_INFO_LOG_LENGTH, &logLength);
        CheckGLError();
        // Keeps the allocation below at one byte or more.
        if (logLength < 0) logLength = 0;
        char* szLog = (char*)XMemAlloc((long)logLength + 1);
        if (szLog) {
            // An empty string to begin with, so the trace has valid text even when there is no log
            // to fetch.
            szLog[0] = '\0';
            if (logLength > 0) glGetShaderInfoLog(hShader, logLength, nullptr, szLog);
            CheckGLError();
            szLog[logLength] = '\0';
            XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::CreateShader(): Compilation error in shader: %s\n", szLog);
            XMemFree(szLog);
        } else {
            XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::CreateShader(): Compilation error in shader: %s\n", "");
        }
        // The caller gets 0 and could not release the failed shader itself.
        glDeleteShader(hShader);
        CheckGLError();
        return 0;
    }
    XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::CreateShader(): successful, hShader=0x%x", hShader);
    return hShader;
}

long CXGLProgram::Init(const char* szVertexSource, const char* szFragmentSource) {
    if (!szVertexSource || !szFragmentSource) return XERR_INVALID_PARAM;
    unsigned long tStart = XOS_GetCurrTimeStamp();

    m_hVertexShader = CreateShader(szVertexSource, GL_VERTEX_SHADER);
    if (m_hVertexShader == 0) {
        XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::Init(): [ERROR] fail to create vertex shader");
        return XERR_UNSUPPORTED;
    }
    m_hFragmentShader = CreateShader(szFragmentSource, GL_FRAGMENT_SHADER);
    if (m_hFragmentShader == 0) {
        XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::Init(): fail to create fragment shader");
        // The vertex shader compiled, but without its partner it has no use, and its name is about
        // to be forgotten.
        glDeleteShader(m_hVertexShader);
        CheckGLError();
        m_hVertexShader = 0;
        return XERR_UNSUPPORTED;
    }
    m_hProgram = glCreateProgram();
    CheckGLError();
    if (m_hProgram == 0) {
        XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::Init(): fail to create program");
        glDeleteShader(m_hVertexShader);
        CheckGLError();
        glDeleteShader(m_hFragmentShader);
        CheckGLError();
        m_hVertexShader = 0;
        m_hFragmentShader = 0;
        return XERR_UNSUPPORTED;
    }
    glAttachShader(m_hProgram, m_hVertexShader);
    CheckGLError();
    glAttachShader(m_hProgram, m_hFragmentShader);
    CheckGLError();
    glLinkProgram(m_hProgram);
    CheckGLError();

    // A driver may put off linking work until the status is asked for, so the query gets its own
    // timing.
    unsigned long tCheck = XOS_GetCurrTimeStamp();
    GLint linked = 0;
    glGetProgramiv(m_hProgram, GL_LINK_STATUS, &linked);
    CheckGLError();
    unsigned long tEnd = XOS_GetCurrTimeStamp();
    // The shaders stay attached after success; Deinit detaches and deletes them.
    if (linked) {
        XOS_Trace(XGLPROG_TAG,
                  "==>CXGLProgram::Init(): successful, total costTime=%ldms, check link result costTime = %ldms, m_hProgram=0x%x",
                  (long)(tEnd - tStart), (long)(tEnd - tCheck), m_hProgram);
        return XERR_NONE;
    }

    GLint logLength = 0;
    glGetProgramiv(m_hProgram, GL_INFO_LOG_LENGTH, &logLength);
    CheckGLError();
    char* szLog = nullptr;
    // The length counts the terminator, so 1 means an empty log and goes to the plain message.
    if (logLength >= 2) szLog = (char*)XMemAlloc((long)logLength + 2);
    if (szLog) {
        XMemSet(szLog, 0, (long)logLength + 2);
        glGetProgramInfoLog(m_hProgram, logLength, nullptr, szLog);
        CheckGLError();
        XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::Init(): fail to link program, %s", szLog);
        XMemFree(szLog);
    } else {
        XOS_Trace(XGLPROG_TAG, "==>CXGLProgram::Init(): fail to link program");
    }
    // The shaders detached and deleted, the program deleted, the names forgotten.
    Deinit(1);
    return XERR_UNSUPPORTED;
}

long CXGLProgram::Deinit(long bDestroy) {
    if (bDestroy) {
        // Deleting an attached shader merely flags it, so both are detached first for the deletion
        // to take effect.
        if (m_hProgram != 0) {
            if (m_hVertexShader != 0) {
                glDetachShader(m_hProgram, m_hVertexShader);
                CheckGLError();
            }
            if (m_hFragmentShader != 0) {
                glDetachShader(m_hProgram, m_hFragmentShader);
                CheckGLError();
            }
        }
        if (m_hVertexShader != 0) {
            glDeleteShader(m_hVertexShader);
            CheckGLError();
        }
        if (m_hFragmentShader != 0) {
            glDeleteShader(m_hFragmentShader);
            CheckGLError();
        }
        if (m_hProgram != 0) {
            // A program in use is likewise kept alive until it is no longer current.
            glUseProgram(0);
            CheckGLError();
            glDeleteProgram(m_hProgram);
            CheckGLError();
        }
    }
    m_hProgram = 0;
    m_hVertexShader = 0;
    m_hFragmentShader = 0;
    return XERR_NONE;
}

long CXGLProgram::Use() {
    glUseProgram(m_hProgram);
    CheckGLError();
    return XERR_NONE;
}

long CXGLProgram::GetAttribLocation(const char* szName) {
    if (!szName || m_hProgram == 0) return -1;
    GLint loc = glGetAttribLocation(m_hProgram, szName);
    CheckGLError();
    return (long)loc;
}

// A uniform the linker dropped as unused also gives -1, which glUniform calls ignore without an
// error.
long CXGLProgram::GetUniformLocation(const char* szName) {
    if (!szName || m_hProgram == 0) return -1;
    GLint loc = glGetUniformLocation(m_hProgram, szName);
    CheckGLError();
    return (long)loc;
}
