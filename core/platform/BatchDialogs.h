#pragma once
// Batch mode (KOV_BATCH=1): no dialog is shown. Each dialog writes one line to standard error,
// "<program>: <kind>: <title>: <text>", and a dialog that asks something takes its answer from the
// next line of the file named by KOV_ANSWERS.

#include <QString>
#include <optional>

namespace kov {

class BatchDialogs {
public:
    static bool Enabled();
    // Writes the report line. kind: message, question, input, open, save, colour, font, printer, icon,
    // about.
    static void Report(const QString& kind, const QString& title, const QString& text);
    // The next answer line, or nullopt when the answers are used up or there is no file.
    static std::optional<QString> NextAnswer();
    // The next answer of a dialog that chooses something (a file, colour, font or printer), or
    // nullopt for a cancel: "cancel" in any letter case, an empty line, another button word, no line
    // left. A file literally named like a button word is answered as "./cancel".
    static std::optional<QString> NextChoice();
    // "yes", "no", "ok" or "cancel" when the line is that word (any case, blanks around it), else empty.
    static QString ButtonWord(const QString& line);
    // Program name used in the report lines (defaults to the running executable's name).
    static void SetProgramName(const QString& name);
    // Tests: forget how many answers were used and read the answers file again.
    static void Reset();
};

}  // namespace kov
