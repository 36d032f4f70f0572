#pragma once
// The report engine: headings, detail lines, control breaks with totals, and the report total,
// printed from comma-separated data rows into a text (or HTML) file. kovprint and kovimport print
// through this one engine; what differs between them is in ReportRules.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include "core/report/ReportSpec.h"

class QIODevice;

namespace kov::report {

struct ReportRules {
    QString datePicture;     // the date in heading line 1
    bool editedTotals;       // break totals through their edit word, else the plain number
    bool finalTotalsLine;    // the report total as its own "Final Totals" line with "**" after values
    bool htmlAllowed;        // a query starting "html" writes HTML, with [DATE] and [TIME] filled in
    bool trailer;            // "endit" ends the data; with totals, the lines after it follow the totals
};

// kovprint's engine.
inline const ReportRules kPrintRules{QStringLiteral("mm-dd-yyyy"), true, false, true, true};
// kovimport's: its own date, plain totals, its own report total line, no HTML, no trailer.
inline const ReportRules kConverterRules{QStringLiteral("dd-mm-yy"), false, true, false, false};

struct ReportCount {
    qint64 rows = 0;     // detail lines printed
    qint64 skipped = 0;  // data lines with too few values
};

// Prints the report over input (the header line first, then the data rows) to output.
// title: the output's path, named in an HTML file's title.
ReportCount PrintReport(const ReportSpec& spec, const ReportRules& rules, QStringView input, QIODevice& output,
                        const QDateTime& now, const QString& title);

// The text of a data file: plain ASCII is taken at once, anything else by the suite's text rule.
QString DecodeData(const QByteArray& bytes);

// True when an edit word is a number pattern (its first character is one of "#.,*$^+!\&").
bool IsNumberPattern(const QString& editWord);

}  // namespace kov::report
