/*
 * Plays a parsed script through two shared tables, one of command handlers and one of expect
 * handlers, which other files fill by name. The calls have an order: register, then Check or
 * Validate, then ApplyPreamble before the first scene, then Run. ApplyPreamble and Run both use
 * PreambleEnd, so they agree on which set and ads lines are already done. Handlers receive the
 * player itself and reach the game through it.
 */
#include "backends/scenario/ScenarioPlayer.h"

#include <algorithm>
#include <cmath>

#include "backends/scenario/ScenarioChecks.h"

namespace od::scenario {

// Built on the first call, so registering from another file does not depend on the order in which
// static objects are set up.
std::map<std::string, ScenarioPlayer::Command>& ScenarioPlayer::Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

std::map<std::string, ScenarioPlayer::Handler>& ScenarioPlayer::Expectations() {
    static std::map<std::string, Handler> expectations;
    return expectations;
}

// A name already in the table gets the new handler and traits, so registering twice leaves one
// entry.
void ScenarioPlayer::AddCommand(const std::string& name, Handler handler, CommandTraits traits) {
    Commands()[name] = {std::move(handler), traits};
}

void ScenarioPlayer::AddExpectation(const std::string& kind, Handler handler) {
    Expectations()[kind] = std::move(handler);
}

const ScenarioPlayer::Handler* ScenarioPlayer::FindExpectation(const std::string& kind) {
    auto it = Expectations().find(kind);
    return it == Expectations().end() ? nullptr : &it->second;
}

bool ScenarioPlayer::Knows(const std::string& name) { return Commands().count(name) != 0; }

ScenarioPlayer::ScenarioPlayer(ScenarioScript script, GameAccess game, std::ostream& out)
    : script_(std::move(script)), game_(std::move(game)), out_(out) {}

std::string ScenarioPlayer::Check(const ScenarioScript& script) {
    for (const auto& line : script.lines) {
        const std::string where = script.file + ":" + std::to_string(line.number) + ": ";
        if (!Knows(line.command)) return where + "unknown command " + Shown(line.command);
        if (auto e = CheckArguments(line); !e.empty()) return where + line.command + ": " + e;
    }
    return {};
}

std::string ScenarioPlayer::Validate() const {
    return Check(script_);
}

std::size_t ScenarioPlayer::PreambleEnd() const {
    for (std::size_t i = 0; i < script_.lines.size(); ++i) {
        auto it = Commands().find(script_.lines[i].command);
        if (it != Commands().end() && it->second.traits.advancesTime) return i;
    }
    return script_.lines.size();
}

ScenarioPlayer::Outcome ScenarioPlayer::ApplyPreamble() {
    // Only the store-writing lines of the preamble run before the first scene; the rest run in
    // order once the game is up.
    const std::size_t end = PreambleEnd();
    for (std::size_t i = 0; i < end; ++i) {
        const auto& line = script_.lines[i];
        if (line.command != "set" && line.command != "ads") continue;
        Outcome o = Commands()[line.command].handler(*this, line);
        if (o.status != Status::Ok) {
            o.message = script_.file + ":" + std::to_string(line.number) + ": " + line.text +
                        ": " + o.message;
            return o;
        }
    }
    return Outcome::Ok();
}

ScenarioPlayer::Status ScenarioPlayer::Run(std::string& failure) {
    const std::size_t preamble = PreambleEnd();
    for (std::size_t i = 0; i < script_.lines.size(); ++i) {
        const auto& line = script_.lines[i];
        // ApplyPreamble has already run these; a set or ads line after the first time-advancing
        // command runs here, in its place.
        if (i < preamble && (line.command == "set" || line.command == "ads")) continue;
        // A quit request ends the run with Ok, and the later lines do not run.
        if (quit()) break;
        // operator[] would add an unknown name with an empty handler, and calling that throws, so
        // the script must have passed Check first.
        const Command& command = Commands()[line.command];
        if (command.traits.actsOnGame && game_.waitUntilPlayable) game_.waitUntilPlayable();
        Outcome o = command.handler(*this, line);
        if (o.status == Status::Error) {
            // A bad line is one line, like every other refusal.
            failure = "overdrive: " + script_.file + ":" + std::to_string(line.number) + ": " +
                      Shown(line.text) + ": " + o.message;
            return o.status;
        }
        if (o.status != Status::Ok) {
            failure = script_.file + ":" + std::to_string(line.number) + ": " + line.text +
                      "\n  found: " + o.message;
            return o.status;
        }
    }
    return Status::Ok;
}

void ScenarioPlayer::RunSeconds(double seconds) {
    const double dt = game_.frameDelta();
    // At a delta of 0.02 s, 1 s gives 50 frames, while 0.004 s rounds to 0 and the loop raises it
    // to one. quit() is asked before each frame, so a quit cuts a long wait short.
    const auto frames = static_cast<long>(std::llround(seconds / dt));
    if (seconds <= 0) return;
    for (long i = 0; i < std::max(1L, frames) && !quit(); ++i) game_.runFrame();
}

}  // namespace od::scenario
