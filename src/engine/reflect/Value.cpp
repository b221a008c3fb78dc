/*
 * Gives a Value's kind as words for error messages and its content as readable text, going down
 * into arrays and records by recursion. Both switches use the variant's index, so their case
 * numbers must follow the order of its alternatives.
 */
#include "platform/Value.h"

#include <charconv>
#include <cmath>

#include "platform/Portable.h"

namespace od {

namespace {
std::string Number(double d) {
    // Whole numbers print without a fraction, 3.0 as "3". The tests for finite and below 1e15 keep
    // the cast within the range of long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        return std::to_string(static_cast<long long>(d));
    }
    // Values come from float fields: the shortest text that reads back as the same float.
    const float f = static_cast<float>(d);
    // A float 0.1 widened to double passes this test and prints as 0.1, not as the longer digits
    // of the double.
    return static_cast<double>(f) == d ? ShortestText(f) : ShortestText(d);
}
}  // namespace

const char* Value::kindName() const {
    switch (v_.index()) {
        case 0: return "null";
        case 1: return "a bool";
        case 2: return "an integer";
        case 3: return "a number";
        case 4: return "a string";
        case 5: return "an array";
        case 6: return "an object";
        default: return "a reference";
    }
}

std::string Value::ToString() const {
    switch (v_.index()) {
        case 0: return "null";
        case 1: return asBool() ? "true" : "false";
        case 2: return std::to_string(asInt());
        case 3: return Number(std::get<double>(v_));
        case 4: return asString();
        case 5: {
            std::string s = "[";
            for (std::size_t i = 0; i < asArray().size(); ++i) {
                if (i) s += ", ";
                s += asArray()[i].ToString();
            }
            return s + "]";
        }
        case 6: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : asRecord()) {
                if (!first) s += ", ";
                first = false;
                s += k + ": " + v.ToString();
            }
            return s + "}";
        }
        default: {
            // The handle is resolved at the moment of printing, so one whose object is gone prints
            // as null.
            Object* o = detail::ResolveHandle(asHandle());
            return o ? o->name() : "null";
        }
    }
}

}  // namespace od
