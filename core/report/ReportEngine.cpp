/*
 * Prints a columnar report from data lines whose values are cut at commas. PrintReport runs one
 * Engine. Run writes an optional HTML preamble and the headings, then uses the first input line
 * only to seed the remembered break values. For each later line it splits the values, writes total
 * lines for every break whose field changed, and prints a detail line while adding to the
 * innermost totals. Totals are kept per level, where level 0 is the whole report and level n is
 * the nth break, and they roll outward each time a level's total line is printed.
 */
#include "core/report/ReportEngine.h"

#include <QIODevice>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/text/FormatPicture.h"
#include "core/text/Number.h"
#include "core/text/TextDecoding.h"

namespace kov::report {

namespace {

const QString kFinalTotals = QStringLiteral("Final Totals    ");
const QString kConverterFinalTotals = QStringLiteral("          Final Totals");

// Output lines gathered and written in large pieces.
class LineWriter {
public:
    // Reserving one chunk plus some room lets a line that crosses the threshold be appended before
    // the flush.
    explicit LineWriter(QIODevice& device) : device_(device) { chunk_.reserve(kChunk + 4096); }
    // Lines still buffered are written when the writer goes away; Run also flushes explicitly at
    // its end.
    ~LineWriter() { Flush(); }
    void Line(QStringView line) {
        chunk_ += line;
        chunk_ += QLatin1Char('\n');
        // The buffer is written as UTF-8 once it holds 1 << 18 characters (262144).
        if (chunk_.size() >= kChunk) Flush();
    }
    void BlankLines(qint64 count) {
        for (qint64 i = 0; i < count; ++i) Line({});
    }
    void Flush() {
        if (chunk_.isEmpty()) return;
        device_.write(chunk_.toUtf8());
        chunk_.resize(0);
    }

private:
    static constexpr qsizetype kChunk = 1 << 18;
    QIODevice& device_;
    QString chunk_;
};

// Overwrites line from column (1-based) on without lengthening it; a column outside the line
// places nothing.
void Place(QString& line, qsizetype column, QStringView text) {
    if (column < 1 || column > line.size()) return;
    // With a line of length 10, column 8 and the text "abcde", count is 3, so "abc" fills columns
    // 8 to 10.
    const qsizetype count = std::min(text.size(), line.size() - column + 1);
    std::copy_n(text.data(), count, line.data() + column - 1);
}

// A plain decimal number, blanks around it allowed: what a detail value must be to go through its
// edit word.
bool IsNumeric(QStringView text) {
    // The test accepts "  -12.5 ", ".5" and "3e-2", and rejects "1e", "1,000" and "$5".
    text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit()) ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit()) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
        qsizetype exponent = 0;
        while (i < n && text[i].isDigit()) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

double NumberOf(QStringView text) {
    // A strict decimal is read directly. Anything else, and a strict decimal that overflows such
    // as "1e999", goes through ReadNumber; a value that is still not finite counts as 0.
    if (IsNumeric(text)) {
        const double value = text.trimmed().toDouble();
        if (std::isfinite(value)) return value;
    }
    const double value = ReadNumber(text.toString());
    return std::isfinite(value) ? value : 0;
}

// The next line of the input: lines end at LF, CR LF or a lone CR.
bool NextLine(QStringView input, qsizetype& pos, QStringView& line) {
    if (pos >= input.size()) return false;
    qsizetype end = input.indexOf(QLatin1Char('\n'), pos);
    if (end < 0) end = input.size();
    QStringView piece = input.sliced(pos, end - pos);
    const qsizetype cr = piece.indexOf(QLatin1Char('\r'));
    // A CR inside the piece ends the line there, and pos moves only past that CR. "a\rb\n" gives
    // "a" and then "b", while a CR LF ending loses just the CR.
    if (cr >= 0 && cr < piece.size() - 1) {
        line = piece.first(cr);
        pos += cr + 1;
        return true;
    }
    line = cr >= 0 ? piece.first(cr) : piece;
    // With no LF left, pos moves past the end of the input, and the next call returns false.
    pos = end + 1;
    return true;
}

class Engine {
public:
    Engine(const ReportSpec& spec, const ReportRules& rules, QIODevice& output, const QDateTime& now)
        : spec_(spec), rules_(rules), out_(output), now_(now), html_(rules.htmlAllowed && spec.html) {
        const qsizetype levels = spec.breaks.size() + 1;
        // Totals are one flat array, indexed as level × total-column count + column.
        totals_.assign(size_t(levels * spec.totals.size()), 0.0);
        remembered_.resize(levels);
        firstOfGroup_.assign(size_t(levels), true);
        for (const Column& column : spec.details) {
            int level = 0;
            // A detail column takes the level of the first break that uses its field; the level ==
            // 0 test stops the search at that break.
            for (qsizetype b = 0; b < spec.breaks.size() && level == 0; ++b)
                if (spec.breaks[b].field == column.field) level = int(b + 1);
            detailLevel_.push_back(level);
        }
        line_.fill(QLatin1Char(' '), spec.width);
    }

    ReportCount Run(QStringView input, const QString& title) {
        if (html_) {
            for (const QString& line :
                 {QStringLiteral("<html>"), QStringLiteral("<head>"),
                  QStringLiteral("<meta charset=\"utf-8\">"),
                  QLatin1String("<title>") + title.toHtmlEscaped() + QLatin1String("</title>"),
                  QStringLiteral("</head>"), QStringLiteral("<body>"), QStringLiteral("<pre>")})
                out_.Line(line);
        }
        WriteHeadings();

        qsizetype pos = 0;
        QStringView line;
        // The first line is neither printed nor counted. With empty input, every remembered value
        // stays empty.
        if (NextLine(input, pos, line)) {
            Split(line);
            for (qsizetype level = 1; level < remembered_.size(); ++level)
                remembered_[level] = Value(spec_.breaks[level - 1].field).toString();
        }
        QStringView trailer;
        while (NextLine(input, pos, line)) {
            // Under the trailer rule, a line starting with "endit" in any case ends the data;
            // everything after it is the trailer. std::min guards pos, which can pass the end.
            if (rules_.trailer && line.left(5).compare(QLatin1String("endit"), Qt::CaseInsensitive) == 0) {
                trailer = input.sliced(std::min(pos, input.size()));
                break;
            }
            Split(line);
            // A line short of values is no row: printing the previous one again would count it twice.
            if (qsizetype(values_.size()) < spec_.details.size() - 1) {
                ++count_.skipped;
                continue;
            }
            // Breaks runs before Detail so that the old group's total lines come before the new
            // group's first row.
            Breaks(false);
            Detail();
        }
        Breaks(true);
        // The trailer is printed only when the report has total columns.
        if (!spec_.totals.isEmpty() && !trailer.isEmpty()) {
            qsizetype at = 0;
            while (NextLine(trailer, at, line)) out_.Line(line);
        }
        if (html_) out_.Line(QStringLiteral("</pre></body></html>"));
        out_.Flush();
        return count_;
    }

private:
    void WriteHeadings() {
        const QString date = FormatDateTime(now_, rules_.datePicture, QLocale::c());
        // Blank lines come before the headings only when the first page number is above 1.
        if (spec_.firstPage > 1) out_.BlankLines(spec_.blankLinesBefore);
        for (qsizetype i = 0; i < spec_.headings.size(); ++i) {
            const Heading& heading = spec_.headings[i];
            QString text;
            if (i == 0 && !html_) {
                text.fill(QLatin1Char(' '), spec_.width);
                // Width 80 and a 20-character heading give start 30, and the heading goes at
                // column 30.
                const double start = spec_.width / 2.0 - heading.text.size() / 2.0;
                Place(text, qsizetype(RoundHalfEven(start)), heading.text);
                // The date is placed only inside the line. A page number at a column past the end
                // is dropped by Place.
                if (spec_.dateColumn > 0 && spec_.dateColumn < spec_.width) Place(text, spec_.dateColumn, date);
                if (spec_.pageColumn > 0) Place(text, spec_.pageColumn, QString::number(spec_.firstPage));
            } else {
                // Later headings, and every heading in HTML, are trimmed and not centred.
                text = heading.text.trimmed();
            }
            if (html_) {
                text.replace(QLatin1String("[DATE]"), FormatDateTime(now_, QStringLiteral("mm-dd-yyyy"), QLocale::c()));
                text.replace(QLatin1String("[TIME]"), FormatDateTime(now_, QStringLiteral("hh:mm AM/PM"), QLocale::c()));
            }
            out_.Line(text);
            // One blank line always follows a heading; the extra blank lines appear only in plain
            // text.
            out_.BlankLines(1);
            if (!html_) out_.BlankLines(heading.blankLinesAfter);
        }
    }

    // Double quotes go before the line is cut at every comma.
    void Split(QStringView line) {
        if (line.contains(QLatin1Char('"'))) {
            // values_ holds views into unquoted_, so it must keep its text until the next Split.
            // Quotes go everywhere, so "a,b",c still gives "a", "b" and "c".
            unquoted_ = line.toString();
            unquoted_.remove(QLatin1Char('"'));
            line = unquoted_;
        }
        values_.clear();
        qsizetype start = 0;
        for (qsizetype comma; (comma = line.indexOf(QLatin1Char(','), start)) >= 0; start = comma + 1)
            values_.push_back(line.sliced(start, comma - start));
        // The last piece is always added, so "a," gives "a" and "", and an empty line gives one
        // empty value.
        values_.push_back(line.sliced(start));
    }

    QStringView Value(int field) const {
        // Fields count from 1. A field outside the values gives an empty view.
        return field >= 1 && field <= qsizetype(values_.size()) ? values_[size_t(field - 1)] : QStringView();
    }

    double& Total(qsizetype level, qsizetype column) {
        return totals_[size_t(level * spec_.totals.size() + column)];
    }

    QString TotalText(double value, const QString& editWord) const {
        // FormatNumber is used only under the edited-totals rule with a number edit word;
        // otherwise the total goes through NumberText.
        return rules_.editedTotals && IsNumberPattern(editWord) ? FormatNumber(value, editWord, locale_)
                                                                : NumberText(value);
    }

    // Innermost level out; the report total (level 0) only when the data has ended.
    void Breaks(bool ended) {
        // Each level is compared only with its own remembered value, from the innermost level
        // outward, so inner totals reach the outer levels before those print.
        for (qsizetype level = remembered_.size() - 1; level >= 0; --level) {
            // Level 0 prints only at the end; at the end every level prints, whether its value
            // changed or not.
            if (level == 0 && !ended) break;
            const QStringView value = level > 0 ? Value(spec_.breaks[level - 1].field) : QStringView();
            if (!ended && value == remembered_[level]) continue;
            TotalLine(level);
            out_.BlankLines(1);
            // Storing the new value and marking the level as first makes the next detail row show
            // that group's break columns again.
            remembered_[level] = value.toString();
            firstOfGroup_[size_t(level)] = true;
        }
    }

    void TotalLine(qsizetype level) {
        QString line(spec_.width, QLatin1Char(' '));
        const QString& group = remembered_[level];
        if (rules_.finalTotalsLine && level == 0) {
            // Under the final-totals-line rule, each total starts three columns left of its
            // position and ends with "**". Position 40 starts the text at column 37.
            Place(line, 1, kConverterFinalTotals);
            for (qsizetype t = 0; t < spec_.totals.size(); ++t)
                Place(line, spec_.totals[t].position - 3, NumberText(Total(0, t)) + QLatin1String("**"));
        } else {
            // The group value goes at the position of detail column number level, not at the
            // column of the break's field.
            if (level > 0 && level <= spec_.details.size()) Place(line, spec_.details[level - 1].position, group);
            for (qsizetype t = 0; t < spec_.totals.size(); ++t)
                Place(line, spec_.totals[t].position,
                      QLatin1Char('*') + TotalText(Total(level, t), spec_.totals[t].editWord));
            // An empty group, such as level 0 or a break whose value was empty, loses its first
            // six characters and gets the label at column 1. Every "*" then doubles, so "*150"
            // becomes "**150".
            if (group.isEmpty() && !rules_.finalTotalsLine) {
                line.remove(0, 6);
                Place(line, 1, kFinalTotals);
                line.replace(QLatin1Char('*'), QLatin1String("**"));
            }
        }
        for (qsizetype t = 0; t < spec_.totals.size(); ++t) {
            // Each total is added into the next outer level and then cleared, so an outer total
            // gathers every inner group printed before it.
            if (level > 0) Total(level - 1, t) += Total(level, t);
            Total(level, t) = 0;
        }
        if (html_) {
            line = QLatin1String("<b>") + line + QLatin1String("</b>");
            while (line.contains(QLatin1String("<b><b>"))) line.replace(QLatin1String("<b><b>"), QLatin1String("<b>"));
            while (line.contains(QLatin1String("</b></b>")))
                line.replace(QLatin1String("</b></b>"), QLatin1String("</b>"));
        }
        out_.Line(line);
    }

    void Detail() {
        const qsizetype innermost = remembered_.size() - 1;
        // Only the innermost level collects values; text that is not a strict decimal goes through
        // NumberOf's fallback.
        for (qsizetype t = 0; t < spec_.totals.size(); ++t) Total(innermost, t) += NumberOf(Value(spec_.totals[t].field));
        line_.fill(QLatin1Char(' '));
        for (qsizetype d = 0; d < spec_.details.size(); ++d) {
            const Column& column = spec_.details[d];
            const int level = detailLevel_[size_t(d)];
            // A column whose field is a break field prints only on the first row of its group and
            // stays blank on the rows after.
            if (level > 0 && !firstOfGroup_[size_t(level)]) continue;
            const QStringView value = Value(column.field);
            // The edit word applies only to a strict decimal value; other values are placed as
            // they stand.
            if (IsNumberPattern(column.editWord) && IsNumeric(value))
                Place(line_, column.position, FormatNumber(value.trimmed().toDouble(), column.editWord, locale_));
            else
                Place(line_, column.position, value);
        }
        // After each printed row, every level counts as not first until Breaks marks it again.
        firstOfGroup_.assign(firstOfGroup_.size(), false);
        out_.Line(line_);
        ++count_.rows;
    }

    const ReportSpec& spec_;
    const ReportRules& rules_;
    LineWriter out_;
    const QDateTime now_;
    const bool html_;
    // The default QLocale formats the numbers, while dates use the C locale.
    const QLocale locale_;
    std::vector<double> totals_;     // per level, per total column
    QStringList remembered_;         // per level; level 0 has none
    std::vector<bool> firstOfGroup_;  // per level
    std::vector<int> detailLevel_;   // per detail column: the break level of its field, or 0
    std::vector<QStringView> values_;
    QString unquoted_;
    QString line_;
    ReportCount count_;
};

}  // namespace

QString DecodeData(const QByteArray& bytes) {
    // Pure ASCII is read directly as Latin-1; any byte of 0x80 or more sends the whole text
    // through DecodeFileText.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes) : DecodeFileText(bytes);
}

bool IsNumberPattern(const QString& editWord) {
    // Only the first character decides: an edit word counts as a number picture when it starts
    // with one of these signs.
    return !editWord.isEmpty() && QStringView(u"#.,*$^+!\\&").contains(editWord.front());
}

ReportCount PrintReport(const ReportSpec& spec, const ReportRules& rules, QStringView input, QIODevice& output,
                        const QDateTime& now, const QString& title) {
    Engine engine(spec, rules, output, now);
    return engine.Run(input, title);
}

}  // namespace kov::report
