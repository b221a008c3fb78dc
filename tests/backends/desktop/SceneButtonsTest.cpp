#include <gtest/gtest.h>

#include "backends/desktop/SceneButtons.h"
#include "backends/desktop/UiScene.h"

namespace od::test {
namespace {

using desktop::ButtonBoundTo;
using desktop::DefaultButton;
using desktop::kPauseOperations;

class Buttons : public UiScene {
protected:
    static std::string Name(const Button* b) { return b ? b->gameObject().name() : "none"; }
};

TEST_F(Buttons, APauseButtonIsFoundOnlyWhileAPlayerCouldPressIt) {
    EXPECT_EQ(Name(ButtonBoundTo(world(), kPauseOperations)), "Pause");
    EXPECT_EQ(Name(ButtonBoundTo(world(), desktop::kResetOperations)), "Reset");
    buttons["Pause"]->interactable = false;
    EXPECT_EQ(Name(ButtonBoundTo(world(), kPauseOperations)), "none");
    buttons["Pause"]->interactable = true;
    buttons["Pause"]->gameObject().SetActive(false);  // the pause menu is up
    EXPECT_EQ(Name(ButtonBoundTo(world(), kPauseOperations)), "none");
}

TEST_F(Buttons, TheDefaultButtonIsTheFirstOfTheTopmostPanel) {
    EXPECT_EQ(Name(DefaultButton(world())), "Play");
    dialog->SetActive(true);
    EXPECT_EQ(Name(DefaultButton(world())), "Yes");
    buttons["Yes"]->interactable = false;
    EXPECT_EQ(Name(DefaultButton(world())), "No");
    dialog->SetActive(false);
    buttons["Play"]->gameObject().SetActive(false);
    EXPECT_EQ(Name(DefaultButton(world())), "Garage");
}

// On the loading panel Enter once opened a sibling game's store page: a button that opens a page
// is never the default, and a panel of nothing but such buttons has none.
TEST_F(Buttons, TheDefaultButtonNeverOpensAPage) {
    buttons["Play"]->onClick.push_back(Bound("InHouseAd"));
    EXPECT_EQ(Name(DefaultButton(world())), "Garage");
    dialog->SetActive(true);
    buttons["Yes"]->onClick.push_back(Bound("ad1"));
    buttons["No"]->onClick.push_back(Bound("ad2"));
    EXPECT_EQ(Name(DefaultButton(world())), "none");
}

}  // namespace
}  // namespace od::test
