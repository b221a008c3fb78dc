// The scenario commands every run has: store writes, waiting, calls and taps, the back key,
// expectations and prints.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "backends/scenario/FieldLookup.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Arguments.h"
#include "engine/store/SettingsStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od::scenario {

namespace {
using Outcome = ScenarioPlayer::Outcome;

// Both bounds are inclusive and count the words after the command name, so `key W 2` has two
// arguments. Callers return the outcome at once unless it is Ok, which makes the later args[0] and
// args[1] reads valid.
Outcome NeedArgs(const ScenarioLine& line, std::size_t min, std::size_t max) {
    if (line.args.size() < min || line.args.size() > max)
        return Outcome::Bad("wrong number of arguments");
    return Outcome::Ok();
}

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot read, so `end` must have reached the end of
    // the text: "2s" is refused. Negative numbers, infinity and NaN are refused too, NaN because
    // it fails `out >= 0`. `out` is written even when the result is false.
    return !text.empty() && end == text.c_str() + text.size() && out >= 0 && std::isfinite(out);
}

// The stored value of KEY as text, or nullopt when absent.
std::optional<Value> StoredValue(const std::string& key) {
    // A linear scan by key that keeps the stored type, so an int comes back as an int Value and is
    // compared as one.
    for (const auto& e : SettingsStore::Current().Entries()) {
        if (e.key != key) continue;
        if (auto* i = std::get_if<int>(&e.value)) return Value(*i);
        if (auto* f = std::get_if<float>(&e.value)) return Value(*f);
        // Whatever is neither int nor float is taken as a string; std::get would throw for another
        // alternative, so a new stored type needs its own branch above.
        return Value(std::get<std::string>(e.value));
    }
    return std::nullopt;
}

// Each number is checked in full before its store call, so a refused line leaves the setting as it
// was.
Outcome Set(ScenarioPlayer&, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 3, 3); o.status != ScenarioPlayer::Status::Ok) return o;
    const std::string& kind = line.args[0];
    const std::string& key = line.args[1];
    const std::string& text = line.args[2];
    char* end = nullptr;
    auto& store = SettingsStore::Current();
    if (kind == "int") {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // Parsing into the wider long long lets the range be tested before the cast: 3000000000
        // parses, then fails against INT32_MAX. `*end` catches trailing characters as in "12x";
        // empty text needs its own test because there `*end` is already the terminator.
        if (text.empty() || *end || v < INT32_MIN || v > INT32_MAX)
            return Outcome::Bad("not an int: " + text);
        store.SetInt(key, static_cast<int>(v));
    } else if (kind == "float") {
        const float v = std::strtof(text.c_str(), &end);
        if (text.empty() || *end) return Outcome::Bad("not a float: " + text);
        store.SetFloat(key, v);
    } else if (kind == "string") {
        store.SetString(key, text);
    } else {
        return Outcome::Bad("expected int, float or string, got " + kind);
    }
    return Outcome::Ok();
}

Outcome Wait(ScenarioPlayer& p, const ScenarioLine& line) {
    double seconds = 0;
    // The count is tested first, so args[0] is read only when it exists.
    if (line.args.size() != 1 || !ParseSeconds(line.args[0], seconds))
        return Outcome::Bad("expected wait SECONDS");
    p.RunSeconds(seconds);
    return Outcome::Ok();
}

Outcome WaitScene(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 2); o.status != ScenarioPlayer::Status::Ok) return o;
    // Seconds of frame time to wait when the line gives no timeout.
    double timeout = 30;
    if (line.args.size() == 2 && !ParseSeconds(line.args[1], timeout))
        return Outcome::Bad("bad timeout " + line.args[1]);
    const double dt = p.game().frameDelta();
    // The name is compared before each frame, so a scene that is already active passes without
    // running one, and a scene that arrives in the last allowed frame still counts.
    for (double waited = 0; p.game().sceneName() != line.args[0]; waited += dt) {
        // The small margin absorbs rounding in the summed steps: ten steps of 0.1 add up to
        // slightly less than 1, and without it a timeout of 1 would run an eleventh frame. A quit
        // also ends the wait, as a failure.
        if (waited >= timeout - 1e-9 || p.quit())
            return Outcome::Fail("scene \"" + p.game().sceneName() + "\" after " +
                                 std::to_string(timeout) + " s");
        p.game().runFrame();
    }
    return Outcome::Ok();
}

// Runs an operation directly on the component that the path resolves to, without any button press.
// A path that does not resolve is a Fail; an argument of the wrong form is Bad.
Outcome Call(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 2); o.status != ScenarioPlayer::Status::Ok) return o;
    Component* target = nullptr;
    const OperationInfo* op = nullptr;
    if (auto e = ResolveOperation(line.args[0], target, op); !e.empty()) return Outcome::Fail(e);
    Value arg;
    // A missing argument is passed on as empty text, and ParseArgument decides by the operation's
    // argument kind whether that is acceptable.
    const std::string text = line.args.size() > 1 ? line.args[1] : "";
    if (!engine::ParseArgument(op->arg, text, arg))
        return Outcome::Bad("\"" + text + "\" is not " + engine::ArgumentKindName(op->arg));
    op->call(*target, arg);
    return Outcome::Ok();
}

Outcome Tap(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 1); o.status != ScenarioPlayer::Status::Ok) return o;
    // The host fills in the game hooks, so this one is tested before it is called.
    if (!p.game().tap) return Outcome::Bad("this build has no buttons");
    // GameLoop::Tap presses the button at once, between frames, and returns empty text on success.
    // Other text says that no button matched, several did, or the one found is not interactable.
    if (auto e = p.game().tap(line.args[0]); !e.empty()) return Outcome::Fail(e);
    return Outcome::Ok();
}

Outcome Key(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 2); o.status != ScenarioPlayer::Status::Ok) return o;
    // "escape" is the back key; any other key is named as the key codes are ("W", "UpArrow").
    const bool back = line.args[0] == "escape";
    const KeyCode key = back ? KeyCode::Escape : engine::KeyCodeFromName(line.args[0]);
    if (key == KeyCode::None) return Outcome::Bad("no key named " + line.args[0]);
    // Without a duration the key is held for one frame.
    double seconds = p.game().frameDelta();
    if (line.args.size() == 2 && !ParseSeconds(line.args[1], seconds))
        return Outcome::Bad("bad duration " + line.args[1]);
    // The back key and the other keys use separate hooks, so only the one about to be called has
    // to exist.
    if (back ? !p.game().setBackKey : !p.game().setKey)
        return Outcome::Bad("this build has no key input");
    const auto hold = [&](bool down) {
        if (back) {
            p.game().setBackKey(down);
        } else {
            p.game().setKey(key, down);
        }
    };
    hold(true);
    // At least one frame must run between press and release, because GameLoop looks at the held
    // keys only while running a step. With `key W 0` the key would otherwise go down and up again
    // unseen; the max turns that 0 into one frame delta.
    p.RunSeconds(std::max(seconds, p.game().frameDelta()));
    hold(false);
    return Outcome::Ok();
}

// On a mismatch the failure text is the field's current value, so the report shows what was found.
Outcome ExpectField(const std::string& path, const std::string& expected) {
    FieldTarget t;
    if (auto e = ResolveField(path, t); !e.empty()) return Outcome::Fail(e);
    const Value v = t.Read();
    if (!ValueMatches(v, expected)) return Outcome::Fail(FormatValue(v));
    return Outcome::Ok();
}

// The object a field holds (an object, or a component's object), or nullptr.
SceneObject* HeldObject(const Value& v) {
    // A value that is not a handle becomes a null pointer, and dynamic_cast of null gives null, so
    // both casts below need no extra check.
    Object* o = v.isHandle() ? detail::ResolveHandle(v.asHandle()) : nullptr;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return dynamic_cast<SceneObject*>(o);
}

// The object held by Class.field, or by element N of an array field written Class.field[N].
// Returns "" or what was wrong.
std::string HeldObjectAt(const std::string& path, SceneObject*& object) {
    std::string name = path;
    std::size_t index = 0;
    // For Menu.panels[2] the bracket is at 11 and the length is 14, so one digit, "2", is cut out
    // and the name shrinks to Menu.panels. Since the last character is ']', a '[' must stand
    // before it and the length computed for the digits cannot go below zero; "[]" gives empty
    // digits.
    const bool indexed = !name.empty() && name.back() == ']' && name.find('[') != std::string::npos;
    if (indexed) {
        const std::size_t open = name.rfind('[');
        const std::string digits = name.substr(open + 1, name.size() - open - 2);
        // Digits alone, and at most six of them, keep std::stoul from throwing on text it cannot
        // read or a number too large.
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return "bad element number in " + path;
        index = static_cast<std::size_t>(std::stoul(digits));
        name.resize(open);
    }
    FieldTarget t;
    if (auto e = ResolveField(name, t); !e.empty()) return e;
    Value v = t.Read();
    if (indexed) {
        // Element numbers start at 0, so an index equal to the array size is already outside.
        if (!v.isArray() || index >= v.asArray().size()) return path + " has no such element";
        Value element = v.asArray()[index];  // a copy: v is about to be replaced
        v = std::move(element);
    }
    // An empty result guarantees a non-null `object`; ExpectShown and ExpectLabel rely on that and
    // use the pointer without testing it.
    object = HeldObject(v);
    return object ? "" : "the field holds no object";
}

Outcome ExpectShown(const std::string& path, bool shown) {
    SceneObject* object = nullptr;
    if (auto e = HeldObjectAt(path, object); !e.empty()) return Outcome::Fail(e);
    // The message names the state found, which is the opposite of the one expected.
    if (object->activeInHierarchy() != shown)
        return Outcome::Fail(object->name() + (shown ? " is hidden" : " is shown"));
    return Outcome::Ok();
}

using Args = std::vector<std::string>;

// Expectation handlers get the whole `expect` line, so args[0] is the expectation's own name and
// the counts include it: `expect scene Menu` has two arguments, with the wanted name at args[1].
Outcome WrongCount() { return Outcome::Bad("wrong number of arguments"); }

Outcome ExpectScene(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.size() != 2) return WrongCount();
    const std::string now = p.game().sceneName();
    return now == line.args[1] ? Outcome::Ok() : Outcome::Fail("scene \"" + now + "\"");
}

Outcome ExpectSetting(ScenarioPlayer&, const ScenarioLine& line) {
    const Args& a = line.args;
    if (a.size() != 3) return WrongCount();
    const auto v = StoredValue(a[1]);
    // "absent" is a reserved word here: it asks that the key has no entry and is not compared with
    // the stored value.
    if (a[2] == "absent") return v ? Outcome::Fail(FormatValue(*v)) : Outcome::Ok();
    if (!v) return Outcome::Fail("absent");
    return ValueMatches(*v, a[2]) ? Outcome::Ok() : Outcome::Fail(FormatValue(*v));
}

Outcome ExpectShownOrHidden(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 2) return WrongCount();
    // One handler serves both names; any first word other than "shown" means hidden.
    return ExpectShown(line.args[1], line.args[0] == "shown");
}

Outcome ExpectFieldValue(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 3) return WrongCount();
    return ExpectField(line.args[1], line.args[2]);
}

Outcome ExpectLabel(ScenarioPlayer&, const ScenarioLine& line) {
    const Args& a = line.args;
    if (a.size() != 3) return WrongCount();
    SceneObject* object = nullptr;
    if (auto e = HeldObjectAt(a[1], object); !e.empty()) return Outcome::Fail(e);
    const ClassInfo* text = Registry::Global().Find("Text");
    if (!text) return Outcome::Bad("this build has no text labels");
    for (const auto& comp : object->components()) {
        // The exact type is compared, so a class derived from Text does not count. The first Text
        // component found decides the result, even if another follows it.
        if (std::type_index(typeid(*comp)) != text->type) continue;
        // The label is read through the reflected getter; the registered Text class must have a
        // field named `text`, since the lookup result is used directly.
        const Value label = text->FindField("text")->get(comp.get());
        return label.ToString() == a[2] ? Outcome::Ok()
                                        : Outcome::Fail("\"" + label.ToString() + "\"");
    }
    return Outcome::Fail(object->name() + " has no text label");
}

Outcome ExpectLog(ScenarioPlayer& p, const ScenarioLine& line) {
    const Args& a = line.args;
    if (a.size() != 2) return WrongCount();
    // Serves both `log` and `no-log`: the first needs a matching line after the cursor, the second
    // needs that there is none.
    const bool wanted = a[0] == "log";
    const auto& lines = p.game().logLines();
    // The cursor counts lines of the whole run; only the latest ones are kept.
    const std::size_t first = p.game().logDropped ? p.game().logDropped() : 0;
    // With 100 lines dropped, 50 kept and the cursor at 120, `i` runs from 120 to 149 and reads
    // lines[20] to lines[49]. A cursor of 80 is raised to 100, which also keeps `i - first` from
    // going below zero.
    for (std::size_t i = std::max(p.logCursor, first); i < first + lines.size(); ++i) {
        if (lines[i - first] != a[1]) continue;
        if (!wanted) return Outcome::Fail("logged at line " + std::to_string(i + 1));
        // Moving past the match makes successive `expect log` lines check order. A `no-log` line
        // or a failed search leaves the cursor alone, so the next search covers the same lines
        // again.
        p.logCursor = i + 1;
        return Outcome::Ok();
    }
    return wanted ? Outcome::Fail("not logged since the last match") : Outcome::Ok();
}

Outcome ExpectSound(ScenarioPlayer& p, const ScenarioLine& line) {
    const Args& a = line.args;
    if (a.size() != 2) return WrongCount();
    if (!p.game().soundsPlayed) return Outcome::Bad("this build has no sound log");
    std::string clip = a[1];
    // A dot marks the argument as a Class.field path, and the field's value then names the clip; a
    // clip given literally must therefore have no dot in its name.
    if (clip.find('.') != std::string::npos) {
        FieldTarget t;
        if (auto e = ResolveField(clip, t); !e.empty()) return Outcome::Fail(e);
        clip = t.Read().ToString();
    }
    const auto played = p.game().soundsPlayed();
    for (std::size_t i = p.soundCursor; i < played.size(); ++i) {
        if (played[i] == clip) {
            p.soundCursor = i + 1;
            return Outcome::Ok();
        }
    }
    // Unlike the log search, a miss uses up everything played so far, so the next `expect sound`
    // sees only later sounds.
    p.soundCursor = played.size();
    return Outcome::Fail("no \"" + clip + "\" played since the previous expect sound");
}

Outcome ExpectUrl(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.size() != 2) return WrongCount();
    if (!p.game().urlsOpened) return Outcome::Bad("this build opens no addresses");
    const auto urls = p.game().urlsOpened();
    // There is no cursor here: the whole list is searched, so one opened address can satisfy
    // several lines, in any order.
    if (std::find(urls.begin(), urls.end(), line.args[1]) != urls.end()) return Outcome::Ok();
    return Outcome::Fail(urls.empty() ? "no address opened" : "last opened " + urls.back());
}

Outcome ExpectTimescale(ScenarioPlayer&, const ScenarioLine& line) {
    if (line.args.size() != 2) return WrongCount();
    // Wrapping the scale in a Value gives it the same comparison rules as fields and settings.
    const Value v(Time::timeScale());
    return ValueMatches(v, line.args[1]) ? Outcome::Ok() : Outcome::Fail(v.ToString());
}

Outcome ExpectAudioPaused(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.size() != 2) return WrongCount();
    if (!p.game().audioPaused) return Outcome::Bad("this build has no audio");
    const char* now = p.game().audioPaused() ? "true" : "false";
    // Compared as text, so only "true" and "false" can match; another word fails and reports the
    // current state.
    return line.args[1] == now ? Outcome::Ok() : Outcome::Fail(now);
}

Outcome Expect(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.empty()) return Outcome::Bad("expect what?");
    // The handler is looked up by name in the player's table, which is how other files add
    // expectations, such as `ad-overlay`, without changing this function.
    const auto* handler = ScenarioPlayer::FindExpectation(line.args[0]);
    if (!handler) return Outcome::Bad("unknown expectation \"" + line.args[0] + "\"");
    return (*handler)(p, line);
}

// `print vehicle`: where the player vehicle is, in metres, and its speed in m/s.
Outcome PrintVehicle(ScenarioPlayer& p) {
    const VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (!car) return Outcome::Fail("no active player vehicle");
    const Vector3 at = car->transform().position();
    char text[128];
    // The values are x, y, z and then speed, each with six decimals. snprintf cuts the text off at
    // the buffer size instead of writing past it.
    std::snprintf(text, sizeof text, "vehicle=%.6f %.6f %.6f %.6f\n", at.x, at.y, at.z,
                  car->speed());
    p.out() << text;
    return Outcome::Ok();
}

Outcome Print(ScenarioPlayer& p, const ScenarioLine& line) {
    // The fixed words are tested before the field lookup, so `vehicle`, `scene` and `time` are not
    // treated as field paths.
    if (line.args.size() == 1 && line.args[0] == "vehicle") return PrintVehicle(p);
    if (line.args.size() == 1 && line.args[0] == "scene") {
        p.out() << "scene=" << p.game().sceneName() << "\n";
        return Outcome::Ok();
    }
    if (line.args.size() == 1 && line.args[0] == "time") {
        // Real time since the run began: the position in an --audio-out recording.
        p.out() << "time=" << Time::realtimeSinceStartup() << "\n";
        return Outcome::Ok();
    }
    if (line.args.size() == 2 && line.args[0] == "setting") {
        const auto v = StoredValue(line.args[1]);
        // A key that is not stored prints as `KEY=` with nothing after it and still succeeds;
        // `expect setting KEY absent` is the way to test for that.
        p.out() << line.args[1] << "=" << (v ? FormatValue(*v) : "") << "\n";
        return Outcome::Ok();
    }
    if (line.args.size() != 1) return Outcome::Bad(
        "expected print Class.field, print setting KEY, print scene, print time or print vehicle");
    FieldTarget t;
    if (auto e = ResolveField(line.args[0], t); !e.empty()) return Outcome::Fail(e);
    p.out() << line.args[0] << "=" << FormatValue(t.Read()) << "\n";
    return Outcome::Ok();
}

}  // namespace

void RegisterCoreScenarioCommands() {
    using P = ScenarioPlayer;
    // `set` has no flags because it neither runs frames nor acts on the game, so it can be applied
    // before the first scene while nothing ahead of it advances time.
    P::AddCommand("set", Set);
    P::AddCommand("wait", Wait, {.advancesTime = true});
    P::AddCommand("wait-scene", WaitScene, {.advancesTime = true});
    P::AddCommand("call", Call, {.actsOnGame = true});
    P::AddCommand("tap", Tap, {.actsOnGame = true});
    // `key` needs both flags: it presses a control and runs frames while holding it.
    P::AddCommand("key", Key, {.advancesTime = true, .actsOnGame = true});
    P::AddCommand("expect", Expect);
    P::AddCommand("print", Print);
    P::AddExpectation("scene", ExpectScene);
    P::AddExpectation("setting", ExpectSetting);
    // Handlers shared by two names tell them apart by args[0], so a name changed here must also
    // change in the handler: it tests for "shown" and, further down, "log".
    P::AddExpectation("shown", ExpectShownOrHidden);
    P::AddExpectation("hidden", ExpectShownOrHidden);
    P::AddExpectation("field", ExpectFieldValue);
    P::AddExpectation("label", ExpectLabel);
    P::AddExpectation("log", ExpectLog);
    P::AddExpectation("no-log", ExpectLog);
    P::AddExpectation("sound", ExpectSound);
    P::AddExpectation("url", ExpectUrl);
    P::AddExpectation("timescale", ExpectTimescale);
    P::AddExpectation("audio-paused", ExpectAudioPaused);
}

}  // namespace od::scenario
