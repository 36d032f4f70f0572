// Grids ("gridspec="): query results as rows and columns. A right release runs field 1, a double
// click field 21 (both from the kind table); the presses and releases put cell texts in mem0 first.
// Every command whose word begins "grid" or "view" comes here through the kind's family.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include "core/color/ColorSpec.h"
#include "core/commands/CommandArguments.h"
#include "core/data/DataControl.h"
#include "core/data/DataControlSql.h"
#include "core/data/SqlRunner.h"
#include "core/data/WorkFiles.h"
#include "core/platform/Platform.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "core/text/TextDecoding.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "screen/grid/UcGrid.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

using commands::HeadTail;

using GridWidget = RoutedWidget<UcGrid, kRouteMouse | kRouteKeys>;

const QString kCrLf = QStringLiteral("\r\n");

UcGrid* GridAt(ScreenGen& screen, int n) {
    return static_cast<UcGrid*>(screen.Object(ObjectKind::Grid, n));
}

int GridCount(ScreenGen& screen) {
    return screen.objects().Count(ObjectKind::Grid);
}

// G of a grid command: 1 to the number of grids, else 0 and the command does nothing.
int GridNumber(ScreenGen& screen, const QString& text) {
    return ExistingNumber(screen, ObjectKind::Grid, text);
}

QWidget* MakeGrid(ScreenGen& screen, int n, QWidget* parent) {
    auto* grid = new GridWidget(screen, ObjectKind::Grid, n, parent);
    grid->setMouseTracking(true);
    return grid;
}

QColor FieldColor(const QString& field) {
    return ToQColor(ColorFromSpec(field));
}

// The fields in the order 2 to 19, 22, 23; a field the control cannot take leaves its property.
void ApplyGrid(ScreenGen& screen, int n) {
    UcGrid* grid = GridAt(screen, n);
    SpecRecord* record = screen.Record(ObjectKind::Grid, n);
    if (!grid || !record) return;
    SpecRecord& r = *record;
    grid->SetBackColor(FieldColor(FieldAt(r, 2)));
    grid->SetForeColor(FieldColor(FieldAt(r, 3)));
    QFont font = grid->GridFont();
    const QString name = screen.ResolveFont(FieldAt(r, 4), font.family()).trimmed();
    if (!name.isEmpty()) {
        font.setFamily(name);
        if (r.size() >= 4) r[3] = name;
    }
    font.setBold(SwitchOn(FieldAt(r, 5)));
    font.setItalic(SwitchOn(FieldAt(r, 6)));
    font.setUnderline(SwitchOn(FieldAt(r, 7)));
    grid->SetGridFont(font);
    ApplyPlace(screen, grid, r, ObjectKind::Grid);
    grid->SetBackColorContainer(FieldColor(FieldAt(r, 12)));
    grid->SetBackColorFixed(FieldColor(FieldAt(r, 13)));
    grid->SetBackColorSelected(FieldColor(FieldAt(r, 14)));
    grid->SetForeColorFixed(FieldColor(FieldAt(r, 15)));
    grid->SetForeColorSelected(FieldColor(FieldAt(r, 16)));
    grid->SetGridColor(FieldColor(FieldAt(r, 17)));
    grid->SetGridColorFixed(FieldColor(FieldAt(r, 18)));
    grid->SetEditable(SwitchOn(FieldAt(r, 19)));
}

// A new grid is the current one.
void GridCreated(ScreenGen& screen, int n) {
    screen.runtime().state().currentGrid = n;
    if (QWidget* grid = screen.Object(ObjectKind::Grid, n)) grid->raise();
}

// The press: the cell selected so far goes to mem0, the grid becomes current and comes to the front.
void GridPress(EventRouter& router, int n, QMouseEvent*) {
    UcGrid* grid = GridAt(router.screen(), n);
    if (!grid) return;
    router.SetMem0(grid->Data(grid->SelectedRow(), grid->SelectedCol()));
    router.screen().runtime().state().currentGrid = n;
    grid->raise();
}

// The release has selected the cell under the mouse: column 1 of its row goes to mem0, then the
// right button runs field 1.
void GridRelease(EventRouter& router, int n, QMouseEvent* event) {
    UcGrid* grid = GridAt(router.screen(), n);
    if (!grid) return;
    router.SetMem0(grid->Data(grid->SelectedRow(), 1));
    router.TableRelease(ObjectKind::Grid, n, event);
}

void GridDoubleClick(EventRouter& router, int n) {
    UcGrid* grid = GridAt(router.screen(), n);
    if (!grid) return;
    router.SetMem0(grid->Data(grid->SelectedRow(), grid->SelectedCol()));
    router.TableDoubleClick(ObjectKind::Grid, n);
}

// The corner shows the text before the first bar of field 1, or "kov" when it holds none.
QString CornerText(ScreenGen& screen, int n) {
    const QString field = FieldAt(*screen.Record(ObjectKind::Grid, n), 1);
    const qsizetype bar = field.indexOf(QLatin1Char('|'));
    return bar < 0 ? QStringLiteral("kov") : field.left(bar);
}

// A file name as the fills take it: relative to the program folder unless it names a drive or
// begins ".\".
QString GridFilePath(ScreenGen& screen, const QString& name) {
    const bool rooted = name.indexOf(QLatin1Char(':')) >= 1 || name.contains(QLatin1String(".\\")) ||
                        IsRootedName(name);
    return MapPath(rooted ? name : InProgramFolder(screen.runtime(), name));
}

// The selected row's data cells, column 1 first.
QStringList SelectedRowCells(UcGrid& grid) {
    QStringList cells;
    const int row = grid.SelectedRow();
    for (int c = 1; c <= grid.Cols(); ++c) cells << grid.Data(row, c);
    return cells;
}

void SelectGridCommand(ScreenGen& screen, const Command& command) {
    if (const int n = GridNumber(screen, command.argument)) screen.runtime().state().currentGrid = n;
}

void ToggleEditable(ScreenGen& screen, const Command& command) {
    if (const int n = GridNumber(screen, command.argument)) {
        UcGrid* grid = GridAt(screen, n);
        grid->SetEditable(!grid->Editable());
    }
}

// gridmake= a whole spec line: the argument is taken lower-cased and trimmed.
void MakeGridCommand(ScreenGen& screen, const Command& command) {
    const QString line = command.argument.trimmed().toLower();
    if (!line.contains(QLatin1String("gridspec="))) return;
    screen.objects().CreateObject(ObjectKind::Grid, line);
}

// gridfromfile= G;path, taken lower-cased and trimmed as a whole (file names are found without regard
// to case).
void GridFromFileCommand(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument.trimmed().toLower(), QLatin1Char(';'));
    const int n = GridNumber(screen, head);
    if (!n || !found) return;
    FillGridFromFile(screen, n, tail);
}

// gridfill= G: every row of the table named in mem0.
void GridFromTableCommand(ScreenGen& screen, const Command& command) {
    const int n = GridNumber(screen, command.argument);
    if (!n) return;
    Runtime& runtime = screen.runtime();
    const QString table = runtime.state().Mem(0);
    // A name SQL cannot take bare is quoted, so that a cell text in mem0 names a table and nothing
    // more; a plain name goes in as written.
    runtime.state().sqlText = QLatin1String(".separator ,") + kCrLf + QLatin1String(".headers on") + kCrLf +
                              QLatin1String("select * from ") + datacontrol::ColumnName(table.trimmed()) +
                              QLatin1Char(';');
    RunSql(runtime, runtime.state().currentDataSet);
    runtime.state().Var(Variable::Table) = table;
    FillGridFromFile(screen, n, QDir(runtime.ProgramFolder()).filePath(workfiles::kOutput));
}

// grid2text= G;T: the selected row into text boxes T, T+1, ...
void GridToTextBoxes(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = GridNumber(screen, head);
    if (!n || !found) return;
    const int first = ReadInteger(tail);
    if (first < 1) return;
    const QStringList cells = SelectedRowCells(*GridAt(screen, n));
    for (int i = 0; i < cells.size(); ++i) {
        if (screen.HasTextBox(first + i)) screen.SetTextBoxText(first + i, cells[i]);
    }
}

// grid2txt= G;T: every data cell into text box T, each followed by a line break.
void GridToText(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = GridNumber(screen, head);
    const int box = ReadInteger(tail);
    if (!n || !found || !screen.HasTextBox(box)) return;
    UcGrid& grid = *GridAt(screen, n);
    QString text;
    for (int r = 1; r <= grid.Rows(); ++r)
        for (int c = 1; c <= grid.Cols(); ++c) text += grid.Data(r, c) + kCrLf;
    screen.SetTextBoxText(box, text);
}

// grid2cmb= G;C: every data cell put at the top of combo C, last row first and columns in order, so
// the list shows row 1 first with its columns reversed; the text shown is the last cell added.
void GridToCombo(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = GridNumber(screen, head);
    const int combo = ExistingNumber(screen, ObjectKind::Combo, tail);
    if (!n || !found || !combo) return;
    UcGrid& grid = *GridAt(screen, n);
    QStringList cells;
    for (int r = grid.Rows(); r >= 1; --r)
        for (int c = 1; c <= grid.Cols(); ++c) cells << grid.Data(r, c);
    if (cells.isEmpty()) return;
    screen.AddComboItems(combo, cells, 0);
    screen.SetComboText(combo, cells.last());
}

// grid2mult= separator: the selected row of the current grid joined into mem0; "@" stands for a bar,
// "$" for a comma.
void GridRowToMemory(ScreenGen& screen, const Command& command) {
    QString separator = command.argument;
    if (separator == QLatin1String("@")) separator = QStringLiteral("|");
    if (separator == QLatin1String("$")) separator = QStringLiteral(",");
    const int n = GridNumber(screen, QString::number(screen.runtime().state().currentGrid));
    if (!n) return;
    screen.runtime().state().Mem(0) = SelectedRowCells(*GridAt(screen, n)).join(separator);
}

// grid2clip= G: a picture of the grid as shown.
void GridToClipboard(ScreenGen& screen, const Command& command) {
    const int n = GridNumber(screen, command.argument);
    if (!n) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (GridAt(screen, n)->Picture().save(&buffer, "PNG")) screen.platform().SetClipboardImage(png);
}

// gridprint= G: the cells on the printer the dialog chooses (a name ending ".pdf" is a PDF file),
// an inch in from every edge.
void PrintGrid(ScreenGen& screen, const Command& command) {
    const int n = GridNumber(screen, command.argument);
    if (!n) return;
    const QString choice = screen.platform().PrinterDialog().trimmed();
    if (choice.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    if (choice.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(GridFilePath(screen, choice));
    } else {
        printer.setPrinterName(choice);
    }
    printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    GridAt(screen, n)->PrintCells(printer);
}

// grid2detail= N: data control N shows the record mem0 finds (an id, or a condition).
void GridToDetail(ScreenGen& screen, const Command& command) {
    Runtime& runtime = screen.runtime();
    const int n = ReadInteger(command.argument);
    if (n < 1 || n > datacontrol::DataControlCount(runtime)) return;
    datacontrol::FindRecord(runtime, n, runtime.state().Mem(0));
}

// gridqry= G;statement or file: the statement (a file's text), its word TABLE standing for the
// current table, runs and fills grid G.
void GridQueryCommand(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = GridNumber(screen, head);
    if (!n || !found) return;
    Runtime& runtime = screen.runtime();
    runtime.state().currentGrid = n;
    QString statement = tail.trimmed();
    const QString located = statement.isEmpty() ? QString() : LocateFile(runtime, statement);
    if (!located.isEmpty() && QFileInfo(located).isFile()) {
        statement = ReadWholeFile(runtime, located);
        if (statement.endsWith(kCrLf + kCrLf)) statement.chop(4);
    }
    static const QRegularExpression kTableWord(QStringLiteral("\\btable\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kTableWord.match(statement);
    if (match.hasMatch())
        statement.replace(match.capturedStart(), match.capturedLength(),
                          QLatin1Char(' ') + runtime.state().Var(Variable::Table) + QLatin1Char(' '));
    if (statement.trimmed().isEmpty()) return;
    runtime.state().sqlText = QLatin1String(".separator ,") + kCrLf + QLatin1String(".headers on") + kCrLf +
                              statement;
    RunSql(runtime, runtime.state().currentDataSet);
    FillGridFromFile(screen, n, QDir(runtime.ProgramFolder()).filePath(workfiles::kOutput));
}

constexpr ScreenCommandEntry kGridCommands[] = {
    {"gridon=", ShowObject<ObjectKind::Grid>},
    {"gridoff=", HideObject<ObjectKind::Grid>},
    {"gridpop=", ToggleObject<ObjectKind::Grid>},
    {"gridsel=", SelectGridCommand},
    {"gridedit=", ToggleEditable},
    {"gridedset=", ToggleEditable},
    {"gridmake=", MakeGridCommand},
    {"gridfromfile=", GridFromFileCommand},
    {"gridin=", GridFromFileCommand},
    {"gridfill=", GridFromTableCommand},
    {"gridfrtable=", GridFromTableCommand},
    {"grid2text=", GridToTextBoxes},
    {"grid2txt=", GridToText},
    {"grid2cmb=", GridToCombo},
    {"grid2mult=", GridRowToMemory},
    {"grid2clip=", GridToClipboard},
    {"gridprint=", PrintGrid},
    {"grid2detail=", GridToDetail},
    {"gridqry=", GridQueryCommand},
};

}  // namespace

void FillGridFromText(ScreenGen& screen, int grid, const QString& text) {
    const int count = GridCount(screen);
    if (count < 1 || grid < 1) return;
    const int n = std::min(grid, count);
    screen.runtime().state().currentGrid = n;
    if (UcGrid* control = GridAt(screen, n)) control->FillFromText(text, CornerText(screen, n));
}

void FillGridFromFile(ScreenGen& screen, int grid, const QString& name) {
    const QFileInfo info(GridFilePath(screen, name));
    if (!info.isFile()) return;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = DecodeFileText(file.readAll());
    screen.platform().ProcessEvents();
    FillGridFromText(screen, grid, text);
}

const KindModule kGridModule{
    .kind = ObjectKind::Grid,
    .make = MakeGrid,
    .apply = ApplyGrid,
    .created = GridCreated,
    .press = GridPress,
    .release = GridRelease,
    .doubleClick = GridDoubleClick,
    .commands = kGridCommands,
    .family = Family::Grid,
};

}  // namespace kov::screen
