/*
 * Records each puff or skid segment with its birth time and works out its look afresh on every
 * query. Emit and Skid overwrite the slot at their ring's cursor and move it on; LivePuffs and
 * LiveSkids walk from that cursor and filter by alive flag and age. Expired entries are not
 * removed, they just fail the age test until overwritten. Clear and ClearOwner lower alive flags
 * and leave the cursors alone.
 */
#include "engine/fx/EffectPool.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"

namespace od::engine {

namespace {
constexpr Vector3 kGravity{0, -9.81f, 0};
constexpr float kFadeIn = 0.06f;  // s a smoke or dust puff takes to thicken

// How far a velocity `v` carries against drag `k` (1/s) in `age` seconds.
Vector3 Dragged(Vector3 v, float k, float age) {
    // The integral of v·e^(-kt) from 0 to age, which levels off at v / k: 5 m/s against k = 2.5
    // never carries beyond 2 m. k must not be 0.
    return v * ((1 - std::exp(-k * age)) / k);
}

Color Mix(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
            Mathf::Lerp(a.a, b.a, t)};
}

// Alive at the instant of birth, gone once the age reaches life.
bool LiveAt(double born, float life, double now) {
    return now >= born && now - born < life;
}
}  // namespace

EffectPool& EffectPool::Global() {
    static EffectPool pool;
    return pool;
}

void EffectPool::Emit(const Puff& puff, double now) {
    Born& slot = puffs_[static_cast<std::size_t>(nextPuff_)];
    // A puff without a positive life still uses up a slot but is stored dead, so LivePuffs never
    // passes it to StateAt, which divides by life.
    slot = {puff, now, puff.life > 0};
    nextPuff_ = (nextPuff_ + 1) % kPuffs;
    used_ = true;
}

void EffectPool::Skid(Vector3 from, Vector3 to, float strength, double now) {
    Mark& slot = skids_[static_cast<std::size_t>(nextSkid_)];
    slot = {from, to, Mathf::Clamp01(strength), now, true};
    nextSkid_ = (nextSkid_ + 1) % kSkids;
    used_ = true;
}

void EffectPool::ClearOwner(const void* owner) {
    // Puffs default to a null owner, so null would match all of those.
    if (!owner) return;
    for (Born& b : puffs_)
        if (b.puff.owner == owner) b.alive = false;
}

void EffectPool::Clear() {
    // Nothing came in since the last clear, so nothing is alive: the rings' pages stay
    // untouched (a start that makes no smoke never maps them).
    if (!used_) return;
    used_ = false;
    for (Born& b : puffs_)
        b.alive = false;
    for (Mark& m : skids_)
        m.alive = false;
}

EffectPool::PuffState EffectPool::StateAt(const Puff& p, float age) {
    const float u = Mathf::Clamp01(age / p.life);
    const float fadeIn = Mathf::Clamp01(age / kFadeIn);
    PuffState s{p.kind, p.origin, p.velocity, p.size, p.color};
    switch (p.kind) {
        case PuffKind::Smoke:
        case PuffKind::Dust: {
            // Smoke rises and spreads; dust stays lower, spreads wider and thins faster.
            const bool smoke = p.kind == PuffKind::Smoke;
            const float drag = smoke ? 2.5f : 2.0f;
            s.position = p.origin + Dragged(p.velocity, drag, age) +
                         Vector3{0, (smoke ? 0.7f : 0.25f) * age, 0};
            s.velocity = p.velocity * std::exp(-drag * age);
            // The root makes growth quick at first: smoke is 2.75 times its birth size at a
            // quarter of its life and 4.5 times at the end.
            s.size = p.size * (1 + (smoke ? 3.5f : 4.0f) * std::sqrt(u));
            s.color.a = p.color.a * fadeIn * std::pow(1 - u, smoke ? 1.3f : 1.5f);
            break;
        }
        case PuffKind::Spark:
            s.position = p.origin + p.velocity * age + kGravity * (0.5f * age * age);
            s.velocity = p.velocity + kGravity * age;
            // Squaring u delays the cooling: at half its life a spark is only a quarter of the way
            // to red.
            s.color = Mix({1, 0.9f, 0.5f, p.color.a}, {1, 0.35f, 0.05f, 0}, u * u);
            break;
        case PuffKind::Flame:
            // The two colour stretches below meet at u = 0.25 in the same orange, so nothing
            // jumps; opacity starts to fall only in the second.
            s.position = p.origin + p.velocity * age;
            s.size = p.size * (1 - 0.6f * u);
            s.color = u < 0.25f ? Mix({1, 0.95f, 0.75f, p.color.a}, {1, 0.55f, 0.12f, p.color.a},
                                     u / 0.25f)
                               : Mix({1, 0.55f, 0.12f, p.color.a}, {0.85f, 0.15f, 0.05f, 0},
                                     (u - 0.25f) / 0.75f);
            break;
    }
    return s;
}

void EffectPool::LivePuffs(double now, std::vector<PuffState>& out) const {
    out.clear();
    for (int i = 0; i < kPuffs; ++i) {
        // Once the ring has wrapped, the cursor's slot is the oldest. Before that, the slots from
        // the cursor on are unwritten and not alive, so they are skipped and the order still
        // holds.
        const Born& b = puffs_[static_cast<std::size_t>((nextPuff_ + i) % kPuffs)];
        if (b.alive && LiveAt(b.born, b.puff.life, now))
            out.push_back(StateAt(b.puff, static_cast<float>(now - b.born)));
    }
}

void EffectPool::LiveSkids(double now, std::vector<SkidState>& out) const {
    out.clear();
    for (int i = 0; i < kSkids; ++i) {
        const Mark& m = skids_[static_cast<std::size_t>((nextSkid_ + i) % kSkids)];
        if (!m.alive || !LiveAt(m.born, kSkidLife, now)) continue;
        // With a life of 20 s the clamp below keeps full strength until 8 s (u = 0.4); at 14 s
        // half is left.
        const float u = static_cast<float>(now - m.born) / kSkidLife;
        // Holds its darkness for a while, then fades: most of a mark's life it reads as fresh.
        out.push_back({m.from, m.to, m.strength * Mathf::Clamp01((1 - u) / 0.6f)});
    }
}

int EffectPool::livePuffCount(double now) const {
    return static_cast<int>(std::count_if(puffs_.begin(), puffs_.end(), [now](const Born& b) {
        return b.alive && LiveAt(b.born, b.puff.life, now);
    }));
}

int EffectPool::liveSkidCount(double now) const {
    return static_cast<int>(std::count_if(skids_.begin(), skids_.end(), [now](const Mark& m) {
        return m.alive && LiveAt(m.born, kSkidLife, now);
    }));
}

}  // namespace od::engine
