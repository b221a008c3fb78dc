#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/loader/LoadError.h"
#include "engine/loader/ParsedFiles.h"

namespace od::engine {

// scenes/build.json: the scenes of the game and the one it starts with. Scene names resolve
// through this list only; a name never becomes a path.
struct BuildList {
    static constexpr std::string_view kFolder = "scenes";
    static constexpr std::string_view kFileName = "build.json";

    struct Entry {
        std::string name;  // as the game asks for it ("Main Menu")
        std::string file;  // a plain file name inside scenes/ ("Main Menu.json")
    };

    std::string first;
    std::vector<Entry> scenes;

    const Entry* Find(std::string_view name) const;

    // Reads and checks the list: every file a plain name of an existing file, names unique, the
    // first scene among them. On failure returns false with *error set.
    static bool Read(ParsedFiles& files, BuildList* out, LoadError* error);
};

}  // namespace od::engine
