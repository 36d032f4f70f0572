#pragma once
// Cutting command strings into items, and the escape conversions of texts kept on one line.

#include <QChar>
#include <QString>
#include <QStringList>
#include <climits>

namespace kov {

// Longest text SplitList looks at.
constexpr int kSplitListCut = 38767;
// Pieces the splitters store (entries 1 to 99 of their lists).
constexpr int kSplitPieces = 99;

// Fills list 1-based (entry 0 unused) with the pieces of text cut at any character of separators.
// One double quote at each end is dropped and blanks trimmed first; empty pieces count. An empty text
// gives 0 and leaves list alone. Only kSplitPieces (99) pieces are stored, but the count goes on, so
// a result above 99 tells the caller the text held too many items.
int SplitList(const QString& text, QStringList& list, const QString& separators);

// Fills list 1-based with the pieces of text cut at separator, where a part in double quotes stays
// whole (the separator after its closing quote is skipped). Every entry is emptied first; the list
// keeps at least 100 entries so that callers may read up to entry 99. Returns the item counter.
// Pieces after the first keep are counted but not stored, so a text of a million separators costs
// no million strings when only the first few are read.
int SplitQuoted(const QString& text, QChar separator, QStringList& list, int keep = INT_MAX);

// "\n " -> line break, "''" -> "'", "\c " -> line feed, "\t " -> tab.
QString ExpandEscapes(const QString& text);
// The reverse, for texts stored in data sets.
QString EscapeText(const QString& text);
// Brackets removed; line breaks, line feeds and tabs become blanks.
QString CleanText(const QString& text);

}  // namespace kov
