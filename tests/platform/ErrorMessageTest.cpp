/*
 * Checks ErrorMessage as a queue of message texts. Messages are added as plain text or as a
 * catalogue number with arguments. They are popped oldest first with a length limit, or all
 * appended to a string at once. The tests also check the message number, the text from what(), and
 * that a LogicError is caught as an ErrorMessage while carrying a source path and a line.
 */
#include <gtest/gtest.h>

#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"

TEST(ErrorMessageTest, MessagesArePoppedOldestFirst) {
    ErrorMessage error(u"first");
    error.AddMessage(u"second");
    // A numbered message formatted from its arguments; it is queued third, after the two plain
    // texts.
    error.AddMessage(ErrorMessage::kMalformedDate, {u"7", u"2001-13-01"});
    EXPECT_EQ(error.GetMessageCount(), 3u);
    // The error was built from plain text, so its number is 0, and adding a numbered message later
    // does not change it.
    EXPECT_EQ(error.GetMessageNumber(), 0);

    std::vector<VxString> popped;
    // Pops until PopErrorMessage returns false, with a limit of 1023 characters each time.
    for (VxString text; error.PopErrorMessage(text, 1023);) popped.push_back(text);
    ASSERT_EQ(popped.size(), 3u);
    EXPECT_EQ(popped[0], u"first");
    EXPECT_EQ(popped[1], u"second");
    EXPECT_NE(popped[2].find(u"2001-13-01"), VxString::npos);
    EXPECT_EQ(error.GetMessageCount(), 0u);
    VxString untouched = u"keep";
    // On an empty queue the pop returns false and leaves its output string as it was.
    EXPECT_FALSE(error.PopErrorMessage(untouched, 1023));
    EXPECT_EQ(untouched, u"keep");
}

TEST(ErrorMessageTest, PopCutsToTheLimitWithoutSplittingACharacter) {
    // 1022 'x' are followed by a character above U+FFFF, which takes two UTF-16 units at positions
    // 1023 and 1024. A limit of 1023 would split it, so the cut falls before it and everything
    // after is dropped.
    VxString longText(1022, u'x');
    longText += u"\U0001F600tail";
    ErrorMessage error(longText);
    error.AddMessage(VxString(2000, u'y'));
    VxString out;
    ASSERT_TRUE(error.PopErrorMessage(out, 1023));
    EXPECT_EQ(out, VxString(1022, u'x'));
    ASSERT_TRUE(error.PopErrorMessage(out, 1023));
    // The 2000 'y' are cut to exactly 1023, since no character is split at that point.
    EXPECT_EQ(out, VxString(1023, u'y'));
}

TEST(ErrorMessageTest, RetrieveGivesEveryHeldMessageWithLineEnds) {
    ErrorMessage error(u"one");
    error.AddMessage(u"two");
    error.AddMessage(u"three");
    VxString first;
    // Pops "one" first, so the retrieval below gives only the messages still held.
    error.PopErrorMessage(first);
    VxString all = u"before:";
    error.RetrieveErrorMessages(all);
    // Each held message is appended after the existing text, followed by CR LF.
    EXPECT_EQ(all, u"before:two\r\nthree\r\n");
    const std::string what = error.what();
    // what() still names the popped message, so its text does not follow the state of the queue.
    for (const char* text : {"one", "two", "three"}) EXPECT_NE(what.find(text), std::string::npos) << what;
}

TEST(ErrorMessageTest, NumberedMessagesAreFormattedFromTheirArguments) {
    struct Case {
        long number;
        std::vector<VxString> args;
    };
    const Case cases[] = {
        {ErrorMessage::kExpressionParseFailed, {u"12", u"SUM(\"T\".\"C\" +", u"unexpected end", u"\r\n"}},
        {ErrorMessage::kUnknownFeatureName, {u"40", u"NO_SUCH_FEATURE"}},
        {ErrorMessage::kBadBooleanFeature, {u"41", u"maybe", u"LEFT_OUTER_JOIN_SUPPORTED"}},
        {ErrorMessage::kMalformedDate, {u"9", u"2001-02-30 00:00:00"}},
    };
    for (const Case& c : cases) {
        ErrorMessage error(c.number, c.args);
        EXPECT_EQ(error.GetMessageNumber(), c.number);
        VxString text;
        ASSERT_TRUE(error.PopErrorMessage(text, 1023));
        // The popped text is exactly what FormatCatalogueMessage builds, and it contains the
        // message number and every argument.
        EXPECT_EQ(text, ErrorMessage::FormatCatalogueMessage(c.number, c.args));
        EXPECT_NE(text.find(BaseStringUtil::StringFrom(c.number)), VxString::npos) << VxToUtf8(text);
        for (const VxString& arg : c.args) EXPECT_NE(text.find(arg), VxString::npos) << VxToUtf8(text);
    }
}

TEST(ErrorMessageTest, LogicErrorCarriesPathAndLineAndIsAnErrorMessage) {
    try {
        throw LogicError(".\\Src\\SMQuorvexObjectHandler", 992);
    } catch (const ErrorMessage& e) {
        // A dynamic_cast to a reference throws std::bad_cast if the object is not a LogicError;
        // that exception would escape this catch and fail the test.
        const auto& logic = dynamic_cast<const LogicError&>(e);
        EXPECT_EQ(logic.GetSourcePath(), ".\\Src\\SMQuorvexObjectHandler");
        EXPECT_EQ(logic.GetLine(), 992);
        VxString text;
        // Even copied into a plain ErrorMessage, the text still holds the line number and the last
        // component of the path.
        ErrorMessage copy = e;
        ASSERT_TRUE(copy.PopErrorMessage(text, 1023));
        EXPECT_NE(text.find(u"992"), VxString::npos);
        EXPECT_NE(text.find(u"SMQuorvexObjectHandler"), VxString::npos);
    }
}
