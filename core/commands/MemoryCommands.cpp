/*
 * Holds the memory and text-box transfer commands. mem0=, recdat= and hashkey= take a value from
 * MemoryCommandValue into mem0, recordLine or StoreResult. mvarout=, mem0out= and textout= send a
 * memory or text box to the clipboard, mem0, a combo box, the save dialog's file or a named file.
 * File output goes through WriteText, which overwrites the file and appends the runtime's line
 * break. The input commands hand over to LoadValue with their target kind.
 */
#include "core/commands/MemoryCommands.h"

#include <QFile>

#include "core/commands/CommandArguments.h"
#include "core/commands/ValueSources.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/HashKey.h"
#include "core/text/Number.h"

namespace kov {

namespace {

using namespace commands;
using namespace valuesources;

bool WriteText(const QString& path, const QString& text) {
    // An empty path fails. Otherwise the file is truncated and written as UTF-8, and the result is
    // true only when every byte was written.
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

void SetMemoryZero(Runtime& runtime, const Command& command) {
    if (const auto value = MemoryCommandValue(runtime, command.argument))
        runtime.state().Mem(0) = value->value;
}

void SetRecordLine(Runtime& runtime, const Command& command) {
    const auto value = MemoryCommandValue(runtime, command.argument);
    if (!value) return;
    runtime.state().Mem(0) = value->value;
    // recordLine changes only for non-literal values; mem0 changes in both cases.
    if (!value->literal) runtime.state().recordLine = value->value;
}

void HashValue(Runtime& runtime, const Command& command) {
    const auto value = MemoryCommandValue(runtime, command.argument);
    if (!value) return;
    // A literal value goes into mem0 unhashed; only other values are hashed and passed to
    // StoreResult.
    if (value->literal)
        runtime.state().Mem(0) = value->value;
    else
        StoreResult(runtime, HashKey(value->value));
}

// mvarout= n;target: memory n (0 to 22) to the clipboard, a file chosen in the save dialog, or a
// file; the whole argument is the target when it holds no ";".
void WriteMemory(Runtime& runtime, const QString& argument) {
    const double number = ReadNumber(argument);
    // The number is first range-checked loosely, then rounded half-even and checked again. For
    // example, 22.5 rounds to 22 and is accepted, while 23 fails and writes nothing.
    if (number < -1 || number > 23) return;
    const int n = int(RoundHalfEven(number));
    if (n < 0 || n > 22) return;
    const HeadTailParts parts = HeadTail(argument, QLatin1Char(';'));
    QString target = TrimBlanks(parts.found ? parts.tail : argument);
    const QString value = runtime.state().Mem(n);
    // An empty memory writes nothing anywhere, not even to the clipboard.
    if (value.isEmpty()) return;

    const QString word = SourceWord(target);
    if (word == QLatin1String("clip")) {
        runtime.platform().SetClipboardText(value);
        return;
    }
    if (word == QLatin1String("save")) {
        target = ChooseFileToWrite(runtime, FilterDefault::WhenEmpty);
        // A cancelled save dialog writes nothing.
        if (target.isEmpty()) return;
    }
    if (!WriteText(PathForName(runtime, target), value + runtime.state().lineBreak))
        KOV_TRACE(QStringLiteral("mvarout=: not written: ") + target);
}

// textout= n;target: text box n to mem0, combo box k, a file chosen in the save dialog or a file.
void TextOut(Runtime& runtime, const Command& command) {
    const QString argument = TrimBlanks(command.argument);
    const int box = ReadInteger(argument);
    ScreenAccess& screen = runtime.screen();
    if (box < 1 || !screen.HasTextBox(box)) return;
    const HeadTailParts parts = HeadTail(argument, QLatin1Char(';'));
    if (!parts.found) return;
    QString target = TrimBlanks(parts.tail);
    if (target.isEmpty()) return;
    const QString value = screen.TextBoxText(box);

    const QString word = SourceWord(target);
    if (word == QLatin1String("mem0")) {
        runtime.state().Mem(0) = value;
        return;
    }
    if (word == QLatin1String("comb")) {
        const int combo = ReadInteger(target.mid(4));
        if (combo < 1 || !screen.HasComboBox(combo)) return;
        // The trailing empty line left by a final break is dropped, so the combo box gets no blank
        // item.
        QStringList lines = SplitLines(value);
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        screen.AddComboItems(combo, lines, -1);
        return;
    }
    if (word == QLatin1String("save")) {
        target = ChooseFileToWrite(runtime, FilterDefault::WhenShort);
        if (target.isEmpty()) return;
    }
    // The save dialog is shown before this check, so an empty box can be prompted for and still
    // write nothing.
    if (value.isEmpty()) return;
    if (!WriteText(PathForName(runtime, target), value + runtime.state().lineBreak))
        KOV_TRACE(QStringLiteral("textout=: not written: ") + target);
}

// replacecr= n: the " \n " escapes of text box n, or of mem0, become line breaks.
void ReplaceEscapedBreaks(Runtime& runtime, const Command& command) {
    // The escape is space, backslash, n, space; a bare "\n" without spaces is left alone.
    static const QString escaped = QStringLiteral(" \\n ");
    const QString& lineBreak = runtime.state().lineBreak;
    const int box = ReadInteger(command.argument);
    ScreenAccess& screen = runtime.screen();
    // A number naming an existing box selects the box; any other argument works on mem0.
    if (box >= 1 && screen.HasTextBox(box)) {
        const QString text = screen.TextBoxText(box);
        if (text.contains(escaped)) screen.SetTextBoxText(box, QString(text).replace(escaped, lineBreak));
        return;
    }
    QString& memory = runtime.state().Mem(0);
    if (!memory.isEmpty()) memory.replace(escaped, lineBreak);
}

void WriteMemoryOut(Runtime& runtime, const Command& command) {
    WriteMemory(runtime, command.argument);
}

void WriteMemoryZeroOut(Runtime& runtime, const Command& command) {
    // mem0out= is mvarout= with memory 0, so its whole argument is the target.
    WriteMemory(runtime, QStringLiteral("0;") + TrimBlanks(command.argument));
}

void LoadMemory(Runtime& runtime, const Command& command) {
    LoadValue(runtime, LoadTarget::Memory, command.argument);
}

void LoadTextBox(Runtime& runtime, const Command& command) {
    LoadValue(runtime, LoadTarget::TextBox, command.argument);
}

void LoadLabel(Runtime& runtime, const Command& command) {
    LoadValue(runtime, LoadTarget::Label, command.argument);
}

constexpr CommandEntry kMemoryCommands[] = {
    {"mem0=", SetMemoryZero},
    {"mem0in=", SetMemoryZero},
    {"recdat=", SetRecordLine},
    {"hashkey=", HashValue},
    {"mvarout=", WriteMemoryOut},
    {"mem0out=", WriteMemoryZeroOut},
    {"mvarin=", LoadMemory},
    {"textin=", LoadTextBox},
    {"labelin=", LoadLabel},
    {"textout=", TextOut},
    {"replacecr=", ReplaceEscapedBreaks},
};

}  // namespace

void RegisterMemoryCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kMemoryCommands);
}

}  // namespace kov
