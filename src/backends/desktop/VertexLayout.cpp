/*
 * Turns a list of attribute sizes into the stride, offsets and enabled attributes of an
 * interleaved vertex.
 */
#include "backends/desktop/VertexLayout.h"

#include <numeric>

#include "backends/desktop/Gl.h"

namespace od::desktop {

int SetFloatLayout(std::initializer_list<int> components) {
    const int floats = std::accumulate(components.begin(), components.end(), 0);
    // In bytes: {2, 2, 4} makes 8 floats, a stride of 32 and offsets of 0, 8 and 16.
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    GLuint attribute = 0;
    int offset = 0;
    for (const int n : components) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        ++attribute;
        offset += n;
    }
    return floats;
}

}  // namespace od::desktop
