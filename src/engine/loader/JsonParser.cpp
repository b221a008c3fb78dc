#include "engine/loader/JsonParser.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>
#include <utility>
#include <vector>

namespace od::engine {

namespace {
bool IsStructural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The library's message without its "[json.exception...] parse error at line L, column C: "
// prefix: we print our own position in front.
std::string LibraryProblem(const std::string& what) {
    std::string text = what;
    if (auto at = text.find("parse error at line "); at != std::string::npos) {
        if (auto colon = text.find(": ", at); colon != std::string::npos)
            text = text.substr(colon + 2);
    } else if (auto bracket = text.find("] "); bracket != std::string::npos) {
        text = text.substr(bracket + 2);
    }
    // The library quotes what it read last, which can be any value of the file, a secret one
    // too; the line and column already say where the problem is.
    if (auto excerpt = text.find("; last read: "); excerpt != std::string::npos)
        text.erase(excerpt);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}
}  // namespace

// Follows the characters the JSON library reads, to know where each token starts. The library
// hands us no positions, but it reads its input strictly in order and calls us as soon as a
// token is complete, so the latest token start is the start of the value being reported.
struct JsonParser::Tracker {
    struct TokenStart {
        SourcePos pos;
        char first = 0;
    };

    int line = 1;
    int column = 0;  // of the character read last
    bool newlinePending = false;
    bool inString = false;
    bool escaped = false;
    bool afterBoundary = true;
    TokenStart latest;
    TokenStart previous;

    void Consume(char c) {
        if (newlinePending) {
            ++line;
            column = 0;
            newlinePending = false;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;  // not a UTF-8 tail byte
        if (c == '\n') newlinePending = true;

        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            return;
        }
        if (IsSpace(c)) {
            afterBoundary = true;
        } else if (IsStructural(c) || c == '"') {
            Start(c);
            inString = c == '"';
            afterBoundary = !inString;
        } else if (afterBoundary) {
            Start(c);
            afterBoundary = false;
        }
    }

    void Start(char c) {
        previous = latest;
        latest = {{line, column}, c};
    }

    // Where the scalar just reported starts. A number is only known to have ended once the
    // character after it was read; if that character began a token of its own, the number is
    // the token before.
    SourcePos ScalarStart() const { return IsStructural(latest.first) ? previous.pos : latest.pos; }
    // Where the array or object just opened starts: its bracket was the last token read.
    SourcePos ContainerStart() const { return latest.pos; }
    SourcePos Current() const { return {line, column < 1 ? 1 : column}; }
};

struct JsonParser::Cursor {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    Tracker* tracker = nullptr;

    reference operator*() const { return *at; }
    Cursor& operator++() {
        tracker->Consume(*at);
        ++at;
        return *this;
    }
    Cursor operator++(int) {
        Cursor before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const Cursor& a, const Cursor& b) { return a.at == b.at; }
};

class JsonParser::Handler {
public:
    using json = nlohmann::json;

    Handler(const Tracker& tracker, const std::string& file) : tracker_(tracker), file_(file) {}

    bool null() { return Add(Make(JsonNode::Kind::Null)); }
    bool boolean(bool value) {
        JsonNode node = Make(JsonNode::Kind::Bool);
        node.boolean = value;
        return Add(std::move(node));
    }
    bool number_integer(json::number_integer_t value) {
        JsonNode node = Make(JsonNode::Kind::Int);
        node.integer = value;
        return Add(std::move(node));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        if (value >
            static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            JsonNode node = Make(JsonNode::Kind::Float);
            node.number = static_cast<double>(value);
            return Add(std::move(node));
        }
        return number_integer(static_cast<json::number_integer_t>(value));
    }
    bool number_float(json::number_float_t value, const json::string_t&) {
        JsonNode node = Make(JsonNode::Kind::Float);
        node.number = value;
        return Add(std::move(node));
    }
    bool string(json::string_t& value) {
        JsonNode node = Make(JsonNode::Kind::String);
        node.text = std::move(value);
        return Add(std::move(node));
    }
    bool binary(json::binary_t&) {
        return Fail(tracker_.ScalarStart(), "binary values are not JSON");
    }

    bool start_object(std::size_t) { return Open(JsonNode::Kind::Object); }
    bool start_array(std::size_t) { return Open(JsonNode::Kind::Array); }
    bool key(json::string_t& name) {
        pendingKey_ = std::move(name);
        pendingKeyPos_ = tracker_.ScalarStart();
        return true;
    }
    bool end_object() {
        if (!CheckUniqueKeys(open_.back())) return false;
        return Close();
    }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // Inside a member's value the member is named, never the value itself.
        const std::string where =
            pendingKey_.empty() ? std::string() : " (in the value of " + Quoted(pendingKey_) + ")";
        return Fail(tracker_.Current(), "not JSON: " + LibraryProblem(ex.what()) + where);
    }

    bool failed() const { return failed_; }
    JsonNode& root() { return root_; }
    const LoadError& error() const { return error_; }

private:
    JsonNode Make(JsonNode::Kind kind) {
        const bool container = kind == JsonNode::Kind::Array || kind == JsonNode::Kind::Object;
        JsonNode node;
        node.kind = kind;
        node.pos = container ? tracker_.ContainerStart() : tracker_.ScalarStart();
        if (!open_.empty() && open_.back().isObject()) {
            node.key = std::exchange(pendingKey_, {});
            node.keyPos = pendingKeyPos_;
        }
        return node;
    }

    bool Add(JsonNode node) {
        if (open_.empty())
            root_ = std::move(node);
        else
            open_.back().items.push_back(std::move(node));
        return true;
    }

    bool Open(JsonNode::Kind kind) {
        if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) {
            return Fail(tracker_.ContainerStart(),
                        "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        open_.push_back(Make(kind));
        return true;
    }

    bool Close() {
        JsonNode done = std::move(open_.back());
        open_.pop_back();
        return Add(std::move(done));
    }

    // A repeated key would silently hide one of the two values: refuse it.
    bool CheckUniqueKeys(const JsonNode& object) {
        const auto& members = object.items;
        std::vector<std::size_t> order(members.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return members[a].key < members[b].key;
        });
        for (std::size_t i = 1; i < order.size(); ++i) {
            const JsonNode& later = members[order[i]];
            if (later.key == members[order[i - 1]].key)
                return Fail(later.keyPos, "duplicate key " + Quoted(later.key));
        }
        return true;
    }

    bool Fail(SourcePos pos, std::string problem) {
        if (!failed_) error_ = {file_, pos.line, pos.column, std::move(problem)};
        failed_ = true;
        return false;
    }

    const Tracker& tracker_;
    const std::string& file_;
    std::vector<JsonNode> open_;  // the arrays and objects not yet closed, outermost first
    std::string pendingKey_;
    SourcePos pendingKeyPos_;
    JsonNode root_;
    bool failed_ = false;
    LoadError error_;
};

bool JsonParser::Parse(std::string_view text, const std::string& file, JsonNode* root,
                       LoadError* error) {
    Tracker tracker;
    Handler handler(tracker, file);
    Cursor begin{text.data(), &tracker};
    Cursor end{text.data() + text.size(), &tracker};
    const bool ok = nlohmann::json::sax_parse(begin, end, &handler);
    if (!ok || handler.failed()) {
        *error = handler.failed() ? handler.error()
                                  : LoadError{file, tracker.Current().line,
                                              tracker.Current().column, "not JSON"};
        return false;
    }
    *root = std::move(handler.root());
    return true;
}

}  // namespace od::engine
