#pragma once

#include <map>
#include <string>
#include <string_view>

namespace od::desktop {

// One linked OpenGL shader program with its uniforms by name. Needs a current context.
class GlProgram {
public:
    // From two files of shaders/ (e.g. "mesh.vert", "mesh.frag"), compiled as the GLSL
    // of the build (desktop 3.30 core, or ES 3.00 in the browser).
    // `defines` ("#define SHEEN\n") go after the version line: a variant of the same sources.
    // Check `error()`: "" when both stages compiled and linked.
    GlProgram(std::string_view vertexFile, std::string_view fragmentFile, const char* defines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    const std::string& error() const { return error_; }
    void Use() const;
    // -1 for a uniform the program does not have (the driver may drop unused ones).
    int Uniform(const char* name);

private:
    unsigned program_ = 0;
    std::map<std::string, int> uniforms_;
    std::string error_;
};

}  // namespace od::desktop
