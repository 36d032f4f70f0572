/*
 * Query commands all run SQL the same way: they put the text in state.sqlText, run it on the
 * current data set, and read back the work file kOutput in the program folder. That output then
 * goes to a combo box, grid, text box or data control. Every output read must come after
 * RunOnCurrentDataSet, because the file holds only the last run's result. The commands share
 * currentText, currentCombo and currentGrid in the runtime state, and the routing sets them as it
 * goes.
 */
#include "core/commands/QueryCommands.h"

#include <QDir>
#include <QFileInfo>

#include "core/commands/CommandArguments.h"
#include "core/data/DataControl.h"
#include "core/data/SqlRunner.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"
#include "core/text/Number.h"

namespace kov {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Blanks bound each kind, so a padded four-character kind from KindOf matches only a whole word:
// "grid1" gives "grid" and matches.
const QString kRoutingKinds = QStringLiteral(" comb grid text data ");

QString OutputPath(const Runtime& runtime) {
    return QDir(runtime.ProgramFolder()).filePath(workfiles::kOutput);
}

// The first four characters, padded with blanks.
QString KindOf(const QString& text) {
    // For example, "comb2;x" gives "comb", and "ab" gives "ab  ".
    return text.left(4).leftJustified(4, QLatin1Char(' '));
}

// Index 0 is each kind's hidden template: never a target.
bool HasText(const Runtime& runtime, int n) {
    // The n >= 1 test runs before the screen is asked, so box 0 and negative numbers are never
    // looked up.
    return n >= 1 && runtime.screen().HasTextBox(n);
}
bool HasCombo(const Runtime& runtime, int n) {
    return n >= 1 && runtime.screen().HasComboBox(n);
}
bool HasGrid(const Runtime& runtime, int n) {
    return n >= 1 && runtime.screen().HasGrid(n);
}

// The name is mapped through FileSystemPath before the check, and an empty name is never a file.
bool IsFile(const QString& name) {
    return !name.isEmpty() && QFileInfo(workfiles::FileSystemPath(name)).isFile();
}

// The cursor is clamped to the text: with text "abc" and cursor 7, the insert goes at 3, the end.
// Both the shown text and the remembered text get the combined result.
void InsertAtCursor(Runtime& runtime, int box, const QString& inserted) {
    ScreenAccess& screen = runtime.screen();
    const QString text = screen.TextBoxText(box);
    const int cursor = qBound(0, screen.TextBoxCursor(box), int(text.size()));
    const QString combined = text.left(cursor) + inserted + text.mid(cursor);
    screen.SetTextBoxText(box, combined);
    screen.SetTextBoxRememberedText(box, combined);
}

// sqlText must be set before RunSql, because RunSql reads it and writes the result file that
// OutputPath names.
void RunOnCurrentDataSet(Runtime& runtime, const QString& sql) {
    runtime.state().sqlText = sql;
    RunSql(runtime, runtime.state().currentDataSet);
}

// The "text" route shared by ShowQueryResult and exqry=: the first output line, unescaped and
// trimmed, at text box n's cursor.
void RouteFirstLineToText(Runtime& runtime, int n) {
    // currentText moves only to a box that exists. With no output, or an empty first line, the box
    // is left unchanged.
    if (!HasText(runtime, n)) return;
    runtime.state().currentText = n;
    const std::optional<QString> first = workfiles::ReadFirstLine(OutputPath(runtime));
    if (!first || first->isEmpty()) return;
    InsertAtCursor(runtime, n, ExpandEscapes(*first).trimmed());
}

// The SQL comes from a text box when the number names an existing one, else from the file of that
// name, else from the argument itself. For example, "3" runs box 3's text, or without box 3 and
// file "3" it runs "3".
void ExecQuery(Runtime& runtime, const Command& command) {
    const QString& argument = command.argument;
    if (argument.isEmpty()) return;
    const int box = ReadInteger(argument);
    QString sql;
    if (HasText(runtime, box)) {
        sql = runtime.screen().TextBoxText(box);
    } else if (IsFile(argument)) {
        sql = workfiles::ReadResultText(workfiles::FileSystemPath(argument));
    } else {
        sql = argument;
    }
    RunOnCurrentDataSet(runtime, sql);
}

// The argument is the kind, n, then ";" and the source: "comb2;select a from t" gives kind "comb",
// n 2 and that select. "view" means the same as "grid". Any other kind still runs the SQL but
// routes nothing.
void Query2(Runtime& runtime, const Command& command) {
    const QString argument = command.argument.trimmed();
    const QString kind = KindOf(argument).trimmed().toLower();
    const int n = ReadInteger(argument.mid(4));
    const commands::HeadTailParts parts = commands::HeadTail(argument, QLatin1Char(';'));
    if (!parts.found) return;
    ScreenAccess& screen = runtime.screen();
    if (kind == QLatin1String("comb") && !HasCombo(runtime, n)) return;
    if ((kind == QLatin1String("view") || kind == QLatin1String("grid")) && !HasGrid(runtime, n)) return;
    if (kind == QLatin1String("text") && !HasText(runtime, n)) return;

    QString source = parts.tail.trimmed();
    // One quote at each end is removed.
    if (source.startsWith(QLatin1Char('"'))) source.remove(0, 1);
    if (source.endsWith(QLatin1Char('"'))) source.chop(1);
    QString sql = source;
    if (IsFile(source)) {
        const QStringList lines = workfiles::ReadResultLines(workfiles::FileSystemPath(source));
        if (lines.isEmpty()) return;
        // The file's lines are joined again with CRLF and a final CRLF.
        sql = lines.join(kCrLf) + kCrLf;
    }
    // Once the source is resolved, a number that names a text box still swaps in that box's text.
    const int box = ReadInteger(sql);
    if (HasText(runtime, box)) sql = screen.TextBoxText(box);
    RunOnCurrentDataSet(runtime, sql);

    const QString output = OutputPath(runtime);
    if (kind == QLatin1String("view") || kind == QLatin1String("grid")) {
        screen.FillGridFromText(n, workfiles::ReadResultText(output));
        return;
    }
    const QStringList lines = workfiles::ReadResultLines(output);
    if (kind == QLatin1String("comb")) {
        // Put at the top from the last line to the first: the output's own order, the first shown.
        screen.ClearCombo(n);
        screen.AddComboItems(n, QStringList(lines.crbegin(), lines.crend()), 0);
        if (!lines.isEmpty()) screen.SetComboText(n, lines.first());
    } else if (kind == QLatin1String("text")) {
        const QString joined = lines.join(kCrLf);
        if (!joined.isEmpty()) InsertAtCursor(runtime, n, joined.trimmed());
    }
}

// For "2;5", box 2's SQL is prefixed by the separator, explain mode and "explain", and the first
// line of output goes to text box 5.
void ExplainQuery(Runtime& runtime, const Command& command) {
    const QString& argument = command.argument;
    const int source = ReadInteger(argument.trimmed());
    const commands::HeadTailParts parts = commands::HeadTail(argument, QLatin1Char(';'));
    if (!HasText(runtime, source) || !parts.found) return;
    runtime.state().currentText = source;
    const int target = ReadInteger(parts.tail);
    RunOnCurrentDataSet(runtime, QLatin1String(".separator ,") + kCrLf + QLatin1String(".explain ON") +
                                     kCrLf + QLatin1String("explain ") +
                                     runtime.screen().TextBoxText(source));
    RouteFirstLineToText(runtime, target);
}

// mem0 is written back into the current text box before currentText moves to source. For a "text"
// target the whole output goes in at the source box's cursor, not at the target number's.
void TextQuery(Runtime& runtime, const Command& command) {
    ScreenAccess& screen = runtime.screen();
    RuntimeState& state = runtime.state();
    if (HasText(runtime, state.currentText)) screen.SetTextBoxText(state.currentText, state.Mem(0));
    const QString& argument = command.argument;
    const int source = ReadInteger(argument.trimmed());
    const commands::HeadTailParts parts = commands::HeadTail(argument, QLatin1Char(';'));
    if (!HasText(runtime, source) || !parts.found) return;
    const QString& target = parts.tail;
    const QString kind = KindOf(target);
    if (!kRoutingKinds.contains(kind)) return;
    state.currentText = source;
    if (kind != QLatin1String("text")) {
        ShowQueryResult(runtime, target);
        return;
    }
    RunOnCurrentDataSet(runtime, screen.TextBoxText(source));
    const QString result = ExpandEscapes(workfiles::ReadResultText(OutputPath(runtime)));
    InsertAtCursor(runtime, source, result.trimmed());
}

// Each call flips the flag.
void ToggleDeleteWorkFiles(Runtime& runtime, const Command&) {
    runtime.state().deleteWorkFiles = !runtime.state().deleteWorkFiles;
}

}  // namespace

// The current text box's SQL runs before the target is checked, so a missing combo box or grid
// still runs the query.
void ShowQueryResult(Runtime& runtime, const QString& target) {
    const QString kind = KindOf(target).trimmed();
    if (!kRoutingKinds.contains(kind)) return;
    const int n = ReadInteger(target.mid(4));
    ScreenAccess& screen = runtime.screen();
    RuntimeState& state = runtime.state();
    RunOnCurrentDataSet(runtime,
                        QLatin1String(".separator ,") + kCrLf + screen.TextBoxText(state.currentText));

    const QString output = OutputPath(runtime);
    if (kind == QLatin1String("comb")) {
        if (!HasCombo(runtime, n)) return;
        state.currentCombo = n;
        // Each line put at the top: the last line comes first and is shown.
        const QStringList lines = workfiles::ReadResultLines(output);
        screen.ClearCombo(n);
        screen.AddComboItems(n, lines, 0);
        if (!lines.isEmpty()) screen.SetComboText(n, lines.last());
    } else if (kind == QLatin1String("grid")) {
        if (!HasGrid(runtime, n)) return;
        state.currentGrid = n;
        screen.LoadGridFromFile(output, n);
    } else if (kind == QLatin1String("data")) {
        // Data controls are numbered from 1 to DataControlCount.
        if (n < 1 || n > datacontrol::DataControlCount(runtime)) return;
        datacontrol::LoadQueryRecord(runtime, n, workfiles::ReadFirstLine(output).value_or(QString()));
    } else if (kind == QLatin1String("text")) {
        RouteFirstLineToText(runtime, n);
    }
}

namespace {

constexpr CommandEntry kQueryCommands[] = {
    {"execqry=", ExecQuery},
    {"query2=", Query2},
    {"exqry=", ExplainQuery},
    {"textqry=", TextQuery},
    {"delwork=", ToggleDeleteWorkFiles},
};

}  // namespace

void RegisterQueryCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kQueryCommands);
}

}  // namespace kov
