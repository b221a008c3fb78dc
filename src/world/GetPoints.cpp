/*
 * Turns contacts into points through two rule tables, one for trigger entries and one for
 * collisions. Both feed the same scoring path, which shows the rule's effect, applies its change,
 * retags the prop, adds the points and starts the routine that hides the effects. Entering a
 * "card" prop works on the list gathered at the start, so that list has to be filled before the
 * first such contact.
 */
#include "world/GetPoints.h"

#include <string_view>

#include "platform/Objects.h"
#include "platform/RigidBody.h"

namespace od {

Ref<GetPoints> GetPoints::instance;

namespace {

using Change = GetPoints::Change;
using Effect = GetPoints::Effect;
using Rule = GetPoints::Rule;

constexpr double kEffectTime = 1;  // s of game time a hit effect stays

// Props that enter the vehicle's trigger volume, tested in this order.
constexpr Rule kEntered[] = {
    {"football", Effect::Foot, Change::ReleaseIt, 10},
    {"card", Effect::Foot, Change::ReleaseCards, 10},  // sets every "cards" prop moving
    {"cards", Effect::Foot, Change::None, 10},
};

// Props the vehicle collides with, tested in this order.
constexpr Rule kHit[] = {
    {"football", Effect::Foot, Change::None, 10},
    {"bottle", Effect::Tri, Change::None, 20},
    {"vlc", Effect::Vlc, Change::None, 20},
    {"box", Effect::Tri, Change::None, 20},
    {"target", Effect::Tri, Change::KnockTargetDown, 20},
    {"pipe", Effect::Tri, Change::None, 20},
};

// Clearing isKinematic hands the body over to physics; a prop without a body is left as it is.
void Release(RigidBody* body) {
    if (body) body->isKinematic = false;
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GetPoints::OnCreated() {
    instance = this;
}

void GetPoints::OnStart() {
    // Entries already in the list are dropped, so it holds just what the tag search finds now;
    // props tagged "cards" later are not added.
    footballs.clear();
    for (SceneObject* card : FindObjectsWithTag("cards"))
        footballs.push_back(card);
}

void GetPoints::OnTriggerEntered(Collider& other) {
    Score(kEntered, other.gameObject());
}

void GetPoints::OnCollisionEntered(const Collision& collision) {
    if (collision.gameObject) Score(kHit, *collision.gameObject);
}

// The tag is read afresh for every row; the row that matches retags the prop, so no later row
// (and no later contact) can match it again.
void GetPoints::Score(std::span<const Rule> rules, SceneObject& prop) {
    // A "bottle" hit fails the football row, matches the next one, shows `tri` and adds 20.
    for (const Rule& rule : rules) {
        if (!prop.CompareTag(rule.tag)) continue;
        SetShown(EffectOf(rule.effect), true);
        Apply(rule.change, prop);
        prop.setTag("Untagged");
        score += rule.points;
        StartRoutine(off());
    }
}

void GetPoints::Apply(Change change, SceneObject& prop) {
    switch (change) {
        case Change::None:
            break;
        case Change::ReleaseIt:
            Release(prop.GetComponent<RigidBody>());
            break;
        case Change::ReleaseCards:
            // The stored references are used rather than a new tag search, so cards that have
            // scored and lost their tag are still released.
            for (const Ref<SceneObject>& card : footballs)
                if (card) Release(card->GetComponent<RigidBody>());
            break;
        case Change::KnockTargetDown:
            prop.SetActive(false);
            if (effectTemplate) {
                // The template itself is moved first, so that the copy made from it starts where
                // the target stood.
                effectTemplate->setPosition(prop.transform().position());
                Instantiate(effectTemplate->gameObject());
            }
            break;
    }
}

const Ref<SceneObject>& GetPoints::EffectOf(Effect effect) const {
    switch (effect) {
        case Effect::Tri:
            return tri;
        case Effect::Vlc:
            return vlc;
        case Effect::Foot:
            break;
    }
    // Foot breaks out of the switch to here, so the function returns a member's reference on every
    // path, never one to a temporary.
    return foot;
}

Routine GetPoints::off() {
    co_await WaitSeconds{kEffectTime};
    SetShown(foot, false);
    SetShown(tri, false);
    SetShown(vlc, false);
}

void GetPoints::Describe(ClassBuilder<GetPoints>& c) {
    c.Static("instance", &GetPoints::instance);
    c.Field("foot", &GetPoints::foot)
        .Field("tri", &GetPoints::tri)
        .Field("vlc", &GetPoints::vlc)
        .Field("effectTemplate", &GetPoints::effectTemplate)
        .Field("score", &GetPoints::score)
        .Field("footballs", &GetPoints::footballs);
}

}  // namespace od
