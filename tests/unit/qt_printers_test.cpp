// A failed comparison of Qt texts says what differs: the texts themselves, not their bytes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kov::test {
namespace {

TEST(QtPrintersTest, TextsPrintQuotedWithLineBreaksShown) {
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("mem0")), "\"mem0\"");
    EXPECT_EQ(::testing::PrintToString(QString()), "\"\"");
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("a\r\nb\tc\"d\\e\x01")), R"("a\r\nb\tc\"d\\e\x01")");
    // Letters beyond ASCII, and beyond the first plane, read as they are.
    EXPECT_EQ(::testing::PrintToString(QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80")),
              "\"caf\xc3\xa9 \xf0\x9f\x98\x80\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("x"), QString(), QStringLiteral("y\n")}),
              R"({ "x", "", "y\n" })");
    EXPECT_EQ(::testing::PrintToString(QStringList()), "{}");
    // Bytes are shown byte by byte (a Windows-1252 letter is not UTF-8).
    EXPECT_EQ(::testing::PrintToString(QByteArray("ok\r\n")), R"("ok\r\n")");
    EXPECT_EQ(::testing::PrintToString(QByteArray("caf\xe9")), R"("caf\xE9")");
}

// What a failing EXPECT_EQ reports, caught instead of failing this test.
std::string FailureOf(void (*comparison)()) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        comparison();
    }
    return results.size() == 1 ? results.GetTestPartResult(0).message() : std::string();
}

// Compared by name, so that only the printed values can put their texts into the report.
const QString kLeftText = QStringLiteral("left side");
const QString kRightText = QStringLiteral("right side");
const QStringList kLeftList{QStringLiteral("a"), QStringLiteral("b")};
const QStringList kRightList{QStringLiteral("a"), QStringLiteral("c")};
const QByteArray kLeftBytes("one\r\n");
const QByteArray kRightBytes("one\n");

TEST(QtPrintersTest, AFailedComparisonPrintsBothSides) {
    const std::string texts = FailureOf([] { EXPECT_EQ(kLeftText, kRightText); });
    EXPECT_NE(texts.find("Which is: \"left side\""), std::string::npos) << texts;
    EXPECT_NE(texts.find("Which is: \"right side\""), std::string::npos) << texts;

    const std::string lists = FailureOf([] { EXPECT_EQ(kLeftList, kRightList); });
    EXPECT_NE(lists.find(R"(Which is: { "a", "b" })"), std::string::npos) << lists;
    EXPECT_NE(lists.find(R"(Which is: { "a", "c" })"), std::string::npos) << lists;

    const std::string bytes = FailureOf([] { EXPECT_EQ(kLeftBytes, kRightBytes); });
    EXPECT_NE(bytes.find(R"(Which is: "one\r\n")"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(R"(Which is: "one\n")"), std::string::npos) << bytes;
}

}  // namespace
}  // namespace kov::test
