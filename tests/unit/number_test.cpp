/*
 * Checks that ReadNumber takes the number at the start of a text, giving 0 when none starts it,
 * and that ReadInteger rounds halves to even.
 */
#include <gtest/gtest.h>

#include "core/text/Number.h"

TEST(ReadNumber, LeadingNumberRule) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"abc", 0},         {"  42abc", 42},   {"-3.5", -3.5},      {"1e3", 1000},
        {"1 2 3", 123}, {"&HFFFF", -1},     {"&HFFFF&", 65535}, {"&HDFDFDF", 14671839},
        {"&O17", 15},   {"&H80000005", -2147483643.0}, {" +7", 7}, {".5", 0.5}, {"3.", 3},
    };
    // Blanks between digits are skipped, so "1 2 3" gives 123, and a trailing "&" makes "&HFFFF"
    // read 65535 instead of -1.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(kov::ReadNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ReadNumber, IntegersRoundHalfToEven) {
    EXPECT_EQ(kov::ReadInteger(QStringLiteral("2.5")), 2);
    EXPECT_EQ(kov::ReadInteger(QStringLiteral("3.5")), 4);
    EXPECT_EQ(kov::ReadInteger(QStringLiteral("-2.5")), -2);
}
