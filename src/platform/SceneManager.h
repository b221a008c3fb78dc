#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace od {

// The state of an asynchronous scene load, shared between the caller and the engine.
class AsyncOperation {
public:
    float progress() const { return progress_; }  // stops at 0.9 while activation is held off
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend struct AsyncOperationAccess;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

namespace SceneManager {

// Replaces the loaded scenes after the current frame; the rest of this frame still runs on the
// old scene. Names are exact (case-sensitive); an unknown name logs and changes nothing.
void LoadScene(std::string_view name);
// Replaces the loaded scenes early in a later frame, once allowed to activate; returns nullptr
// (after logging) for an unknown name.
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
// The name of the scene loaded last.
std::string activeSceneName();

}  // namespace SceneManager

}  // namespace od
