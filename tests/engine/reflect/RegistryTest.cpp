/*
 * Checks that a registered component class is found by name and by C++ type, and that a second
 * registration under either key aborts the process. Each test fills its own Registry.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include "platform/Component.h"

namespace od {
namespace {

struct First : Component {};
struct Second : Component {};

TEST(RegistryTest, FindsEachClassByNameAndByType) {
    Registry registry;
    const ClassInfo& first = registry.Add<First>("First");
    const ClassInfo& second = registry.Add<Second>("Second");
    // Comparing addresses also requires the reference from the first Add to stay valid after the
    // second.
    EXPECT_EQ(registry.Find("First"), &first);
    EXPECT_EQ(registry.Find(std::type_index(typeid(Second))), &second);
    EXPECT_EQ(registry.Find("Third"), nullptr);
    EXPECT_EQ(registry.Find(std::type_index(typeid(int))), nullptr);
    ASSERT_EQ(registry.classes().size(), 2u);
    EXPECT_EQ(registry.classes()[0], &first);  // registration order
}

TEST(RegistryDeathTest, ANameOrATypeRegisteredTwiceAborts) {
    // The same name for another class, and the same class under another name.
    EXPECT_DEATH(
        {
            Registry registry;
            registry.Add<First>("Shared");
            registry.Add<Second>("Shared");
        },
        "component class \"Shared\" registered twice");
    // The type repeats under a new name, and the message quotes the name of the failing call.
    EXPECT_DEATH(
        {
            Registry registry;
            registry.Add<First>("First");
            registry.Add<First>("Other");
        },
        "component class \"Other\" registered twice");
}

}  // namespace
}  // namespace od
