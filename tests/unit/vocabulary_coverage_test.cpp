// Every word of kov's vocabulary is used by some test: a unit, GUI or end-to-end test, a golden case
// or a fixture process file under tests/.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/runtime/Dispatcher.h"

namespace kov::test {
namespace {

// The texts of the test tree's sources, process files and fixtures, lower-cased. Fuzz corpora are
// generated and left out.
QString TestTreeText() {
    static const QSet<QString> kTextSuffixes{QStringLiteral("cpp"), QStringLiteral("h"),   QStringLiteral("cc"),
                                             QStringLiteral("prc"), QStringLiteral("pop"), QStringLiteral("mnu"),
                                             QStringLiteral("tre"), QStringLiteral("txt"), QStringLiteral("answers"),
                                             QStringLiteral("sh")};
    QString all;
    QDirIterator files(QStringLiteral(KOV_TEST_SOURCES), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (file.filePath().contains(QLatin1String("/corpus/"))) continue;
        if (!kTextSuffixes.contains(file.suffix().toLower())) continue;
        QFile in(file.filePath());
        if (in.open(QIODevice::ReadOnly)) all += QString::fromUtf8(in.readAll()).toLower() + QLatin1Char('\n');
    }
    return all;
}

// The word stands in the text as a word of its own: not the tail of a longer one ("insert=" in
// "xinsert=").
bool UsesWord(const QString& text, const QString& word) {
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const QChar before = at > 0 ? text.at(at - 1) : QChar(u' ');
        if (!before.isLetterOrNumber()) return true;
    }
    return false;
}

TEST(VocabularyCoverageTest, EveryWordIsUsedBySomeTest) {
    const QString text = TestTreeText();
    ASSERT_GT(text.size(), 100000) << "the test tree was not found at " KOV_TEST_SOURCES;
    QStringList unused;
    for (const QString& word : Dispatcher::VocabularyWords())
        if (!UsesWord(text, word)) unused << word;
    EXPECT_EQ(unused, QStringList()) << "words of the vocabulary that no test uses";
}

TEST(VocabularyCoverageTest, AWordMustStandOnItsOwn) {
    EXPECT_TRUE(UsesWord(QStringLiteral("prespec=insert=t;x"), QStringLiteral("insert=")));
    EXPECT_TRUE(UsesWord(QStringLiteral("|insert=t;x"), QStringLiteral("insert=")));
    EXPECT_FALSE(UsesWord(QStringLiteral("prespec=xinsert=t;x"), QStringLiteral("insert=")));
    EXPECT_TRUE(UsesWord(QStringLiteral("mem0="), QStringLiteral("mem0=")));
}

}  // namespace
}  // namespace kov::test
