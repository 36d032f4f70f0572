#include <gtest/gtest.h>

#include "core/text/Number.h"

TEST(ReadNumber, LeadingNumberRule) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"  42abc", 42},
        {"-3.5", -3.5},
        {"1e3", 1000},
        {"1 2 3", 123},
        {"&HFFFF", -1},
        {"&HFFFF&", 65535},
        {"&HDFDFDF", 14671839},
        {"&O17", 15},
        {"&H80000005", -2147483643.0},
        {" +7", 7},
        {".5", 0.5},
        {"3.", 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(kov::ReadNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ReadNumber, IntegersRoundHalfToEven) {
    EXPECT_EQ(kov::ReadInteger(QStringLiteral("2.5")), 2);
    EXPECT_EQ(kov::ReadInteger(QStringLiteral("3.5")), 4);
    EXPECT_EQ(kov::ReadInteger(QStringLiteral("-2.5")), -2);
}

TEST(ReadNumber, StopsAndSkipsWhereTheRuleSays) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"&H000FF8080&", 16744576},
        {"&h00c0ffff&", 12648447},
        {"&H", 0},
        {"&HFFG", 255},
        {"&O78", 7},
        {"\t\n 5", 5},
        {"1 e 2", 100},
        {"2 east", 2},
        {"1d2", 100},
        {"- 4", -4},
        {"1.2.3", 1.2},
        {"1e", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(kov::ReadNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // Digits of other scripts are not digits of a number.
    EXPECT_EQ(kov::ReadNumber(QStringLiteral("&H\u0663FF")), 0);
    EXPECT_EQ(kov::ReadNumber(QStringLiteral("7\u0663")), 7);
}
