/*
 * Publishes the image's members under string names, which stand apart from the C++ names and do
 * not follow a rename.
 */
#include "platform/Image.h"

namespace od {

void Image::Describe(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
}

}  // namespace od
