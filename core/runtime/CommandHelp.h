#pragma once
// The command reference for authors of process files, made from the vocabulary table:
// "kov --commands [WORD]" prints it, and the build writes it as docs/commands.md.

#include <QString>
#include <optional>

namespace kov::vocabulary {
struct WordEntry;
}

namespace kov {

// The entry of a word as an author may type it: any case, with or without the "=".
const vocabulary::WordEntry* FindCommandWord(const QString& word);

// One word: its form, then its summary indented on the next line.
QString CommandHelpText(const vocabulary::WordEntry& entry);
// Every word, grouped by the group that owns it, in table order.
QString CommandReferenceText();
// The same reference as a Markdown document.
QString CommandReferenceMarkdown();

// Handles "--commands [--markdown] [WORD]" as the first arguments of a program's command line:
// prints to standard output and gives the exit code (0, or 1 for an unknown word, 2 for a misuse),
// or nothing when the command line asks for something else. Needs no QCoreApplication.
std::optional<int> RunCommandHelp(int argc, char** argv);

}  // namespace kov
