#include "core/data/DataControl.h"

#include <QFile>
#include <climits>
#include <optional>

#include "core/data/DataControlSql.h"
#include "core/data/DataSets.h"
#include "core/data/ShellScript.h"
#include "core/data/SqlRunner.h"
#include "core/data/SqlText.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"
#include "core/text/Number.h"

namespace kov::datacontrol {

namespace {

constexpr int kMostQueryFields = 999;

// The stored record of control n; nullptr when there is none. Never kept across a run of the
// shell: the events it lets through may replace the screen.
Record* RecordOf(Runtime& runtime, int n) {
    if (n < 1 || n > DataControlCount(runtime)) return nullptr;
    Record* record = runtime.screen().DataControlRecord(n);
    if (record && record->size() < 12) record->resize(12);
    return record;
}

QStringList ColumnsOf(Runtime& runtime, int n) {
    const QStringList* columns = RecordOf(runtime, n) ? runtime.screen().DataControlColumns(n) : nullptr;
    return columns ? *columns : QStringList();
}

void SetField(Runtime& runtime, int n, int field, const QString& value) {
    if (Record* record = RecordOf(runtime, n)) (*record)[field - 1] = value;
}

// Field 8, the record count, moved by delta.
void CountRecords(Runtime& runtime, int n, int delta) {
    if (Record* record = RecordOf(runtime, n))
        (*record)[7] = QString::number(RoundHalfEven(ReadNumber(record->at(7))) + delta);
}

// Object number first + i - 1, or 0 when that is no number.
int NumberFrom(int first, int i) {
    const qint64 number = qint64(first) + i - 1;
    return number >= 1 && number <= INT_MAX ? int(number) : 0;
}

QString BoxText(const Runtime& runtime, int box) {
    return box >= 1 && runtime.screen().HasTextBox(box) ? runtime.screen().TextBoxText(box) : QString();
}

// The title box: the title field counted from the control's first text box.
int TitleBox(const Record& record) {
    return NumberFrom(FieldNumber(record, 6), FieldNumber(record, 11));
}

// The texts of the control's text boxes, column by column.
QStringList BoxValues(const Runtime& runtime, const Record& record) {
    QStringList values;
    const int first = FieldNumber(record, 6);
    for (int i = 1; i <= FieldCount(record); ++i) values << BoxText(runtime, NumberFrom(first, i));
    return values;
}

// Runs sql on the control's own data set. False when that file is gone: the shell would make an
// empty one in its place.
bool RunOnControl(Runtime& runtime, const Record& record, const QString& sql) {
    const QString dataSet = Field(record, 2);
    if (LocateFile(runtime, dataSet).isEmpty()) return false;
    runtime.state().sqlText = sql;
    RunSql(runtime, dataSet);
    return true;
}

// The output file as the shell wrote it, line ends and all.
QString OutputText(const Runtime& runtime) {
    QFile file(WorkFile(runtime, workfiles::kOutput));
    return file.open(QIODevice::ReadOnly) ? workfiles::DecodeText(file.readAll()) : QString();
}

QString FirstLineOf(const Runtime& runtime, const QString& workFile) {
    return workfiles::ReadFirstLine(WorkFile(runtime, workFile)).value_or(QString());
}

// What a run leaves that callers read: put back after a second run made only to read a row whole.
class RunResults {
public:
    explicit RunResults(Runtime& runtime) : runtime_(runtime) {
        for (const QString& name : kFiles) {
            QFile file(WorkFile(runtime, name));
            files_ << (file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll())
                                                      : std::nullopt);
        }
        mem0_ = runtime.state().Mem(0);
        recordLine_ = runtime.state().recordLine;
    }
    ~RunResults() {
        for (qsizetype i = 0; i < kFiles.size(); ++i) {
            if (files_[i])
                shellscript::WriteFile(WorkFile(runtime_, kFiles[i]), *files_[i]);
            else
                QFile::remove(WorkFile(runtime_, kFiles[i]));
        }
        runtime_.state().Mem(0) = mem0_;
        runtime_.state().recordLine = recordLine_;
    }
    RunResults(const RunResults&) = delete;
    RunResults& operator=(const RunResults&) = delete;

private:
    inline static const QStringList kFiles{workfiles::kScript, workfiles::kOutput, workfiles::kResultCopy};
    Runtime& runtime_;
    QList<std::optional<QByteArray>> files_;
    QString mem0_;
    QString recordLine_;
};

bool IsError(const QString& output) {
    return sqltext::IsErrorLine(output.section(QLatin1Char('\n'), 0, 0));
}

// The first row of sql (a statement with the backquote line), run again with a separator that none
// of the values in output (what the first run wrote) holds. The work files and mem0 stay those of
// the first run. Nothing when the second run brings no row.
std::optional<QStringList> ReadRowWhole(Runtime& runtime, const Record& record, const QString& sql,
                                        const QString& output) {
    const QString separator = UnbrokenSeparator(output);
    const RunResults kept(runtime);
    if (!RunOnControl(runtime, record, WithSeparator(sql, separator))) return std::nullopt;
    const QString again = OutputText(runtime);
    if (again.isEmpty() || IsError(again)) return std::nullopt;
    return UnbrokenRowFields(again, separator);
}

// How many columns the record source has, as far as the fill found out.
int SourceColumns(const QStringList& columns, const Record& record) {
    return columns.isEmpty() ? FieldCount(record) : int(columns.size());
}

// Field i of a row into the control's text box i, unescaped, also as the text saved with the screen.
void ShowFields(Runtime& runtime, const Record& record, const QStringList& fields) {
    ScreenAccess& screen = runtime.screen();
    const int first = FieldNumber(record, 6);
    for (int i = 1; i <= FieldCount(record); ++i) {
        const int box = NumberFrom(first, i);
        if (box < 1 || !screen.HasTextBox(box)) continue;
        const QString value = ExpandEscapes(fields.value(i - 1));
        screen.SetTextBoxText(box, value);
        screen.SetTextBoxRememberedText(box, value);
    }
}

// The row a record is shown from: its first field becomes the current record id.
void ShowRecord(Runtime& runtime, int n, const QStringList& fields) {
    SetField(runtime, n, 10, fields.value(0));
    if (const Record* record = RecordOf(runtime, n)) ShowFields(runtime, *record, fields);
}

// Shared by first, last, next, prior and dbfind: one row of the record source into the boxes.
void ReadRow(Runtime& runtime, int n, const QString& sql, const QString& messagePrefix) {
    const Record* record = RecordOf(runtime, n);
    if (!record || !RunOnControl(runtime, *record, sql)) return;
    const QString output = OutputText(runtime);
    if (output.isEmpty()) return;
    QStringList fields = RowFields(output);
    if (sqltext::IsErrorLine(fields.first())) {
        ShowDataMessage(runtime, messagePrefix + fields.first());
        runtime.screen().Repaint();
        return;
    }
    record = RecordOf(runtime, n);
    if (!record) return;
    // A backquote inside a value split the row into more pieces than it has columns. The statement
    // is read again as it ran, memory names already replaced.
    if (fields.size() > SourceColumns(ColumnsOf(runtime, n), *record)) {
        const QString ran = runtime.state().sqlText;
        if (std::optional<QStringList> whole = ReadRowWhole(runtime, *record, ran, output)) fields = *whole;
    }
    ShowRecord(runtime, n, fields);
}

void SetLabel(Runtime& runtime, int label, const QString& caption) {
    if (label >= 1 && runtime.screen().HasLabel(label)) runtime.screen().SetLabelCaption(label, caption);
}

// The column names of an empty table from its definition, so that its first record can be added.
void ColumnsFromDefinition(Runtime& runtime, int n) {
    const Record* record = RecordOf(runtime, n);
    if (!record || !RunOnControl(runtime, *record, TableColumnsSql(*record))) return;
    const QStringList names = workfiles::ReadResultLines(WorkFile(runtime, workfiles::kOutput));
    if (names.isEmpty() || sqltext::IsErrorLine(names.first())) return;
    QStringList* columns = RecordOf(runtime, n) ? runtime.screen().DataControlColumns(n) : nullptr;
    if (!columns) return;
    *columns = names;
    record = RecordOf(runtime, n);
    const int firstLabel = FieldNumber(*record, 7);
    if (firstLabel <= 0) return;
    const int shown = std::min(int(names.size()), FieldCount(*record));
    for (int i = 1; i <= shown; ++i) SetLabel(runtime, NumberFrom(firstLabel, i), names.at(i - 1));
}

// The first row of the fill's output of up to two rows, read again whole when a backquote in a
// value (or a single column, where nothing marks the end of a row) leaves that row in doubt.
QStringList FillRow(Runtime& runtime, const Record& record, const QString& data, int columns) {
    const QStringList pieces = RowFields(data);
    const qsizetype count = pieces.size();
    const bool oneRow = count == columns && (columns > 1 || !data.trimmed().contains(QLatin1Char('\n')));
    const bool twoRows =
        columns > 1 && count == 2 * columns - 1 && pieces.at(columns - 1).contains(QLatin1Char('\n'));
    if (count < columns || oneRow || twoRows) return FirstRowFields(data, columns);
    return ReadRowWhole(runtime, record, FirstRowSql(record), data).value_or(FirstRowFields(data, columns));
}

}  // namespace

int DataControlCount(const Runtime& runtime) {
    return runtime.screen().DataControlCount();
}

void aGetFirstLast(Runtime& runtime, int n, bool last) {
    const Record* record = RecordOf(runtime, n);
    if (!record) return;
    ReadRow(runtime, n, FirstLastSql(*record, last, runtime.state().archiveMode),
            QStringLiteral("aGetFirstLast - "));
}

void StepRecord(Runtime& runtime, int n, bool forward) {
    const Record* record = RecordOf(runtime, n);
    if (!record) return;
    SetField(runtime, n, 10, StepId(Field(*record, 10)));
    ReadRow(runtime, n, StepSql(*record, forward, runtime.state().archiveMode),
            QStringLiteral("aGetFirstLast - "));
}

void aDoGetRSID(Runtime& runtime, int n, int box) {
    if (box >= 1 && runtime.screen().HasTextBox(box))
        FindRecord(runtime, n, runtime.screen().TextBoxText(box));
}

void FindRecord(Runtime& runtime, int n, const QString& searchText) {
    const Record* record = RecordOf(runtime, n);
    if (!record) return;
    ReadRow(runtime, n, FindSql(*record, searchText), QStringLiteral("aDoGetRSID - "));
}

void aDoAdd(Runtime& runtime, int n) {
    const Record* stored = RecordOf(runtime, n);
    if (!stored) return;
    const Record record = *stored;
    RuntimeState& state = runtime.state();
    if (state.noDuplicatesMode) {
        const QString title = BoxText(runtime, TitleBox(record));
        if (!RunOnControl(runtime, record, DuplicateSql(record, title))) return;
        if (!FirstLineOf(runtime, workfiles::kResultCopy).isEmpty()) {
            ShowDataMessage(runtime, QStringLiteral("Sorry, ") + title + QStringLiteral(" exists, a ") +
                                         Field(record, 5) + QStringLiteral("  must be unique."));
            runtime.screen().Repaint();
            return;
        }
    }
    const QString sql =
        AddSql(record, ColumnsOf(runtime, n), BoxValues(runtime, record), state.keyColumnMode);
    if (!RunOnControl(runtime, record, sql)) return;
    const QString line = FirstLineOf(runtime, workfiles::kResultCopy);
    if (sqltext::IsErrorLine(line)) {
        ShowDataMessage(runtime, QStringLiteral("aDoAdd - ") + line);
        return;
    }
    CountRecords(runtime, n, 1);
    if (!state.Mem(0).contains(QLatin1String("memonly")))
        ShowDataMessage(runtime,
                        QStringLiteral("Record ") + Field(record, 5) + QStringLiteral(" has been added"));
}

void DoUpdate(Runtime& runtime, int n) {
    const Record* record = RecordOf(runtime, n);
    if (!record) return;
    const QString sql =
        UpdateSql(*record, ColumnsOf(runtime, n), BoxValues(runtime, *record), runtime.state().keyColumnMode);
    if (!RunOnControl(runtime, *record, sql)) return;
    const QString line = FirstLineOf(runtime, workfiles::kResultCopy);
    if (sqltext::IsErrorLine(line)) {
        ShowDataMessage(runtime, QStringLiteral("DoUpdate - ") + line);
        runtime.screen().Repaint();
    }
}

void DoDelete(Runtime& runtime, int n) {
    const Record* stored = RecordOf(runtime, n);
    if (!stored) return;
    const Record record = *stored;
    const QString title = BoxText(runtime, TitleBox(record));
    const QString question =
        QStringLiteral("Are you sure you want to delete the record ") + title + QStringLiteral("? ");
    if (runtime.platform().MessageBox(question, QStringLiteral("KOV"), MessageButtons::YesNo,
                                      MessageIcon::Question) != MessageAnswer::Yes)
        return;
    const QString sql = runtime.state().archiveMode
                            ? ArchiveSql(record, ColumnsOf(runtime, n), BoxValues(runtime, record), title)
                            : DeleteSql(record);
    if (!RunOnControl(runtime, record, sql)) return;
    const QString line = FirstLineOf(runtime, workfiles::kResultCopy);
    if (line.isEmpty()) {
        CountRecords(runtime, n, -1);
        return;
    }
    ShowDataMessage(runtime, sqltext::IsErrorLine(line)
                                 ? QStringLiteral("DoDelete - ") + line
                                 : QStringLiteral("Sorry, ") + title +
                                       QStringLiteral(" does not exist or can't be deleted."));
    runtime.screen().Repaint();
}

void ViewInGrid(Runtime& runtime, int n, int grid) {
    const Record* record = RecordOf(runtime, n);
    if (!record || grid < 1 || !runtime.screen().HasGrid(grid)) return;
    if (!RunOnControl(runtime, *record, ViewSql(*record))) return;
    const QString result = WorkFile(runtime, workfiles::kResultCopy);
    if (!FirstLineOf(runtime, workfiles::kResultCopy).isEmpty())
        runtime.screen().LoadGridFromFile(result, grid);
    runtime.state().currentGrid = grid;
}

void DataCtrlFill(Runtime& runtime, int n) {
    const Record* stored = RecordOf(runtime, n);
    if (!stored) return;
    const Record record = *stored;
    if (!RunOnControl(runtime, record, CountSql(record))) return;
    const double count = ReadNumber(FirstLineOf(runtime, workfiles::kOutput));
    if (count < 1) {
        ColumnsFromDefinition(runtime, n);
        return;
    }
    SetField(runtime, n, 8, QString::number(RoundHalfEven(count)));
    if (!RunOnControl(runtime, record, HeaderSql(record))) return;
    QString header = FirstLineOf(runtime, workfiles::kOutput);
    if (!RunOnControl(runtime, record, FirstRowsSql(record))) return;
    QString data = OutputText(runtime);
    // A complaint of the shell is neither names nor values.
    if (IsError(header)) header.clear();
    if (IsError(data)) data.clear();

    QStringList names;
    if (!header.isEmpty()) {
        QStringList split;
        const int found = SplitQuoted(header, QLatin1Char(','), split, kMostQueryFields);
        for (int i = 1; i <= std::min(found, kMostQueryFields); ++i) names << TrimBlanks(split.value(i));
        if (QStringList* columns = RecordOf(runtime, n) ? runtime.screen().DataControlColumns(n) : nullptr)
            *columns = names;
    }
    if (header.isEmpty() || data.isEmpty()) {
        runtime.screen().Repaint();
        return;
    }
    const QStringList fields = FillRow(runtime, record, data, SourceColumns(names, record));
    if (FieldNumber(record, 6) > 0) ShowRecord(runtime, n, fields);
    const int firstLabel = FieldNumber(record, 7);
    if (firstLabel <= 0) return;
    const int kept = std::min(int(names.size()), FieldCount(record));
    for (int i = 1; i <= fields.size(); ++i)
        SetLabel(runtime, NumberFrom(firstLabel, i), i <= kept ? names.at(i - 1) : QString());
}

void FillDataControls(Runtime& runtime) {
    for (int n = 1; n <= DataControlCount(runtime); ++n) DataCtrlFill(runtime, n);
}

void LoadQueryRecord(Runtime& runtime, int n, const QString& line) {
    if (!RecordOf(runtime, n)) return;
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() > kMostQueryFields) fields.resize(kMostQueryFields);
    if (fields.first().contains(QLatin1String("SQL error"))) {
        ShowDataMessage(runtime, QStringLiteral("GetNext - ") + fields.first());
        return;
    }
    if (ReadNumber(fields.first()) < 1) {
        ShowDataMessage(runtime,
                        QStringLiteral("No current record found, probably deleted or updated record"));
        return;
    }
    ShowRecord(runtime, n, fields);
}

}  // namespace kov::datacontrol
