#pragma once
// Comma-separated files as spreadsheets write them: record 1 names the columns, each further
// record is one row. Commas separate values; a value that begins with a double quote runs to its
// closing quote (a doubled quote inside stands for one) and may hold commas and line breaks, so a
// record may span several lines; any other quote is dropped. Records end at CR LF, LF or a lone CR.
// Works on UTF-8 bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "apps/kovimport/RowValues.h"

namespace kov::kovimport::csv {

// The file's text as UTF-8: its bytes when they are ASCII or valid UTF-8 (a byte-order mark
// dropped), else decoded by codePage or, without one, as Windows-1252.
QByteArray Utf8Text(const QByteArray& bytes, const QString& codePage);

enum class Record {
    None,       // nothing left
    Empty,      // an empty line: no record
    Whole,      // a record
    OpenQuote,  // a quoted value still open at the end of the text: the values read up to there
};

// The values of the record starting at *at (a byte-order mark at 0 skipped); *at moves past its
// line end. Tabs become blanks, runs of blanks one blank, ESC and NUL characters go; line breaks
// inside a quoted value stay as they are.
Record NextRecord(QByteArrayView text, qsizetype* at, RowValues* values);

// The line (from 1) that the byte at `at` stands on.
qsizetype LineNumber(QByteArrayView text, qsizetype at);

// The column names of the first record: its values with every "-" removed, line breaks as blanks,
// runs of blanks as one and outer blanks trimmed.
QStringList HeaderNames(const RowValues& values);

}  // namespace kov::kovimport::csv
