#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace od::engine {

// What a puff looks like and how it moves.
enum class PuffKind {
    Smoke,  // pale tyre smoke: rises and spreads
    Dust,   // thrown up from loose ground, in its colour: spreads low and settles
    Spark,  // a short-lived glowing streak that falls
    Flame,  // the nitro's flame: shrinks and cools from white-yellow to red
};

// Every wheel effect of the game in two fixed rings: puffs (smoke, dust, sparks, flames) and
// skid-mark segments. Nothing is stepped: where a puff is, how big and how faded follows from
// its birth time and the game time, so a dead one costs nothing and a pause freezes them all.
// A full ring takes the place of its oldest entry. Game time comes in as `now` (s).
class EffectPool {
public:
    static constexpr int kPuffs = 768;
    static constexpr int kSkids = 4096;
    static constexpr float kSkidLife = 20;     // s for a mark to fade out
    static constexpr float kSkidWidth = 0.2f;  // m, one tyre's

    struct Puff {
        PuffKind kind = PuffKind::Smoke;
        Vector3 origin;
        Vector3 velocity;  // m/s at birth
        Color color;       // alpha: opacity at its densest
        float life = 1;    // s
        float size = 0.3f;  // m across at birth (a spark: its thickness)
        const void* owner = nullptr;  // who may clear it early (a particle system)
    };
    // A puff as it is at some time.
    struct PuffState {
        PuffKind kind;
        Vector3 position;
        Vector3 velocity;  // m/s now: a spark's streak lies along it
        float size;        // m across
        Color color;       // alpha faded
    };
    struct SkidState {
        Vector3 from, to;
        float alpha;
    };

    static EffectPool& Global();

    void Emit(const Puff& puff, double now);
    // A mark from `from` to `to` on the ground; `strength` 0..1 is its darkness when fresh.
    void Skid(Vector3 from, Vector3 to, float strength, double now);
    // Ends the puffs of one owner at once.
    void ClearOwner(const void* owner);
    void Clear();

    // The live ones at `now`, oldest first. A time before a birth (a new run's clock) shows
    // nothing of it.
    void LivePuffs(double now, std::vector<PuffState>& out) const;
    void LiveSkids(double now, std::vector<SkidState>& out) const;
    int livePuffCount(double now) const;
    int liveSkidCount(double now) const;

    // What the pool ends up with for one puff `age` seconds after its birth (tests, renderer).
    static PuffState StateAt(const Puff& puff, float age);

private:
    struct Born {
        Puff puff;
        double born = 0;
        bool alive = false;
    };
    struct Mark {
        Vector3 from, to;
        float strength = 0;
        double born = 0;
        bool alive = false;
    };

    std::array<Born, kPuffs> puffs_{};
    std::array<Mark, kSkids> skids_{};
    int nextPuff_ = 0, nextSkid_ = 0;  // the oldest slot: the next to take
    bool used_ = false;  // something was emitted since the last Clear
};

}  // namespace od::engine
