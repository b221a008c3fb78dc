#include "engine/loader/JsonParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace od::engine {
namespace {

struct PositionCase {
    const char* text;
    std::vector<int> path;  // item indices from the root down to the value
    int line;
    int column;
};

const PositionCase kPositions[] = {
    // a member value
    {R"({"a": 12})", {0}, 1, 7},
    // numbers end only when the next character is read: before ",", " " and "]"
    {"[1,22 ,333]", {0}, 1, 2},
    {"[1,22 ,333]", {1}, 1, 4},
    {"[1,22 ,333]", {2}, 1, 8},
    // a number that ends the text, with nothing after it to read
    {"42", {}, 1, 1},
    {"[-1.5e3]", {0}, 1, 2},
    // an escaped quote does not end the string
    {R"({"k": "x\"y", "n": true})", {1}, 1, 20},
    // columns count characters, not bytes
    {"{\"\xc3\xa9\": \"\xc3\xbc\", \"b\": 1}", {1}, 1, 17},
    // lines
    {"{\n  \"a\": [\n    1.5e3\n  ]\n}", {0, 0}, 3, 5},
    {"{\n  \"a\": [\n    1.5e3\n  ]\n}", {0}, 2, 8},
    {R"({"a": {"b": [null, false]}})", {0, 0, 1}, 1, 20},
};

TEST(JsonParserTest, EveryValueKnowsWhereItStarts) {
    for (const PositionCase& c : kPositions) {
        SCOPED_TRACE(c.text);
        JsonNode root;
        LoadError error;
        ASSERT_TRUE(JsonParser::Parse(c.text, "t.json", &root, &error)) << error.message();
        const JsonNode* node = &root;
        for (int i : c.path)
            node = &node->items.at(static_cast<std::size_t>(i));
        EXPECT_EQ(node->pos.line, c.line);
        EXPECT_EQ(node->pos.column, c.column);
    }
}

TEST(JsonParserTest, KeysKeepFileOrderAndTheirOwnPositions) {
    JsonNode root;
    LoadError error;
    ASSERT_TRUE(JsonParser::Parse(R"({"z": 1, "a": [true]})", "t.json", &root, &error));
    ASSERT_EQ(root.items.size(), 2u);
    EXPECT_EQ(root.items[0].key, "z");
    EXPECT_EQ(root.items[1].key, "a");
    EXPECT_EQ(root.items[1].keyPos.column, 10);
    EXPECT_EQ(root.Find("a")->items[0].kind, JsonNode::Kind::Bool);
}

struct ErrorCase {
    std::string text;
    int line;
    int column;
    const char* problem;
};

TEST(JsonParserTest, BadTextFailsWithPositionAndReason) {
    const ErrorCase cases[] = {
        // nothing at all
        {"", 1, 1, "not JSON"},
        // cut off inside an object
        {"{\"a\": ", 1, 6, "not JSON: syntax error while parsing value"},
        // something after the value
        {"{} x", 1, 4, "not JSON: syntax error while parsing value - invalid literal"},
        // a repeated key hides a value: refused
        {R"({"a": 1, "a": 2})", 1, 10, "duplicate key \"a\""},
        // reported once the character after the number is read
        {"[1e400]", 1, 7, "not JSON: number overflow"},
        // 257 levels
        {std::string(257, '['), 1, 257, "JSON nested deeper than 256 levels"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        JsonNode root;
        LoadError error;
        ASSERT_FALSE(JsonParser::Parse(c.text, "t.json", &root, &error));
        EXPECT_EQ(error.file, "t.json");
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.problem.rfind(c.problem, 0), 0u) << error.message();
    }
}

TEST(JsonParserTest, A256LevelDocumentIsFine) {
    JsonNode root;
    LoadError error;
    EXPECT_TRUE(
        JsonParser::Parse(std::string(256, '[') + std::string(256, ']'), "t.json", &root, &error))
        << error.message();
}

TEST(JsonParserTest, AValueThatIsNotJsonIsNamedByItsKeyAndNeverShown) {
    const std::string secret = "9f3a61c0d2e84b7f";
    const std::string bad[] = {
        "\t", "\n", "\\q", "\x01", "\xff", "\\u12g",
    };
    for (const std::string& damage : bad) {
        const std::string text = "{\"signature\": \"" + secret.substr(0, 8) + damage +
                                 secret.substr(8) + "\"}";
        SCOPED_TRACE(damage);
        JsonNode root;
        LoadError error;
        ASSERT_FALSE(JsonParser::Parse(text, "t.json", &root, &error));
        const std::string message = error.message();
        EXPECT_NE(message.find("(in the value of \"signature\")"), std::string::npos) << message;
        for (std::size_t at = 0; at + 4 <= secret.size(); ++at)
            EXPECT_EQ(message.find(secret.substr(at, 4)), std::string::npos) << message;
        for (const char c : message) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << message;
    }
}

}  // namespace
}  // namespace od::engine
