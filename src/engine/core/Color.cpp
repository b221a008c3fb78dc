/*
 * Prints a colour as text, with its channels in r, g, b, a order.
 */
#include "platform/Color.h"

#include <ostream>

namespace od {

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace od
