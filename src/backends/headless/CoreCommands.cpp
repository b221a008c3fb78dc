// The scenario commands every run has: store writes, waiting, calls and taps, the back key,
// expectations and prints.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/headless/FieldLookup.h"
#include "backends/headless/ScenarioPlayer.h"
#include "engine/store/SettingsStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace od::headless {

namespace {
using Outcome = ScenarioPlayer::Outcome;

// The status of the returned Outcome decides: handlers test it against Ok and hand a failed one
// straight back, so the args they index afterwards are known to exist. Both bounds are inclusive,
// so 1 and 2 admit a command with one optional argument.
Outcome NeedArgs(const ScenarioLine& line, std::size_t min, std::size_t max) {
    if (line.args.size() < min || line.args.size() > max)
        return Outcome::Bad("wrong number of arguments");
    return Outcome::Ok();
}

// Accepts the text only if strtod consumes all of it: for "1.5s" the end pointer stops at the s
// and the result is false. A negative number, an infinity or a NaN is refused too, since NaN >= 0
// is false. `out` is overwritten even on failure, so use it only after a true result.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && out >= 0 && std::isfinite(out);
}

// The stored value of KEY as text, or nullopt when absent.
std::optional<Value> StoredValue(const std::string& key) {
    for (const auto& e : SettingsStore::Current().Entries()) {
        if (e.key != key) continue;
        if (auto* i = std::get_if<int>(&e.value)) return Value(*i);
        if (auto* f = std::get_if<float>(&e.value)) return Value(*f);
        // The last alternative is fetched without a test, so a further type added to the entry's
        // variant needs its own branch above, or std::get throws here.
        return Value(std::get<std::string>(e.value));
    }
    return std::nullopt;
}

Outcome Set(ScenarioPlayer&, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 3, 3); o.status != ScenarioPlayer::Status::Ok) return o;
    const std::string& kind = line.args[0];
    const std::string& key = line.args[1];
    const std::string& text = line.args[2];
    char* end = nullptr;
    auto& store = SettingsStore::Current();
    if (kind == "int") {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // strtoll clamps on overflow instead of failing, so 2147483648 and far larger numbers
        // alike are caught by the range test. Empty text needs its own test because the end
        // pointer then already stands on the terminator, which looks like a full parse.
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
    if (line.args.size() != 1 || !ParseSeconds(line.args[0], seconds))
        return Outcome::Bad("expected wait SECONDS");
    p.RunSeconds(seconds);
    return Outcome::Ok();
}

Outcome WaitScene(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 2); o.status != ScenarioPlayer::Status::Ok) return o;
    double timeout = 30;
    if (line.args.size() == 2 && !ParseSeconds(line.args[1], timeout))
        return Outcome::Bad("bad timeout " + line.args[1]);
    const double dt = p.game().frameDelta();
    // The scene is compared before the clock, so a scene that is already active passes even with a
    // timeout of 0. The small tolerance absorbs rounding in the sum: ten steps of 0.1 add up to
    // just under 1, and without it a timeout of 1 would run an eleventh frame.
    for (double waited = 0; p.game().sceneName() != line.args[0]; waited += dt) {
        if (waited >= timeout - 1e-9 || p.quit())
            return Outcome::Fail("scene \"" + p.game().sceneName() + "\" after " +
                                 std::to_string(timeout) + " s");
        p.game().runFrame();
    }
    return Outcome::Ok();
}

Outcome Call(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 2); o.status != ScenarioPlayer::Status::Ok) return o;
    Component* target = nullptr;
    const OperationInfo* op = nullptr;
    // `target` and `op` are used only once the error text is known to be empty. A missing argument
    // is passed on as empty text, and ArgumentValue judges by the operation's own argument type
    // whether that will do.
    if (auto e = ResolveOperation(line.args[0], target, op); !e.empty()) return Outcome::Fail(e);
    std::string error;
    const Value arg = ArgumentValue(op->arg, line.args.size() > 1 ? line.args[1] : "", error);
    if (!error.empty()) return Outcome::Bad(error);
    op->call(*target, arg);
    return Outcome::Ok();
}

Outcome Tap(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 1); o.status != ScenarioPlayer::Status::Ok) return o;
    if (!p.game().tap) return Outcome::Bad("this build has no buttons");
    if (auto e = p.game().tap(line.args[0]); !e.empty()) return Outcome::Fail(e);
    return Outcome::Ok();
}

Outcome Key(ScenarioPlayer& p, const ScenarioLine& line) {
    if (auto o = NeedArgs(line, 1, 2); o.status != ScenarioPlayer::Status::Ok) return o;
    if (line.args[0] != "escape") return Outcome::Bad("only the escape key can be pressed");
    double seconds = p.game().frameDelta();
    if (line.args.size() == 2 && !ParseSeconds(line.args[1], seconds))
        return Outcome::Bad("bad duration " + line.args[1]);
    // This is the last check that can return early, so no path leaves the key held down after a
    // refused line.
    if (!p.game().setBackKey) return Outcome::Bad("this build has no key input");
    p.game().setBackKey(true);
    // The hold lasts at least one frame delta, so that "key escape 0" still spans a frame in which
    // the input can be sampled. Releasing before any frame ran would leave the press unseen.
    p.RunSeconds(std::max(seconds, p.game().frameDelta()));
    p.game().setBackKey(false);
    return Outcome::Ok();
}

Outcome ExpectField(const std::string& path, const std::string& expected) {
    FieldTarget t;
    if (auto e = ResolveField(path, t); !e.empty()) return Outcome::Fail(e);
    const Value v = t.Read();
    if (!ValueMatches(v, expected)) return Outcome::Fail(FormatValue(v));
    return Outcome::Ok();
}

Outcome ExpectShown(const std::string& path, bool shown) {
    FieldTarget t;
    if (auto e = ResolveField(path, t); !e.empty()) return Outcome::Fail(e);
    const Value v = t.Read();
    // The field may refer to a scene object or to a component; for a component, its owning object
    // is the one tested. A value that is not a handle gives null, which both casts pass through to
    // the failure below.
    Object* o = v.isHandle() ? detail::ResolveHandle(v.asHandle()) : nullptr;
    SceneObject* object = dynamic_cast<SceneObject*>(o);
    if (!object) {
        if (auto* c = dynamic_cast<Component*>(o)) object = &c->gameObject();
    }
    if (!object) return Outcome::Fail("the field holds no object");
    if (object->activeInHierarchy() != shown)
        return Outcome::Fail(object->name() + (shown ? " is hidden" : " is shown"));
    return Outcome::Ok();
}

// Each branch tests the keyword together with the argument count, keyword included, so "expect
// scene" without a name matches none and reaches the final Bad. Fail reports what was found
// instead, while Bad marks a line that cannot be carried out as written.
Outcome Expect(ScenarioPlayer& p, const ScenarioLine& line) {
    if (line.args.empty()) return Outcome::Bad("expect what?");
    const std::string& what = line.args[0];
    const auto& a = line.args;
    auto need = [&](std::size_t n) { return a.size() == n; };
    if (what == "scene" && need(2)) {
        const std::string now = p.game().sceneName();
        return now == a[1] ? Outcome::Ok() : Outcome::Fail("scene \"" + now + "\"");
    }
    if (what == "setting" && need(3)) {
        const auto v = StoredValue(a[1]);
        // "absent" is a reserved word here: it asks for a missing key and is not compared with a
        // stored string of that text.
        if (a[2] == "absent")
            return v ? Outcome::Fail(FormatValue(*v)) : Outcome::Ok();
        if (!v) return Outcome::Fail("absent");
        return ValueMatches(*v, a[2]) ? Outcome::Ok() : Outcome::Fail(FormatValue(*v));
    }
    if ((what == "shown" || what == "hidden") && need(2)) return ExpectShown(a[1], what == "shown");
    if (what == "field" && need(3)) return ExpectField(a[1], a[2]);
    if (what == "label" && need(3)) {
        FieldTarget t;
        if (auto e = ResolveField(a[1], t); !e.empty()) return Outcome::Fail(e);
        // The label is the field's object's text; the ui model registers it as Text.text.
        const Value v = t.Read();
        Object* o = v.isHandle() ? detail::ResolveHandle(v.asHandle()) : nullptr;
        auto* c = dynamic_cast<Component*>(o);
        SceneObject* object = c ? &c->gameObject() : dynamic_cast<SceneObject*>(o);
        if (!object) return Outcome::Fail("the field holds no object");
        const ClassInfo* text = Registry::Global().Find("Text");
        if (!text) return Outcome::Bad("this build has no text labels");
        for (const auto& comp : object->components()) {
            // The exact type is compared, so a component of a class derived from the registered
            // one is passed over. The first match decides the result, even if the object carries
            // more labels.
            if (std::type_index(typeid(*comp)) != text->type) continue;
            const Value label = text->FindField("text")->get(comp.get());
            return label.ToString() == a[2] ? Outcome::Ok()
                                            : Outcome::Fail("\"" + label.ToString() + "\"");
        }
        return Outcome::Fail(object->name() + " has no text label");
    }
    if ((what == "log" || what == "no-log") && need(2)) {
        const auto& lines = p.game().logLines();
        // The search starts after the last matched line, so successive "expect log" lines must
        // match in the order logged. Only a successful "log" moves the cursor; "no-log" and a
        // failed "log" leave it, and so look at the same stretch again. The reported line number
        // counts from 1 over the whole log, not from the cursor.
        for (std::size_t i = p.logCursor; i < lines.size(); ++i) {
            if (lines[i] != a[1]) continue;
            if (what == "no-log") return Outcome::Fail("logged at line " + std::to_string(i + 1));
            p.logCursor = i + 1;
            return Outcome::Ok();
        }
        return what == "log" ? Outcome::Fail("not logged since the last match") : Outcome::Ok();
    }
    if (what == "sound" && need(2)) {
        if (!p.game().soundsPlayed) return Outcome::Bad("this build has no sound log");
        std::string clip = a[1];
        // A dot makes the argument a field path whose value names the clip, so a clip name that
        // itself contains a dot has to be given through a field.
        if (clip.find('.') != std::string::npos) {
            FieldTarget t;
            if (auto e = ResolveField(clip, t); !e.empty()) return Outcome::Fail(e);
            clip = t.Read().ToString();
        }
        const auto played = p.game().soundsPlayed();
        // A match consumes everything up to and including it: with the cursor at 1 and a, b, c, d
        // played, expecting c moves the cursor to 3, and b can no longer be matched.
        for (std::size_t i = p.soundCursor; i < played.size(); ++i) {
            if (played[i] == clip) {
                p.soundCursor = i + 1;
                return Outcome::Ok();
            }
        }
        // Unlike the log search, a miss also uses up the sounds heard so far, so a later
        // expectation sees only newer ones.
        p.soundCursor = played.size();
        return Outcome::Fail("no \"" + clip + "\" played since the previous expect sound");
    }
    if (what == "url" && need(2)) {
        if (!p.game().urlsOpened) return Outcome::Bad("this build opens no addresses");
        const auto urls = p.game().urlsOpened();
        // No cursor is kept for addresses: one opened at any earlier point of the list satisfies
        // this, repeatedly.
        if (std::find(urls.begin(), urls.end(), a[1]) != urls.end()) return Outcome::Ok();
        return Outcome::Fail(urls.empty() ? "no address opened" : "last opened " + urls.back());
    }
    if (what == "timescale" && need(2)) {
        const Value v(Time::timeScale());
        return ValueMatches(v, a[1]) ? Outcome::Ok() : Outcome::Fail(v.ToString());
    }
    if (what == "audio-paused" && need(2)) {
        if (!p.game().audioPaused) return Outcome::Bad("this build has no audio");
        const bool paused = p.game().audioPaused();
        return (a[1] == (paused ? "true" : "false")) ? Outcome::Ok()
                                                     : Outcome::Fail(paused ? "true" : "false");
    }
    return Outcome::Bad("unknown expectation or wrong number of arguments");
}

Outcome Print(ScenarioPlayer& p, const ScenarioLine& line) {
    // Two arguments are valid only with "setting" first. An absent key is no failure: it prints
    // the key, an equals sign and nothing after it.
    if (line.args.size() == 2 && line.args[0] == "setting") {
        const auto v = StoredValue(line.args[1]);
        p.out() << line.args[1] << "=" << (v ? FormatValue(*v) : "") << "\n";
        return Outcome::Ok();
    }
    if (line.args.size() != 1) return Outcome::Bad("expected print Class.field or print setting KEY");
    FieldTarget t;
    if (auto e = ResolveField(line.args[0], t); !e.empty()) return Outcome::Fail(e);
    p.out() << line.args[0] << "=" << FormatValue(t.Read()) << "\n";
    return Outcome::Ok();
}

}  // namespace

// The last argument is true for the three handlers that advance frames themselves, and false for
// those that act at once between frames. A new command should follow the same split.
void RegisterCoreScenarioCommands() {
    ScenarioPlayer::AddCommand("set", Set, false);
    ScenarioPlayer::AddCommand("wait", Wait, true);
    ScenarioPlayer::AddCommand("wait-scene", WaitScene, true);
    ScenarioPlayer::AddCommand("call", Call, false);
    ScenarioPlayer::AddCommand("tap", Tap, false);
    ScenarioPlayer::AddCommand("key", Key, true);
    ScenarioPlayer::AddCommand("expect", Expect, false);
    ScenarioPlayer::AddCommand("print", Print, false);
}

}  // namespace od::headless
