/*
 * Judges a parsed scenario line before its command's handler runs. CheckArguments looks the
 * command up in a table of shapes, lets CheckShape test the argument count and numeric ranges,
 * then applies further rules for set, key, hold, ads and expect, which a shape cannot express.
 * Each step returns an empty string or the problem, and the first problem ends the check.
 * Expectation names are looked up in ScenarioPlayer, so its handlers must be registered before a
 * script is checked.
 */
#include "backends/scenario/ScenarioChecks.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <map>
#include <vector>

#include "backends/scenario/ScenarioPlayer.h"
#include "engine/core/NumberText.h"
#include "engine/input/InputSystem.h"
#include "platform/TouchControls.h"

namespace od::scenario {

namespace {

constexpr double kLongest = 1e5;  // s of simulated time a command may wait: more than a day
constexpr double kFar = 1e6;      // m, or m/s, or degrees: beyond anything in the world
constexpr std::size_t kMany = 64;

struct Number {
    std::size_t index;  // into the line's arguments
    double lo, hi;
    bool whole = false;
};

// least and most count the arguments without the command word. An index in numbers may lie at or
// past least: it then describes an optional number, checked only when given.
struct Shape {
    std::size_t least, most;  // arguments
    std::vector<Number> numbers;
};

const Number kWait{0, 0, kLongest};

const std::map<std::string, Shape>& Commands() {
    static const std::map<std::string, Shape> shapes = {
        {"wait", {1, 1, {kWait}}},
        {"wait-scene", {1, 2, {{1, 0, kLongest}}}},
        {"call", {1, 2, {}}},
        {"tap", {1, 1, {}}},
        {"key", {1, 2, {{1, 0, kLongest}}}},
        {"set", {3, 3, {}}},
        {"hold", {2, 2, {{1, 0, kLongest}}}},
        {"drive-into", {1, 2, {}}},
        {"teleport", {3, 4, {{0, -kFar, kFar}, {1, -kFar, kFar}, {2, -kFar, kFar}, {3, -kFar, kFar}}}},
        {"hit-vehicle", {1, 1, {{0, 0, kFar}}}},
        {"hand-over", {1, 2, {{0, INT_MIN, INT_MAX, true}, {1, INT_MIN, INT_MAX, true}}}},
        {"through-countdown", {0, 0, {}}},
        {"drive-course", {0, 0, {}}},
        {"autodrive", {0, 1, {kWait}}},
        {"ads", {2, kMany, {}}},
        {"expect", {1, kMany, {}}},
    };
    return shapes;
}

// The `expect` forms with numbers; args[0] is the form's name.
const std::map<std::string, Shape>& Expectations() {
    static const std::map<std::string, Shape> shapes = {
        {"speed-above", {2, 2, {{1, -kFar, kFar}}}},
        {"speed-below", {2, 2, {{1, -kFar, kFar}}}},
        {"turned-above", {2, 2, {{1, -kFar, kFar}}}},
        {"height-above", {2, 2, {{1, -kFar, kFar}}}},
        {"near", {3, 3, {{2, 0, kFar}}}},
        {"distance", {4, 4, {{2, -kFar, kFar}, {3, 0, kFar}}}},
        {"within", {5, 5, {{1, -kFar, kFar}, {2, -kFar, kFar}, {3, -kFar, kFar}, {4, -kFar, kFar}}}},
        {"upright", {1, 1, {}}},
    };
    return shapes;
}

std::string CheckShape(const Shape& shape, const std::vector<std::string>& args) {
    if (args.size() < shape.least || args.size() > shape.most) return "wrong number of arguments";
    for (const Number& n : shape.numbers) {
        // An optional number left out is accepted: `wait-scene Garage` has one argument, so the
        // number at index 1 is skipped.
        if (n.index >= args.size()) continue;
        std::string problem;
        if (!engine::ReadNumber(args[n.index], n.lo, n.hi, n.whole, &problem))
            return Shown(args[n.index]) + ": " + problem;
    }
    return {};
}

// Reads args[0] and args[2] without looking at the size, so it must run after CheckShape has held
// `set` to exactly three arguments. A string value is taken as it is.
std::string CheckSet(const std::vector<std::string>& args) {
    const std::string& kind = args[0];
    std::string problem;
    if (kind == "int" && !engine::ReadNumber(args[2], INT_MIN, INT_MAX, true, &problem))
        return "not an int: " + Shown(args[2]) + ": " + problem;
    if (kind == "float" && !engine::ReadNumber(args[2], -FLT_MAX, FLT_MAX, false, &problem))
        return "not a float: " + Shown(args[2]) + ": " + problem;
    if (kind != "int" && kind != "float" && kind != "string")
        return "expected int, float or string, got " + Shown(kind);
    return {};
}

}  // namespace

std::string Shown(const std::string& text) {
    constexpr std::size_t kLongestShown = 80;
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit counts bytes of the input, not of the result: 80 bytes are shown whole, the
        // dots stand for the 81st onwards, and an escaped byte, such as a tab shown as \x09, still
        // counts as one.
        if (i == kLongestShown) {
            shown += "...";
            break;
        }
        // Unsigned, because where char is signed a UTF-8 byte from 0x80 up would be negative and
        // be escaped as a control character.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += text[i];
        }
    }
    return shown + "\"";
}

std::string CheckArguments(const ScenarioLine& line) {
    const auto command = Commands().find(line.command);
    if (command == Commands().end()) return {};
    if (auto e = CheckShape(command->second, line.args); !e.empty()) return e;
    if (line.command == "set") return CheckSet(line.args);
    if (line.command == "key" && line.args[0] != "escape" &&
        engine::KeyCodeFromName(line.args[0]) == KeyCode::None)
        return "no key named " + Shown(line.args[0]) + " (escape, or a key such as W or UpArrow)";
    if (line.command == "hold") {
        const std::string& names = line.args[0];
        // For gas+left the first pass ends at index 3 and the second at 8, the size, so start
        // becomes 9 and the loop stops. The <= lets an empty name, as after the plus in `gas+`,
        // reach the lookup too.
        for (std::size_t start = 0; start <= names.size();) {
            const std::size_t plus = std::min(names.find('+', start), names.size());
            TouchControls::Control control;
            if (!TouchControls::ControlFromName(names.substr(start, plus - start), control))
                return "unknown control " + Shown(names.substr(start, plus - start)) +
                       " (gas, brake, left, right, handbrake, nitro)";
            start = plus + 1;
        }
    }
    if (line.command == "ads" && line.args[1] == "slow") {
        if (line.args.size() != 3) return "expected ads NETWORK.KIND slow SECONDS";
        return CheckShape({3, 3, {{2, 0, kLongest}}}, line.args);
    }
    if (line.command == "expect") {
        if (!ScenarioPlayer::FindExpectation(line.args[0]))
            return "unknown expectation " + Shown(line.args[0]);
        const auto form = Expectations().find(line.args[0]);
        // A registered form with no entry here has had its name and the general argument count
        // checked; the rest is left to its handler.
        if (form != Expectations().end()) return CheckShape(form->second, line.args);
    }
    return {};
}

}  // namespace od::scenario
