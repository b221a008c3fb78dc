#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SceneManager.h"

namespace od::engine {

class World;

// Carries out scene loads by name at the moments the frame allows: immediate loads at the end of
// the frame that asked, asynchronous ones early in a later frame once allowed to activate.
class SceneDirector {
public:
    // Builds the named scene into the world (the scene loader); returns "" or an error line.
    using Builder = std::function<std::string(std::string_view name, World& world, int slot)>;

    static SceneDirector* Current();
    static void SetCurrent(SceneDirector* director);

    SceneDirector(World& world, Builder builder, std::function<bool(std::string_view)> knows);

    void RequestLoad(std::string_view name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);
    // Replaces the scenes at once (start-up, tests).
    std::string LoadNow(std::string_view name);

    // F1: activates the first queued asynchronous load when it is ready and allowed.
    void ActivateReadyAsync(std::uint64_t frame);
    // F9: carries out an immediate load requested during this frame.
    void CarryOutImmediate();

    const std::string& activeSceneName() const { return active_; }
    // The error of the last load that failed to build (bad content), or "".
    const std::string& lastError() const { return lastError_; }
    // Called after every scene replacement (e.g. to checkpoint the settings store).
    std::function<void(const std::string& name)> onSceneLoaded;
    // Called before the old scene is torn down (e.g. to end the old scene's routines).
    std::function<void()> onBeforeUnload;

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::uint64_t requestFrame;
    };

    World& world_;
    Builder builder_;
    std::function<bool(std::string_view)> knows_;
    std::string immediate_;
    bool immediateRequested_ = false;
    std::deque<Pending> async_;
    std::string active_;
    std::string lastError_;
};

}  // namespace od::engine
