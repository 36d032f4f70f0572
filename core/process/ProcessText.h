#pragma once
// Text helpers of the process-file reader and writer: decoding, line cutting, the line escapes,
// the quoted split of window-level lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kov::process {

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped), else Windows-1252.
QString DecodeProcessText(const QByteArray& bytes);
// Cuts a text into lines: LF and CR LF both end a line; a last line without an ending counts.
QStringList SplitProcessLines(const QString& text);
// Blanks only, as the file's own trimming does; tabs and line breaks stay.
QString TrimBlanks(const QString& text);
// Keeps a stored text on one written line. Each CR LF becomes breakEscape (" \n " for command
// texts, "\n " elsewhere) and each LF left over becomes "\c ", so the reader gives the text back.
QString KeepOnOneLine(const QString& text, const QString& breakEscape);
// The quoted split of "winspec=", "frmspec=" and "datespec=" texts at ",": the whole text loses its
// outer blanks, a double-quoted stretch keeps its commas and loses its quotes. Items from 1 at index 0.
QStringList SplitQuotedFields(const QString& text);
// The writer's side of SplitQuotedFields: a field holding a comma, or a blank the reader would trim,
// is written between double quotes.
QString JoinQuotedFields(const QStringList& fields);

}  // namespace kov::process
