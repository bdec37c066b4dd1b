/*
 * Checks how records and raw text pass between C++ values, JSON trees and files. A Mission with
 * its list of Point goes out through ToJson or WriteFile and comes back through ReadRecordFile,
 * while hand-written texts go to Parse, ParseUnordered and FromJson. A true result holds the value
 * and a false one holds an error text, so the tests assert the result before they look inside it.
 */
#include "platform/io/json_util.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

struct Point {
    float x = 0;
    float z = 0;
    ENGINE_RECORD(Point, x, z)
};

struct Mission {
    std::string title;
    int missionId = 0;
    std::vector<Point> points;
    bool night = false;
    ENGINE_RECORD(Mission, title, missionId, points, night)
};

TEST(JsonUtil, PrettyTextHasFourSpacesAndDeclarationOrder) {
    const Mission m{"Brücke", 12, {{1.5f, -2.0f}}, true};
    EXPECT_EQ(JsonUtil::ToJson(m),
              "{\n"
              "    \"title\": \"Brücke\",\n"
              "    \"missionId\": 12,\n"
              "    \"points\": [\n"
              "        {\n"
              "            \"x\": 1.5,\n"
              "            \"z\": -2.0\n"
              "        }\n"
              "    ],\n"
              "    \"night\": true\n"
              "}");
    EXPECT_EQ(JsonUtil::ToJson(m, false), R"({"title":"Brücke","missionId":12,"points":[{"x":1.5,"z":-2.0}],"night":true})");
}

TEST(JsonUtil, FileRoundTrip) {
    testing_support::TempDir dir;
    const Mission m{"Night raid", 3, {{0.1f, 0.2f}, {3, 4}}, false};
    ASSERT_TRUE(JsonUtil::WriteFile(dir.str() + "/mission.json", record::Write(m)));
    const auto back = JsonUtil::ReadRecordFile<Mission>(dir.str() + "/mission.json");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->title, "Night raid");
    ASSERT_EQ(back->points.size(), 2u);
    // 0.1f has no exact binary form, so this exact comparison holds only if the file's text has
    // enough digits to give the same float back.
    EXPECT_EQ(back->points[0].x, 0.1f);
    EXPECT_EQ(back->points[1].z, 4.0f);
}

TEST(JsonUtil, ErrorsNameFileLineAndColumn) {
    const auto bad = JsonUtil::Parse("{\n  \"a\": 1,\n  \"b\": tru\n}", "missions/x.json");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().rfind("missions/x.json:3:", 0), 0u) << bad.error();

    const auto truncated = JsonUtil::Parse("{\"a\": [1, 2", "t.json");
    ASSERT_FALSE(truncated);
    EXPECT_NE(truncated.error().find("t.json:1:"), std::string::npos) << truncated.error();

    // All four fields are present and the text is valid JSON, so the number given for title is the
    // one thing that can fail.
    const auto wrongField = JsonUtil::FromJson<Mission>(R"({"title": 5, "missionId": 1, "points": [], "night": false})",
                                                        "m.json");
    ASSERT_FALSE(wrongField);
    EXPECT_NE(wrongField.error().find("m.json"), std::string::npos);
    EXPECT_NE(wrongField.error().find("title"), std::string::npos);

    EXPECT_FALSE(JsonUtil::ReadFile("/nonexistent/file.json"));
}

// A key given twice in one object is an error naming the file, the place and the key, for the
// ordered and the unordered reading alike (scenes, assets, input scripts, records); the same key
// in different objects is not.
TEST(JsonUtil, AKeyGivenTwiceInOneObjectIsAnError) {
    // `at` is the line and column, counted from 1, of the repeated key's opening quote: in the
    // first text that is the 18th character. The third text spells its second key as an escape, so
    // keys must be compared after decoding. In the last two, the equal names lie in separate
    // objects, are list items, or are characters inside a text.
    const struct {
        const char* text;
        const char* key;  // nullptr: reads
        const char* at;
    } cases[] = {
        {R"({"a": 1, "b": 2, "a": 3})", "a", ":1:18:"},
        {"{\n  \"objects\": [ {\"name\": \"A\"}, {\"name\": \"B\", \"components\": [],\n \"name\": \"C\"} ]\n}", "name",
         ":3:2:"},
        {R"({"a": 1, "\u0061": 2})", "a", ":1:10:"},
        {R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}], "c": ["a", "a"]})", nullptr, ""},
        {R"({"k": "\"a\": 1, \"a\": 2"})", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto ordered = JsonUtil::Parse(c.text, "scenes/x.json");
        const auto unordered = JsonUtil::ParseUnordered(c.text, "scenes/x.json");
        EXPECT_EQ(static_cast<bool>(ordered), c.key == nullptr);
        EXPECT_EQ(static_cast<bool>(unordered), c.key == nullptr);
        if (!c.key) continue;
        for (const std::string& error : {ordered.error(), unordered.error()}) {
            EXPECT_EQ(error.rfind(std::string("scenes/x.json") + c.at, 0), 0u) << error;
            EXPECT_NE(error.find(std::string("duplicate key '") + c.key + "'"), std::string::npos) << error;
        }
    }
}

TEST(JsonUtil, DeepNestingIsRefused) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto r = JsonUtil::Parse(deep, "deep.json");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("deep.json"), std::string::npos);
    EXPECT_TRUE(JsonUtil::Parse(std::string(50, '[') + std::string(50, ']'), "ok.json"));
    // Exactly the limit passes; one more is refused with its place.
    const int limit = JsonUtil::kMaxDepth;
    EXPECT_TRUE(JsonUtil::Parse(std::string(limit, '[') + std::string(limit, ']'), "edge.json"));
    const auto over = JsonUtil::Parse("\n" + std::string(limit + 1, '[') + std::string(limit + 1, ']'), "over.json");
    ASSERT_FALSE(over);
    EXPECT_NE(over.error().find("over.json:2:" + std::to_string(limit + 1) + ":"), std::string::npos) << over.error();
}

TEST(JsonUtil, BracketsInsideTextsDoNotCountAsNesting) {
    // Brackets and escaped quotes inside texts open nothing; a long flat array is one level.
    const std::string deepText = "{\"a\": \"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}";
    const auto text = JsonUtil::Parse(deepText, "text.json");
    ASSERT_TRUE(text) << text.error();
    // 1000 brackets, one quote once its escape is decoded, and 1000 braces make 2001 characters.
    EXPECT_EQ((*text)["a"].get<std::string>().size(), 2001u);
    std::string flat = "[";
    // Each element opens an object and a list and closes both again, so 20000 elements still reach
    // a depth of only 3.
    for (int i = 0; i < 20000; ++i) flat += i ? ",{\"k\":[1]}" : "{\"k\":[1]}";
    flat += "]";
    const auto array = JsonUtil::ParseUnordered(flat, "flat.json");
    ASSERT_TRUE(array) << array.error();
    EXPECT_EQ(array->size(), 20000u);
}

}  // namespace
}  // namespace engine
