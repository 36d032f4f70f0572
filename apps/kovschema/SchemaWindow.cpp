/*
 * Drives the record-set master window through three stages. The user first chooses a data set, a
 * table name and a record limit. They then define fields one row at a time, with each Enter or Tab
 * in a row handed to FieldDefinitions::Step. Finally they type records into the saved table. All
 * row boxes reach the code through eventFilter, which uses rowOf_ to map a box back to its row and
 * column. stage_ and count_ decide what those keys and buttons do: count_ counts fields while
 * defining and records while entering. SQL runs either directly on dataSet_ through RunChecked, or
 * through runtime_ when the shared table reader needs it.
 */
#include "apps/kovschema/SchemaWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFileDialog>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>

#include "apps/kovschema/SchemaProcess.h"
#include "apps/kovschema/SchemaSql.h"
#include "core/data/BrowseProcess.h"
#include "core/data/DataSets.h"
#include "core/platform/BatchDialogs.h"
#include "core/platform/Platform.h"
#include "core/runtime/Files.h"
#include "core/runtime/Launcher.h"
#include "core/text/Number.h"
#include "screen/Units.h"
#include "ui/QtPlatform.h"

namespace kov {

namespace {

// Joins the RecordSets definition and its row insert so SaveTableDefinition runs both in one
// script.
const QString kCrLf = QStringLiteral("\r\n");
const QString kDefineHead = QStringLiteral(
    "Field Description                     Field Name             Length  Type  Occurs");
const QString kEntryHead = QStringLiteral("Field Description                            Field Data ");
const QString kDataSetFilterTitle = QStringLiteral("Select SQLite Database File");

// Twips of the window and its parts; the rows panel's measures.
constexpr int kLeft = 2000, kTop = 2000, kWidth = 9120;
// The window is shown at kShortHeight until a valid record limit opens the panel at kPanelHeight.
constexpr int kShortHeight = 3600, kStartHeight = 6565, kPanelHeight = 6265;
// A row's frame starts at kFirstRowTop + row * kRowStep; for example, row 2 starts at 135 + 930 =
// 1065 twips inside picInner_.
constexpr int kInnerHeight = 5415, kFirstRowTop = 135, kRowStep = 465, kRowHeight = 372, kRowGap = 93;
constexpr int kBoxHeight = 300;

// Every layout constant is in twips; screen::ToPixels turns them into Qt pixel geometry.
int Px(int twips) {
    return screen::ToPixels(twips);
}

void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// A null picture leaves the widget's palette alone. Auto-fill is needed, or the Window brush is
// never painted behind the widget.
void SetBackground(QWidget* widget, const QPixmap& picture) {
    if (picture.isNull()) return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Base is the palette role for a line edit's editing area, so this tints the box itself and not
// its frame.
void SetBase(QLineEdit* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

// One row's boxes: left and width in twips, tool tip.
struct RowBoxPlace {
    const char* name;
    int left, width;
    const char* tip;
};
// OneFieldRec casts each entry's index to Column, so the order here must follow the Column values
// that code elsewhere indexes boxes with.
constexpr RowBoxPlace kRowBoxes[] = {
    {"FldDescript", 60, 2880, "This box contains the descriptive or long name for a column"},
    {"FldNam", 3000, 3135, "This box contains the data column name or field name"},
    {"FldLen", 6195, 705, "Enter the size in characters for this column"},
    {"FldType", 6960, 420, "The data types are: S = string or text, I = numeric value, B = BLOB, H = hex value"},
    {"Occurs", 7440, 600,
     "If the value in this column is greater than one then the column is a multi-valued column"},
};

// kovschema's SQL runner in the shared runtime, so TableColumnNames reads through it.
void RunThroughSchemaSql(Runtime& runtime, const QString& dataSet) {
    // The runtime's current data set and pending SQL text go to the same runner that RunChecked
    // uses, with the platform clock for time stamps.
    schema::RunSchemaSql(runtime.ProgramFolder(), dataSet, runtime.state().sqlText, runtime.platform().Now());
}

}  // namespace

SchemaWindow::SchemaWindow(Platform& platform, const QString& programFolder, const QString& executableFolder,
                           const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), platform_(platform), runtime_(platform), folder_(programFolder) {
    // RecordSetMasterMain
    runtime_.SetProgramFolder(programFolder);
    // folder_ is reread from the runtime afterwards, so every later path starts from the folder
    // the runtime settled on.
    runtime_.SetExecutableFolder(executableFolder);
    runtime_.SetSqlRunner({RunThroughSchemaSql, nullptr});
    folder_ = runtime_.ProgramFolder();
    settings_ = schema::ReadStartSettings(folder_, commandLine);
    // A new name makes a new data set. In batch mode no dialog shows: the platform answers it as it
    // answers every program's open dialog.
    chooser_ = [this](const QString& title, const QString& filter) {
        // In batch mode the dialog is answered by the platform, starting in folder_.
        if (BatchDialogs::Enabled()) return platform_.OpenFileDialog(title, filter, folder_);
        QFileDialog dialog(this, title, folder_, QtPlatform::QtFilter(filter));
        // AnyFile lets the dialog return a name that does not exist yet; GetRecFil then offers to
        // create the data set.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A cancelled dialog, or one that returns no file, gives the empty text, which GetRecFil
        // takes as no choice.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    setObjectName(QStringLiteral("DBRecFld"));
    setWindowTitle(schema::kTitle);
    BuildControls();
    BuildMenus();
    ApplySettings();
    move(Px(kLeft), Px(kTop));
    SetHeightTwips(kStartHeight);
    // The last call wins, so the window opens at the short height with only the data set, table
    // and limit boxes in view.
    SetHeightTwips(kShortHeight);
}

SchemaWindow::~SchemaWindow() = default;

void SchemaWindow::BuildControls() {
    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(surface);

    // Every header box has the same height, kBoxHeight; left, top and width are in twips.
    const auto box = [surface](const char* name, const QString& text, const char* tip, int left, int top,
                               int width) {
        auto* edit = new QLineEdit(text, surface);
        edit->setObjectName(QLatin1String(name));
        edit->setToolTip(QLatin1String(tip));
        Place(edit, left, top, width, kBoxHeight);
        return edit;
    };
    const auto label = [surface](const QString& name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, surface);
        l->setObjectName(name);
        Place(l, left, top, width, 240);
        return l;
    };

    recDatFile_ = box("RecDatFile", QStringLiteral("Data set file specification"),
                      "Click and enter an existing database file name or a name for a new database file.", 120,
                      1140, 4200);
    // The path box cannot be typed into: a mouse release on it reaches GetRecFil through
    // eventFilter.
    recDatFile_->setReadOnly(true);
    tableBox_ = box("RecTblName", QStringLiteral("kovschema name"), "Enter a name for a new table and press enter",
                    4440, 1140, 2400);
    recMax_ = box("RecMax", QStringLiteral("0"), "Enter max records to allow, 1 - 999999, and press enter.", 6960,
                  1140, 1200);
    bufPercent_ = box("BufPercent", QStringLiteral(".30"), "Percent of max records extra for HR databases.", 120,
                      1800, 900);
    recLen_ = box("RecLen", QStringLiteral("0"), "This is the number of data characters in the record.", 1140, 1800,
                  1140);
    dbTypeIn_ = box("dbTypeIn", QStringLiteral("DB3"), "Record set type default is SQLite DB3.", 2520, 1800, 840);
    created_ = box("CreateDate", QStringLiteral("12/12/2008"), "The date the record set file was created.", 3480,
                   1800, 1400);
    updated_ = box("UpdateDate", QStringLiteral("12/12/2008"), "Last date the record set was updated. ", 5000,
                   1800, 1400);
    // These boxes only show values that the code fills in; SaveTableDefinition reads their text
    // into the RecordSets row.
    for (QLineEdit* fixed : {bufPercent_, recLen_, dbTypeIn_, created_, updated_}) fixed->setEnabled(false);

    const struct {
        const char* text;
        int left, top, width;
    } kCaptions[] = {
        {"Data Set Name", 120, 900, 4200},    {"Record Set Name", 4440, 900, 2400}, {"Buffer %", 120, 1560, 900},
        {"Max Records", 6960, 900, 1400},     {"Record Length", 1140, 1560, 1380},  {"Set Type", 2520, 1560, 840},
        {"Creation Date", 3480, 1560, 1400}, {"Creation Date", 5000, 1560, 1400},
        {"RecordSet                              Master ", 120, 120, 7800},
    };
    // The bound of 9 is the length of kCaptions. Entry 8 is the title, which is restyled below.
    for (int i = 0; i < 9; ++i) {
        const auto& c = kCaptions[i];
        lblset_ << label(QStringLiteral("Lblset(%1)").arg(i), QLatin1String(c.text), c.left, c.top, c.width);
    }
    QFont title = lblset_[8]->font();
    title.setPointSize(16);
    title.setBold(true);
    lblset_[8]->setFont(title);
    // The title is regrown to 600 twips tall, because the label helper always makes labels 240
    // twips tall.
    Place(lblset_[8], 120, 120, 7800, 600);

    lblFldRec_ = label(QStringLiteral("LblFldRec"), QStringLiteral("Field "), 6560, 1560, 800);
    objNo_ = box("ObjNo", QStringLiteral("0"), "Field number in record set", 6560, 1800, 700);
    lblNoFldRec_ = label(QStringLiteral("LblNoFldRec"), QStringLiteral("No Fields"), 7400, 1560, 1200);
    lblNoFldRec_->setToolTip(QStringLiteral("Number of fields or records"));
    objCount_ = box("ObjCount", QStringLiteral("0"), "Current field or record count.", 7400, 1800, 700);
    // The field number and count are written only by RowKey and SetCount.
    objNo_->setReadOnly(true);
    objCount_->setReadOnly(true);

    image1_ = new QLabel(surface);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setToolTip(QStringLiteral("Documentation - if available"));
    image1_->setPixmap(QIcon::fromTheme(QStringLiteral("kov-kovschema")).pixmap(Px(500)));
    Place(image1_, 8400, 120, 500, 500);

    recEditHead_ = label(QStringLiteral("RecEditHead"), kDefineHead, 120, 2280, 8700);

    picOuter_ = new QScrollArea(surface);
    picOuter_->setObjectName(QStringLiteral("picOuter"));
    picOuter_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picOuter_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picOuter_->verticalScrollBar()->setObjectName(QStringLiteral("VBar"));
    Place(picOuter_, 120, 2520, 8880, 2700);
    // The inner widget holds the row frames. It starts at kInnerHeight and OneFieldRec grows it as
    // rows are added, which gives the always-on vertical bar something to scroll.
    picInner_ = new QWidget;
    picInner_->setObjectName(QStringLiteral("picInner"));
    picInner_->setFixedSize(Px(8400), Px(kInnerHeight));
    picOuter_->setWidget(picInner_);

    recEdPanel_ = new QWidget(surface);
    recEdPanel_->setObjectName(QStringLiteral("RecEdPanel"));
    Place(recEdPanel_, 120, 5280, 8880, 420);
    // Buttons start hidden; SetPanelForm decides which ones are shown for the current stage.
    const auto button = [this](const char* name, const QString& text, const char* tip, int left) {
        auto* b = new QPushButton(text, recEdPanel_);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QLatin1String(tip));
        Place(b, left, 30, 2000, 360);
        b->hide();
        return b;
    };
    cmdCreateDone_ = button("cmdCreateDone", QStringLiteral("Done"), "Click this button when done.", 60);
    cmdAddData_ = button("cmdAddData", QStringLiteral("Save Record"),
                         "Press to save the current data as a new record, type over data to create new record.",
                         2160);
    cmdAddDone_ = button("cmdAddDone", QStringLiteral("Finished Adding"),
                         "Click this button when finished adding records and create the table.", 4260);
    // The panel stays hidden until EditFields opens the defining stage.
    recEdPanel_->hide();
    connect(cmdCreateDone_, &QPushButton::clicked, this, &SchemaWindow::DoneCreateRec);
    connect(cmdAddData_, &QPushButton::clicked, this, &SchemaWindow::SaveRecord);
    connect(cmdAddDone_, &QPushButton::clicked, this, &SchemaWindow::FinishedAdding);

    // Only these header widgets are filtered here; each row box installs the filter when
    // OneFieldRec creates it.
    for (QWidget* watched : std::initializer_list<QWidget*>{recDatFile_, tableBox_, recMax_, image1_})
        watched->installEventFilter(this);
    setFixedWidth(Px(kWidth));
}

void SchemaWindow::BuildMenus() {
    QMenu* control = menuBar()->addMenu(QStringLiteral("&Control"));
    control->addAction(QStringLiteral("Stay-on-Top Toggle"), this, &SchemaWindow::ToggleStayOnTop);
    control->addAction(QStringLiteral("Minimize to system tray"), this, &SchemaWindow::GoSystemTray);
    control->addAction(QStringLiteral("Exit RecordSet Master"), this, &SchemaWindow::ExitMaster);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Create record set and/or add tables"), this, &SchemaWindow::GetRecFil);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Contents"), this, &SchemaWindow::ShowHelp);
    help->addAction(QStringLiteral("About"), this, [this] {
        platform_.AboutBox(QStringLiteral("KOV RecordSet Master\nDefines a table in a data set, registers it in "
                                          "RecordSets, takes its first records and writes its browse screen."),
                           QStringLiteral("About KOV RecordSet Master"));
    });
}

// The picture is read once into background_. OneFieldRec reuses it for every row frame made later.
void SchemaWindow::ApplySettings() {
    if (!settings_.picture.isEmpty()) {
        background_ = QPixmap(settings_.picture);
        for (QWidget* surface : {static_cast<QWidget*>(this), centralWidget(), picOuter_->viewport(), picInner_,
                                 recEdPanel_})
            SetBackground(surface, background_);
    }
    // The colour reaches the nine captions and the two counter labels; the column header
    // recEditHead_ keeps its own colour.
    if (settings_.labelColour) {
        const QColor colour = screen::ToQColor(*settings_.labelColour);
        QList<QLabel*> labels = lblset_;
        labels << lblFldRec_ << lblNoFldRec_;
        for (QLabel* label : labels) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, colour);
            label->setPalette(palette);
        }
    }
}

// The menu bar's height is added, so the twips measure only the area below the menu.
void SchemaWindow::SetHeightTwips(int twips) {
    setFixedHeight(Px(twips) + menuBar()->sizeHint().height());
}

void SchemaWindow::Tell(const QString& text, const QString& title) {
    platform_.MessageBox(text, title.isEmpty() ? schema::kTitle : title, MessageButtons::Ok,
                         MessageIcon::Information);
}

// Runs on dataSet_ and folder_ directly, not through runtime_. An empty error line means success.
bool SchemaWindow::RunChecked(const QString& sql) {
    const schema::SchemaRun run = schema::RunSchemaSql(folder_, dataSet_, sql, platform_.Now());
    if (run.errorLine.isEmpty()) return true;
    platform_.MessageBox(run.errorLine, schema::kTitle, MessageButtons::Ok, MessageIcon::Error);
    return false;
}

// An index outside rows_ gives nullptr instead of an out-of-range access.
QLineEdit* SchemaWindow::RowBox(int row, Column column) const {
    return row >= 0 && row < rows_.size() ? rows_[row].boxes[column] : nullptr;
}

bool SchemaWindow::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release returns false, so the widget still handles the click itself.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == recDatFile_) GetRecFil();
        if (watched == image1_) ShowHelp();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool tab = key == Qt::Key_Tab;
    if (!enter && !tab) return false;
    // The table box reacts only to Enter. Tab there finds no row entry below and keeps its normal
    // focus move.
    if (watched == tableBox_ && enter) {
        TableNameEntered();
        return true;
    }
    // Both Enter and Tab in the limit box are consumed here, so Tab does not move focus away from
    // it.
    if (watched == recMax_) {
        RecMaxEntered();
        return true;
    }
    // Boxes of rows already removed are absent from rowOf_, so their keys pass through untouched.
    const auto found = rowOf_.constFind(watched);
    if (found == rowOf_.constEnd()) return false;
    const auto [row, column] = *found;
    // Description and length also take Tab; the other boxes leave Tab to the focus chain.
    if (tab && column != Description && column != Length) return false;
    RowKey(row, column, tab);
    return true;
}

void SchemaWindow::closeEvent(QCloseEvent* event) {
    // The tray icon is removed before the window closes, so no icon is left behind that could
    // reopen the window.
    if (tray_) {
        tray_->hide();
        delete tray_;
        tray_ = nullptr;
    }
    QMainWindow::closeEvent(event);
}

void SchemaWindow::GetRecFil() {
    const QString chosen =
        chooser_(kDataSetFilterTitle, QStringLiteral("SQLite Database File|*.db3;*.db;*.sqlite|All Files|*.*"));
    if (chosen.isEmpty()) return;
    QString path = chosen;
    // A missing file is a new data set only if the user answers Yes.
    if (!QFileInfo::exists(path)) {
        if (platform_.MessageBox(QStringLiteral("Do you want to create a new KOV dataset?"), schema::kTitle,
                                 MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
            return;
        // A name with no dot gets ".db3" added; for example, "accounts" becomes "accounts.db3",
        // while "my.data" is kept as typed.
        if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) path += QStringLiteral(".db3");
        newDataSet_ = true;
    } else {
        newDataSet_ = false;
    }
    dataSet_ = path;
    // The runtime gets the same path, so TableColumnNames in MakeSchemaProcess reads the data set
    // chosen here.
    runtime_.state().currentDataSet = path;
    recDatFile_->setText(path);
    tableBox_->clear();
    tableBox_->setFocus();
}

void SchemaWindow::TableNameEntered() {
    const QString name = tableBox_->text().trimmed();
    // An empty name is ignored silently. An unusable name shows the name rule and selects the text
    // for retyping.
    if (name.isEmpty()) return;
    if (!schema::IsUsableName(name)) {
        Tell(schema::kNameRule);
        tableBox_->selectAll();
        tableBox_->setFocus();
        return;
    }
    tableName_ = name;
    recMax_->setFocus();
}

void SchemaWindow::RecMaxEntered() {
    const std::optional<int> max = schema::Decimal(recMax_->text(), 6);
    // A value that schema::Decimal rejects, or one below 1, clears the box and asks again.
    if (!max || *max < 1) {
        Tell(QStringLiteral("The number of records must be between 1 and 999,999.  Try again. "));
        recMax_->clear();
        recMax_->setFocus();
        return;
    }
    // With no data set chosen, a valid limit is kept but the field panel does not open.
    if (dataSet_.isEmpty()) return;
    EditFields();
    SetHeightTwips(kPanelHeight);
}

void SchemaWindow::EditFields() {
    // The inner widget is reset to its starting height, since rows from an earlier table may have
    // grown it.
    picInner_->setFixedHeight(Px(kInnerHeight));
    const QString today = platform_.Now().toString(QStringLiteral("yyyy-MM-dd"));
    created_->setText(today);
    updated_->setText(today);
    recEdPanel_->show();
    SetPanelForm(false);
    // stage_ must be Defining before OneFieldRec runs, because OneFieldRec reads stage_ to choose
    // the defining layout for the row.
    stage_ = Stage::Defining;
    ClearFil();
    SetCount(0);
    // Starting with count_ 0 and one row keeps rows_ at count_ + 1 while defining: the last row is
    // the field in progress.
    OneFieldRec(0);
    rows_[0].boxes[Description]->setFocus();
}

void SchemaWindow::OneFieldRec(int row) {
    // In the entry stage, each row shows its field's description, greyed out. The Name box takes
    // that field's data, and the other three boxes are hidden.
    const bool entering = stage_ == Stage::Entering;
    Row r;
    r.frame = new QFrame(picInner_);
    r.frame->setObjectName(QStringLiteral("FldEditFrm(%1)").arg(row));
    if (!background_.isNull()) SetBackground(r.frame, background_);
    Place(r.frame, 60, kFirstRowTop + row * kRowStep, 8160, kRowHeight);
    // Boxes are filled from whatever definitions_ holds for this row, so values stored for an
    // earlier table can reappear.
    const schema::Definition& stored = definitions_.Stored(row);
    for (int c = 0; c < 5; ++c) {
        auto* edit = new QLineEdit(r.frame);
        edit->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(kRowBoxes[c].name)).arg(row));
        edit->setToolTip(QLatin1String(kRowBoxes[c].tip));
        Place(edit, kRowBoxes[c].left, 36, kRowBoxes[c].width, kBoxHeight);
        edit->installEventFilter(this);
        rowOf_.insert(edit, {row, Column(c)});
        r.boxes[c] = edit;
    }
    r.boxes[Description]->setText(stored[Description]);
    SetBase(r.boxes[Description], entering ? QColor(255, 255, 192) : QColor(Qt::white));
    if (entering) {
        r.boxes[Description]->setEnabled(false);
        for (int c : {Length, Type, Occurs}) r.boxes[c]->hide();
    } else {
        r.boxes[Name]->setText(stored[Name]);
        r.boxes[Length]->setText(stored[Length]);
        // An empty type defaults to "S".
        r.boxes[Type]->setText(stored[Type].isEmpty() ? QStringLiteral("S") : stored[Type]);
        r.boxes[Occurs]->setText(stored[Occurs]);
    }
    rows_.append(r);
    // The inner widget grows by one row step only once a row's bottom passes its height. Rows 0 to
    // 10 fit in 5415 twips; row 11 needs 135 + 12 * 465 + 93 = 5808, so it grows by 372 + 93 = 465
    // twips.
    const int needed = Px(kFirstRowTop + (row + 1) * kRowStep + kRowGap);
    if (needed > picInner_->height()) picInner_->setFixedHeight(picInner_->height() + Px(kRowHeight + kRowGap));
    r.frame->show();
}

void SchemaWindow::ClearFil() { RemoveRowsFrom(0); }

// Rows are taken from the end. Their rowOf_ entries go before the frame is deleted, and the frame
// takes its child boxes with it. A first at or past the size removes nothing.
void SchemaWindow::RemoveRowsFrom(int first) {
    while (rows_.size() > first) {
        const Row last = rows_.takeLast();
        for (QLineEdit* edit : last.boxes) rowOf_.remove(edit);
        delete last.frame;
    }
}

void SchemaWindow::SetCount(int count) {
    count_ = count;
    objCount_->setText(QString::number(count));
}

void SchemaWindow::RowKey(int row, Column column, bool tab) {
    // While choosing, row keys do nothing. While entering, Enter in a data box moves to the next
    // row's box and stays put on the last row.
    if (stage_ != Stage::Defining) {
        // Record entry: Enter moves on to the next field's data.
        if (stage_ == Stage::Entering && column == Name && !tab && row + 1 < rows_.size())
            rows_[row + 1].boxes[Name]->setFocus();
        return;
    }
    DefinitionStep(row, column);
    // The field number is shown 1-based; for example, row 0 shows 1.
    objNo_->setText(QString::number(row + 1));
}

void SchemaWindow::DefinitionStep(int row, Column column) {
    QLineEdit* box = rows_[row].boxes[column];
    // Step decides everything from the row, the column, the box's text and the current field
    // count. Its answer is applied in order below.
    const schema::StepAnswer answer = definitions_.Step(row, column, box->text(), count_);
    if (!answer.message.isEmpty()) Tell(answer.message);
    if (answer.boxText) box->setText(*answer.boxText);
    if (answer.recordLength) recLen_->setText(QString::number(*answer.recordLength));
    // A new field raises count_ and builds a row at the new count. For example, with count_ 2 and
    // rows 0 to 2, count_ becomes 3 and row 3 is added as the next field in progress.
    if (answer.fieldAdded) {
        SetCount(count_ + 1);
        OneFieldRec(count_);
        picOuter_->ensureWidgetVisible(rows_[count_].frame);
    }
    // The focus check comes after any row is added, so the answer can send focus to the new row;
    // an out-of-range row is ignored.
    if (answer.focusRow >= 0 && answer.focusRow < rows_.size())
        rows_[answer.focusRow].boxes[answer.focusColumn]->setFocus();
}

void SchemaWindow::DoneCreateRec() {
    if (stage_ != Stage::Defining) return;
    if (tableName_.isEmpty()) {
        Tell(QStringLiteral("No table has been selected. "), QStringLiteral("Table Missing"));
        tableBox_->setFocus();
        return;
    }
    RemoveRowsFrom(count_);  // the row in progress is no field
    if (!SaveTableDefinition()) {
        // On a failed save, the removed in-progress row is rebuilt so defining can go on.
        OneFieldRec(count_);
        return;
    }

    SetPanelForm(true);
    // The field count is kept before SetCount(0), because count_ now starts counting records.
    const int fields = count_;
    // Entering must be set before the rows are rebuilt, so they come up in entry form, one per
    // saved field.
    stage_ = Stage::Entering;
    ClearFil();
    SetCount(0);
    for (int i = 0; i < fields; ++i) OneFieldRec(i);
    if (!rows_.isEmpty()) rows_[0].boxes[Name]->setFocus();
}

bool SchemaWindow::SaveTableDefinition() {
    const schema::RecordSetLists lists = definitions_.Lists(count_);
    // The order of these values is the column order that RecordSetRowInsert receives. The limit is
    // trimmed; the other boxes are taken as shown.
    const QStringList values{dataSet_,           tableName_,       dbTypeIn_->text(),
                             recMax_->text().trimmed(), bufPercent_->text(), recLen_->text(),
                             created_->text(),   updated_->text(), QString::number(count_ + 1)};
    // An existing data set may lack RecordSets too: there it is made only when missing.
    if (!RunChecked(RecordSetsDefinition(!newDataSet_) + kCrLf + RecordSetRowInsert(values, lists.lists, false)))
        return false;
    // Once RecordSets exists in a new data set, later tables in the same set only add their row.
    newDataSet_ = false;

    // The table is created only after the RecordSets script succeeds.
    if (!RunChecked(schema::FieldDefinitions::CreateTable(tableName_, lists.names))) return false;

    // SaveRecord pairs these names, in order, with the rows' data boxes.
    savedNames_ = lists.names;
    return true;
}

void SchemaWindow::SaveRecord() {
    if (stage_ != Stage::Entering) return;
    QStringList texts;
    // Boxes are not cleared after a save, so typing over the shown data and saving again makes
    // another record.
    for (const Row& row : rows_) texts << row.boxes[Name]->text();
    // The record count rises only when the insert succeeds.
    if (RunChecked(schema::FieldDefinitions::InsertRecord(tableName_, savedNames_, texts))) SetCount(count_ + 1);
}

void SchemaWindow::SetPanelForm(bool entering) {
    recEditHead_->setText(entering ? kEntryHead : kDefineHead);
    lblNoFldRec_->setText(entering ? QStringLiteral("No Records") : QStringLiteral("No Fields"));
    objNo_->setVisible(!entering);
    cmdCreateDone_->setVisible(!entering);
    for (QPushButton* b : {cmdAddData_, cmdAddDone_}) {
        b->setVisible(entering);
        b->setEnabled(entering);
    }
}

void SchemaWindow::ToDefinitionPanel() {
    SetPanelForm(false);
    recEdPanel_->hide();
    ClearFil();
    SetCount(0);
    // Back in Choosing, row keys are ignored until EditFields runs again.
    stage_ = Stage::Choosing;
}

void SchemaWindow::FinishedAdding() {
    if (stage_ != Stage::Entering) return;
    SetHeightTwips(kShortHeight);
    ToDefinitionPanel();
    hide();
    platform_.Sleep(200);
    show();
    // The process file and the dump both use tableName_, so it is cleared only after them. The
    // data set stays chosen for the next table.
    MakeSchemaProcess();
    const QString dump = QDir(folder_).filePath(tableName_ + QStringLiteral("MK.sql"));
    // The dump file is "<table>MK.sql" in the program folder.
    RunChecked(schema::FieldDefinitions::DumpTable(tableName_, dump));
    tableName_.clear();
    tableBox_->clear();
    tableBox_->setFocus();
}

bool SchemaWindow::MakeSchemaProcess() {
    if (tableName_.isEmpty()) {
        Tell(QStringLiteral("No table has been selected. "), QStringLiteral("Table Missing"));
        return false;
    }
    const QString& table = tableName_;
    const QStringList columns =
        TableColumnNames(runtime_, table, HeaderSplit::Plain).value_or(QStringList());
    const schema::WrittenProcess written = schema::WriteProcess(
        folder_, table, dataSet_, columns, SuiteProgram(runtime_, QStringLiteral("kov")), platform_.Now(),
        FirstColumnIsRowId(runtime_, table));
    if (!written.written) {
        Tell(QStringLiteral("The file ") + written.processFile + QStringLiteral(" could not be written; nothing was started."));
        return false;
    }
    platform_.Sleep(200);
    // The written starter is run by /bin/sh, minimized, from the program folder.
    platform_.StartProgram(QStringLiteral("/bin/sh"), {written.starter}, WindowMode::Minimized, folder_);
    return true;
}

void SchemaWindow::ExitMaster() {
    // Work files are deleted before the window closes.
    schema::DeleteSchemaWorkFiles(folder_);
    close();
}

void SchemaWindow::GoSystemTray() {
    // Without a system tray, the window is only minimized.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();
        return;
    }
    // The icon is made once and reused. Any activation hides it and brings the window back.
    if (!tray_) {
        tray_ = new QSystemTrayIcon(windowIcon(), this);
        tray_->setToolTip(schema::kTitle);
        connect(tray_, &QSystemTrayIcon::activated, this, [this] {
            tray_->hide();
            showNormal();
            activateWindow();
        });
    }
    tray_->show();
    hide();
}

void SchemaWindow::ToggleStayOnTop() {
    // Changing window flags hides a shown widget in Qt, so show() brings the window back.
    setWindowFlag(Qt::WindowStaysOnTopHint, !(windowFlags() & Qt::WindowStaysOnTopHint));
    show();
}

void SchemaWindow::ShowHelp() {
    // Help is the HTML file "docs/kovschema.html" under the program folder. When it is absent, a
    // message says so.
    const QString document = QDir(folder_).filePath(QStringLiteral("docs/kovschema.html"));
    if (QFileInfo(document).isFile())
        platform_.OpenDocument(document);
    else
        Tell(QStringLiteral("The documentation is not available."));
}

}  // namespace kov
