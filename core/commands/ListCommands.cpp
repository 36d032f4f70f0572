/*
 * Holds the list-level commands ifmemx=, foreach=, getlist= and replacestr=, each parsing the full
 * command text after its first "=". ifmemx= compares mem0 and runs a branch, while foreach= sets
 * mem22 to each item before running the bodies. Both re-enter runtime.RunCommandList, so branches
 * and bodies can run any command list. getlist= writes its result to both mem0 and mem22. ifmemx=
 * uses the runtime's shared itemList, which other commands can overwrite, so its value is copied
 * out before the branch runs.
 */
#include "core/commands/ListCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/commands/CommandArguments.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"
#include "core/text/Number.h"

namespace kov {

namespace {

const QLatin1String kLineBreak("\r\n");

// Everything after the first "="; a text without "=" gives an empty argument. Example:
// "getlist=2;a,b" gives "2;a,b".
QString ArgumentOf(const QString& command) {
    const qsizetype eq = command.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : command.mid(eq + 1);
}

// CR LF and a bare LF both end a line (text boxes hold bare LFs).
bool HoldsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n'));
}

using commands::SplitLines;

// The first character of text that is one of candidates, or a null QChar.
QChar FirstOf(const QString& text, QLatin1String candidates) {
    // The separator is the earliest character of the text that is in the set, not the earliest in
    // the set. Example: "a;b,c" with ",;" gives ';'.
    for (QChar c : text) {
        if (candidates.contains(c)) return c;
    }
    return QChar();
}

bool CompareTexts(const QString& op, const QString& m, const QString& value) {
    // Ordering is case-sensitive. "==" means m contains value and "=!" means value contains m; for
    // example "hello" "==" "ell" is true. Any other operator is false.
    const int order = QString::compare(m, value, Qt::CaseSensitive);
    if (op == QLatin1String("=")) return order == 0;
    if (op == QLatin1String("<")) return order < 0;
    if (op == QLatin1String(">")) return order > 0;
    if (op == QLatin1String("<=")) return order <= 0;
    if (op == QLatin1String(">=")) return order >= 0;
    if (op == QLatin1String("!=")) return order != 0;
    if (op == QLatin1String("==")) return m.contains(value);
    if (op == QLatin1String("=!")) return value.contains(m);
    return false;
}

// The box number an argument names, or 0 when it names no existing text box.
int ExistingTextBox(const Runtime& runtime, const QString& number) {
    // Box numbers start at 1; zero, negative or missing boxes all give 0.
    const int box = ReadInteger(number);
    return box >= 1 && runtime.screen().HasTextBox(box) ? box : 0;
}

}  // namespace

void CompareMemory(Runtime& runtime, const QString& command) {
    const QString argument = ArgumentOf(command).trimmed();
    QString& mem0 = runtime.state().Mem(0);
    const qsizetype cr = mem0.indexOf(QLatin1Char('\r'));
    // This cuts mem0 itself, not a copy, so everything from its first CR on is gone after any
    // ifmemx= that reaches this point.
    if (cr >= 0) mem0.truncate(cr);

    // Fewer than four items (op;value;then;else) ends the command. Items are read from index 1.
    if (SplitQuoted(runtime.state(), argument, QLatin1Char(';')) < 4) return;
    const QStringList& items = runtime.state().itemList;
    const QString op = items[1].toLower();
    if (!QLatin1String(" = < > <= >= != == =! ").contains(op)) return;
    // Copied out: the branch may run commands that split into ItemList again.
    const QString value = items[2];
    // Only mem0 is trimmed and lowered; value is compared as written, so "=" with an upper-case
    // value never matches.
    const QString branch = CompareTexts(op, mem0.trimmed().toLower(), value) ? items[3] : items[4];

    // A branch holds "/"-separated command lists, each run in turn; for example "mem0=a/mem0=b"
    // runs two lists. Empty pieces are skipped.
    for (const QString& piece : branch.split(QLatin1Char('/'))) {
        const QString list = piece.trimmed();
        if (!list.isEmpty()) runtime.RunCommandList(list);
    }
}

void ForEachItem(Runtime& runtime, const QString& command) {
    const QString rest = ArgumentOf(command).trimmed();
    const commands::HeadTailParts parts = commands::HeadTail(rest, QLatin1Char(';'));
    QString list;
    // A leading number selects the text-box form, "2;cmds" listing box 2. Otherwise the head is
    // substituted and used as the list.
    if (ReadNumber(rest) >= 1) {
        const int box = ExistingTextBox(runtime, rest);
        if (box == 0 || !parts.found) return;
        list = runtime.screen().TextBoxText(box);
    } else {
        if (!parts.found) return;
        list = runtime.Substitute(parts.head);
    }
    const QString& commands = parts.tail;

    // When the list text names a file, the file's whole contents plus CR LF become the list.
    if (!LocateFile(runtime, list).isEmpty()) list = ReadWholeFile(runtime, list) + kLineBreak;
    if (list.isEmpty() || commands.isEmpty()) return;

    QStringList items;
    if (HoldsLineBreak(list)) {
        items = SplitLines(list);
        // In line-split lists the first element SplitLines returns is dropped.
        items.removeFirst();
    } else {
        const QChar separator = FirstOf(list, QLatin1String(",;|/\\: "));
        // A one-line list with none of these separators runs nothing.
        if (separator.isNull()) return;
        items = list.split(separator);
    }
    // At least two items are needed, so a single item never runs the bodies.
    if (items.size() < 2) return;

    QStringList bodies;
    if (HoldsLineBreak(commands)) {
        bodies = SplitLines(commands);
    } else {
        QChar separator = FirstOf(commands, QLatin1String(",;|/\\: "));
        // Bodies default to comma separation when no separator appears, and each piece runs as its
        // own command list.
        if (separator.isNull()) separator = QLatin1Char(',');
        bodies = commands.split(separator);
    }

    for (const QString& item : items) {
        // After the loop, mem22 keeps the last item.
        runtime.state().Mem(22) = item;
        for (const QString& body : bodies) runtime.RunCommandList(body);
    }
}

void GetListItem(Runtime& runtime, const QString& command) {
    const QString argument = ArgumentOf(command).trimmed();
    const commands::HeadTailParts parts = commands::HeadTail(argument, QLatin1Char(';'));
    if (!parts.found) return;
    if (ReadNumber(parts.head) < 1) return;
    const int n = ReadInteger(parts.head);
    const QString& rest = parts.tail;
    if (rest.isEmpty()) return;

    QString list = rest;
    // "text3" reads box 3. An empty box keeps the literal "text3" as a one-item list; a missing
    // box ends the command.
    if (rest.startsWith(QLatin1String("text"), Qt::CaseInsensitive)) {
        const int box = ExistingTextBox(runtime, rest.mid(4));
        if (box == 0) return;
        const QString boxText = runtime.screen().TextBoxText(box);
        if (!boxText.isEmpty()) list = boxText;
    }

    QStringList items;
    if (HoldsLineBreak(list)) {
        items = SplitLines(list);
    } else {
        const QChar separator = FirstOf(list, QLatin1String(",;!^&%*$#|-+:/\\"));
        // Text without any separator is a single item.
        items = separator.isNull() ? QStringList{list} : list.split(separator);
    }
    // n counts from 1. Out of range, mem0 and mem22 are left as they were.
    if (n < 1 || n > items.size()) return;
    runtime.state().Mem(0) = items[n - 1];
    runtime.state().Mem(22) = items[n - 1];
}

void ReplaceString(Runtime& runtime, const QString& command) {
    const QString argument = ArgumentOf(command);
    // A leading number selects the box form "n;find;replace". It replaces every occurrence
    // case-sensitively, with no substitution.
    if (ReadNumber(argument) >= 1) {
        // Text-box form: find and replace exactly as written.
        const commands::HeadTailParts first = commands::HeadTail(argument, QLatin1Char(';'));
        const commands::HeadTailParts second = commands::HeadTail(first.tail, QLatin1Char(';'));
        if (!second.found) return;
        const int box = ExistingTextBox(runtime, argument);
        if (box == 0) return;
        const QString& find = second.head;
        QString text = runtime.screen().TextBoxText(box);
        if (find.isEmpty() || !text.contains(find)) return;
        runtime.screen().SetTextBoxText(box, text.replace(find, second.tail));
        return;
    }

    // Here the whole command is split, so the target includes the command word; it is matched by
    // containment. Only the find;replace part is substituted.
    const commands::HeadTailParts first = commands::HeadTail(command, QLatin1Char(';'));
    if (!first.found) return;
    const QString& target = first.head;
    const commands::HeadTailParts pair = commands::HeadTail(runtime.Substitute(first.tail), QLatin1Char(';'));
    if (!pair.found) return;
    const QString& find = pair.head;
    const QString& replacement = pair.tail;
    if (find.isEmpty()) return;

    int memory = -1;
    // "mem0" is matched case-sensitively; the list box and the other memories are matched in any
    // case.
    if (target.contains(QLatin1String("mem0"))) {
        memory = 0;
    } else if (target.contains(QLatin1String("list"), Qt::CaseInsensitive)) {
        QString text = runtime.screen().ListEditText();
        if (text.contains(find)) runtime.screen().SetListEditText(text.replace(find, replacement));
        return;
    } else {
        // Searching downward lets "mem12" match 12 before "mem1" matches its prefix.
        for (int n = kMemoryCount - 1; n >= 1 && memory < 0; --n) {
            if (target.contains(QLatin1String("mem") + QString::number(n), Qt::CaseInsensitive)) memory = n;
        }
    }
    if (memory < 0) return;
    runtime.state().Mem(memory).replace(find, replacement);
}

namespace {

// These wrappers pass the whole command text, not the parsed argument, because the functions above
// parse it themselves.
void RunCompareMemory(Runtime& runtime, const Command& command) {
    CompareMemory(runtime, command.text);
}

void RunForEachItem(Runtime& runtime, const Command& command) {
    ForEachItem(runtime, command.text);
}

void RunReplaceString(Runtime& runtime, const Command& command) {
    ReplaceString(runtime, command.text);
}

void RunGetListItem(Runtime& runtime, const Command& command) {
    GetListItem(runtime, command.text);
}

constexpr CommandEntry kListCommands[] = {
    {"ifmemx=", RunCompareMemory},
    {"foreach=", RunForEachItem},
    {"replacestr=", RunReplaceString},
};

}  // namespace

void RegisterListCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kListCommands);
    // getlist= is found anywhere in a text, so it is a family rather than a word.
    dispatcher.RegisterFamily(Family::GetList, RunGetListItem);
}

}  // namespace kov
