/*
 * Builds templates on their own, first as detached trees and then through the global
 * InstantiateTemplate hook. The template library belongs to a SceneLibrary, so the fixture opens
 * the "good" fixtures to reach it. BuildDetached returns a tree whose components have not been
 * notified, and which the caller hands back with DiscardDetached. InstantiateTemplate needs a
 * builder installed first and returns an object already active in the current world.
 */
#include "engine/loader/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "LoaderProbe.h"
#include "engine/core/HandleTable.h"
#include "engine/core/LogSink.h"
#include "engine/loader/SceneLibrary.h"
#include "engine/scene/TemplateHook.h"
#include "platform/Objects.h"

namespace od::engine {
namespace {

using test::LoaderProbe;

class TemplateLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterLoaderTestComponents();
        World::SetCurrent(&world);
        LoadError error;
        library = SceneLibrary::Open(AssetFiles::Folder(std::filesystem::path(OD_SOURCE_DIR) /
                                                        "tests/engine/loader/fixtures/good"),
                                     &error);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so no
        // test works with a null library.
        ASSERT_TRUE(library) << error.message();
    }
    void TearDown() override {
        // The hook is global and its builder comes from `library`, which dies with this fixture;
        // left in place, it would reach into the next test.
        SetTemplateBuilder(nullptr);
        world.Clear();
        World::SetCurrent(nullptr);
    }

    World world;
    std::unique_ptr<SceneLibrary> library;
};

TEST_F(TemplateLibraryTest, TemplatesInsideTemplatesEachGetTheirOwnIds) {
    EXPECT_EQ(library->templates().names(), (std::vector<std::string>{"Coin", "CoinRow"}));
    LoadError error;
    SceneObject* row = library->templates().BuildDetached("CoinRow", world, &error);
    ASSERT_NE(row, nullptr) << error.message();
    EXPECT_EQ(row->name(), "Row");
    EXPECT_FALSE(row->activeInHierarchy());  // detached: no notification has run
    ASSERT_EQ(row->transform().childCount(), 2);
    // Both coins carry the same ids from one template. Each pair must point at one another and not
    // across to the other coin.
    for (int i = 0; i < 2; ++i) {
        SceneObject& coin = row->transform().GetChild(i)->gameObject();
        SceneObject& sparkle = coin.transform().GetChild(0)->gameObject();
        EXPECT_EQ(coin.GetComponent<LoaderProbe>()->target.get(), &sparkle);
        EXPECT_EQ(sparkle.GetComponent<LoaderProbe>()->target.get(), &coin);
        // Still -1, the value from before the created notification; once that has run, the field
        // holds the probe's speed.
        EXPECT_FLOAT_EQ(coin.GetComponent<LoaderProbe>()->speedWhenCreated, -1);
    }
    EXPECT_EQ(row->transform().GetChild(1)->gameObject().name(), "Second");
    world.DiscardDetached(row);
}

TEST_F(TemplateLibraryTest, InstantiateTemplateGoesThroughTheLibrary) {
    SetTemplateBuilder(library->templates().DetachedBuilder());
    const std::size_t live = HandleTable::Global().liveCount();

    SceneObject* coin = InstantiateTemplate("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->activeInHierarchy());
    SceneObject& sparkle = coin->transform().GetChild(0)->gameObject();
    EXPECT_EQ(coin->GetComponent<LoaderProbe>()->target.get(), &sparkle);
    EXPECT_FLOAT_EQ(coin->GetComponent<LoaderProbe>()->speedWhenCreated, 3);
    // Coin and sparkle each count once for the object, once for the transform and once for the
    // LoaderProbe: 2 * 3 = 6.
    EXPECT_EQ(HandleTable::Global().liveCount(), live + 6);  // the copy only: 2 objects, 4 parts

    // A bad name is logged with the reason and builds nothing.
    EXPECT_EQ(InstantiateTemplate("../scenes/Garage"), nullptr);
    // The sink is global and may hold other lines, so one matching line is enough.
    const auto& lines = LogSink::Global().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("template name \"../scenes/Garage\" must be a plain name") !=
               std::string::npos;
    }));
    EXPECT_EQ(HandleTable::Global().liveCount(), live + 6);
}

}  // namespace
}  // namespace od::engine
