/*
 * Compiles and links a pair of named shader sources into one OpenGL program and looks up its
 * uniforms. The constructor passes both stages through Compile and then links, with one error
 * string shared by the steps: each writes to it only while it is empty, so the first failure is
 * the one reported. A failed stage still yields a shader name, which lets construction run to its
 * end without early exits.
 */
#include "backends/desktop/GlProgram.h"

#include "backends/desktop/Gl.h"

#include <vector>

#include "backends/desktop/ShaderSources.h"

namespace od::desktop {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating NUL in the length, and reports 0 when there is no log; the one
    // zero byte then makes the result "".
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, std::string_view file, const char* defines, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* source = ShaderSource(file);
    if (!source) {
        if (error.empty()) error = "no shader source " + std::string(file);
        return shader;
    }
    // The header goes first because GLSL wants its version line before other code. The null
    // lengths below tell GL that each part ends in a NUL.
    const char* parts[] = {kGlslHeader, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok && error.empty()) error = std::string(file) + ": " + InfoLog(shader, false);
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexFile, std::string_view fragmentFile,
                     const char* defines) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexFile, defines, error_);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentFile, defines, error_);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Still attached, the shaders are only marked for deletion here; GL drops them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok && error_.empty()) error_ = InfoLog(program_, true);
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) {
    // A location of -1 is stored as well, so the driver is asked once per name.
    auto it = uniforms_.find(name);
    if (it == uniforms_.end())
        it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

}  // namespace od::desktop
