#pragma once
// The calculator's work without its window: memory names, the formatted result, the help document.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace kov {

class Platform;

// Used when the equation names no picture (or one without "#").
inline constexpr const char* kDefaultResultPicture = "###,###,###,###,##0.00#####";

// Replaces mem10, mem11, mem12 first (so mem1 does not eat their first four letters), then mem1
// to mem9, each only where written in lower case, by memories[0..11].
QString ReplaceMemoryNames(const QString& equation, const QStringList& memories);

// "expression[;picture]" evaluated (messages shown) and formatted.
QString ComputeIt(const QString& text, Platform& platform, const QLocale& locale = QLocale());

// Finds the help document beside the program and opens it: in the runtime's browser process, in
// the web viewer, or with the desktop's program for its type.
bool ShowHelpDocument(Platform& platform, const QString& programFolder);

}  // namespace kov
