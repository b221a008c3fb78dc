#pragma once

#include "platform/Fields.h"
#include "platform/Ref.h"

namespace od {

// The one object through which screens ask for ads. Screens reach it only through Instance()
// and ShowSequence(n); what a sequence shows is configured on the manager.
class AdManager : public Component {
public:
    // The registered manager, or nullptr: then this run shows no ads and callers carry on
    // exactly as if one had been requested. Finds a manager in the loaded scenes when none is
    // registered (or the registered one is gone) and keeps its object across scene loads.
    static AdManager* Instance();

    // Asks for the ad of sequence `sequenceId`; returns at once, the caller never waits.
    void ShowSequence(int sequenceId);

    // The one-time set-up; every call logs its line.
    void initialize();

    static void Describe(ClassBuilder<AdManager>& c);

    static Ref<AdManager> _instance;  // the registered manager

    bool initialized = false;  // one-time set-up done
};

}  // namespace od
