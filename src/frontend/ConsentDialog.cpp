#include "frontend/ConsentDialog.h"

#include "frontend/ScreenSteps.h"
#include "platform/Objects.h"
#include "progress/ProgressKeys.h"

namespace od {

using namespace ScreenSteps;

namespace {
constexpr int kNonPersonalised = 1;  // "AdmobGdpr" values, as the ad request reads them
constexpr int kPersonalised = 2;
}  // namespace

void ConsentDialog::OnCreated() {
    if (ProgressKeys::AdmobGdpr.Stored()) {
        Hide(panel);
        return;
    }
    Show(panel);
    // The splash moves on to the menu while the question is open: the dialog goes with it.
    KeepAcrossLoads(gameObject());
}

void ConsentDialog::Personalised() {
    Answer(kPersonalised);
}

void ConsentDialog::NonPersonalised() {
    Answer(kNonPersonalised);
}

void ConsentDialog::Answer(int consent) {
    PlayOnce(*this, click);
    ProgressKeys::AdmobGdpr.Set(consent);
    Hide(panel);
}

void ConsentDialog::Describe(ClassBuilder<ConsentDialog>& c) {
    c.Field("panel", &ConsentDialog::panel)
        .Field("click", &ConsentDialog::click)
        .Operation("Personalised", &ConsentDialog::Personalised)
        .Operation("NonPersonalised", &ConsentDialog::NonPersonalised);
}

}  // namespace od
