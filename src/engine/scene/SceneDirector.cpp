/*
 * Replaces the loaded scenes by name, either at once through LoadNow or from a request kept until
 * the frame loop collects it. Both request calls check the name first; ActivateReadyAsync and
 * CarryOutImmediate later hand the stored names to LoadNow. SceneManager's static calls reach the
 * same code through the current director.
 */
#include "engine/scene/SceneDirector.h"

#include "engine/scene/Access.h"
#include "engine/scene/World.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace od::engine {

namespace {
// Not owned: the director must outlive its time as the current one.
SceneDirector* g_current = nullptr;
}

SceneDirector* SceneDirector::Current() { return g_current; }
void SceneDirector::SetCurrent(SceneDirector* director) { g_current = director; }

SceneDirector::SceneDirector(World& world, Builder builder,
                             std::function<bool(std::string_view)> knows)
    : world_(world), builder_(std::move(builder)), knows_(std::move(knows)) {}

void SceneDirector::RequestLoad(std::string_view name) {
    if (!knows_(name)) {
        Log("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return;
    }
    // Several requests in one frame: the last one wins, and it supersedes queued async loads.
    immediate_ = name;
    immediateRequested_ = true;
    async_.clear();
}

std::shared_ptr<AsyncOperation> SceneDirector::RequestLoadAsync(std::string_view name) {
    if (!knows_(name)) {
        Log("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    AsyncOperationAccess::SetName(*op, std::string(name));
    // Nothing has been loaded at this point; progress stays at 0.9 until activation sets it to 1.
    AsyncOperationAccess::SetProgress(*op, 0.9f);
    // The last request of a frame wins: it replaces an immediate or asynchronous load asked for
    // earlier in this frame. Requests of earlier frames stay queued ahead of it.
    const std::uint64_t now = Time::frameCount();
    immediateRequested_ = false;
    // If one load is asked for in frame 5 and two in frame 6, the first and the last remain.
    std::erase_if(async_, [now](const Pending& p) { return p.requestFrame == now; });
    async_.push_back({op, now});
    return op;
}

std::string SceneDirector::LoadNow(std::string_view name) {
    // An unknown name returns before anything is torn down, leaving the old scene and lastError_
    // as they were.
    if (!knows_(name)) return "unknown scene \"" + std::string(name) + "\"";
    if (onBeforeUnload) onBeforeUnload();
    world_.UnloadScenes();
    const int slot = world_.NewSceneSlot();
    world_.setActiveSceneSlot(slot);
    lastError_ = builder_(name, world_, slot);
    // The name becomes active even if the builder reported an error, because the old scenes are
    // already unloaded.
    active_ = name;
    if (onSceneLoaded) onSceneLoaded(active_);
    return lastError_;
}

void SceneDirector::ActivateReadyAsync(std::uint64_t frame) {
    if (async_.empty()) return;
    Pending& front = async_.front();
    // A request of frame 5 can activate from frame 6 on. Only the front is looked at, so one that
    // may not activate yet holds back those behind it.
    if (front.requestFrame >= frame || !front.op->allowSceneActivation()) return;
    // Keeps its own share of the operation and pops the entry first, because a request made during
    // LoadNow can change async_, into which front refers.
    auto op = front.op;
    async_.pop_front();
    LoadNow(op->sceneName());
    // Set only after the load, so code polling the operation sees it done once the new scene is in
    // place. A builder's error stays in lastError_.
    AsyncOperationAccess::SetDone(*op);
}

void SceneDirector::CarryOutImmediate() {
    if (!immediateRequested_) return;
    immediateRequested_ = false;
    LoadNow(immediate_);
}

}  // namespace od::engine

namespace od {

void SceneManager::LoadScene(std::string_view name) {
    if (auto* d = engine::SceneDirector::Current()) d->RequestLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto* d = engine::SceneDirector::Current();
    return d ? d->RequestLoadAsync(name) : nullptr;
}

std::string SceneManager::activeSceneName() {
    auto* d = engine::SceneDirector::Current();
    return d ? d->activeSceneName() : std::string();
}

}  // namespace od
