#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "backends/scenario/ScenarioScript.h"
#include "platform/KeyCode.h"

namespace od::scenario {

// What the scenario player needs from the running game, wired by the runner.
struct GameAccess {
    std::function<void()> runFrame;            // one frame at the fixed delta
    std::function<double()> frameDelta;        // s
    std::function<std::string()> sceneName;
    std::function<const std::vector<std::string>&()> logLines;  // the latest lines kept
    std::function<std::size_t()> logDropped;  // lines of the run before them; none when unset
    std::function<std::vector<std::string>()> soundsPlayed;  // clip names, in order
    std::function<std::vector<std::string>()> urlsOpened;
    std::function<bool()> audioPaused;
    std::function<void(bool down)> setBackKey;
    std::function<void(KeyCode key, bool down)> setKey;  // any other key of the keyboard
    // Presses the active, visible button whose object name or label is `name`; "" or an error.
    std::function<std::string(const std::string& name)> tap;
    std::function<bool()> quitRequested;
    // Runs frames until the game can be acted on (no full-screen ad covers it), as a person
    // would wait before touching the screen; called before every command that acts on the game.
    std::function<void()> waitUntilPlayable;
};

struct CommandTraits {
    bool advancesTime = false;  // runs frames: `set` lines before the first such line apply
                                // before the first scene loads
    bool actsOnGame = false;    // presses, calls or drives: waits until the game is playable
};

// Runs a scenario against the game, command by command, between frames.
class ScenarioPlayer {
public:
    enum class Status { Ok, Failed, Error };
    struct Outcome {
        Status status = Status::Ok;
        std::string message;  // what was found instead, or what is wrong with the line
        static Outcome Ok() { return {}; }
        static Outcome Fail(std::string m) { return {Status::Failed, std::move(m)}; }
        static Outcome Bad(std::string m) { return {Status::Error, std::move(m)}; }
    };
    using Handler = std::function<Outcome(ScenarioPlayer&, const ScenarioLine&)>;

    // Commands are a table, so later systems (driving, ads) add theirs from their own files.
    static void AddCommand(const std::string& name, Handler handler, CommandTraits traits = {});
    // `expect KIND ...` forms, likewise; the handler sees the whole line (args[0] is KIND).
    static void AddExpectation(const std::string& kind, Handler handler);
    static const Handler* FindExpectation(const std::string& kind);
    static bool Knows(const std::string& name);

    ScenarioPlayer(ScenarioScript script, GameAccess game, std::ostream& out);

    // Checks every line's command word and arguments (see CheckArguments); "" or
    // "FILE:LINE: problem". Needs the commands registered, not the game.
    static std::string Check(const ScenarioScript& script);
    std::string Validate() const;
    // Runs the leading `set` lines (before anything advances time).
    Outcome ApplyPreamble();
    // Runs the rest; returns at the first failure. `failure` gets the message to print.
    Status Run(std::string& failure);

    GameAccess& game() { return game_; }
    std::ostream& out() { return out_; }
    // Runs frames for `seconds` of the fixed delta (at least one frame when seconds > 0).
    void RunSeconds(double seconds);
    bool quit() const { return game_.quitRequested && game_.quitRequested(); }

    // State of the order-checking expects.
    std::size_t logCursor = 0;
    std::size_t soundCursor = 0;

private:
    struct Command {
        Handler handler;
        CommandTraits traits;
    };
    static std::map<std::string, Command>& Commands();
    static std::map<std::string, Handler>& Expectations();
    std::size_t PreambleEnd() const;

    ScenarioScript script_;
    GameAccess game_;
    std::ostream& out_;
    std::size_t next_ = 0;
};

// Registers the core commands (set, wait, wait-scene, call, tap, key, expect, print).
void RegisterCoreScenarioCommands();

}  // namespace od::scenario
