#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace od {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Base of every behaviour. Knows its object and transform; all hooks are optional.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // A component is live when it is enabled and its object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destroy was requested for it or its object: it stays readable until the frame ends but
    // gets no further callbacks.
    bool isMarkedForDestroy() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed routines belong to this component: hiding its object or destroying it ends them.
    // Starting one runs it at once up to its first wait. On an inactive object nothing starts
    // and an empty handle comes back.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the registered operation `method` of this component after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // The registered class name ("HudCameraScript"), or "" for an unregistered class.
    std::string_view className() const;

    // Lifecycle notifications, in the order the engine sends them.
    virtual void OnCreated() {}     // once, when its object is first active
    virtual void OnShown() {}       // each time it becomes live
    virtual void OnStart() {}       // once, just before its first frame update
    // The per-frame hooks left alone note so, and the engine stops calling them.
    virtual void OnUpdate() { lacks_ |= kLacksUpdate; }          // every frame
    virtual void OnStep() { lacks_ |= kLacksStep; }              // every physics step
    virtual void OnLateUpdate() { lacks_ |= kLacksLateUpdate; }  // after all frame updates
    virtual void OnTriggerEntered(Collider& other) {}
    virtual void OnCollisionEntered(const Collision& collision) {}
    virtual void OnHidden() {}     // each time it stops being live, and before destruction
    virtual void OnDestroyed() {}  // when it or its object is destroyed

private:
    friend class SceneObject;
    friend struct ComponentAccess;  // the engine's lifecycle bookkeeping

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    // Lifecycle bookkeeping kept by the engine.
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool destroyRequested_ = false;
    std::uint64_t liveEpoch_ = 0;  // the update epoch in which it last became live
    // Per-frame hooks this component's class does not override, learnt on the first call.
    static constexpr std::uint8_t kLacksUpdate = 1, kLacksStep = 2, kLacksLateUpdate = 4;
    std::uint8_t lacks_ = 0;
};

}  // namespace od

// SceneObject completes the templates declared above.
#include "platform/SceneObject.h"
