#include "ads/AdManager.h"

#include "platform/Log.h"
#include "platform/Objects.h"

namespace od {

Ref<AdManager> AdManager::_instance;

AdManager* AdManager::Instance() {
    if (!_instance) {
        if (auto* found = FindObjectOfType<AdManager>()) {
            _instance = found;
            KeepAcrossLoads(found->gameObject());
        }
    }
    AdManager* manager = _instance.get();
    if (manager) manager->initialize();
    return manager;
}

void AdManager::initialize() {
    Log("initialize called...");
    if (initialized) return;
    initialized = true;
}

void AdManager::ShowSequence(int sequenceId) {
    // The mediation behind the sequences comes with the network clients.
    (void)sequenceId;
}

void AdManager::Describe(ClassBuilder<AdManager>& c) {
    c.Static("_instance", &AdManager::_instance);
    c.Field("initialized", &AdManager::initialized);
    c.Operation("ShowSequence", &AdManager::ShowSequence);
}

}  // namespace od
