#include "core/commands/TableCommands.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/commands/CommandArguments.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/Number.h"

namespace kov {

namespace {

using namespace commands;

// How often timeout= looks whether the program is ending while it handles the screen's events.
constexpr int kWaitSliceMs = 50;

// The text of a file of command lines, or nothing. A file holding NUL bytes is no text: its
// "lines" would be started as programs and documents.
std::optional<QString> ReadCommandFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0')) {
        KOV_TRACE(QStringLiteral("not a text file, nothing run: ") + path);
        return std::nullopt;
    }
    return DecodeFileText(bytes);
}

void AppendCommandEntry(Runtime& runtime, const Command& command) {
    runtime.state().commandTable.append(TrimBlanks(command.argument));
}

void AppendPostEntry(Runtime& runtime, const Command& command) {
    runtime.state().postTable.append(TrimBlanks(command.argument));
}

void RunLines(Runtime& runtime, const Command& command) {
    for (const QString& line : SplitLines(TrimBlanks(command.argument))) runtime.RunCommandList(line);
}

void RunFile(Runtime& runtime, const Command& command) {
    const QString located = LocateFile(runtime, command.argument.toLower().trimmed());
    if (located.size() < 4) return;
    const std::optional<QString> text = ReadCommandFile(located);
    if (!text) return;
    for (const QString& line : SplitLines(*text)) {
        if (!line.isEmpty()) runtime.RunCommandList(line);
    }
}

void RunTextBox(Runtime& runtime, const Command& command) {
    const int box = ReadInteger(command.argument);
    if (box < 1 || !runtime.screen().HasTextBox(box)) return;
    QStringList lines = SplitLines(runtime.screen().TextBoxText(box) + QLatin1String("\r\n"));
    lines.removeLast();  // what follows the last line break
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char('|'))) {
            runtime.RunItem(line);
            continue;
        }
        for (const QString& piece : line.split(QLatin1Char('|'))) {
            if (piece.contains(QLatin1Char('=')))
                runtime.RunCommand(piece);
            else
                runtime.RunCommandList(piece);
        }
    }
}

void RunBatchFile(Runtime& runtime, const Command& command) {
    const QString located = LocateFile(runtime, command.argument);
    if (located.isEmpty()) return;
    const std::optional<QString> text = ReadCommandFile(located);
    if (!text) return;
    qsizetype from = 0;
    for (int run = 0; run < kBatchLineLimit; ++run) {
        const qsizetype end = text->indexOf(QLatin1Char('\n'), from);
        if (end < 0) return;  // a last line without a line break is not run
        QString line = text->mid(from, end - from);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) return;
        runtime.RunCommandList(line);
        from = end + 1;
    }
}

// timeout=minutes.tens-of-seconds;commands with "/" for "|".
void WaitThenRun(Runtime& runtime, const Command& command) {
    const QString argument = TrimBlanks(command.argument);
    const double time = ReadNumber(argument);
    if (!(time < 99999.01)) return;
    const HeadTailParts parts = HeadTail(argument, QLatin1Char(';'));
    if (!parts.found) return;
    const double minutes = std::trunc(time);
    // The digits after the point of the number's own text are tens of seconds: 1.5 is 1 min 50 s.
    const QString decimal = QString::number(time, 'g', QLocale::FloatingPointShortest);
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    const double seconds = point < 0 ? 0 : ReadNumber(decimal.mid(point + 1)) * 10;
    if (minutes >= 60 || seconds >= 60) {
        KOV_TRACE(QStringLiteral("timeout= of more than 59 minutes or seconds refused: ") + argument);
        return;
    }
    QString commands = parts.tail;
    commands.replace(QLatin1Char('/'), QLatin1Char('|'));

    // Elapsed time, not the time of day: a deadline after midnight is reached as well.
    Platform& platform = runtime.platform();
    const qint64 deadline = platform.ElapsedMs() + qint64(std::llround((minutes * 60 + seconds) * 1000));
    for (qint64 now = platform.ElapsedMs(); now < deadline; now = platform.ElapsedMs()) {
        if (runtime.state().quitting) return;
        platform.RunEventsFor(int(std::min<qint64>(kWaitSliceMs, deadline - now)));
    }
    if (runtime.state().quitting) return;
    runtime.state().SetCommandSlot(RuntimeState::kTimeoutEntry, commands);
    // Run as entry 100 directly: cmd=100 would first look for "100" inside every stored entry, and an
    // entry holding 1000 twips would take the timed commands' place.
    runtime.RunCommandList(commands);
}

void Pause(Runtime& runtime, const Command& command) {
    const double seconds = ReadNumber(command.argument);
    if (RoundHalfEven(seconds) < 1) return;
    runtime.platform().Sleep(int(std::min<double>(seconds * 1000, INT_MAX)));
}

}  // namespace

void RunCommandTable(Runtime& runtime, const QString& commandText, const QString& argument) {
    // Copied: the entries run may append to the table.
    const QStringList entries = runtime.state().commandTable;

    // A stored spec line ("label|butnspec=...") that holds the argument creates its object.
    for (const QString& entry : entries) {
        const QString substituted = runtime.Substitute(entry);
        if (substituted.isEmpty() || !substituted.contains(argument)) continue;
        const qsizetype bar = substituted.indexOf(QLatin1Char('|'));
        const QString keyword = entry.left(entry.indexOf(QLatin1Char('=')) + 1).mid(bar + 1);
        if (Dispatcher::SpecKeywordList().contains(keyword)) {
            runtime.dispatcher().CreateObject(runtime, substituted.mid(bar + 1));
            return;
        }
    }

    const double n = ReadNumber(argument);
    const bool slot = n == RuntimeState::kTimeoutEntry || n == RuntimeState::kRecordAddedEntry;
    if (slot || (n >= 1 && n <= entries.size())) {
        const QString list = runtime.state().CommandEntry(int(RoundHalfEven(n)));
        if (!list.isEmpty()) runtime.RunCommandList(list);
        return;
    }

    const QString text = commandText.trimmed() + QLatin1Char('|');
    for (const QString& stored : entries) {
        const qsizetype bar = stored.indexOf(QLatin1Char('|'));
        if (bar < 0) continue;
        if (text.contains(stored.left(bar), Qt::CaseInsensitive)) runtime.RunCommandList(stored);
    }
}

namespace {

void RunTableEntry(Runtime& runtime, const Command& command) {
    RunCommandTable(runtime, command.text, command.argument);
}

constexpr CommandEntry kTableCommands[] = {
    {"cmdspec=", AppendCommandEntry},
    {"postspec=", AppendPostEntry},
    {"cmd=", RunTableEntry},
    {"xrun=", RunLines},
    {"filerun=", RunFile},
    {"textrun=", RunTextBox},
    {"xbat=", RunBatchFile},
    {"timeout=", WaitThenRun},
    {"pause=", Pause},
};

}  // namespace

void RegisterTableCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kTableCommands);
}

}  // namespace kov
