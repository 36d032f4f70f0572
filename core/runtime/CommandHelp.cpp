/*
 * Builds the command reference from the vocabulary table, as plain text or as Markdown, and
 * answers the "--commands" command line. Groups gives each group name once, in the order it first
 * occurs. Both builders walk those groups and, for each one, scan the whole table, so a group's
 * entries print together even when they stand apart in the table. RunCommandHelp picks the whole
 * reference or a single entry from the arguments and writes it as UTF-8 through Print.
 */
#include "core/runtime/CommandHelp.h"

#include <QStringList>
#include <cstdio>

#include "core/runtime/CommandVocabulary.h"

namespace kov {

namespace {

using vocabulary::WordEntry;

// Groups in the order their first word appears in the table.
QStringList Groups() {
    // Group names are compared as text, so two entries share a group only when their group strings
    // are equal.
    QStringList groups;
    for (const WordEntry& entry : vocabulary::Words()) {
        const QString group = QString::fromLatin1(entry.group);
        if (!groups.contains(group)) groups << group;
    }
    return groups;
}

QString Capitalised(QString text) {
    // Only the first character changes: "grid view" gives "Grid view".
    if (!text.isEmpty()) text[0] = text.at(0).toUpper();
    return text;
}

// A table cell: a bar would end the cell early.
QString MarkdownCell(const char* text) {
    // Each bar becomes "\|", so "cmdspec=label|commands" stays in one cell.
    return QString::fromUtf8(text).replace(QLatin1Char('|'), QLatin1String("\\|"));
}

QString MarkdownRow(const WordEntry& entry) {
    return QStringLiteral("| `%1` | %2 |\n").arg(MarkdownCell(entry.form), MarkdownCell(entry.summary));
}

// The form on its own line, the summary under it four blanks further in.
QString Entry(const WordEntry& entry, const QString& indent) {
    // With indent "  " and form "tips=", the form line starts two blanks in and the summary line
    // six.
    return QStringLiteral("%1%2\n%1    %3\n")
        .arg(indent, QString::fromUtf8(entry.form), QString::fromUtf8(entry.summary));
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // The stream is flushed at once, so standard output and standard error text come out in the
    // order written.
    std::fflush(stream);
}

}  // namespace

const WordEntry* FindCommandWord(const QString& word) {
    // " Caption" and "caption=" both become the key "caption=", which is compared exactly with
    // each entry's word. The first match is returned as a pointer into the static table, or
    // nullptr when no entry matches.
    QString key = word.trimmed().toLower();
    if (!key.endsWith(QLatin1Char('='))) key += QLatin1Char('=');
    for (const WordEntry& entry : vocabulary::Words()) {
        if (key == QLatin1String(entry.word)) return &entry;
    }
    return nullptr;
}

QString CommandHelpText(const WordEntry& entry) {
    return Entry(entry, QString());
}

QString CommandReferenceText() {
    QString text;
    for (const QString& group : Groups()) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += Capitalised(group) + QLatin1Char('\n');
        for (const WordEntry& entry : vocabulary::Words()) {
            if (group == QLatin1String(entry.group)) text += Entry(entry, QStringLiteral("  "));
        }
    }
    return text;
}

QString CommandReferenceMarkdown() {
    QString text = QStringLiteral(
        "# kov commands\n\n"
        "Every command word of kov's process files, with its arguments and what it does. A command is a\n"
        "word, \"=\" and its argument; commands in a list are separated by \"|\", fields of an argument by\n"
        "\";\". `n` and `k` are object numbers, `textk` and `combk` name text box k and combo box k.\n"
        "Results are left in mem0 (and often a copy in mem22). `kov --commands WORD` prints one entry.\n");
    for (const QString& group : Groups()) {
        text += QStringLiteral("\n## %1\n\n| Command | What it does |\n|---|---|\n").arg(Capitalised(group));
        for (const WordEntry& entry : vocabulary::Words()) {
            if (group == QLatin1String(entry.group)) text += MarkdownRow(entry);
        }
    }
    return text;
}

std::optional<int> RunCommandHelp(int argc, char** argv) {
    // Only argv[1] decides whether the command line is handled here; anything else is left to the
    // caller. After it, "--markdown" may stand anywhere and the one remaining word, if any, is
    // looked up; two or more words give the usage text and exit code 2.
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != QLatin1String("--commands")) return std::nullopt;
    bool markdown = false;
    QStringList words;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--markdown"))
            markdown = true;
        else
            words << argument;
    }
    if (words.size() > 1) {
        Print(stderr, QStringLiteral("usage: kov --commands [--markdown] [WORD]\n"));
        return 2;
    }
    if (words.isEmpty()) {
        Print(stdout, markdown ? CommandReferenceMarkdown() : CommandReferenceText());
        return 0;
    }
    const WordEntry* entry = FindCommandWord(words.first());
    if (!entry) {
        Print(stderr, QStringLiteral("kov: unknown command word: %1\n").arg(words.first()));
        return 1;
    }
    Print(stdout, markdown ? MarkdownRow(*entry) : CommandHelpText(*entry));
    return 0;
}

}  // namespace kov
