/*
 * Checks the command vocabulary and the help built from it. Each vocabulary entry must carry a
 * form that starts with its word and a one-line summary. FindCommandWord is tried with typed
 * variants, CommandHelpText with its line layout, and the plain-text and Markdown references with
 * the presence of every form under its group heading. RunCommandHelp must return no value for a
 * plain command line.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/runtime/CommandHelp.h"
#include "core/runtime/CommandVocabulary.h"

namespace kov::test {
namespace {

// Every word carries the form an author writes (starting with the word itself) and a summary.
TEST(CommandHelp, EveryWordHasItsFormAndSummary) {
    for (const vocabulary::WordEntry& entry : vocabulary::Words()) {
        const QString word = QString::fromLatin1(entry.word);
        ASSERT_NE(entry.form, nullptr) << entry.word;
        ASSERT_NE(entry.summary, nullptr) << entry.word;
        EXPECT_TRUE(QString::fromUtf8(entry.form).startsWith(word)) << entry.word << " form " << entry.form;
        const QString summary = QString::fromUtf8(entry.summary).trimmed();
        EXPECT_FALSE(summary.isEmpty()) << entry.word;
        EXPECT_FALSE(summary.contains(QLatin1Char('\n'))) << entry.word << ": one line";
    }
}

TEST(CommandHelp, FindsAWordAsAnAuthorTypesIt) {
    // Lookup ignores case and surrounding spaces, and a missing trailing "=" still finds
    // "execqry=".
    for (const char* typed : {"execqry=", "execqry", "EXECQRY=", " ExecQry "}) {
        const vocabulary::WordEntry* entry = FindCommandWord(QString::fromLatin1(typed));
        ASSERT_NE(entry, nullptr) << typed;
        EXPECT_STREQ(entry->word, "execqry=") << typed;
    }
    EXPECT_NE(FindCommandWord(QStringLiteral("date+")), nullptr);
    EXPECT_EQ(FindCommandWord(QStringLiteral("nosuchword")), nullptr);
    EXPECT_EQ(FindCommandWord(QString()), nullptr);
}

TEST(CommandHelp, OneWordPrintsItsFormThenItsSummary) {
    // Layout: the form line, then the summary indented four spaces. The text ends with a newline,
    // so the split yields an empty third element.
    const QString text = CommandHelpText(*FindCommandWord(QStringLiteral("mvarout")));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("mvarout=n;target"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("    "))) << text.toStdString();
    EXPECT_TRUE(lines.at(2).isEmpty());
}

// Both renderings hold every word once, under a heading of its group.
TEST(CommandHelp, ReferencesHoldEveryWordUnderItsGroup) {
    const QString text = CommandReferenceText();
    const QString markdown = CommandReferenceMarkdown();
    for (const vocabulary::WordEntry& entry : vocabulary::Words()) {
        const QString form = QString::fromUtf8(entry.form);
        // In the plain-text reference, each form stands on its own line, indented two spaces.
        EXPECT_TRUE(text.contains(QStringLiteral("\n  ") + form + QLatin1Char('\n'))) << entry.word;
        QString cell = form;
        // "|" is escaped because it would otherwise split the Markdown table cell.
        cell.replace(QLatin1Char('|'), QLatin1String("\\|"));
        EXPECT_TRUE(markdown.contains(QStringLiteral("| `") + cell + QStringLiteral("` |"))) << entry.word;
        QString group = QString::fromLatin1(entry.group);
        // Group headings capitalise the first letter. In plain text the first group may open the
        // text with no newline before it, hence the startsWith alternative.
        group[0] = group.at(0).toUpper();
        EXPECT_TRUE(markdown.contains(QStringLiteral("\n## ") + group + QLatin1Char('\n'))) << entry.word;
        EXPECT_TRUE(text.contains(QLatin1Char('\n') + group + QLatin1Char('\n')) || text.startsWith(group))
            << entry.word;
    }
}

TEST(CommandHelp, OnlyTheCommandsOptionIsTaken) {
    char program[] = "kov";
    char file[] = "demo.prc";
    // Writable char arrays are needed because argv is char**, and string literals are const.
    char* plain[] = {program, file};
    // A file argument alone, or no argument at all, makes RunCommandHelp return an empty optional.
    EXPECT_FALSE(RunCommandHelp(2, plain).has_value());
    char* bare[] = {program};
    EXPECT_FALSE(RunCommandHelp(1, bare).has_value());
}

}  // namespace
}  // namespace kov::test
