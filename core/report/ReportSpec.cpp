/*
 * Turns a report file's text, in the keyword form or the positional form, into a ReportSpec whose
 * counts are already clamped. Each reader only gathers raw text into a RawSpec, keeping page
 * fields at their 1-based indices and the other groups as lists of field lists. Finish then
 * converts every number through SmallNumber and builds exactly as many headings, breaks, totals
 * and details as the clamped page counts say. Values outside 16 bits are pinned and described in
 * spec.notes, in the order Finish reads them; the positional reader also reports whether the file
 * ran out early.
 */
#include "core/report/ReportSpec.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/text/CommandText.h"
#include "core/text/Number.h"

namespace kov::report {

namespace {

// 1-based page field indices, in the order of a positional file's first lines and of the values
// after "pagespec=". kPageFields equals the last index, so it is also the number of page fields,
// and index 0 of RawSpec::page stays unused.
enum PageField {
    kOutputName = 1,
    kSource,
    kQuery,
    kFirstPage,
    kPageColumn,
    kDateColumn,
    kMinBlankLines,
    kWidth,
    kBlankLines,
    kSpacing,
    kHeadingCount,
    kDetailCount,
    kBreakCount,
    kTotalCount,
    kPageFields = kTotalCount
};

// A number of the report file: the leading-number rule, rounded, kept within 16 bits.
int SmallNumber(const QString& text, const char* what, QStringList& notes) {
    const double value = ReadNumber(text);
    // Text with no leading number gives 0 without a note.
    if (std::isnan(value)) return 0;
    // The bounds sit half a unit outside kMaxNumber so that anything rounding into range is kept:
    // 32767.4 passes and becomes 32767, while 32767.5 or 40000 is pinned to 32767 with a note, and
    // -40000 to -32767.
    if (value >= kMaxNumber + 0.5 || value <= -kMaxNumber - 0.5) {
        const int kept = value > 0 ? kMaxNumber : -kMaxNumber;
        notes << QStringLiteral("%1 %2 is out of range; %3 is used").arg(QLatin1String(what), text.trimmed()).arg(kept);
        return kept;
    }
    return int(RoundHalfEven(value));
}

// A negative count gives no entries and one above the limit gives the limit: 12 headings with
// kMaxHeadings 9 gives 9. No note is added for this clamp.
int Count(int value, int limit) {
    return std::clamp(value, 0, limit);
}

// The raw values of either form, before the page fields decide the counts.
struct RawSpec {
    QStringList page;  // 1-based, kPageFields + 1 entries
    QList<QStringList> headings, breaks, totals, details;  // each entry 0-based fields
    QString query;
    bool html = false;
};

// Missing values, from short lines or absent entries, read as empty text.
QString Field(const QStringList& fields, int index) {
    return index < fields.size() ? fields[index] : QString();
}

// Every number passes through SmallNumber in the order written here, so the notes follow this
// order rather than the file's.
ReportSpec Finish(const RawSpec& raw) {
    ReportSpec spec;
    QStringList& notes = spec.notes;
    const auto page = [&](int field) { return Field(raw.page, field); };
    const auto number = [&](int field, const char* what) { return SmallNumber(page(field), what, notes); };
    spec.query = raw.query;
    spec.html = raw.html;
    spec.outputName = page(kOutputName).trimmed();
    spec.source = page(kSource).trimmed();
    spec.firstPage = number(kFirstPage, "the first page");
    // A negative width becomes 0.
    spec.width = std::max(0, number(kWidth, "the line width"));
    spec.pageColumn = number(kPageColumn, "the page number's column");
    // A page column past the width is moved four columns in from the width: width 80 with column
    // 90 gives 76.
    if (spec.pageColumn > spec.width) spec.pageColumn = spec.width - 4;
    spec.dateColumn = number(kDateColumn, "the date's column");
    const int minBlankLines = number(kMinBlankLines, "the least line count");
    // The least line count is a floor: a line count of 1 with a least count of 3 gives 3 blank
    // lines.
    spec.blankLinesBefore = std::max(number(kBlankLines, "the line count"), minBlankLines);

    const auto blankLines = [&](const QString& text) { return std::max(0, SmallNumber(text, "a blank line count", notes)); };
    const auto column = [&](const QStringList& fields) {
        return Column{SmallNumber(Field(fields, 0), "a field number", notes),
                      SmallNumber(Field(fields, 1), "a position", notes), Field(fields, 2)};
    };
    // value(i) gives an empty list past the end. When the count exceeds the lines read, the extra
    // headings get 0 blank lines and empty text, and lines beyond the count are dropped; breaks,
    // totals and details below work the same way.
    const int headingCount = Count(number(kHeadingCount, "the heading count"), kMaxHeadings);
    for (int i = 0; i < headingCount; ++i) {
        const QStringList fields = raw.headings.value(i);
        spec.headings.append({blankLines(Field(fields, 0)), Field(fields, 1)});
    }
    const int breakCount = Count(number(kBreakCount, "the break count"), kMaxBreaks);
    for (int i = 0; i < breakCount; ++i) {
        const QStringList fields = raw.breaks.value(i);
        spec.breaks.append({SmallNumber(Field(fields, 0), "a field number", notes), blankLines(Field(fields, 1))});
    }
    const int totalCount = Count(number(kTotalCount, "the total count"), kMaxTotals);
    for (int i = 0; i < totalCount; ++i) spec.totals.append(column(raw.totals.value(i)));
    const int detailCount = Count(number(kDetailCount, "the detail count"), kMaxDetails);
    for (int i = 0; i < detailCount; ++i) spec.details.append(column(raw.details.value(i)));
    return spec;
}

// Keeps entries 1 to count of SplitQuoted's list, dropping entry 0 and any values past count.
QStringList SplitFields(const QString& value, int count) {
    QStringList list;
    SplitQuoted(value, QLatin1Char(','), list, count);
    return list.mid(1, count);
}

}  // namespace

// Only the text after the last dot is checked, in any case: "sales.db3" and "old.MDB" count as
// data sets, while "sales.csv" and a name with no extension do not.
bool IsDataSetSource(const QString& source) {
    return QFileInfo(source).suffix().contains(QLatin1String("db"), Qt::CaseInsensitive);
}

// Lines are read one by one with any trailing carriage return dropped, and lines without "=" are
// skipped. The key is everything up to and including the first "=", trimmed and lower-cased, so
// "PageSpec=" matches but "pagespec =" does not. A repeated "pagespec=" or "queryspec=" replaces
// the earlier one, while each headspec, breakspec, totalspec and detailspec line appends one entry
// in file order.
ReportSpec ReadKeywordSpec(const QString& text) {
    RawSpec raw;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = line.left(equals + 1).trimmed().toString().toLower();
        const QString value = line.mid(equals + 1).toString();
        if (key == QLatin1String("queryspec=")) {
            QString query = value;
            // The query comes from a single line, so a backslash, "n" and a blank stand for a line
            // break.
            query.replace(QLatin1String("\\n "), QLatin1String("\n"));
            // A leading "html" in any case turns on HTML and is removed: "HTMLselect *" leaves
            // "select *".
            raw.html = query.left(4).toLower() == QLatin1String("html");
            raw.query = raw.html ? query.mid(4) : query;
        } else if (key == QLatin1String("pagespec=")) {
            // The empty first entry keeps page fields at their 1-based indices.
            raw.page = QStringList{QString()} + SplitFields(value, kPageFields);
        } else if (key == QLatin1String("headspec=")) {
            raw.headings.append(SplitFields(value, 2));
        } else if (key == QLatin1String("breakspec=")) {
            raw.breaks.append(SplitFields(value, 2));
        } else if (key == QLatin1String("totalspec=")) {
            raw.totals.append(SplitFields(value, 3));
        } else if (key == QLatin1String("detailspec=")) {
            raw.details.append(SplitFields(value, 3));
        }
    }
    return Finish(raw);
}

// One value per line: the kPageFields page lines come first, with page field kQuery taken whole as
// the query. Then each group follows, read as many times as its page count. A final newline leaves
// an empty last element, which is dropped so that it is not read as a value.
ReportSpec ReadPositionalSpec(const QString& text) {
    QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QStringView& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    qsizetype next = 0;
    bool complete = true;
    // Past the end, take gives empty text and marks the file incomplete.
    const auto take = [&]() {
        if (next >= lines.size()) {
            complete = false;
            return QString();
        }
        return lines[next++].toString();
    };
    RawSpec raw;
    raw.page.append(QString());
    for (int field = 1; field <= kPageFields; ++field) raw.page.append(take());
    raw.query = raw.page[kQuery];
    QStringList notes;
    // These counts only decide how many lines to take. Finish reads the same page fields again and
    // keeps its own notes in spec.notes, so this local list is not returned.
    const auto count = [&](int field, int limit) {
        return Count(SmallNumber(raw.page[field], "a count", notes), limit);
    };
    const auto takeGroups = [&](QList<QStringList>& groups, int groupCount, int size) {
        // Once the file runs out, no further group is started, and the group being read keeps its
        // empty fields. For example, a detail count of 5 with the file ending inside the first
        // detail leaves one raw detail, and Finish adds four empty ones.
        for (int i = 0; i < groupCount && complete; ++i) {
            QStringList fields;
            for (int f = 0; f < size; ++f) fields.append(take());
            groups.append(fields);
        }
    };
    takeGroups(raw.headings, count(kHeadingCount, kMaxHeadings), 2);
    takeGroups(raw.breaks, count(kBreakCount, kMaxBreaks), 2);
    takeGroups(raw.totals, count(kTotalCount, kMaxTotals), 3);
    takeGroups(raw.details, count(kDetailCount, kMaxDetails), 3);
    ReportSpec spec = Finish(raw);
    spec.complete = complete;
    return spec;
}

}  // namespace kov::report
