#include "levelmode/GhostCar.h"

#include <algorithm>
#include <string>

#include "levelmode/HudCameraScript.h"
#include "platform/Log.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Objects.h"
#include "platform/SceneObject.h"
#include "platform/StoredRecordings.h"
#include "progress/BestTimes.h"
#include "progress/ProgressKeys.h"

namespace od {

Ref<GhostCar> GhostCar::instance;

namespace {
constexpr int kLevelMode = 1;

// The look of `from` (its mesh and colour, see-through) on `to`, and the same for every child,
// kept in the car's own layout. Nothing else is copied: no collider, no body, no controller.
void CopyLook(const Transform& from, Transform& to, float opacity) {
    const SceneObject& source = from.gameObject();
    SceneObject& copy = to.gameObject();
    const MeshFilter* filter = source.GetComponent<MeshFilter>();
    const MeshRenderer* renderer = source.GetComponent<MeshRenderer>();
    if (filter && renderer) {
        auto* f = copy.AddComponent<MeshFilter>();
        f->shape = filter->shape;
        f->size = filter->size;
        f->segments = filter->segments;
        if (auto mesh = filter->sharedMesh()) f->setSharedMesh(mesh);
        auto* r = copy.AddComponent<MeshRenderer>();
        r->color = renderer->color;
        r->color.a = renderer->color.a * opacity;
    }
    for (int i = 0; i < from.childCount(); ++i) {
        const Transform* child = from.GetChild(i);
        SceneObject* part = CreateObject(child->gameObject().name());
        part->transform().SetParent(&to, false);
        part->transform().setLocalPosition(child->localPosition());
        part->transform().setLocalRotation(child->localRotation());
        part->transform().setLocalScale(child->localScale());
        part->SetActive(child->gameObject().activeSelf());
        CopyLook(*child, part->transform(), opacity);
    }
}
}  // namespace

void GhostCar::OnCreated() {
    instance = this;
}

void GhostCar::OnStart() {
    HudCameraScript* run = HudCameraScript::instance.get();
    if (!run || ProgressKeys::modeSelect.Get() != kLevelMode || !run->target) return;
    target = run->target;
    level_ = ProgressKeys::Level.Get();
    vehicle_ = ProgressKeys::Vehicle.Get();
    recording_ = true;
    poses_.clear();
    if (ProgressKeys::GhostEnabled.Get() == 0) return;
    ghost_ = LoadGhost();
    if (!ghost_) return;
    BuildLook(*run->Cars[static_cast<std::size_t>(ghost_->vehicle - 1)]);
    replaying = true;
    step_ = 0;
    Place(0);
    Log("ghost level " + std::to_string(level_) + " best " + std::to_string(ghost_->best));
}

std::optional<GhostRun> GhostCar::LoadGhost() {
    const std::string name = GhostRun::NameFor(level_);
    const std::optional<std::vector<std::uint8_t>> bytes = StoredRecordings::Load(name);
    if (!bytes) return std::nullopt;
    const std::string level = "ghost level " + std::to_string(level_);
    std::string why;
    std::optional<GhostRun> ghost = GhostRun::Decode(*bytes, why);
    const std::size_t cars = HudCameraScript::instance->Cars.size();
    if (ghost && (ghost->level != level_ || ghost->vehicle < 1 ||
                  static_cast<std::size_t>(ghost->vehicle) > cars ||
                  !HudCameraScript::instance->Cars[static_cast<std::size_t>(ghost->vehicle - 1)])) {
        why = "recorded for another level or car";
        ghost.reset();
    }
    if (!ghost) {
        // Only the recording goes; the progress never depends on it.
        Log(level + " is damaged (" + why + "); dropped");
        StoredRecordings::Remove(name);
        return std::nullopt;
    }
    // A run cut off between keeping its ghost and storing its time leaves a ghost of a time
    // that is not the record: it is not the best run, so it goes.
    const std::optional<int> best = BestTimes::StoredQuietly(level_);
    if (!best || *best != ghost->best) {
        Log(level + " of " + std::to_string(ghost->best) + " s is not the level's best; dropped");
        StoredRecordings::Remove(name);
        return std::nullopt;
    }
    return ghost;
}

void GhostCar::BuildLook(const SceneObject& car) {
    transform().setLocalScale(car.transform().localScale());
    CopyLook(car.transform(), transform(), static_cast<float>(opacity));
}

void GhostCar::OnStep() {
    if (recording_ && target && poses_.size() < GhostRun::kMaxPoses)
        poses_.push_back({target->position(), target->rotation()});
    if (replaying && ghost_) {
        // The poses were taken before each step; the one after this step is the next one, and
        // that is where the player's car stands when the frame is drawn.
        ++step_;
        Place(step_);
    }
}

void GhostCar::Place(std::size_t step) {
    // Past its end the ghost waits where the recorded run ended.
    const GhostPose& pose = ghost_->poses[std::min(step, ghost_->poses.size() - 1)];
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
}

void GhostCar::RunCompleted(int seconds) {
    if (!recording_) return;
    recording_ = false;
    const std::optional<int> best = BestTimes::StoredQuietly(level_);
    if (poses_.empty() || seconds <= 0 || (best && *best <= seconds)) return;
    GhostRun run;
    run.level = level_;
    run.best = seconds;
    run.vehicle = vehicle_;
    run.poses = std::move(poses_);
    poses_.clear();
    if (!StoredRecordings::Save(GhostRun::NameFor(level_), run.Encode()))
        Log("ghost level " + std::to_string(level_) + " could not be kept");
}

void GhostCar::Describe(ClassBuilder<GhostCar>& c) {
    c.Static("instance", &GhostCar::instance)
        .Field("opacity", &GhostCar::opacity)
        .Field("target", &GhostCar::target)
        .Field("replaying", &GhostCar::replaying);
}

}  // namespace od
