// CXGLProgram: a vertex and a fragment shader linked into one GL program.
// All methods run on the thread that owns the GL context. The destructor never touches GL:
// GL objects are released only by Deinit(1) (Deinit(0) forgets them after a lost context).
#pragma once

#include "platform/xtypes.h"

class XEXPORT CXGLProgram {
public:
    CXGLProgram();
    virtual ~CXGLProgram();

    // Compiles both texts and links them. 2 for a null text; 3 when a shader does not compile
    // or the program does not link (the GL log is traced; every name is then 0); 0 on success.
    long Init(const char* szVertexSource, const char* szFragmentSource);
    // Compiles one shader of the type (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER): its name, or 0.
    unsigned int CreateShader(const char* szSource, unsigned int dwType);
    // bDestroy non-zero: detaches and deletes the shaders, glUseProgram(0), deletes the program.
    // 0: only forgets the names. Both answer 0.
    long Deinit(long bDestroy);
    // Makes the program current; 0.
    long Use();

    unsigned int GetProgramHandler() const { return m_hProgram; }
    unsigned int GetVertexShaderHandler() const { return m_hVertexShader; }
    unsigned int GetFragmentShaderHandler() const { return m_hFragmentShader; }
    // The GL location, -1 when the program has no such variable, no program or a null name.
    long GetAttribLocation(const char* szName);
    long GetUniformLocation(const char* szName);

private:
    void CheckGLError();

    unsigned int m_hProgram;
    unsigned int m_hVertexShader;
    unsigned int m_hFragmentShader;
    int32_t m_dwGLError;  // the last GL error code
};
