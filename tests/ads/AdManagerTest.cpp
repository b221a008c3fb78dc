#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include "engine/core/LogSink.h"
#include "engine/host/Engine.h"
#include "platform/Registry.h"

namespace od {
namespace {

// Scenes built in code: "WithAds" holds a manager object, "Plain" holds none.
std::string Build(std::string_view name, engine::World& world, int slot) {
    SceneObject* root = world.CreateDetached(std::string(name) + "Root");
    if (name == "WithAds") world.AddDetachedComponent(*root, std::make_unique<AdManager>());
    world.AttachRoots({root}, slot);
    return {};
}

class AdManagerAccess : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Registry::Global().Find("AdManager")) Registry::Global().Add<AdManager>("AdManager");
    }
    void SetUp() override {
        AdManager::_instance.reset();
        engine::LogSink::Global().Clear();
    }
    int Logged(const std::string& line) const {
        int n = 0;
        for (const auto& l : engine::LogSink::Global().lines()) n += l == line;
        return n;
    }
    engine::Engine engine{Build, [](std::string_view n) { return n == "WithAds" || n == "Plain"; }};
};

TEST_F(AdManagerAccess, NoManagerAnywhereIsANormalState) {
    engine.scenes().LoadNow("Plain");
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(Logged("initialize called..."), 0);
}

TEST_F(AdManagerAccess, FindsRegistersAndKeepsTheManager) {
    engine.scenes().LoadNow("WithAds");
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AdManager::Instance(), first);  // two accesses, one manager
    EXPECT_TRUE(first->gameObject().keptAcrossLoads());
    // Every access runs the one-time set-up, which after the first time only logs.
    EXPECT_EQ(Logged("initialize called..."), 2);

    engine.scenes().LoadNow("Plain");
    EXPECT_EQ(AdManager::Instance(), first);  // it survived the load
}

TEST_F(AdManagerAccess, AGoneManagerIsLookedUpAgain) {
    engine.scenes().LoadNow("WithAds");
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    engine.world().Clear();  // its object is destroyed: the registration reads as empty
    EXPECT_TRUE(AdManager::_instance.isGone());
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

}  // namespace
}  // namespace od
