// Feeds arbitrary bytes to the scene loader as a scene file and, at the same time, as a template
// the scene may use (itself included), then builds it into a world and tears the world down.
// Any crash, leak or sanitizer report is a bug; error results are the expected outcome.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "LoaderProbe.h"
#include "engine/loader/SceneLibrary.h"
#include "engine/scene/RegisterScene.h"
#include "engine/scene/World.h"

namespace {

using od::engine::AssetFiles;
using od::engine::LoadError;
using od::engine::SceneLibrary;
using od::engine::World;

// The loader tests' components, so the seeds (the tests' fixture files) get past "unknown
// component type" and every field kind is reached.
void RegisterOnce() {
    static const bool registered = [] {
        od::engine::RegisterSceneComponents(od::Registry::Global());
        od::test::RegisterLoaderTestComponents();
        return true;
    }();
    (void)registered;
}

const char* const kBuildList =
    R"({"first": "Fuzz", "scenes": [{"name": "Fuzz", "file": "Fuzz.json"}]})";
const char* const kCoin = R"({"id": "self", "name": "Coin", "components": [{"type": "LoaderProbe",
    "fields": {"target": {"ref": "spark"}}}], "children": [{"id": "spark", "name": "Sparkle"}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> files{
        {"scenes/build.json", kBuildList},
        {"scenes/Fuzz.json", input},
        {"templates/Input.json", input},
        {"templates/Coin.json", kCoin},
    };
    LoadError error;
    auto library = SceneLibrary::Open(AssetFiles::InMemory(std::move(files)), &error);
    if (!library) __builtin_trap();  // the fixed build list is good: failing it is a bug

    World world;
    World::SetCurrent(&world);
    auto built = library->Build("Fuzz", world, 0);
    if (built) (void)built->message();
    auto checked = library->Check();
    if (checked) (void)checked->message();
    world.Clear();
    World::SetCurrent(nullptr);
    return 0;
}
