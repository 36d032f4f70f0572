#pragma once
// A columnar report's description, read from its ".rpt" file in either of two forms: the keyword
// form ("pagespec=", "detailspec=", ... lines) that kovprint reads, and the positional form (one
// value a line, in a fixed order) that kovimport reads. Both give the same ReportSpec, with the
// counts already limited, so that the engine never checks a count again.

#include <QList>
#include <QString>
#include <QStringList>

namespace kov::report {

struct Heading {
    int blankLinesAfter = 0;
    QString text;
};

struct Break {
    int field = 0;  // 1-based value of a data row
    int blankLinesAfter = 0;
};

// A detail or total column.
struct Column {
    int field = 0;     // 1-based value of a data row
    int position = 0;  // 1-based column of the output line
    QString editWord;  // number pattern such as "#,##0.00"
};

inline constexpr int kMaxHeadings = 9;
inline constexpr int kMaxBreaks = 9;
inline constexpr int kMaxTotals = 9;
inline constexpr int kMaxDetails = 99;
// Numbers of a report file are 16-bit values: a line can be no wider, nor can a count of blank
// lines be larger.
inline constexpr int kMaxNumber = 32767;

struct ReportSpec {
    QString query;  // SQL for a data-set source
    bool html = false;
    QString outputName;  // without extension, relative to the report file's folder
    QString source;      // a data set, or a ".csv" file
    int firstPage = 0;
    int pageColumn = 0;  // 0: no page number
    int dateColumn = 0;
    int blankLinesBefore = 0;  // written before the headings when firstPage > 1
    int width = 0;
    QList<Heading> headings;  // at most kMaxHeadings
    QList<Break> breaks;      // outermost first, at most kMaxBreaks
    QList<Column> totals;     // at most kMaxTotals
    QList<Column> details;    // at most kMaxDetails
    // Values that were out of range and what was made of them, for a note on standard error.
    QStringList notes;
    // False when a positional file ended before all its values were read.
    bool complete = true;
};

// True when the source is a data set (its extension contains "db"), false for a ".csv" file.
bool IsDataSetSource(const QString& source);

// The keyword form: lines holding "="; "queryspec=" whole, the others split at commas outside
// double quotes.
ReportSpec ReadKeywordSpec(const QString& text);
// The positional form: page fields 1 to 14 (field 3 the query), then headings, breaks, totals and
// details line by line, as many as the page fields count.
ReportSpec ReadPositionalSpec(const QString& text);

}  // namespace kov::report
