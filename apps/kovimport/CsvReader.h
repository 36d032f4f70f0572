#pragma once
// Comma-separated files as the converter reads them: line 1 names the columns, each further line
// is one record. Commas separate values; a value that begins with a double quote runs to its
// closing quote (a doubled quote inside stands for one), any other quote is dropped.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kov::kovimport::csv {

// The text's lines: CR LF, LF and a lone CR each end one; a byte-order mark and NUL characters
// are dropped. A last line without its line end counts; an end after the last line adds none.
QStringList Lines(const QString& text);

// The values of one line: tabs become blanks, runs of blanks one blank, ESC characters go.
QStringList Values(QStringView line);

// The column names of the first line: as its values, with every "-" removed and outer blanks
// trimmed.
QStringList HeaderNames(QStringView line);

}  // namespace kov::kovimport::csv
