#pragma once
// Argument helpers shared by the command families of core/commands.

#include <QString>
#include <QStringList>
#include <optional>

namespace kov {
class Runtime;
}

namespace kov::commands {

// Blanks (not tabs or line breaks) cut from both ends, as command arguments are trimmed.
QString TrimBlanks(const QString& text);

// The text before the first separator and the text after it; without a separator the whole text is
// the head, the tail is empty and found is false.
struct HeadTailParts {
    QString head;
    QString tail;
    bool found = false;
};
HeadTailParts HeadTail(const QString& text, QChar separator);

// The number after a four-letter kind word ("comb3" with kind "comb" gives 3): the first four
// characters, trimmed and lower-cased, must be the kind; 0 when they are not or no number follows.
int ObjectNumber(const QString& text, QLatin1String kind);

// Cut at line feeds; a carriage return before one is dropped.
QStringList SplitLines(const QString& text);

// mem0 and its copy in mem22.
void StoreResult(Runtime& runtime, const QString& result);

// The message rule of msgbox= and promptin=: when the leading number, rounded, is n >= 1, the number
// read from the first n - 1 characters must name a text box and its text is the result; nothing
// when it names none. Any other text is its own result.
std::optional<QString> TextOrTextBox(const Runtime& runtime, const QString& text);

// The text of the text box that value's numeric value names, else value itself.
QString TextBoxOrValue(const Runtime& runtime, const QString& value);

// The file-system path for a name that need not exist yet, resolved as LocateFile resolves it:
// relative names (without ".\") are taken from the program folder.
QString PathForName(const Runtime& runtime, const QString& name);

}  // namespace kov::commands
