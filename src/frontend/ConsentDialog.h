#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace od {

// The privacy question of the first start: personalised or non-personalised ads. Asked once, on
// a store that has no answer ("AdmobGdpr" absent); an older install's stored 0 counts as one.
// Until the player answers, the dialog stays over every scene and no ad is requested
// personalised. The settings screen changes the answer later.
class ConsentDialog : public Component {
public:
    Ref<SceneObject> panel;  // the dialog
    AudioClip click;         // button click

    void OnCreated() override;

    void Personalised();
    void NonPersonalised();

    static void Describe(ClassBuilder<ConsentDialog>& c);

private:
    void Answer(int consent);
};

}  // namespace od
