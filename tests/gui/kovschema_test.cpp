// The record-set master driven by keys and clicks against the real sqlite3: the definition steps and
// their refusals, the RecordSets row, record entry, and the generated process with its dump.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "apps/kovschema/SchemaSql.h"
#include "apps/kovschema/SchemaWindow.h"
#include "core/platform/BatchDialogs.h"
#include "tests/support/ScriptedPlatform.h"
#include "ui/QtPlatform.h"

namespace kov::test {
namespace {

using Column = SchemaWindow::Column;

// One field-definition row as a user would type it, each member holding the raw text for the
// matching column box. Empty strings are allowed on purpose, so that the tests exercise the
// defaults the window fills in.
struct Field {
    QString description, name, length, type, occurs;
};

// Each test gets a fresh temporary folder that is made the current directory, a ScriptedPlatform
// that records every platform call and supplies queued answers, and a SchemaWindow opened with an
// empty command line. The helpers drive that window with the same key presses and button clicks a
// user would make, then read back boxes, recorded messages and the database through the sqlite3
// shell.
class Kovschema : public ::testing::Test {
protected:
    // The window is opened only after the current directory is switched, so that files it writes
    // relative to the working directory land in the temporary folder. An invalid temporary
    // directory stops the test before anything is created.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        folder = QDir(temp.path());
        QDir::setCurrent(folder.path());
        Open(QString());
    }
    void TearDown() override {
        // The window is destroyed before the working directory is restored, so anything it removes
        // or writes while closing still happens inside the temporary folder.
        window.reset();
        QDir::setCurrent(savedFolder);
    }

    // Replaces any window already open, which lets a test reopen with a different command line
    // after writing start settings. The program folder argument reappears in the generated starter
    // command file that a later test checks.
    void Open(const QString& commandLine) {
        window = std::make_unique<SchemaWindow>(platform, folder.path(), QStringLiteral("/opt/kovbin"), commandLine);
        window->show();
    }
    // Looks a control up by object name among all of the window's descendants and returns null
    // when there is none. It defaults to QLineEdit because most controls under test are boxes.
    template <typename T = QLineEdit>
    T* Find(const QString& name) const {
        return window->findChild<T*>(name);
    }
    QLineEdit* Box(const char* name) const { return Find(QLatin1String(name)); }
    // Types text into box and presses key there.
    static void Enter(QLineEdit* box, const QString& text, Qt::Key key = Qt::Key_Return) {
        // An ASSERT inside a void helper returns only from the helper, so a missing box fails the
        // test without stopping its later steps.
        ASSERT_NE(box, nullptr);
        // The window acts on the key press, not on the text change, so the text is put in first
        // and the key click is what confirms it; Tab and Return are both accepted as confirming
        // keys in the tests below.
        box->setText(text);
        QTest::keyClick(box, key);
    }
    // ScriptedPlatform keeps each call as one '|'-separated string, and a MessageBox call carries
    // its text in the third field (section 2). This returns just the shown texts, in the order
    // they were shown.
    QStringList Messages() const {
        QStringList texts;
        for (const QString& call : platform.CallsTo(QStringLiteral("MessageBox|")))
            texts << call.section(QLatin1Char('|'), 2, 2);
        return texts;
    }
    // Only builds the path inside the temporary folder; the file need not exist.
    QString DataSet(const QString& name) const { return folder.filePath(name); }

    void Choose(const QString& path) {
        // The chooser returns the path only for the database-file dialog's title and an empty
        // string for any other title, so an unexpected dialog looks like a cancel.
        window->SetFileChooser([path](const QString& title, const QString&) {
            return title == QLatin1String("Select SQLite Database File") ? path : QString();
        });
        // Runs the data-set step directly, as a click on the data-set box would.
        window->GetRecFil();
    }
    // An existing data set (or a new one, answered Yes), the table name and the maximum.
    void Start(const QString& dataSet, const QString& table, const QString& max = QStringLiteral("100")) {
        // For a missing file the Yes is queued before the chooser runs, because the window asks
        // whether to create a new data set as soon as the name is chosen.
        if (!QFileInfo::exists(dataSet)) platform.Answer(QStringLiteral("yes"));
        Choose(dataSet);
        Enter(Box("RecTblName"), table);
        Enter(Box("RecMax"), max);
    }
    // The five boxes of one row are confirmed in column order; confirming Occurs is what completes
    // the row and opens the next one.
    void DefineField(int row, const Field& f) {
        Enter(window->RowBox(row, Column::Description), f.description);
        Enter(window->RowBox(row, Column::Name), f.name);
        Enter(window->RowBox(row, Column::Length), f.length);
        Enter(window->RowBox(row, Column::Type), f.type);
        Enter(window->RowBox(row, Column::Occurs), f.occurs);
    }
    void Define(const QString& dataSet, const QString& table, const QList<Field>& fields) {
        Start(dataSet, table);
        for (int i = 0; i < fields.size(); ++i) DefineField(i, fields[i]);
        // cmdCreateDone creates the table; on success the window moves to the Entering stage, and
        // on failure it stays in Defining.
        Find<QPushButton>(QStringLiteral("cmdCreateDone"))->click();
    }
    void SaveRecord(const QStringList& values) {
        // In the Entering stage the Name column box of each row holds that field's data, so values
        // are placed by row position. No key is pressed: only the cmdAddData click saves.
        for (int i = 0; i < values.size(); ++i) window->RowBox(i, Column::Name)->setText(values[i]);
        Find<QPushButton>(QStringLiteral("cmdAddData"))->click();
    }
    // The statement is passed as the shell's last argument. Standard output and standard error are
    // joined and trimmed, so an error text shows up in the result and an empty string means the
    // statement succeeded without output.
    static QString Sql(const QString& dataSet, const QString& sql, const QString& separator = QStringLiteral("|")) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-separator"), separator, dataSet, sql});
        shell.waitForFinished();
        return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
    }
    QWidget* Focused() const { return window->focusWidget(); }

    // Initialised when the fixture is constructed, before SetUp changes the current directory.
    const QString savedFolder = QDir::currentPath();
    QTemporaryDir temp;
    QDir folder;
    ScriptedPlatform platform;
    std::unique_ptr<SchemaWindow> window;
};

// Two fields: name (length 30, type s, occurs 1) and city (length 20, with empty description and
// type and an occurs of 0). The window turns type s into S and gives city type S and occurs 1, and
// the record length comes to 30 + 20 = 50.
const QList<Field> kCustomer = {{QStringLiteral("Name of customer"), QStringLiteral("name"), QStringLiteral("30"),
                                 QStringLiteral("s"), QStringLiteral("1")},
                                {QString(), QStringLiteral("city"), QStringLiteral("20"), QString(), QStringLiteral("0")}};

TEST_F(Kovschema, ShowsItsControlsWithTheirTextsTipsAndStates) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOV RecordSet Master"));
    EXPECT_EQ(window->objectName(), QStringLiteral("DBRecFld"));
    // Each entry gives a box's object name, its initial text, its tooltip and whether it starts
    // enabled.
    const struct {
        const char* name;
        const char* text;
        const char* tip;
        bool enabled;
    } kBoxes[] = {
        {"RecDatFile", "Data set file specification",
         "Click and enter an existing database file name or a name for a new database file.", true},
        {"RecTblName", "kovschema name", "Enter a name for a new table and press enter", true},
        {"RecMax", "0", "Enter max records to allow, 1 - 999999, and press enter.", true},
        {"BufPercent", ".30", "Percent of max records extra for HR databases.", false},
        {"RecLen", "0", "This is the number of data characters in the record.", false},
        {"dbTypeIn", "DB3", "Record set type default is SQLite DB3.", false},
        {"CreateDate", "12/12/2008", "The date the record set file was created.", false},
        {"UpdateDate", "12/12/2008", "Last date the record set was updated. ", false},
        {"ObjNo", "0", "Field number in record set", true},
        {"ObjCount", "0", "Current field or record count.", true},
    };
    for (const auto& b : kBoxes) {
        // SCOPED_TRACE names the box in any failure from this iteration.
        SCOPED_TRACE(b.name);
        QLineEdit* box = Box(b.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QLatin1String(b.text));
        EXPECT_EQ(box->toolTip(), QLatin1String(b.tip));
        EXPECT_EQ(box->isEnabled(), b.enabled);
    }
    EXPECT_TRUE(Box("RecDatFile")->isReadOnly());
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Lblset(3)"))->text(), QStringLiteral("Max Records"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Lblset(8)"))->text(),
              QStringLiteral("RecordSet                              Master "));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("RecEditHead"))->text(),
              QStringLiteral("Field Description                     Field Name             Length  Type  Occurs"));
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("RecEdPanel"))->isVisible());
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdAddData"))->toolTip(),
              QStringLiteral("Press to save the current data as a new record, type over data to create new record."));
    // The menu bar is flattened into top-level titles, each followed by its items indented by two
    // spaces, so one comparison checks both the order and the nesting.
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions()) menus << QStringLiteral("  ") + item->text();
    }
    EXPECT_EQ(menus, (QStringList{"&Control", "  Stay-on-Top Toggle", "  Minimize to system tray",
                                  "  Exit RecordSet Master", "&File", "  Create record set and/or add tables",
                                  "&Help", "  Contents", "  About"}));
    EXPECT_EQ(window->RowCount(), 0);
}

// In batch mode the data-set dialog is answered from KOV_ANSWERS as every program's dialogs are: no
// dialog opens. Batch mode holds for a whole run, so this test runs alone (as ctest runs each test).
TEST_F(Kovschema, InBatchModeTheDataSetDialogIsAnsweredFromTheAnswersFile) {
    // Setting KOV_BATCH changes the process environment for every later test, so the test runs
    // only when it is the single selected test.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
        GTEST_SKIP() << "batch mode would hold for the tests after this one: run it alone";
    // Batch mode must be on before the answers file is read. The file's first line answers the
    // data-set chooser and its second line answers the new-data-set question, and Reset makes
    // BatchDialogs reread KOV_ANSWERS.
    qputenv("KOV_BATCH", "1");
    ASSERT_TRUE(BatchDialogs::Enabled());
    const QString answers = folder.filePath(QStringLiteral("answers.txt"));
    const QString db = DataSet(QStringLiteral("batch"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((db + QStringLiteral("\nyes\n")).toUtf8());
    }
    qputenv("KOV_ANSWERS", answers.toUtf8());
    BatchDialogs::Reset();
    // The real QtPlatform is used here, so a dialog would really open if batch mode failed to
    // answer it.
    QtPlatform qt;
    window = std::make_unique<SchemaWindow>(qt, folder.path(), QStringLiteral("/opt/kovbin"), QString());
    window->show();

    // A dialog that opens for real is closed again, so that the test ends either way.
    bool dialogShown = false;
    QTimer closer;
    // The mouse click runs nested event loops, and the timer fires inside them every 50 ms. Any
    // modal dialog is rejected and recorded, so a regression fails the test instead of hanging it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    closer.start(50);
    QTest::mouseClick(Box("RecDatFile"), Qt::LeftButton);
    closer.stop();
    EXPECT_FALSE(dialogShown);
    // The new name "batch" is accepted with yes and gets the .db3 extension. The stage stays
    // Choosing because only the data-set step has run.
    EXPECT_EQ(Box("RecDatFile")->text(), db + QStringLiteral(".db3"));
    EXPECT_EQ(window->stage(), SchemaWindow::Stage::Choosing);
    // The window is released while the local QtPlatform it was built with is still in scope.
    window.reset();
}

TEST_F(Kovschema, ANewNameBecomesADb3AfterYesAndTheFirstDoneMakesRecordSets) {
    // Answering No leaves the data set unset, and the question is the only message shown.
    platform.Answer(QStringLiteral("no"));
    Choose(DataSet(QStringLiteral("stock")));
    EXPECT_EQ(window->DataSet(), QString());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Do you want to create a new KOV dataset?")});

    // The same name now gets Yes, because Start queues it for a file that does not exist.
    Define(DataSet(QStringLiteral("stock")), QStringLiteral("customers"), kCustomer);
    const QString db = DataSet(QStringLiteral("stock.db3"));
    EXPECT_EQ(window->DataSet(), db);
    EXPECT_EQ(Box("RecDatFile")->text(), db);
    EXPECT_EQ(Box("RecLen")->text(), QStringLiteral("50"));
    EXPECT_EQ(window->stage(), SchemaWindow::Stage::Entering);
    // '~' separates the columns because the field lists themselves contain '|'. The key column
    // rsid leads every list, so NoFlds is 3 for two user fields, and each list item is followed by
    // "| ".
    EXPECT_EQ(Sql(db,
                  QStringLiteral("select rsDSName, rsName, Type, MaxRecs, BufPercent, RecLen, Created, Updated, "
                                 "NoFlds, FldDescript, FldName, FldType, FldLen, FldOccurs from RecordSets;"),
                  QStringLiteral("~")),
              db + QStringLiteral("~customers~DB3~100~.30~50~2026-12-13~2026-12-13~3~Record ID| Name of customer| "
                                  "city| ~rsid| name| city| ~S| S| S| ~50| 30| 20| ~1| 1| 1"));
    // table_info lists cid|name|type|notnull|default|pk, so rsID comes first as INTEGER with pk 1,
    // and the user fields follow as TEXT.
    EXPECT_EQ(Sql(db, QStringLiteral("pragma table_info(customers);")),
              QStringLiteral("0|rsID|INTEGER|0||1\n1|name|TEXT|0||0\n2|city|TEXT|0||0"));
    // After creation the heading switches to the data-entry layout and the definition controls are
    // hidden, while each row keeps its description as a disabled label.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("RecEditHead"))->text(),
              QStringLiteral("Field Description                            Field Data "));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LblNoFldRec"))->text(), QStringLiteral("No Records"));
    EXPECT_FALSE(Box("ObjNo")->isVisible());
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("cmdCreateDone"))->isVisible());
    ASSERT_EQ(window->RowCount(), 2);
    EXPECT_EQ(window->RowBox(0, Column::Description)->text(), QStringLiteral("Name of customer"));
    EXPECT_FALSE(window->RowBox(0, Column::Description)->isEnabled());
    EXPECT_FALSE(window->RowBox(0, Column::Length)->isVisible());
}

TEST_F(Kovschema, TheDefinitionStepsMoveTheFocusAndFillEmptyBoxes) {
    Start(DataSet(QStringLiteral("shop")), QStringLiteral("parts"));
    EXPECT_EQ(Box("CreateDate")->text(), QStringLiteral("2026-12-13"));
    ASSERT_EQ(window->RowCount(), 1);
    EXPECT_EQ(Focused(), window->RowBox(0, Column::Description));
    // Tab confirms a box just like Return and moves on to the next column.
    Enter(window->RowBox(0, Column::Description), QStringLiteral("Part"), Qt::Key_Tab);
    EXPECT_EQ(Focused(), window->RowBox(0, Column::Name));
    Enter(window->RowBox(0, Column::Name), QStringLiteral("part"));
    EXPECT_EQ(Focused(), window->RowBox(0, Column::Length));
    // An empty length is filled with the default 20, and the focus stays on Length so the value
    // can be changed; only the next key moves on.
    Enter(window->RowBox(0, Column::Length), QString());
    EXPECT_EQ(window->RowBox(0, Column::Length)->text(), QStringLiteral("20"));
    EXPECT_EQ(Focused(), window->RowBox(0, Column::Length));
    QTest::keyClick(window->RowBox(0, Column::Length), Qt::Key_Tab);
    EXPECT_EQ(Focused(), window->RowBox(0, Column::Type));
    // An empty type becomes S.
    Enter(window->RowBox(0, Column::Type), QString());
    EXPECT_EQ(window->RowBox(0, Column::Type)->text(), QStringLiteral("S"));
    // An occurs that is not a number becomes 1, and confirming Occurs completes the row: the field
    // count and field number both become 1, and row 1 is opened and focused.
    Enter(window->RowBox(0, Column::Occurs), QStringLiteral("x"));
    EXPECT_EQ(window->RowBox(0, Column::Occurs)->text(), QStringLiteral("1"));
    EXPECT_EQ(Box("ObjCount")->text(), QStringLiteral("1"));
    EXPECT_EQ(Box("ObjNo")->text(), QStringLiteral("1"));
    ASSERT_EQ(window->RowCount(), 2);
    EXPECT_EQ(Focused(), window->RowBox(1, Column::Description));
    // Filled defaults and corrected values raise no message; the creation question is the only
    // one.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Do you want to create a new KOV dataset?")});
}

TEST_F(Kovschema, BadNamesLengthsAndMaximumsAreRefusedWithTheFocusKept) {
    const QString rule = schema::kNameRule;
    const QString maxText = QStringLiteral("The number of records must be between 1 and 999,999.  Try again. ");
    Start(DataSet(QStringLiteral("shop")), QStringLiteral("parts"));
    // Clears the recorded creation question so that only the refusals below are counted.
    platform.calls.clear();

    // The maximum must be plain digits from 1 to 999999: zero, one million, exponent notation and
    // letters are all refused with one message, an emptied box and the focus kept on it.
    for (const QString& max : {QStringLiteral("0"), QStringLiteral("1000000"), QStringLiteral("1e3"), QStringLiteral("abc")}) {
        SCOPED_TRACE(max.toStdString());
        platform.calls.clear();
        Enter(Box("RecMax"), max, Qt::Key_Tab);
        EXPECT_EQ(Messages(), QStringList{maxText});
        EXPECT_EQ(Box("RecMax")->text(), QString());
        EXPECT_EQ(Focused(), Box("RecMax"));
    }

    // The names cover a space, an apostrophe, a semicolon, a slash, shell substitution, a
    // 200-character name, SQL keywords in any case, a leading digit, a comma and a non-ASCII
    // letter. The same rule message must come for both the table name and a field name.
    const QStringList badNames{QStringLiteral("my table"), QStringLiteral("o'brien"), QStringLiteral("a;b"),
                               QStringLiteral("a/b"),      QStringLiteral("$(touch x)"), QString(200, QLatin1Char('a')),
                               QStringLiteral("select"),   QStringLiteral("Table"),     QStringLiteral("9lives"),
                               QStringLiteral("a,b"),      QStringLiteral("naïve")};
    for (const QString& name : badNames) {
        SCOPED_TRACE(name.toStdString());
        platform.calls.clear();
        Enter(Box("RecTblName"), name);
        EXPECT_EQ(Messages(), QStringList{rule});
        EXPECT_EQ(Focused(), Box("RecTblName"));
        platform.calls.clear();
        Enter(window->RowBox(0, Column::Name), name);
        EXPECT_EQ(Messages(), QStringList{rule});
        EXPECT_EQ(window->RowBox(0, Column::Name)->text(), QString());
        EXPECT_EQ(Focused(), window->RowBox(0, Column::Name));
    }
    // No file named x exists, which shows that the substitution text never reached a shell.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x"))));

    platform.calls.clear();
    // Bad lengths are only cleared with the focus kept, and unlike names they raise no message at
    // all.
    for (const QString& length : {QStringLiteral("0"), QStringLiteral("100000"), QStringLiteral("abc")}) {
        SCOPED_TRACE(length.toStdString());
        Enter(window->RowBox(0, Column::Length), length);
        EXPECT_EQ(window->RowBox(0, Column::Length)->text(), QString());
        EXPECT_EQ(Focused(), window->RowBox(0, Column::Length));
    }
    EXPECT_EQ(Messages(), QStringList());

    // A name taken by an earlier row, in any case, or by the key column.
    DefineField(0, {QString(), QStringLiteral("name"), QStringLiteral("10"), QString(), QStringLiteral("1")});
    for (const QString& name : {QStringLiteral("NAME"), QStringLiteral("rsID")}) {
        platform.calls.clear();
        Enter(window->RowBox(1, Column::Name), name);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("You have chosen a name that already exists. Try again")});
        EXPECT_EQ(Focused(), window->RowBox(1, Column::Name));
    }
}

TEST_F(Kovschema, AWholeRunSavesRecordsWritesTheProcessAndTheDumpAndStartsKov) {
    const QString db = DataSet(QStringLiteral("shop.db3"));
    Define(db, QStringLiteral("customers"), kCustomer);
    // The apostrophe and the statement-shaped city are stored exactly as typed, because inserted
    // values are quoted with apostrophes doubled.
    for (const QStringList& record : {QStringList{"Adams", "Rome"}, QStringList{"O'Brien", "Cork"},
                                      QStringList{"Smith", "'); drop table customers; --"}})
        SaveRecord(record);
    // ObjCount counts the saved records.
    EXPECT_EQ(Box("ObjCount")->text(), QStringLiteral("3"));
    EXPECT_EQ(Sql(db, QStringLiteral("select rsID, name, city from customers;")),
              QStringLiteral("1|Adams|Rome\n2|O'Brien|Cork\n3|Smith|'); drop table customers; --"));

    // Finishing entry returns to Choosing with the same data set kept and the focus on the table
    // name, ready for another table.
    Find<QPushButton>(QStringLiteral("cmdAddDone"))->click();
    EXPECT_EQ(window->stage(), SchemaWindow::Stage::Choosing);
    EXPECT_EQ(window->DataSet(), db);
    EXPECT_EQ(Focused(), Box("RecTblName"));

    QFile process(folder.filePath(QStringLiteral("customersMK.prc")));
    ASSERT_TRUE(process.open(QIODevice::ReadOnly));
    QByteArray written = process.readAll();
    // The temporary folder path is replaced by {folder}, so the golden file does not depend on
    // where the test runs.
    written.replace(folder.path().toUtf8(), "{folder}");
    const QString golden = QStringLiteral(KOV_TEST_FIXTURES "/kovschema/customersMK.prc");
    // With KOV_GOLDEN_UPDATE set, the golden file is rewritten from this run before the
    // comparison, so that run compares the output with itself.
    if (qEnvironmentVariableIsSet("KOV_GOLDEN_UPDATE")) {
        QFile update(golden);
        ASSERT_TRUE(update.open(QIODevice::WriteOnly));
        update.write(written);
    }
    QFile expected(golden);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.toStdString(), expected.readAll().toStdString());

    QFile starter(folder.filePath(QStringLiteral("customersMK.cmd")));
    ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
    const QString starterText = QString::fromUtf8(starter.readAll());
    // The starter is a shell script: a comment line, then kov run in the background on the process
    // file with its output discarded, then exit 0.
    EXPECT_EQ(QString(starterText).replace(folder.path(), QStringLiteral("{folder}")),
              QStringLiteral(": CustomersMk.prc command file auto generated by kovschema Master on 2026-13-12 at "
                             "14:30:25\n'/opt/kovbin/kov' '{folder}/customersMK.prc' >/dev/null 2>&1 &\nexit 0\n"));
    // The scripted platform only records the start: /bin/sh on the starter, minimized, in the data
    // folder.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("StartProgram|")),
              QStringList{QStringLiteral("StartProgram|/bin/sh|") + folder.filePath(QStringLiteral("customersMK.cmd")) +
                          QStringLiteral("|minimized|") + folder.path()});


    QFile dump(folder.filePath(QStringLiteral("customersMK.sql")));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QString dumped = QString::fromUtf8(dump.readAll());
    EXPECT_TRUE(dumped.contains(QLatin1String("CREATE TABLE customers")));
    // The dump is written by the sqlite3 shell, so the stored apostrophe appears doubled in its
    // INSERT statement.
    EXPECT_TRUE(dumped.contains(QLatin1String("'O''Brien'")));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Do you want to create a new KOV dataset?")});

    // The result copy is the last output on one line; the exit removes the work files.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("XQLrun.txt"))));
    // Exiting the master removes the four XQL work files, the result copy included.
    window->ExitMaster();
    for (const char* name : {"XQLqry.sql", "XQLrun.out", "XQLrun.cmd", "XQLrun.txt"})
        EXPECT_FALSE(QFile::exists(folder.filePath(QLatin1String(name)))) << name;

    // The starter as written, with the built kov in the program folder's place (its errors kept in a
    // log), starts kov in batch mode on the process, which reads the new table.
    const QString log = folder.filePath(QStringLiteral("kov.log"));
    // The wrapper runs the built kov with the same arguments, sends its standard error to the log
    // and then appends "ended" with kov's exit status, so the test can tell when kov has finished.
    const QString kov = folder.filePath(QStringLiteral("kov-logged"));
    {
        QFile wrapper(kov);
        ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
        wrapper.write(QStringLiteral("#!/bin/sh\n'%1/kov' \"$@\" 2>'%2'\necho \"ended $?\" >>'%2'\n")
                          .arg(QStringLiteral(KOV_BIN_DIR), log)
                          .toUtf8());
        wrapper.setPermissions(wrapper.permissions() | QFileDevice::ExeOwner);
    }
    const QString runnable = folder.filePath(QStringLiteral("run-starter.sh"));
    {
        QFile copy(runnable);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        // This is the starter exactly as written, except that the program path points at the
        // wrapper.
        copy.write(QString(starterText).replace(QStringLiteral("/opt/kovbin/kov"), kov).toUtf8());
    }
    QProcess sh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Batch mode, exit-when-shown and tracing make kov run unattended, quit after showing its
    // screen and log its steps. The offscreen platform needs no display, and KOV_HOME points at
    // the data folder.
    for (const char* name : {"KOV_BATCH", "KOV_EXIT_WHEN_SHOWN", "KOV_TRACE"}) environment.insert(QLatin1String(name), "1");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KOV_HOME"), folder.path());
    sh.setProcessEnvironment(environment);
    sh.setWorkingDirectory(folder.path());
    sh.start(QStringLiteral("/bin/sh"), {runnable});
    // The starter returns as soon as kov is in the background, so finishing here says nothing
    // about kov itself.
    ASSERT_TRUE(sh.waitForFinished(10000));
    QString logged;
    // The log is polled every 100 ms for up to 300 tries, that is 30 seconds, until the wrapper's
    // "ended" line appears.
    for (int waited = 0; waited < 300 && !logged.contains(QLatin1String("ended ")); ++waited) {
        QTest::qWait(100);
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) logged = QString::fromUtf8(file.readAll());
    }
    // The trace lines show that kov opened the generated process and queried the new table, and
    // "ended 0" shows it exited with status 0.
    EXPECT_TRUE(logged.contains(QLatin1String("trace: screen: ") + folder.filePath(QStringLiteral("customersMK.prc"))))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains(QLatin1String("select * from customers;"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QLatin1String("ended 0"))) << logged.toStdString();
}

TEST_F(Kovschema, ApostrophesInDescriptionsAreRegisteredAndASecondTableMakesNoSecondRecordSets) {
    const QString db = DataSet(QStringLiteral("shop.db3"));
    // An existing data set without RecordSets gets one.
    ASSERT_EQ(Sql(db, QStringLiteral("create table other(a text);")), QString());
    Define(db, QStringLiteral("owners"), {{QStringLiteral("Owner's name"), QStringLiteral("owner"),
                                          QStringLiteral("10"), QString(), QStringLiteral("1")}});
    // After finishing entry the same data set is still chosen, so the second Define adds "codes"
    // to it.
    Find<QPushButton>(QStringLiteral("cmdAddDone"))->click();
    Define(db, QStringLiteral("codes"), {{QStringLiteral("Code"), QStringLiteral("code"), QStringLiteral("5"), QString(),
                                           QStringLiteral("1")}});
    // Both tables share one RecordSets table, and the apostrophe is stored as typed. The codes
    // row's trailing blank is lost only to the trimming in Sql.
    EXPECT_EQ(Sql(db, QStringLiteral("select rsName, FldDescript from RecordSets;")),
              QStringLiteral("owners|Record ID| Owner's name| \ncodes|Record ID| Code|"));  // the last blank trimmed
    EXPECT_EQ(Messages(), QStringList());
}

TEST_F(Kovschema, ADataSetThatCannotTakeTheTableShowsTheShellsErrorAndSavesNothing) {
    QFile text(DataSet(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // A 200-line text file and a directory are both data sets that sqlite3 cannot open as a
    // database.
    text.write(QByteArray("plain text, not a data set\n").repeated(200));
    text.close();
    ASSERT_TRUE(folder.mkdir(QStringLiteral("afolder")));
    for (const QString& dataSet : {DataSet(QStringLiteral("notes.txt")), DataSet(QStringLiteral("afolder"))}) {
        SCOPED_TRACE(dataSet.toStdString());
        platform.calls.clear();
        Define(dataSet, QStringLiteral("parts"), kCustomer);
        const QStringList shown = Messages();
        ASSERT_EQ(shown.size(), 1);
        // The one message holds the shell's error, which includes "SQL error".
        EXPECT_TRUE(shown[0].contains(QLatin1String("SQL error"))) << shown[0].toStdString();
        EXPECT_EQ(window->stage(), SchemaWindow::Stage::Defining);
        // The window stays in Defining with three rows: the two defined rows and the empty row
        // still in progress.
        EXPECT_EQ(window->RowCount(), 3);  // the rows kept, the one in progress back
    }

    // A failing insert counts no record.
    const QString db = DataSet(QStringLiteral("shop.db3"));
    Define(db, QStringLiteral("parts"), kCustomer);
    platform.calls.clear();
    // Dropping the table behind the window's back makes the next insert fail.
    ASSERT_EQ(Sql(db, QStringLiteral("drop table parts;")), QString());
    SaveRecord({QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(QLatin1String("no such table")));
    // The failed insert shows sqlite's "no such table" error and leaves the record count at 0.
    EXPECT_EQ(Box("ObjCount")->text(), QStringLiteral("0"));
}

TEST_F(Kovschema, AThousandFieldRowsAreDefinedAndSaved) {
    const QString db = DataSet(QStringLiteral("wide.db3"));
    Start(db, QStringLiteral("wide"));
    // A thousand fields of length 1 each: a row count of 1001 includes the empty row left open for
    // the next field, and the record length sums to 1000.
    for (int i = 0; i < 1000; ++i)
        DefineField(i, {QString(), QStringLiteral("f%1").arg(i), QStringLiteral("1"), QString(), QStringLiteral("1")});
    EXPECT_EQ(window->RowCount(), 1001);
    EXPECT_EQ(Box("RecLen")->text(), QStringLiteral("1000"));
    Find<QPushButton>(QStringLiteral("cmdCreateDone"))->click();
    // Creation drops the empty open row, and the table gets 1001 columns: rsID plus the thousand
    // fields.
    EXPECT_EQ(window->RowCount(), 1000);
    EXPECT_EQ(Sql(db, QStringLiteral("select count(*) from pragma_table_info('wide');")), QStringLiteral("1001"));
}

TEST_F(Kovschema, StartSettingsComeFromKovinitAndTheCommandLine) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Grafics")));
    // The pictures are created first, because settings that name a missing file give no picture.
    for (const char* name : {"back.jpg", "own.gif", "Grafics/Fade.jpg"}) {
        QFile picture(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("picture");
    }
    // Each call rewrites kovinit.txt in the folder and then reads the settings from that folder
    // together with the given command line.
    const auto settings = [this](const QByteArray& init, const QString& commandLine) {
        QFile file(folder.filePath(QStringLiteral("kovinit.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(init);
        file.close();
        return schema::ReadStartSettings(folder.path(), commandLine);
    };
    const QString back = folder.filePath(QStringLiteral("back.jpg"));
    const QString own = folder.filePath(QStringLiteral("own.gif"));
    const QString fade = folder.filePath(QStringLiteral("Grafics/Fade.jpg"));
    // Each case gives the kovinit.txt content, the command line, the expected picture path (empty
    // for none) and the expected label colour. On the command line a picture and a colour are
    // separated by a comma or a semicolon, spaces and quotes are stripped, "&H000000FF&" reads as
    // 0xFF, and a word such as red gives no colour. Files are matched with backslashes and any
    // letter case. Unreadable bytes, or a command line of nothing but separators, give neither
    // setting.
    const struct {
        QByteArray init;
        QString commandLine;
        QString picture;
        std::optional<qint32> colour;
    } kCases[] = {
        {"", QStringLiteral("back.jpg,&H000000FF&"), back, 0xFF},
        {"", QStringLiteral(" back.jpg;\"&H0000FF00&\" "), back, 0xFF00},
        {"", QStringLiteral("missing.jpg,red"), QString(), std::nullopt},
        // Names from a desk written on Windows: backslashes, any letter case.
        {"", QStringLiteral("grafics\\FADE.JPG,&H000000FF&"), fade, 0xFF},
        {"allback=GRAFICS\\fade.jpg\r\n", QString(), fade, std::nullopt},
        {"kovschemaback=own.gif\r\nallback=back.jpg\r\n", QString(), back, std::nullopt},
        {"KovSchemaBack=own.gif\r\nallback=missing.jpg\r\n", QStringLiteral("back.jpg"), own, std::nullopt},
        {"allback=kovinit.txt\r\n=back.jpg\r\n", QString(), QString(), std::nullopt},
        {QByteArray("\x00\xff\xfe=\x01allback=\x80\n\r\r", 13), QStringLiteral(",,,,,,"), QString(), std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.commandLine.toStdString() + " / " + c.init.toStdString());
        const schema::StartSettings got = settings(c.init, c.commandLine);
        EXPECT_EQ(got.picture, c.picture);
        EXPECT_EQ(got.labelColour, c.colour);
    }
    // The splitter breaks on comma, semicolon and slash, and keeps the empty item between two
    // adjacent separators.
    EXPECT_EQ(schema::SplitCommandLine(QStringLiteral("a,b;;c/d")), (QStringList{"a", "b", "", "c", "d"}));

    // With an empty first item on the command line, the picture comes from kovinit's allback
    // entry. The colour value 0xFF is applied to the labels as red (255, 0, 0).
    settings("allback=back.jpg\r\n", QStringLiteral(",&H000000FF&"));
    Open(QStringLiteral(",&H000000FF&"));
    EXPECT_EQ(window->Picture(), back);
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Lblset(0)"))->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LblNoFldRec"))->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// The field definitions without a window: each confirmed box's answer, then the statements made from
// what was stored.
TEST(KovschemaFields, EachStepAnswersWhatTheWindowDoesNext) {
    using schema::StepAnswer;
    // The definitions persist across every step below. Each Step takes the row, the column, the
    // confirmed text and the number of fields added so far, and returns what the window should
    // show and where its focus goes.
    schema::FieldDefinitions definitions;
    // Each step gives the expected message, the replacement box text, the new record length,
    // whether a field was added and the focus row and column. A focus row of -1 means the focus
    // does not move.
    const struct {
        int row;
        Column column;
        const char* text;
        int count;
        QString message;
        std::optional<QString> boxText;
        std::optional<int> recordLength;
        bool fieldAdded;
        int focusRow;
        Column focusColumn;
    } kSteps[] = {
        {0, Column::Description, "Name of customer", 0, {}, {}, {}, false, 0, Column::Name},
        {0, Column::Name, "  ", 0, {}, {}, {}, false, -1, Column::Description},
        {0, Column::Name, "select", 0, schema::kNameRule, QString(), {}, false, 0, Column::Name},
        {0, Column::Name, "RSID", 0, schema::kNameTaken, QString(), {}, false, 0, Column::Name},
        {0, Column::Name, " cname ", 0, {}, {}, {}, false, 0, Column::Length},
        {0, Column::Length, "", 0, {}, QStringLiteral("20"), {}, false, 0, Column::Length},
        {0, Column::Length, "0", 0, {}, QString(), {}, false, 0, Column::Length},
        {0, Column::Length, "12x", 0, {}, QString(), {}, false, 0, Column::Length},
        {0, Column::Length, "30", 0, {}, {}, 30, false, 0, Column::Type},
        {0, Column::Type, " i ", 0, {}, QStringLiteral("I"), {}, false, 0, Column::Occurs},
        {0, Column::Occurs, "0", 0, {}, QStringLiteral("1"), {}, true, 1, Column::Description},
        // The second row: a taken name, a row confirmed before it is whole, then a whole one.
        {1, Column::Name, "CNAME", 1, schema::kNameTaken, QString(), {}, false, 1, Column::Name},
        {1, Column::Type, "", 1, {}, QStringLiteral("S"), {}, false, 1, Column::Occurs},
        {1, Column::Occurs, "2", 1, {}, QStringLiteral("2"), {}, false, 1, Column::Name},
        {1, Column::Name, "city", 1, {}, {}, {}, false, 1, Column::Length},
        {1, Column::Occurs, "3", 1, {}, QStringLiteral("3"), {}, false, 1, Column::Length},
        {1, Column::Length, "5", 1, {}, {}, 35, false, 1, Column::Type},
        {1, Column::Occurs, "3", 1, {}, QStringLiteral("3"), {}, true, 2, Column::Description},
        // An earlier row corrected in place adds no field.
        {0, Column::Occurs, "4", 2, {}, QStringLiteral("4"), {}, false, 1, Column::Description},
    };
    // Traced record length: row 0's length 30 gives 30, and row 1's length 5 later gives 35 = 30 +
    // 5. Confirming Occurs on a row that is not yet whole sends the focus to its first missing
    // box, first Name and then Length.
    for (const auto& c : kSteps) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(int(c.column)) + " " + c.text);
        const StepAnswer answer = definitions.Step(c.row, c.column, QString::fromLatin1(c.text), c.count);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_EQ(answer.boxText, c.boxText);
        EXPECT_EQ(answer.recordLength, c.recordLength);
        EXPECT_EQ(answer.fieldAdded, c.fieldAdded);
        EXPECT_EQ(answer.focusRow, c.focusRow);
        // The focus column is compared only when the focus moves.
        if (c.focusRow >= 0) {
            EXPECT_EQ(answer.focusColumn, c.focusColumn);
        }
    }

    // Lists(2) returns the user field names and five "| "-joined lists: descriptions, names,
    // types, lengths and occurs. Each list starts with the key column, and only the last has no
    // trailing separator. Row 0's corrected occurs of 4 shows up in the last list.
    const schema::RecordSetLists lists = definitions.Lists(2);
    EXPECT_EQ(lists.names, (QStringList{"cname", "city"}));
    EXPECT_EQ(lists.lists, (QStringList{"Record ID| Name of customer| city| ", "rsid| cname| city| ", "S| I| S| ",
                                        "50| 30| 5| ", "1| 4| 3"}));
    // The key column comes first as an autoincrementing integer primary key, and every user field
    // is declared as text.
    EXPECT_EQ(schema::FieldDefinitions::CreateTable(QStringLiteral("cust"), lists.names),
              QStringLiteral("Create Table cust ( rsID integer primary key autoincrement, cname text, city text ) ;"));
    // Values are quoted with apostrophes doubled, so O'Neil becomes 'O''Neil'.
    EXPECT_EQ(schema::FieldDefinitions::InsertRecord(QStringLiteral("cust"), lists.names, {"O'Neil", "Cork"}),
              QStringLiteral("insert into cust (  cname, city )   Values ( 'O''Neil', 'Cork' ); "));
    // The dump is a script of three sqlite3 shell dot-commands separated by CRLF: send output to
    // the file, dump the table, quit.
    EXPECT_EQ(schema::FieldDefinitions::DumpTable(QStringLiteral("cust"), QStringLiteral("/tmp/custMK.sql")),
              QStringLiteral(".output \"/tmp/custMK.sql\"\r\n.dump cust\r\n.quit"));
}

TEST(KovschemaSql, TheResultCopyIsOneLineWithBlankRunsCollapsed) {
    // CR, LF, tabs and runs of them each become one space: "a,b\r\nc\t\td  \n\ne\n" gives "a,b c d
    // e ", so the final newline becomes a trailing space. An empty input stays empty.
    EXPECT_EQ(schema::OneLine("a,b\r\nc\t\td  \n\ne\n"), QByteArray("a,b c d e "));
    EXPECT_EQ(schema::OneLine(""), QByteArray());
}

}  // namespace
}  // namespace kov::test
