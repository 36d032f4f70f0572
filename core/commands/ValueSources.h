#pragma once
// Where the memory commands take their values from: "@@text", "open" (a file chosen in the open
// dialog), "textk", "combk", "date", "time", a file that LocateFile finds, or the text itself. The
// file dialogs these commands run, with their hand-over in [prompt] and mem0, live here too.

#include <QString>
#include <optional>

namespace kov {

class Runtime;

namespace valuesources {

// The filter the memory commands offer when [prompt] holds none of its own.
inline const QString kTextFilesFilter =
    QStringLiteral("Text files|*.txt;*.xml;*.ini;*.prc;*.sql;*.xql;*.log;*.mnu;*.kpd;*.kdk|All files|*.*");

// When [prompt] is replaced by kTextFilesFilter before a dialog: each command has its own test.
enum class FilterDefault {
    WhenEmpty,  // mem0=, mvarout=
    WhenNoBar,  // LoadValue: no "|" after the first character
    WhenShort,  // textout=: fewer than 4 characters
};

// The open dialog with the filter in [prompt] (every file when it cannot be one): the chosen name,
// its parts in the path variables and the name in mem0; the empty text when cancelled.
QString ChooseFileToOpen(Runtime& runtime);
// The open dialog with mem0 = "memonly": the chosen name (path variables and mem0 set), or the
// empty text when cancelled (mem0 then still holds "memonly").
QString ChooseFileToRead(Runtime& runtime, FilterDefault rule);
// The save dialog: the chosen name, also in mem0; a cancel empties mem0 and gives the empty text.
QString ChooseFileToWrite(Runtime& runtime, FilterDefault rule);

// A source's four-letter word: its first four characters in lower case, padded with blanks.
QString SourceWord(const QString& source);
// Today as "yyyy-mm-dd", or as "dddd mmmm d, yyyy " when mem0 is "full" (any case).
QString DateValue(const Runtime& runtime);
// Now as "ssmmhh", or as "hh:mm am/pm" without blanks when mem0 is "full" (any case).
QString TimeValue(const Runtime& runtime);

struct MemoryValue {
    QString value;
    bool literal = false;  // the "@@" form: mem0 takes the text and the command goes no further
};
// The argument of mem0=, mem0in=, recdat= and hashkey=: "textk" (the box's text, taken further as
// an argument), "open", "@@text", a file name or the text. nullopt when nothing is to happen.
std::optional<MemoryValue> MemoryCommandValue(Runtime& runtime, const QString& argument);

struct LoadedValue {
    QString value;
    QString fileName;  // the file the value was read from (the chosen one after "open"), else empty
};
// A LoadValue source: "combk", "date", "time", "textk", "open", a file, "@@text" or the text.
// nullopt when nothing is to happen (no such box, an empty source, a cancelled dialog).
std::optional<LoadedValue> ResolveSource(Runtime& runtime, const QString& source);

enum class LoadTarget { Memory, TextBox, Label };
// mvarin=, textin= and labelin= with the argument "n;source": memory n (1 to 21), text box n at
// its caret, or the caption of label n.
void LoadValue(Runtime& runtime, LoadTarget target, const QString& argument);

}  // namespace valuesources
}  // namespace kov
