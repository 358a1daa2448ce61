// The texts of the command-line tool's JSON, and of its messages, as the
// readers and the terminal take them.

#include <gtest/gtest.h>

#include <string>

#include "core/text/json.h"
#include "core/text/utf8.h"

namespace tessel2 {
namespace {

TEST(Json, StringsAreEscapedAsJsonReadsThem) {
    const struct {
        std::string text, json;
    } cases[] = {
        {"標高 (m)", "\"標高 (m)\""},
        {"a \"b\" \\ c", R"("a \"b\" \\ c")"},
        {"tab\tline\ncr\r", R"("tab\tline\ncr\r")"},
        {std::string("nul\0esc\x1b del\x7f", 13), "\"nul\\u0000esc\\u001b del\x7f\""},
        {"cut \xE6\xA8 lead \xFF", "\"cut \uFFFD\uFFFD lead \uFFFD\""},  // each byte that is no UTF-8: U+FFFD
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
    EXPECT_EQ(JsonObject().add("a", "1").add("b \"c\"", jsonArray({"2", "null"})).text(),
              R"({"a": 1, "b \"c\"": [2, null]})");
    EXPECT_EQ(JsonObject().text(), "{}");
}

TEST(Json, MessagesShowControlCharactersAndStrayBytesEscaped) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"x.tif: 標高 \"a\\b\"\t1", "x.tif: 標高 \"a\\b\"\t1"},
        {std::string("II*\0\x1b[31m\r\n\x7f", 12), "II*\\x00\\x1b[31m\\x0d\\x0a\\x7f"},
        {"c1 \xC2\x85 nbsp \xC2\xA0", "c1 \\xc2\\x85 nbsp \xC2\xA0"},
        {"cut \xE6\xA8 lone \x80", "cut \\xe6\\xa8 lone \\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.shown);
}

}  // namespace
}  // namespace tessel2
