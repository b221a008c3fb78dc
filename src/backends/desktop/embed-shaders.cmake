# cmake -DDIR=shaders -DOUT=ShaderSources.cpp -P embed-shaders.cmake: every shader source of DIR
# (*.vert, *.frag, without a #version line) as a string in the program, found by file name.
file(GLOB files ${DIR}/*.vert ${DIR}/*.frag)
list(SORT files)
set(table "")
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  file(READ ${f} text)
  string(APPEND table "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
file(WRITE ${OUT}.new "// Made by embed-shaders.cmake from the shader sources; do not edit.
#include \"backends/desktop/ShaderSources.h\"

#include <string_view>

namespace od::desktop {

namespace {
struct Source {
    std::string_view name;
    const char* text;
};
const Source kSources[] = {
${table}};
}  // namespace

const char* ShaderSource(std::string_view name) {
    for (const Source& s : kSources)
        if (s.name == name) return s.text;
    return nullptr;
}

}  // namespace od::desktop
")
# Rewritten only when it changed, so an unchanged shader set rebuilds nothing.
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
