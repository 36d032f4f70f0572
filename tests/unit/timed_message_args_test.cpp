#include <gtest/gtest.h>

#include "core/commands/TimedMessageArgs.h"

namespace kov::test {
namespace {

using commands::kMaxTimedMessageSeconds;
using commands::ParseTimedMessage;
using commands::TimedMessageSeparator;

TEST(TimedMessageArgs, SeparatorIsTheFirstOfColonBangHashThenSemicolon) {
    const std::pair<const char*, char> cases[] = {
        {"a;b", ';'}, {"a#b;c", '#'}, {"a!b#c", '!'}, {"a:b!c#d;e", ':'}, {"", ';'},
    };
    for (const auto& [text, separator] : cases)
        EXPECT_EQ(TimedMessageSeparator(QString::fromUtf8(text)), QLatin1Char(separator)) << text;
}

TEST(TimedMessageArgs, ReadsTheSixFields) {
    struct Case {
        const char* argument;
        const char* prompt;
        int type;
        const char* title;
        int seconds;
        bool placed;
        int left, top;
    };
    const Case cases[] = {
        // The runtime's own notes.
        {"Duplicate key, k7, removefrom file;1;DataTree Dup Key;6.7;2000;2000;",
         "Duplicate key, k7, removefrom file", 1, "DataTree Dup Key", 7, true, 2000, 2000},
        {"Current x is retained.;1;Client LinkTopic;2.8;9000;800;", "Current x is retained.", 1,
         "Client LinkTopic", 3, true, 9000, 800},
        // Half-seconds go to the even neighbour.
        {"a;0;t;2.5;0;0;", "a", 0, "t", 2, false, 0, 0},
        {"a;0;t;3.5;0;0;", "a", 0, "t", 4, false, 0, 0},
        // A positive time-out that rounds to 0 still closes the box, after a second; 0 never does.
        {"a;0;t;0.5;0;0;", "a", 0, "t", 1, false, 0, 0},
        {"a;0;t;0.4;0;0;", "a", 0, "t", 1, false, 0, 0},
        {"a;0;t;1e-9;0;0;", "a", 0, "t", 1, false, 0, 0},
        {"a;0;t;0;0;0;", "a", 0, "t", 0, false, 0, 0},
        {"a;0;t;-0.4;0;0;", "a", 0, "t", 0, false, 0, 0},
        {"a;0;t;1.5;0;0;", "a", 0, "t", 2, false, 0, 0},
        // Other separators.
        {"  hi!64!T!1!0!0!  ", "hi", 64, "T", 1, false, 0, 0},
        {"hi#48#T#0#100#-50", "hi", 48, "T", 0, true, 100, -50},
        // The prompt held the separator: joined back without it, the fields move left, top stays.
        {"Time: noon:64:Clock:2:300:700:", "Time noon", 64, "Clock", 2, true, 300, 300},
        {"a;b;16;T;1;0;0;", "ab", 16, "T", 1, false, 0, 0},
        // Left 0 centres, whatever the top says.
        {"a;0;t;1;0;nowhere;", "a", 0, "t", 1, false, 0, 0},
        // Negative places are places; an empty title stays empty.
        {"a;0;;1;-500;-300;", "a", 0, "", 1, true, -500, -300},
        // A huge time-out is held to the longest one.
        {"a;0;t;1e12;0;0;", "a", 0, "t", kMaxTimedMessageSeconds, false, 0, 0},
        {"a;0;t;-3;0;0;", "a", 0, "t", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto request = ParseTimedMessage(QString::fromUtf8(c.argument));
        ASSERT_TRUE(request) << c.argument;
        EXPECT_EQ(request->prompt, QString::fromUtf8(c.prompt)) << c.argument;
        EXPECT_EQ(request->type, c.type) << c.argument;
        EXPECT_EQ(request->title, QString::fromUtf8(c.title)) << c.argument;
        EXPECT_EQ(request->seconds, c.seconds) << c.argument;
        EXPECT_EQ(request->placed, c.placed) << c.argument;
        if (c.placed) {
            EXPECT_EQ(request->left, c.left) << c.argument;
            EXPECT_EQ(request->top, c.top) << c.argument;
        }
    }
}

TEST(TimedMessageArgs, ShowsNothingForWhatCannotBeRead) {
    for (const char* argument : {
             "", "   ",
             "a;0;t;1;0",           // five fields
             "a;abc;t;1;0;0;",      // shifted, the type is still no number
             "a;0;t;soon;0;0;",     // time-out
             "a;0;t;1;here;0;",     // left
             "a;0;t;1;5;there;",    // top, when placed
             "Note: a;0;t;1;0;0;",  // ":" rules, leaving two fields
             "a;0;t;1e400;0;0;",    // beyond any number
         })
        EXPECT_FALSE(ParseTimedMessage(QString::fromUtf8(argument))) << argument;
}

TEST(TimedMessageArgs, AMegabytePromptIsKept) {
    const QString prompt(1 << 20, QLatin1Char('x'));
    const auto request = ParseTimedMessage(prompt + QStringLiteral(";0;t;1;0;0;"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->prompt.size(), prompt.size());
}

}  // namespace
}  // namespace kov::test
