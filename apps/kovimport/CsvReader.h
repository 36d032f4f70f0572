#pragma once
// Comma-separated files as the converter reads them: line 1 names the columns, each further line
// is one record. Commas separate values; a value that begins with a double quote runs to its
// closing quote (a doubled quote inside stands for one), any other quote is dropped. Lines end at
// CR LF, LF or a lone CR. Works on UTF-8 bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "apps/kovimport/RowValues.h"

namespace kov::kovimport::csv {

// The file's text as UTF-8: its bytes when they are ASCII or valid UTF-8 (a byte-order mark
// dropped), else decoded by codePage or, without one, as Windows-1252.
QByteArray Utf8Text(const QByteArray& bytes, const QString& codePage);

// The line starting at *at; *at moves past its line end. False when no line is left.
bool NextLine(QByteArrayView text, qsizetype* at, QByteArrayView* line);

// The values of one line: tabs become blanks, runs of blanks one blank, ESC and NUL characters go.
void Values(QByteArrayView line, RowValues* values);

// The column names of the first line: as its values, with every "-" removed and outer blanks
// trimmed.
QStringList HeaderNames(QByteArrayView line);

}  // namespace kov::kovimport::csv
