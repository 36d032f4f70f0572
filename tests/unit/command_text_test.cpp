#include <gtest/gtest.h>

#include "core/runtime/Runtime.h"
#include "core/runtime/RuntimeState.h"
#include "core/text/CommandText.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

class SubstituteTest : public ::testing::Test {
protected:
    SubstituteTest() : runtime(platform) {
        auto& state = runtime.state();
        state.Mem(0) = QStringLiteral("zero");
        state.Mem(1) = QStringLiteral("abc");
        state.Mem(2) = QStringLiteral("two");
        state.Mem(12) = QStringLiteral("y");
        state.Mem(22) = QStringLiteral("last");
        state.Var(Variable::Table) = QStringLiteral("customers");
        state.Var(Variable::User) = QStringLiteral("bob");
    }
    ScriptedPlatform platform;
    Runtime runtime;
};

TEST_F(SubstituteTest, ReplacesVariablesAndMemories) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"msgbox=mem1", "msgbox=abc"},
        {"msgbox=MEM1", "msgbox=MEM1"},
        {"mem12 mem1", "y abc"},
        {"mem0 mem22 mem2", "zero last two"},
        {"mem0in=mem1|mem0out=mem0", "mem0in=abc|mem0out=zero"},
        {"MEM0IN=mem1", "MEM0IN=abc"},
        {"[Table] [table]", "[Table] customers"},
        {"[table] [user] [userpw] [os]", "customers bob  "},
        {"no names here", "no names here"},
        // mem0 is only looked for in lower case, so a capital MEM0 blocks nothing.
        {"MEM0 mem1", "MEM0 abc"},
        // A capital name comes before mem2 in the order and uses up every pass.
        {"MEM12 mem22 mem2", "MEM12 last mem2"},
        {"mem1Mem1", "abcMem1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runtime.Substitute(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST_F(SubstituteTest, ValuesAreReplacedAgainInLaterSteps) {
    auto& state = runtime.state();
    // A variable's value is seen by the later variables and by the memory passes.
    state.Var(Variable::Table) = QStringLiteral("[user] mem1");
    EXPECT_EQ(runtime.Substitute(QStringLiteral("[table]")), QStringLiteral("bob abc"));
    state.Var(Variable::Table) = QStringLiteral("e");
    EXPECT_EQ(runtime.Substitute(QStringLiteral("[us[table]r]")), QStringLiteral("bob"));
    // An earlier variable is not looked for again.
    state.Var(Variable::Prompt) = QStringLiteral("[table]");
    EXPECT_EQ(runtime.Substitute(QStringLiteral("[prompt]")), QStringLiteral("[table]"));
    // A memory text naming another memory is replaced in a later pass, whatever their order.
    state.Mem(2) = QStringLiteral("mem1!");
    EXPECT_EQ(runtime.Substitute(QStringLiteral("mem2")), QStringLiteral("abc!"));
    // A memory naming itself grows once per pass and stops after the 23rd.
    state.Mem(3) = QStringLiteral("mem3+");
    EXPECT_EQ(runtime.Substitute(QStringLiteral("mem3")),
              QStringLiteral("mem3") + QString(23, QLatin1Char('+')));
    // Three copies per pass would need far more memory than there is: the passes stop instead.
    state.Mem(4) = QStringLiteral("mem4 mem4 mem4");
    const QString grown = runtime.Substitute(QStringLiteral("mem4"));
    EXPECT_GT(grown.size(), 1000000) << grown.size();
    EXPECT_LE(grown.size(), 1 << 24);
}

TEST(SplitList, CutsAtSeparators) {
    struct Case {
        const char* text;
        const char* separators;
        int count;
        QStringList items;
    } cases[] = {
        {"a||b", "|", 3, {"a", "", "b"}},    {"\"a|b\"", "|", 2, {"a", "b"}}, {"  a|b  ", "|", 2, {"a", "b"}},
        {"a,b;c", ",;", 3, {"a", "b", "c"}}, {"|", "|", 2, {"", ""}},         {"abc", "|", 1, {"abc"}},
    };
    for (const Case& c : cases) {
        QStringList list;
        EXPECT_EQ(SplitList(QString::fromUtf8(c.text), list, QString::fromUtf8(c.separators)), c.count)
            << c.text;
        EXPECT_EQ(list.mid(1), c.items) << c.text;
    }
}

TEST(SplitList, EmptyTextLimitAndCut) {
    QStringList list{QStringLiteral("kept")};
    EXPECT_EQ(SplitList(QStringLiteral("   "), list, QStringLiteral("|")), 0);
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});

    const QString ninetyNine = QStringLiteral("x|").repeated(98) + QStringLiteral("x");
    EXPECT_EQ(SplitList(ninetyNine, list, QStringLiteral("|")), 99);
    EXPECT_EQ(list.size(), 100);
    // The count goes on past 99 so that callers can refuse; only 99 items are stored.
    EXPECT_EQ(SplitList(ninetyNine + QStringLiteral("|x"), list, QStringLiteral("|")), 100);
    EXPECT_EQ(list.size(), 100);

    const QString longText = QString(kSplitListCut, QLatin1Char('a')) + QStringLiteral("|b");
    EXPECT_EQ(SplitList(longText, list, QStringLiteral("|")), 1);
    EXPECT_EQ(list[1].size(), kSplitListCut);
}

TEST(SplitQuoted, KeepsQuotedPartsWhole) {
    struct Case {
        const char* text;
        int count;
        QStringList items;
    } cases[] = {
        {"a;b;c", 3, {"a", "b", "c"}},
        {"a;\"b;c\";d", 3, {"a", "b;c", "d"}},
        {"\"x\";y", 2, {"x", "y"}},
        {"  =;yes;then;  ", 4, {"=", "yes", "then", ""}},
        // A quote with no partner only moves on to the next item.
        {"a;\"b", 3, {"a", "", "b"}},
        {"", 0, {}},
    };
    QStringList list;
    for (const Case& c : cases) {
        list = QStringList(5, QStringLiteral("stale"));
        EXPECT_EQ(SplitQuoted(QString::fromUtf8(c.text), QLatin1Char(';'), list), c.count) << c.text;
        EXPECT_GE(list.size(), 100);
        EXPECT_EQ(list.mid(1, c.count), c.items) << c.text;
        EXPECT_TRUE(list[c.count + 1].isEmpty()) << c.text;
    }
}

// A memory that names itself can grow a text to millions of separators: the runtime's list counts
// them all but stores only what a list can hold.
TEST(SplitQuoted, RuntimeListStoresNoMoreThanItHolds) {
    RuntimeState state;
    const QString text = QString(1000000, QLatin1Char(';')) + QStringLiteral("tail");
    EXPECT_EQ(SplitQuoted(state, text, QLatin1Char(';')), 1000001);
    EXPECT_LE(state.itemList.size(), kListCapacity + 1);
    EXPECT_EQ(SplitQuoted(state, QStringLiteral("a;\"b;c\";d"), QLatin1Char(';')), 3);
    EXPECT_EQ(state.itemList.mid(1, 3),
              QStringList({QStringLiteral("a"), QStringLiteral("b;c"), QStringLiteral("d")}));
}

TEST(TextEscapes, ExpandEscapeAndClean) {
    const QString plain = QStringLiteral("a\r\nb'c\td\ne");
    const QString escaped = QStringLiteral("a\\n b''c\\t d\\c e");
    EXPECT_EQ(EscapeText(plain), escaped);
    EXPECT_EQ(ExpandEscapes(escaped), plain);
    EXPECT_EQ(ExpandEscapes(QStringLiteral("\\n")), QStringLiteral("\\n"));  // no blank, no escape
    EXPECT_EQ(CleanText(QStringLiteral("[x]\r\ny\tz\n")), QStringLiteral("x y z "));
}

}  // namespace
}  // namespace kov::test
