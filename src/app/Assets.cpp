#include "app/Assets.h"

#include <system_error>

#include "engine/audio/ClipLibrary.h"
#include "engine/loader/SceneLibrary.h"

namespace od {

namespace {
bool HasBuildList(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scenes" / "build.json", ec);
}
}  // namespace

std::filesystem::path FindAssets(const std::string& assetsOption, const char* argv0) {
    if (!assetsOption.empty()) return assetsOption;
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    const auto bin = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    const auto installed = bin.parent_path() / "share" / "overdrive" / "assets";
    if (HasBuildList(installed)) return installed;
    return OD_BUILD_ASSETS_DIR;  // running from the build tree
}

std::optional<headless::Content> OpenContent(const std::string& assetsOption, const char* argv0,
                                             std::string& error) {
    const auto root = FindAssets(assetsOption, argv0);
    // Clips first: scene fields that name a clip resolve against this library.
    engine::ClipLibrary::Global().LoadFolder((root / "clips").string());
    engine::LoadError loadError;
    auto library = engine::SceneLibrary::Open(engine::AssetFiles::Folder(root), &loadError);
    if (!library) {
        error = loadError.message();
        return std::nullopt;
    }
    std::shared_ptr<engine::SceneLibrary> shared = std::move(library);
    headless::Content content;
    content.firstScene = shared->firstScene();
    content.knows = [shared](std::string_view name) { return shared->HasScene(name); };
    content.build = [shared](std::string_view name, engine::World& world, int slot) {
        auto e = shared->Build(name, world, slot);
        return e ? e->message() : std::string();
    };
    content.buildTemplate = [shared, build = shared->templates().DetachedBuilder()](
                                std::string_view name) { return build(name); };
    return content;
}

std::string CheckContent(const std::string& assetsOption, const char* argv0) {
    const auto root = FindAssets(assetsOption, argv0);
    engine::ClipLibrary::Global().LoadFolder((root / "clips").string());
    engine::LoadError loadError;
    auto library = engine::SceneLibrary::Open(engine::AssetFiles::Folder(root), &loadError);
    if (!library) return loadError.message();
    auto e = library->Check();
    return e ? e->message() : std::string();
}

}  // namespace od
