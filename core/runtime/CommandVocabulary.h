#pragma once
// The words of kov's command language as data: every exact command word with the group that owns
// it, its argument form and a one-line summary (the reference kov --commands prints), the fourteen
// shortcuts with their built-in spec lines, the spec keyword list and the family
// prefixes. One source for the dispatcher, its placeholders and its tests.

#include <QString>
#include <span>

namespace kov::vocabulary {

struct WordEntry {
    const char* word;     // lower case, "=" included
    const char* group;    // the group of commands (and so the code) that owns the word
    const char* form;     // the word with its arguments, as an author writes it: "mvarout=n;target"
    const char* summary;  // one line: what the command does, for the author of a process file
};

struct ShortcutEntry {
    const char* word;      // four letters and "=", compared with the first five characters of a command
    const char* specLine;  // the process-file spec line that makes the new object of that kind
};

// Every exact command word of kov, each once.
std::span<const WordEntry> Words();
std::span<const ShortcutEntry> Shortcuts();

// The object-creation keywords as one text (from the kind table); a command word occurring anywhere
// in it creates an object.
const QString& SpecKeywordList();

// The four-letter object kinds used by getspec=, morph= and delobj= (from the kind table).
const QString& ObjectKindList();

}  // namespace kov::vocabulary
