/*
 * Builds the command-line check for numbers: engine::ReadNumber judges the text, and its problem
 * message becomes the option's error; an empty result accepts the text.
 */
#include "app/NumberOptions.h"

#include <string>

#include "engine/core/NumberText.h"

namespace od {

CLI::Validator NumberIn(double lo, double hi, bool whole) {
    return CLI::Validator(
        [lo, hi, whole](std::string& text) -> std::string {
            std::string problem;
            if (engine::ReadNumber(text, lo, hi, whole, &problem)) return {};
            return problem;
        },
        (whole ? "whole number " : "number ") + engine::RangeText(lo, hi));
}

}  // namespace od
