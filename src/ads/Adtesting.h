#pragma once

#include "platform/Component.h"

namespace od {

template <class C>
class ClassBuilder;

// The ad test panel: one button per ad path. Each operation fetches its manager through its
// Instance accessor and makes one call; with no manager the button does nothing. The sequence
// numbers only pick a configured sequence: what it shows is the ad manager's configuration.
class Adtesting : public Component {
public:
    void showAdmobInit();         // ad manager sequence 0
    void showorvelInit();         // sequence 1
    void showorvelReward();       // sequence 2
    void showchartboostInit();    // sequence 3
    void showchartboostreward();  // sequence 4
    void FBINT();                 // second Audience Network manager: interstitial
    void FBREWADED();             // its rewarded video
    void BANNERshow();            // its banner
    void BannerDis();             // its banner released

    static void Describe(ClassBuilder<Adtesting>& c);
};

}  // namespace od
