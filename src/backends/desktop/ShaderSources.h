#pragma once

#include <string_view>

namespace od::desktop {

// Every shader is one source in shaders/ that compiles both as desktop GLSL 3.30 core and as
// GLSL ES 3.00 (WebGL 2): the source has no #version line, states its precision, and keeps to
// what both offer. The header of the language it is compiled as goes first.
inline constexpr const char* kDesktopGlslHeader = "#version 330 core\n";
inline constexpr const char* kEsGlslHeader = "#version 300 es\n";
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader = kEsGlslHeader;
#else
inline constexpr const char* kGlslHeader = kDesktopGlslHeader;
#endif

// The source of the shader file `name` (e.g. "mesh.frag"), or nullptr when there is none.
const char* ShaderSource(std::string_view name);

}  // namespace od::desktop
