#include "app/Assets.h"

#include <system_error>

#include "app/ThisProgram.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/loader/SceneLibrary.h"

namespace od {

namespace {
bool HasBuildList(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scenes" / "build.json", ec);
}

// True when `path` lies inside `folder` (both made absolute and normal first).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    const auto rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

AssetsLocation LocateAssets(const std::string& assetsOption, const char* argv0) {
    if (!assetsOption.empty()) return {assetsOption, ""};
    std::error_code ec;
    auto exe = ThisProgram();
    if (exe.empty()) exe = std::filesystem::weakly_canonical(argv0 ? argv0 : "", ec);
    // A binary of the build tree reads the source tree's content; an installed one only what
    // was installed beside it, so a copy without its share folder says so instead of quietly
    // using some other content.
    if (Inside(exe, OD_BUILD_BINARY_ROOT)) return {OD_BUILD_ASSETS_DIR, ""};
    const auto installed = exe.parent_path().parent_path() / "share" / "overdrive" / "assets";
    if (HasBuildList(installed)) return {installed, ""};
    return {installed, "no game content in " + installed.string() +
                           " (scenes/build.json is missing; --assets DIR names another folder)"};
}


std::optional<loop::Content> OpenContent(const std::string& assetsOption, const char* argv0,
                                             std::string& error) {
    const auto where = LocateAssets(assetsOption, argv0);
    if (!where.error.empty()) {
        error = where.error;
        return std::nullopt;
    }
    const auto& root = where.root;
    // Clips first: scene fields that name a clip resolve against this library.
    engine::ClipLibrary::Global().LoadFolder((root / "clips").string());
    engine::LoadError loadError;
    auto library = engine::SceneLibrary::Open(engine::AssetFiles::Folder(root), &loadError);
    if (!library) {
        error = loadError.message();
        return std::nullopt;
    }
    std::shared_ptr<engine::SceneLibrary> shared = std::move(library);
    loop::Content content;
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
    const auto where = LocateAssets(assetsOption, argv0);
    if (!where.error.empty()) return where.error;
    const auto& root = where.root;
    engine::ClipLibrary::Global().LoadFolder((root / "clips").string());
    engine::LoadError loadError;
    auto library = engine::SceneLibrary::Open(engine::AssetFiles::Folder(root), &loadError);
    if (!library) return loadError.message();
    auto e = library->Check();
    return e ? e->message() : std::string();
}

}  // namespace od
