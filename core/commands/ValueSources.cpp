/*
 * Turns a command's source text into a value. The source can be a text box or combo box, the date
 * or the time, a file chosen in the open dialog, a file that LocateFile finds, or the text itself,
 * with a leading "@@" removed. The dialogs get their filter from [prompt] and return their result
 * in mem0. LoadValue checks its target first, resolves the source, then writes to memory, a text
 * box or a label.
 */
#include "core/commands/ValueSources.h"

#include "core/commands/CommandArguments.h"
#include "core/commands/DialogCommands.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/FormatPicture.h"
#include "core/text/Number.h"

namespace kov::valuesources {

namespace {

// The dialog itself then offers every file when [prompt] is still too short to be a filter.
void ApplyFilterDefault(Runtime& runtime, FilterDefault rule) {
    QString& prompt = runtime.state().Var(Variable::Prompt);
    bool replace = false;
    switch (rule) {
        case FilterDefault::WhenEmpty:
            replace = prompt.isEmpty();
            break;
        case FilterDefault::WhenNoBar:
            // The search starts at index 1, so a bar in the first character does not count:
            // "|*.txt" is replaced, "Text|*.txt" is kept.
            replace = prompt.indexOf(QLatin1Char('|'), 1) < 0;
            break;
        case FilterDefault::WhenShort:
            // For example, "*.c" has 3 characters and is replaced.
            replace = prompt.size() < 4;
            break;
    }
    if (replace) prompt = kTextFilesFilter;
}

bool IsFull(const Runtime& runtime) {
    return runtime.state().memory[0].compare(QLatin1String("full"), Qt::CaseInsensitive) == 0;
}

// The box number after a four-letter source word.
int NumberAfterWord(const QString& source) {
    // For example, "text3" gives 3; callers reject results below 1 and box numbers that do not
    // exist.
    return ReadInteger(source.mid(4));
}

QString DropAtAt(const QString& text) {
    return text.startsWith(QLatin1String("@@")) ? text.mid(2) : text;
}

}  // namespace

QString ChooseFileToOpen(Runtime& runtime) {
    // A false result gives the empty text, whatever mem0 holds.
    return dialogs::ShowDialog(runtime, dialogs::kOpen) ? runtime.state().memory[0] : QString();
}

QString ChooseFileToRead(Runtime& runtime, FilterDefault rule) {
    // Set before the dialog opens, so the dialog sees "memonly".
    runtime.state().Mem(0) = QStringLiteral("memonly");
    ApplyFilterDefault(runtime, rule);
    return ChooseFileToOpen(runtime);
}

QString ChooseFileToWrite(Runtime& runtime, FilterDefault rule) {
    ApplyFilterDefault(runtime, rule);
    dialogs::ShowDialog(runtime, dialogs::kSave);
    // Read from mem0 whatever ShowDialog returns.
    return runtime.state().memory[0];
}

QString SourceWord(const QString& source) {
    // Padding makes a short source such as "tim" become "tim ", so it cannot match "time".
    return source.left(4).toLower().leftJustified(4, QLatin1Char(' '));
}

QString DateValue(const Runtime& runtime) {
    return FormatDateTime(runtime.platform().Now(), IsFull(runtime) ? QStringLiteral("dddd mmmm d, yyyy ")
                                                                    : QStringLiteral("yyyy-mm-dd"));
}

QString TimeValue(const Runtime& runtime) {
    if (!IsFull(runtime)) return FormatDateTime(runtime.platform().Now(), QStringLiteral("ssmmhh"));
    return FormatDateTime(runtime.platform().Now(), QStringLiteral("hh:mm am/pm")).remove(QLatin1Char(' '));
}

std::optional<MemoryValue> MemoryCommandValue(Runtime& runtime, const QString& argument) {
    QString a = commands::TrimBlanks(argument);
    // The box's text replaces the argument and then goes through the checks below like any
    // argument, so a box holding "open" opens the dialog.
    if (SourceWord(a) == QLatin1String("text")) {
        const int box = NumberAfterWord(a);
        if (box < 1 || !runtime.screen().HasTextBox(box)) return std::nullopt;
        a = runtime.screen().TextBoxText(box);
    }
    if (SourceWord(a) == QLatin1String("open")) {
        // A cancelled dialog ends the command: the marker word is no value.
        a = ChooseFileToRead(runtime, FilterDefault::WhenEmpty);
        if (a.isEmpty()) return std::nullopt;
    }
    // This test comes before the file lookup, so "@@notes.txt" gives the text "notes.txt" and the
    // file is not read.
    if (a.startsWith(QLatin1String("@@"))) return MemoryValue{a.mid(2), true};
    if (!LocateFile(runtime, a).isEmpty()) a = ReadWholeFile(runtime, a);
    return MemoryValue{a, false};
}

std::optional<LoadedValue> ResolveSource(Runtime& runtime, const QString& source) {
    if (source.isEmpty()) return std::nullopt;
    const ScreenAccess& screen = runtime.screen();
    // Only a "comb" or "text" source with a number 1 or above that names an existing box gives a
    // value; other sources fall through to the else branch.
    const QString word = SourceWord(source);
    LoadedValue loaded;
    if (word == QLatin1String("comb")) {
        const int combo = NumberAfterWord(source);
        if (combo < 1 || !screen.HasComboBox(combo)) return std::nullopt;
        loaded.value = screen.ComboText(combo);
    } else if (word == QLatin1String("date")) {
        loaded.value = DateValue(runtime);
    } else if (word == QLatin1String("time")) {
        loaded.value = TimeValue(runtime);
    } else if (word == QLatin1String("text")) {
        const int box = NumberAfterWord(source);
        if (box < 1 || !screen.HasTextBox(box)) return std::nullopt;
        loaded.value = screen.TextBoxText(box);
    } else {
        QString text = source;
        if (word == QLatin1String("open")) {
            text = ChooseFileToRead(runtime, FilterDefault::WhenNoBar);
            if (text.isEmpty()) return std::nullopt;
        }
        if (!LocateFile(runtime, text).isEmpty()) {
            loaded.value = ReadWholeFile(runtime, text);
            loaded.fileName = text;
        } else {
            loaded.value = DropAtAt(text);
        }
    }
    loaded.value = DropAtAt(loaded.value);
    return loaded;
}

void LoadValue(Runtime& runtime, LoadTarget target, const QString& argument) {
    const QString trimmed = commands::TrimBlanks(argument);
    const commands::HeadTailParts parts = commands::HeadTail(trimmed, QLatin1Char(';'));
    if (!parts.found) return;
    const double number = ReadNumber(parts.head);
    // The bounds are checked before rounding, so the conversion to int cannot overflow.
    if (number < -1e9 || number > 1e9) return;
    const int n = int(RoundHalfEven(number));
    ScreenAccess& screen = runtime.screen();
    switch (target) {
        case LoadTarget::Memory:
            if (n < 1 || n > 21) return;
            break;
        case LoadTarget::TextBox:
            // The target is checked before the source is resolved, so a bad target number never
            // opens a dialog.
            if (n < 1 || !screen.HasTextBox(n)) return;
            break;
        case LoadTarget::Label:
            if (n < 1 || !screen.HasLabel(n)) return;
            break;
    }

    const std::optional<LoadedValue> loaded = ResolveSource(runtime, parts.tail);
    if (!loaded) return;
    switch (target) {
        case LoadTarget::Memory:
            runtime.state().Mem(n) = loaded->value;
            break;
        case LoadTarget::Label:
            screen.SetLabelCaption(n, loaded->value);
            screen.SetLabelRememberedCaption(n, loaded->value);
            break;
        case LoadTarget::TextBox: {
            const QString text = screen.TextBoxText(n);
            // The caret is clamped to the text. For example, with "abcd", caret 2 and value "X",
            // the box gets "abXcd".
            const int caret = qBound(0, screen.TextBoxCursor(n), int(text.size()));
            screen.SetTextBoxText(n, text.left(caret) + loaded->value + text.mid(caret));
            // The saved screen keeps the inserted value, not the whole new text.
            screen.SetTextBoxRememberedText(n, loaded->value);
            runtime.platform().ProcessEvents();
            // mem0 gets the file the value came from, or the empty text when it was not read from
            // a file.
            runtime.state().Mem(0) = loaded->fileName;
            screen.RestoreTextBoxLook(n);
            break;
        }
    }
}

}  // namespace kov::valuesources
