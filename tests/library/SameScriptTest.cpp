// The comparison every script test uses shows where two scripts part, not both whole.
#include "ScriptFixture.h"

namespace {
using qxtest::SameScript;

std::string Numbered(int from, int to, const std::string& changed = "", int at = 0) {
    std::string text;
    for (int i = from; i <= to; ++i) text += (i == at ? changed : "<Line n=\"" + std::to_string(i) + "\"/>") + "\n";
    return text;
}

TEST(SameScript, ShowsTheFirstDifferingLineWithAFewAround) {
    const std::string script = Numbered(1, 400);
    EXPECT_TRUE(SameScript("a", "b", script, script));
    const struct {
        const char* what;
        std::string other;
        std::string line;   // how the message names the first differing line
        std::string shown;  // a line it shows
    } cases[] = {
        {"a changed line", Numbered(1, 400, "<Line n=\"x\"/>", 200), "line 200 ", "> 200: <Line n=\"x\"/>"},
        {"a shorter script", Numbered(1, 300), "line 301 ", "> 301: <Line n=\"301\"/>"},
        {"no last line feed", script.substr(0, script.size() - 1), "line 401 ", "> 401: \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::AssertionResult result = SameScript("wanted", "got", script, c.other);
        ASSERT_FALSE(result);
        const std::string message = result.message();
        EXPECT_NE(message.find(c.line), std::string::npos) << message;
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        EXPECT_NE(message.find("wanted:\n"), std::string::npos) << message;
        EXPECT_NE(message.find("got:\n"), std::string::npos) << message;
        // Around fifteen bytes a line makes the whole script some six thousand bytes, so this
        // bound fails if either script is printed in full.
        EXPECT_LT(message.size(), 1000u) << message;
    }
}

}  // namespace
