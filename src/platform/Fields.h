/*
 * Converts between C++ members and Value through type-erased functions, so code that holds only a
 * name and a Value can read, write or call a member without knowing its type. FieldTraits does the
 * conversion for each C++ type: Type describes it, Get produces a Value, and Set parses one and
 * returns an error text that is empty on success. Traits for vectors, records and watched values
 * delegate to the traits of what they hold, so an error gathers its path on the way out. The
 * builders join these traits to member pointers and append the results to a RecordInfo or
 * ClassInfo, which is then searched by name.
 */
#pragma once

// The field-description builder: each component class lists its scene fields and public
// operations once, by member pointer and name, next to the class:
//
//   void HudCameraScript::Describe(ClassBuilder<HudCameraScript>& c) {
//       c.Field("levels", &HudCameraScript::levels);
//       c.Operation("pauseFunction", &HudCameraScript::pauseFunction);
//   }
//
// The scene loader, buttons, delayed calls and the scenario player all go through what is
// described here, so a value from a scene file meets the same checks as one set by code.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/AudioClip.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Value.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/Watched.h"

namespace od {

// Tells the shape of the Value, not the exact C++ type: a Watched<int> reports Int, just as a
// plain int does.
enum class FieldKind {
    Bool, Int, Float, String, Vector2, Vector3, Quaternion, Color, Enum,
    ObjectRef, ComponentRef, AudioClip, Curve, Record, Array
};

// Declared ahead because FieldType points to a RecordInfo, whose members hold FieldTypes in turn.
struct RecordInfo;

struct FieldType {
    // Deliberately not explicit: the traits return a bare {FieldKind::Bool} and rely on this
    // conversion.
    FieldType(FieldKind k = FieldKind::Int) : kind(k) {}
    FieldKind kind;
    // Points at the result of typeid, which lives as long as the program, so nothing here owns it.
    const std::type_info* componentType = nullptr;   // ComponentRef: the referenced class
    // Points at the vector that EnumTraits names() returns by reference, so that vector must have
    // static lifetime.
    const std::vector<std::string>* enumNames = nullptr;  // Enum: names by value
    std::string enumName;                            // Enum: the enumeration's name
    // Points at the static inside RecordInfoFor; not owned.
    const RecordInfo* record = nullptr;              // Record
    // Held by pointer because a type cannot contain itself by value. Nested arrays form a chain:
    // vector<vector<int>> is Array, then Array, then Int. Copies of a FieldType share the element.
    std::shared_ptr<const FieldType> element;        // Array: element type
};

// A described member, type-erased: get and set work on a pointer to the owning object (a
// component, a record, or nothing for class-wide values).
struct MemberInfo {
    std::string name;
    FieldType type;
    // The owner must be the address of an object of exactly the class the member was described
    // for, since the void pointer is cast back without a check. Convert a base pointer to that
    // class before passing it.
    std::function<Value(const void* owner)> get;
    // Returns "" on success, else what was wrong ("expected a number, found a string").
    std::function<std::string(void* owner, const Value& value)> set;
    // When true, get and set ignore their owner argument, so it may be null.
    bool isStatic = false;  // a class-wide value, shared by all instances
};

struct RecordInfo {
    std::string name;
    std::vector<MemberInfo> members;
    // Returns the first match, so a later member with the same name is never found, and null when
    // there is none. The pointer leads into the vector and goes stale if another member is added.
    const MemberInfo* Find(std::string_view n) const {
        for (const auto& m : members)
            if (m.name == n) return &m;
        return nullptr;
    }
};

enum class ArgKind { None, Bool, Int, Float, String };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // The target must really be an instance of the described class: the call downcasts it without
    // a check.
    std::function<void(Component& target, const Value& arg)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type;
    // Neither the constructor nor ClassBuilder sets this; it has to be assigned before use,
    // because calling an empty std::function throws.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<MemberInfo> fields;
    std::vector<OperationInfo> operations;

    // Both values are required because std::type_index has no default constructor.
    ClassInfo(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
    // Finds instance fields and class-wide values alike, as both are kept in this list; isStatic
    // tells them apart. Null when the name is unknown.
    const MemberInfo* FindField(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    // Operations are searched apart from fields, so a field and an operation may share a name.
    const OperationInfo* FindOperation(std::string_view n) const {
        for (const auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }
};

namespace detail {
// The registered name of a component class, or its C++ name when unregistered.
std::string ClassNameOf(const std::type_info& type);
std::string TypeError(const std::string& expected, const Value& found);
}  // namespace detail

// ---- How each C++ type maps onto a field kind ----------------------------------------------

template <class T>
struct FieldTraits;

// Enumerations stored by name: specialise EnumTraits with `static constexpr const char* name`
// and `static const std::vector<std::string>& names()` (value i has names()[i]).
template <class E>
struct EnumTraits;

template <>
struct FieldTraits<bool> {
    static FieldType Type() { return {FieldKind::Bool}; }
    static Value Get(const bool& v) { return v; }
    // Only a real bool is accepted, with no conversion from numbers or strings. On an error v
    // keeps its old value.
    static std::string Set(bool& v, const Value& in) {
        if (!in.isBool()) return detail::TypeError("a bool", in);
        v = in.asBool();
        return {};
    }
};

template <>
struct FieldTraits<int> {
    static FieldType Type() { return {FieldKind::Int}; }
    static Value Get(const int& v) { return v; }
    static std::string Set(int& v, const Value& in) {
        if (!in.isInt()) return detail::TypeError("an integer", in);
        const auto i = in.asInt();
        // Checked before narrowing, so 2147483648 is reported as an error rather than being cast
        // to a different int.
        if (i < INT32_MIN || i > INT32_MAX) return "integer out of range";
        v = static_cast<int>(i);
        return {};
    }
};

template <>
struct FieldTraits<float> {
    static FieldType Type() { return {FieldKind::Float}; }
    static Value Get(const float& v) { return v; }
    static std::string Set(float& v, const Value& in) {
        if (!in.isNumber()) return detail::TypeError("a number", in);
        // Narrowing to float may round: 16777217 is stored as 16777216.
        v = static_cast<float>(in.asNumber());
        return {};
    }
};

template <>
struct FieldTraits<std::string> {
    static FieldType Type() { return {FieldKind::String}; }
    static Value Get(const std::string& v) { return v; }
    static std::string Set(std::string& v, const Value& in) {
        if (!in.isString()) return detail::TypeError("a string", in);
        v = in.asString();
        return {};
    }
};

namespace detail {
// Reads a fixed number of numbers from an array value ([x, y, z]).
std::string ReadNumbers(const Value& in, float* out, int count, const char* expected);
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
    static FieldType Type() { return {FieldKind::Vector2}; }
    static Value Get(const Vector2& v) { return Value::Array{v.x, v.y}; }
    static std::string Set(Vector2& v, const Value& in) {
        // Read into a local array first, so v stays as it was when any element is wrong.
        float f[2];
        if (auto e = detail::ReadNumbers(in, f, 2, "[x, y]"); !e.empty()) return e;
        v = {f[0], f[1]};
        return {};
    }
};

template <>
struct FieldTraits<Vector3> {
    static FieldType Type() { return {FieldKind::Vector3}; }
    static Value Get(const Vector3& v) { return Value::Array{v.x, v.y, v.z}; }
    static std::string Set(Vector3& v, const Value& in) {
        float f[3];
        if (auto e = detail::ReadNumbers(in, f, 3, "[x, y, z]"); !e.empty()) return e;
        v = {f[0], f[1], f[2]};
        return {};
    }
};

// Rotations are written as Euler angles in degrees, as a person would type them.
template <>
struct FieldTraits<Quaternion> {
    static FieldType Type() { return {FieldKind::Quaternion}; }
    static Value Get(const Quaternion& q) {
        // The angles are computed from the stored rotation, so they need not be the numbers once
        // written: 370 and 10 degrees about one axis are the same rotation.
        const Vector3 e = q.eulerAngles();
        return Value::Array{e.x, e.y, e.z};
    }
    static std::string Set(Quaternion& q, const Value& in) {
        float f[3];
        if (auto e = detail::ReadNumbers(in, f, 3, "Euler angles [x, y, z]"); !e.empty()) return e;
        q = Quaternion::Euler(f[0], f[1], f[2]);
        return {};
    }
};

template <>
struct FieldTraits<Color> {
    static FieldType Type() { return {FieldKind::Color}; }
    static Value Get(const Color& c) { return Value::Array{c.r, c.g, c.b, c.a}; }
    static std::string Set(Color& c, const Value& in) {
        // Alpha starts at 1 so that three numbers give an opaque colour: [1, 0, 0] becomes {1, 0,
        // 0, 1}.
        float f[4] = {1, 1, 1, 1};
        // Only an array of exactly three takes the short form. Everything else, including values
        // that are not arrays, goes to the four-number read, whose error text names both forms.
        if (in.isArray() && in.asArray().size() == 3) {
            if (auto e = detail::ReadNumbers(in, f, 3, "[r, g, b] or [r, g, b, a]"); !e.empty())
                return e;
        } else if (auto e = detail::ReadNumbers(in, f, 4, "[r, g, b] or [r, g, b, a]");
                   !e.empty()) {
            return e;
        }
        c = {f[0], f[1], f[2], f[3]};
        return {};
    }
};

template <>
struct FieldTraits<AudioClip> {
    static FieldType Type() { return {FieldKind::AudioClip}; }
    // An empty clip reads as null, which Set accepts back as "no clip".
    static Value Get(const AudioClip& c) { return c ? Value(c.name) : Value(); }
    static std::string Set(AudioClip& c, const Value& in) {
        if (in.isNull()) {
            c = {};
            return {};
        }
        if (!in.isString()) return detail::TypeError("a clip name", in);
        auto found = FindAudioClip(in.asString());
        // The member keeps its previous clip when the name is not found.
        if (!found) return "unknown audio clip \"" + in.asString() + "\"";
        c = *found;
        return {};
    }
};

// Curves are written as keys [[time, value, inSlope, outSlope], ...] (slopes optional).
template <>
struct FieldTraits<AnimationCurve> {
    static FieldType Type() { return {FieldKind::Curve}; }
    static Value Get(const AnimationCurve& c) {
        Value::Array keys;
        // Writes all four numbers for each key, a form that Set accepts.
        for (const auto& k : c.keys())
            keys.push_back(Value::Array{k.time, k.value, k.inTangent, k.outTangent});
        return keys;
    }
    static std::string Set(AnimationCurve& c, const Value& in) {
        if (!in.isArray()) return detail::TypeError("an array of curve keys", in);
        std::vector<Keyframe> keys;
        for (const auto& k : in.asArray()) {
            // Slopes left out stay 0, so [2, 5] becomes a key at time 2 with value 5 that is flat
            // on both sides.
            float f[4] = {0, 0, 0, 0};
            // A key that is not an array counts as length 0 and so fails the length test below, as
            // does a key of three numbers.
            const int n = k.isArray() ? static_cast<int>(k.asArray().size()) : 0;
            if (n != 2 && n != 4) return "expected curve keys [time, value(, inSlope, outSlope)]";
            if (auto e = detail::ReadNumbers(k, f, n, "a curve key"); !e.empty()) return e;
            keys.push_back({f[0], f[1], f[2], f[3]});
        }
        // The curve is replaced only after every key has parsed, so one bad key leaves the old
        // curve whole.
        c = AnimationCurve(std::move(keys));
        return {};
    }
};

// Names are matched to values by position, so the enumerators must run from 0 without gaps, in the
// same order as names(). Inserting an enumerator in the middle means inserting its name at the
// same place.
template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static FieldType Type() {
        FieldType t{FieldKind::Enum};
        t.enumNames = &EnumTraits<E>::names();
        t.enumName = EnumTraits<E>::name;
        return t;
    }
    static Value Get(const E& v) {
        const auto& names = EnumTraits<E>::names();
        const auto i = static_cast<std::size_t>(v);
        // A value without a name is given as its number. A negative one becomes a huge size_t,
        // fails the bounds test and also ends up here instead of indexing the table.
        return i < names.size() ? Value(names[i]) : Value(static_cast<int>(i));
    }
    static std::string Set(E& v, const Value& in) {
        if (!in.isString()) return detail::TypeError("a name of " + std::string(EnumTraits<E>::name), in);
        const auto& names = EnumTraits<E>::names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The match is exact, including upper and lower case.
            if (names[i] == in.asString()) {
                v = static_cast<E>(i);
                return {};
            }
        }
        return "\"" + in.asString() + "\" is not a value of " + EnumTraits<E>::name;
    }
};

namespace detail {
// Resolves a reference value to an object of the wanted kind: a scene object, or a component
// of `type` (on the referenced object when an object is referenced).
std::string ResolveReference(const Value& in, const std::type_info& type,
                             bool (*matches)(const Object&), Object** out);
}  // namespace detail

template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldTraits<Ref<T>> {
    static FieldType Type() {
        // A Ref to SceneObject itself is an object reference; any other T is described as a
        // component reference with its class.
        if constexpr (std::is_same_v<T, SceneObject>) {
            return {FieldKind::ObjectRef};
        } else {
            FieldType t{FieldKind::ComponentRef};
            t.componentType = &typeid(T);
            return t;
        }
    }
    static Value Get(const Ref<T>& r) {
        // The reference is written as an id, not as a pointer; an empty one becomes null.
        return r ? Value(Value::Handle{r.id()}) : Value();
    }
    static std::string Set(Ref<T>& r, const Value& in) {
        Object* found = nullptr;
        // ResolveReference is not a template and cannot name T, so it gets a test for T as a plain
        // function pointer. The lambda must therefore capture nothing.
        auto error = detail::ResolveReference(
            in, typeid(T), [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
            &found);
        if (!error.empty()) return error;
        // If the resolver reports success but leaves found null, the cast gives null too and the
        // reference is built from a null pointer.
        r = Ref<T>(dynamic_cast<T*>(found));
        return {};
    }
};

// Plain records (LevelInfo, AdSequence): `static constexpr const char* kRecordName` and
// `static void Describe(RecordBuilder<T>&)`.
template <class T>
class RecordBuilder;

// Limits the record traits to types that offer both members. Any other type without its own
// specialisation has no complete FieldTraits, so describing such a member fails to compile.
template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& b) {
    { T::kRecordName } -> std::convertible_to<const char*>;
    T::Describe(b);
};

// Declared here because the traits below call it, while its definition needs RecordBuilder.
template <class T>
const RecordInfo& RecordInfoFor();

template <DescribedRecord T>
struct FieldTraits<T> {
    static FieldType Type() {
        FieldType t{FieldKind::Record};
        t.record = &RecordInfoFor<T>();
        return t;
    }
    static Value Get(const T& v) {
        Value::Record out;
        // Fields come out in the order in which Describe listed them.
        for (const auto& m : RecordInfoFor<T>().members) out.emplace_back(m.name, m.get(&v));
        return out;
    }
    static std::string Set(T& v, const Value& in) {
        if (!in.isRecord()) return detail::TypeError("an object with the fields of " +
                                                         std::string(T::kRecordName), in);
        const RecordInfo& info = RecordInfoFor<T>();
        // Only the fields present in the value are written; the others keep what v already holds.
        // Writes go directly into v one by one, so entries before a failing one have already taken
        // effect.
        for (const auto& [key, value] : in.asRecord()) {
            const MemberInfo* m = info.Find(key);
            if (!m) return "unknown field \"" + key + "\" of " + info.name;
            // Each level puts its own step in front, so a wrong name in the third element of a
            // record's list reads "levels: [2]: name: " followed by the cause.
            if (auto e = m->set(&v, value); !e.empty()) return key + ": " + e;
        }
        return {};
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldType Type() {
        FieldType t{FieldKind::Array};
        t.element = std::make_shared<FieldType>(FieldTraits<T>::Type());
        return t;
    }
    static Value Get(const std::vector<T>& v) {
        Value::Array out;
        for (const auto& e : v) out.push_back(FieldTraits<T>::Get(e));
        return out;
    }
    static std::string Set(std::vector<T>& v, const Value& in) {
        if (!in.isArray()) return detail::TypeError("an array", in);
        // Starts from fresh default elements, not the current ones, so record fields left out of
        // an element get their defaults. T must be default-constructible.
        std::vector<T> out(in.asArray().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (auto e = FieldTraits<T>::Set(out[i], in.asArray()[i]); !e.empty())
                return "[" + std::to_string(i) + "]: " + e;
        }
        // The whole vector is replaced at once, after every element has passed; an error leaves v
        // untouched. An empty array empties it.
        v = std::move(out);
        return {};
    }
};

// A watched field reads and writes as its value; a write that passes counts as a write.
template <class T>
struct FieldTraits<Watched<T>> {
    static FieldType Type() { return FieldTraits<T>::Type(); }
    static Value Get(const Watched<T>& w) { return FieldTraits<T>::Get(w.get()); }
    static std::string Set(Watched<T>& w, const Value& in) {
        // Works on a copy of the current value, so a record that names only some fields keeps the
        // rest. The watched value is assigned once at the end, and not at all when parsing fails.
        T v = w.get();
        if (auto e = FieldTraits<T>::Set(v, in); !e.empty()) return e;
        w = v;
        return {};
    }
};

// ---- Builders -------------------------------------------------------------------------------

namespace detail {
// Owner is the class whose address callers will pass as the void pointer. The lambdas capture only
// the member pointer, so one MemberInfo serves every instance.
template <class Owner, class M>
MemberInfo MakeMember(std::string name, M Owner::*member) {
    MemberInfo m;
    m.name = std::move(name);
    m.type = FieldTraits<M>::Type();
    m.get = [member](const void* owner) {
        return FieldTraits<M>::Get(static_cast<const Owner*>(owner)->*member);
    };
    m.set = [member](void* owner, const Value& v) {
        return FieldTraits<M>::Set(static_cast<Owner*>(owner)->*member, v);
    };
    return m;
}

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    // bool must be tested first because it is an integral type too and would otherwise be
    // described as Int. References and const are stripped beforehand, so const std::string& ends
    // up as String.
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else return ArgKind::String;
}

// Never reports an error: a value of the wrong kind becomes the default of the parameter type. For
// an int parameter 2.7 passes 2, while the string "3" passes 0.
template <class A>
std::remove_cvref_t<A> ArgFrom(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return v.isBool() && v.asBool();
    else if constexpr (std::is_integral_v<D>) return v.isNumber() ? static_cast<D>(v.asNumber()) : D{};
    else if constexpr (std::is_floating_point_v<D>) return v.isNumber() ? static_cast<D>(v.asNumber()) : D{};
    else return v.isString() ? D(v.asString()) : D{};
}
}  // namespace detail

template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <class M>
    RecordBuilder& Field(std::string name, M T::*member) {
        info_.members.push_back(detail::MakeMember(std::move(name), member));
        return *this;
    }

private:
    RecordInfo& info_;
};

template <class T>
const RecordInfo& RecordInfoFor() {
    // Built on the first call and kept until the program ends, which is what lets FieldType hold a
    // plain pointer to it. A record must not contain itself, even through a vector: describing it
    // would re-enter this initialiser while it is still running, which is undefined behaviour.
    static const RecordInfo info = [] {
        RecordInfo r;
        r.name = T::kRecordName;
        RecordBuilder<T> b(r);
        T::Describe(b);
        return r;
    }();
    return info;
}

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A scene-configured (or run-time) field.
    template <class M, class Base>
        requires std::is_base_of_v<Base, C>
    ClassBuilder& Field(std::string name, M Base::*member) {
        // For an inherited member, &C::x has the type of the base class, hence the separate Base
        // parameter. Converting it to a member of C matters because the owner pointer will be cast
        // to C, not to Base.
        info_.fields.push_back(detail::MakeMember<C, M>(std::move(name), static_cast<M C::*>(member)));
        return *this;
    }

    // A field whose writes must pass a check first (the same check for scene data and code).
    template <class M, class Base>
        requires std::is_base_of_v<Base, C>
    ClassBuilder& Field(std::string name, M Base::*member,
                        std::string (*check)(const M& proposed)) {
        MemberInfo m = detail::MakeMember<C, M>(std::move(name), static_cast<M C::*>(member));
        // Replaces the setter made by MakeMember, while its getter and type stay in use. The check
        // is a plain function pointer, so a lambda given here cannot capture.
        m.set = [member, check](void* owner, const Value& v) {
            // Parsing starts from a default M, not the current value, so the check sees a complete
            // proposal: record fields missing from the value have their defaults. The member
            // changes only after both steps succeed.
            M proposed{};
            if (auto e = FieldTraits<M>::Set(proposed, v); !e.empty()) return e;
            if (auto e = check(proposed); !e.empty()) return e;
            static_cast<C*>(owner)->*member = std::move(proposed);
            // Spelled out because every return in the lambda must deduce the same type; a bare {}
            // would not compile.
            return std::string();
        };
        info_.fields.push_back(std::move(m));
        return *this;
    }

    // A class-wide value (`instance`, program-wide flags): readable and writable by name.
    template <class M>
    ClassBuilder& Static(std::string name, M* variable) {
        // Built by hand because there is no member pointer. Only the variable's address is
        // captured, so the variable must live as long as the description.
        MemberInfo m;
        m.name = std::move(name);
        m.type = FieldTraits<M>::Type();
        m.isStatic = true;
        m.get = [variable](const void*) { return FieldTraits<M>::Get(*variable); };
        m.set = [variable](void*, const Value& v) { return FieldTraits<M>::Set(*variable, v); };
        info_.fields.push_back(std::move(m));
        return *this;
    }

    // A public operation: void or Routine, with no argument or one bool/number/string. A
    // Routine operation starts the routine on the component.
    template <class R, class Base, class... A>
        requires(std::is_base_of_v<Base, C> && sizeof...(A) <= 1)
    ClassBuilder& Operation(std::string name, R (Base::*fn)(A...)) {
        OperationInfo op;
        op.name = std::move(name);
        // Without a parameter the kind stays None, and the Value given to the call is ignored.
        if constexpr (sizeof...(A) == 1) op.arg = detail::ArgKindOf<A...>();
        op.call = [fn](Component& target, const Value& arg) {
            C& self = static_cast<C&>(target);
            // Returns R even when it is void, so both forms of call share the code below.
            auto invoke = [&]() -> R {
                if constexpr (sizeof...(A) == 0) return (self.*fn)();
                else return (self.*fn)(detail::ArgFrom<A...>(arg));
            };
            // Calling a Routine function only yields the routine, so it has to be handed to the
            // component to run. The branch must be resolved at compile time, since a void result
            // cannot be passed as an argument.
            if constexpr (std::is_same_v<R, Routine>) self.StartRoutine(invoke());
            else invoke();
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

private:
    ClassInfo& info_;
};

}  // namespace od
