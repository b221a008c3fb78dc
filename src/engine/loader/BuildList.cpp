/*
 * Loads the list of scenes and checks it in one pass, stopping at the first problem. Read takes
 * the parsed JSON tree from ParsedFiles, checks its shape, then each entry, then that the first
 * scene is listed. Problems go through Reader, which pairs the file's name with the position of
 * the offending node. The result is built aside and moved to the caller at the end, so a failed
 * read leaves *out as it was.
 */
#include "engine/loader/BuildList.h"

namespace od::engine {

namespace {
// Fail and its callers return false, so a check can report and leave in one return statement.
// `error` must point to a LoadError.
struct Reader {
    std::string file;
    LoadError* error;

    bool Fail(SourcePos pos, std::string problem) const {
        *error = {file, pos.line, pos.column, std::move(problem)};
        return false;
    }
    bool FailUnknown(const JsonNode& member, std::string_view where) const {
        return Fail(member.keyPos,
                    "unknown key " + Quoted(member.key) + " in " + std::string(where));
    }
    // A required string member; `out` gets its text.
    bool String(const JsonNode& object, std::string_view key, const JsonNode** out) const {
        // A missing member has no position of its own, so the enclosing object's is used; a wrong
        // kind points at the value.
        const JsonNode* value = object.Find(key);
        if (!value) return Fail(object.pos, "missing " + Quoted(key));
        if (!value->isString()) return Fail(value->pos, ExpectedMessage(key, "a string", *value));
        *out = value;
        return true;
    }
};

// More than five characters, so ".json" alone, with nothing before the dot, is refused.
bool EndsWithJson(std::string_view name) {
    return name.size() > 5 && name.substr(name.size() - 5) == ".json";
}
}  // namespace

const BuildList::Entry* BuildList::Find(std::string_view name) const {
    for (const Entry& e : scenes)
        if (e.name == name) return &e;
    return nullptr;
}

bool BuildList::Read(ParsedFiles& files, BuildList* out, LoadError* error) {
    const JsonNode* root = files.Get(kFolder, kFileName, error);
    if (!root) return false;
    const Reader r{std::string(kFolder) + "/" + std::string(kFileName), error};
    if (!root->isObject()) return r.Fail(root->pos, ExpectedMessage("", "an object", *root));
    // Checked before the required members, so a misspelt "frist" is reported as unknown rather
    // than as a missing "first".
    if (const JsonNode* unknown = root->FirstUnknownMember({"first", "scenes"}))
        return r.FailUnknown(*unknown, "the build list");

    const JsonNode* first = nullptr;
    if (!r.String(*root, "first", &first)) return false;
    const JsonNode* list = root->Find("scenes");
    if (!list) return r.Fail(root->pos, "missing \"scenes\"");
    if (!list->isArray()) return r.Fail(list->pos, ExpectedMessage("scenes", "an array", *list));

    BuildList result;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        const JsonNode& item = list->items[i];
        // Names the entry in messages by its zero-based index: the third is "scenes[2]".
        const std::string label = "scenes[" + std::to_string(i) + "]";
        if (!item.isObject()) return r.Fail(item.pos, ExpectedMessage(label, "an object", item));
        if (const JsonNode* unknown = item.FirstUnknownMember({"name", "file"}))
            return r.FailUnknown(*unknown, label);
        const JsonNode* name = nullptr;
        const JsonNode* file = nullptr;
        if (!r.String(item, "name", &name) || !r.String(item, "file", &file)) return false;
        if (name->text.empty()) return r.Fail(name->pos, "empty scene name");
        // Searches the entries accepted so far, so the later of two equal names is the one
        // reported. Two names may share a file.
        if (result.Find(name->text))
            return r.Fail(name->pos, "scene " + Quoted(name->text) + " listed twice");
        // Must come before Exists, which would answer false for a bad name and report it as not
        // found.
        if (!AssetFiles::IsPlainFileName(file->text) || !EndsWithJson(file->text)) {
            return r.Fail(file->pos, "scene file " + Quoted(file->text) +
                                         " must be a plain \".json\" file name inside scenes/");
        }
        if (!files.files().Exists(kFolder, file->text))
            return r.Fail(file->pos, "scene file " + Quoted(file->text) + " not found");
        result.scenes.push_back({name->text, file->text});
    }
    // Needs the complete list, since the first scene may stand anywhere in it. An empty list fails
    // here.
    if (!result.Find(first->text))
        return r.Fail(first->pos, "first scene " + Quoted(first->text) + " is not in the list");
    result.first = first->text;
    *out = std::move(result);
    return true;
}

}  // namespace od::engine
