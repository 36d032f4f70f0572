// kovlite's runtime on a scripted platform: its recognition table, its kinds, its clipboard words,
// its file list for start= and the commands it does differently or not at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include "apps/kovlite/LiteRuntime.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "tests/gui/ScreenFixture.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;

// This line becomes text box 1 in every test that opens a window with a text line.
const QString kTextLine = QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,100,3000,0,0,,,,,,,,,");

class KovliteTest : public ::testing::Test {
protected:
    // Members are built in declaration order. The runtime comes first, on the scripted platform,
    // then prepared, whose comma expression runs lite::PrepareRuntime and yields true. Preparation
    // therefore happens before the screen is constructed from the runtime.
    KovliteTest() : runtime(platform), prepared((lite::PrepareRuntime(runtime), true)), screen(runtime) {
        runtime.SetProgramFolder(folder.path());
        // start= builds its program paths from this folder, as the expected /suite/kov calls show.
        runtime.SetExecutableFolder(QStringLiteral("/suite"));
        runtime.SetScreen(&screen);
        lite::RegisterCommands(runtime, screen);
        Trace::SetOn(true);
        // Every trace line is appended to trace, which tests clear and compare word for word.
        Trace::SetSink([this](const QString& line) { trace << line; });
    }
    // The global sink captures this, so it is removed before the fixture dies. Members are
    // destroyed in reverse order, the screen before the runtime, so the runtime's screen pointer
    // is cleared here first.
    ~KovliteTest() override {
        Trace::SetSink({});
        Trace::SetOn(false);
        runtime.SetScreen(nullptr);
    }
    static void TearDownTestSuite() { kov::screen::SelectModules({}); }

    QWidget* Object(Kind kind, int n) { return screen.Object(kind, n); }

    // Each line is written as UTF-8 and ends in CRLF, the last one too. The helper returns false
    // if lite.prc cannot be written, and otherwise returns what ScreenFileOpen reports.
    bool Open(const QStringList& lines) {
        const QString path = folder.filePath(QStringLiteral("lite.prc"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        file.close();
        return screen.ScreenFileOpen(path);
    }
    // Leaves an empty file; a failed open ends the test through ASSERT_TRUE, which returns from
    // this void helper.
    void Touch(const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir folder;
    ScriptedPlatform platform;
    Runtime runtime;
    bool prepared;
    lite::LiteScreen screen;
    QStringList trace;
};

TEST_F(KovliteTest, RecognitionFollowsItsOwnTable) {
    struct Case {
        const char* text;
        Rule rule;
        Family family;
    };
    // kov: butn= a shortcut, webspec= a new object, clip and list words their families.
    for (const Case& c : {
             Case{"butn=", Rule::Exact, Family::Count_},
             Case{"webo=", Rule::Exact, Family::Count_},
             Case{"webspec=web object,cornsilk", Rule::Exact, Family::Count_},
             Case{"gridspec=g,green", Rule::ObjectCreation, Family::Count_},
             Case{"txtspec=t,", Rule::ObjectCreation, Family::Count_},
             Case{"picplay=1;a.avi", Rule::Family, Family::Picture},
             Case{"playvideo=a", Rule::Family, Family::Picture},
             Case{"vidstop=", Rule::Family, Family::Picture},
             Case{"animplay=1;a.gif", Rule::Family, Family::Picture},
             Case{"clipfrtext=1", Rule::Exact, Family::Count_},
             Case{"clip2pic=1", Rule::Exact, Family::Count_},
             Case{"zmsgbox=hi", Rule::Family, Family::MessageMenu},
             Case{"smenu=a", Rule::Family, Family::MessageMenu},
             Case{"borderfix=", Rule::Family, Family::PopupMenu},
             Case{"popmenu=x", Rule::Family, Family::PopupMenu},
             Case{"remoteon=", Rule::Family, Family::Link},
             Case{"diagrun=", Rule::Family, Family::Dialog},
             Case{"listadd=x", Rule::Exact, Family::Count_},
             Case{"gridrows=1", Rule::Exact, Family::Count_},
             Case{"checkon=1", Rule::Exact, Family::Count_},
             Case{"webgo=x", Rule::Exact, Family::Count_},
             Case{"mvarin=1;getlist=x", Rule::Family, Family::GetList},
         }) {
        // Each word is recognised against kovlite's table. Family is compared only for
        // Rule::Family, so Family::Count_ in the other cases is never checked.
        const Recognition recognition = Dispatcher::Recognise(QLatin1String(c.text), lite::Table());
        EXPECT_EQ(recognition.rule, c.rule) << c.text;
        if (c.rule == Rule::Family) {
            EXPECT_EQ(recognition.family, c.family) << c.text;
        }
    }
    // kov's own table is untouched by kovlite's.
    EXPECT_EQ(Dispatcher::Recognise(QStringLiteral("butn=")).rule, Rule::Shortcut);
    EXPECT_EQ(Dispatcher::Recognise(QStringLiteral("clip2pic=1")).family, Family::Picture);
}

TEST_F(KovliteTest, ScreenHoldsItsKindsOnly) {
    // The file declares a grid, a list box and a check box, yet only the button and the text box
    // become objects.
    ASSERT_TRUE(Open({kTestWindow, kTestButton,
                      QStringLiteral("gridspec=g,green,black,tahoma,-1,0,0,600,600,3600,2500,green,black,,,,,,0,,,,,"),
                      QStringLiteral("listbspec=l,yellow,black,tahoma,10,-1,10,10,10,400,600,2500,2200,0,a,b,"),
                      QStringLiteral("checkspec=c,M,teal,yellow,impact,14,14,0,0,0,400,600,5000,1600,0,0,,,,,,"),
                      kTextLine}));
    EXPECT_NE(Object(Kind::Button, 1), nullptr);
    EXPECT_NE(Object(Kind::Text, 1), nullptr);
    for (Kind kind : {Kind::Grid, Kind::ListBox, Kind::Check, Kind::Picture})
        EXPECT_EQ(Object(kind, 1), nullptr) << int(kind);
    // The lines of missing kinds as commands create nothing either; the shortcut does not exist.
    runtime.RunCommand(QStringLiteral("listbspec=l,yellow,black,tahoma,10,-1,10,10,10,400,600,2500,2200,0,a,"));
    runtime.RunCommand(QStringLiteral("butn="));
    EXPECT_EQ(Object(Kind::ListBox, 1), nullptr);
    EXPECT_EQ(Object(Kind::Button, 2), nullptr);
    runtime.RunCommand(kTestButton);
    EXPECT_NE(Object(Kind::Button, 2), nullptr);
}

TEST_F(KovliteTest, ClipboardCommandsWork) {
    ASSERT_TRUE(Open({kTestWindow, kTextLine}));
    auto* box = static_cast<QPlainTextEdit*>(Object(Kind::Text, 1));
    box->setPlainText(QStringLiteral("abcde"));
    QTextCursor cursor = box->textCursor();
    // Setting position 1 and then 3 with KeepAnchor selects characters 1 and 2 of "abcde", so
    // clipfrtext=1 copies "bc".
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    runtime.RunCommand(QStringLiteral("clipfrtext=1"));
    EXPECT_EQ(platform.clipboard, QStringLiteral("bc"));

    // Without KeepAnchor the cursor collapses at the end, position 5, and clip2text= inserts there
    // with the spaces of " XY " dropped, giving "abcdeXY".
    cursor.setPosition(5);
    box->setTextCursor(cursor);
    platform.clipboard = QStringLiteral(" XY ");
    runtime.RunCommand(QStringLiteral("clip2text=1"));
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("abcdeXY"));

    runtime.RunCommand(QStringLiteral("clipform="));
    // clipform= stores an encoded image of the window; decoded, it must match the window's size.
    const QImage shot = QImage::fromData(platform.clipboardImage);
    EXPECT_EQ(shot.size(), screen.Window()->size());

    // The scripted answer "shot" becomes shot.bmp in the program folder, and that file has the
    // same size as the clipform= image.
    platform.Answer(QStringLiteral("shot"));
    runtime.RunCommand(QStringLiteral("clip2file="));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("shot.bmp"))).size(), shot.size());

    // clip2pic= is not a kovlite word.
    runtime.RunCommand(QStringLiteral("clip2pic=1"));
    EXPECT_TRUE(trace.contains(QStringLiteral("command clip2pic=1: ignored, unknown word clip2pic=")))
        << trace.join(QLatin1Char('\n')).toStdString();
}

TEST_F(KovliteTest, StartRunsTheFolderFilesWithProcessFilesInKov) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("batch")));
    // The folder holds two runnable files, a text file and a subfolder named inner.
    for (const char* name : {"batch/b.prc", "batch/A.mnu", "batch/c.txt"}) Touch(QLatin1String(name));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("batch/inner")));
    runtime.RunCommand(QStringLiteral("start=batch"));
    const QString home = folder.path();
    // The .prc and .mnu files each start kov from /suite with a backslash path relative to the
    // program folder, which is also the working folder. A.mnu comes before b.prc, and the
    // subfolder starts nothing.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("StartProgram")),
              QStringList({QStringLiteral("StartProgram|/suite/kov|batch\\A.mnu|normal|") + home,
                           QStringLiteral("StartProgram|/suite/kov|batch\\b.prc|normal|") + home}));
    // The text file goes to OpenDocument instead of kov.
    ASSERT_EQ(platform.CallsTo(QStringLiteral("OpenDocument")).size(), 1);
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("OpenDocument")).first().endsWith(QStringLiteral("batch/c.txt")));

    // A folder that is not there, or a file, runs nothing.
    platform.calls.clear();
    // A missing folder and a path that names a file both leave the call log empty.
    runtime.RunCommand(QStringLiteral("start=missing"));
    runtime.RunCommand(QStringLiteral("start=batch\\c.txt"));
    EXPECT_TRUE(platform.calls.isEmpty()) << platform.calls.join(QLatin1Char('\n')).toStdString();
}

TEST_F(KovliteTest, WordsItLacksAreTracedAndDoNothing) {
    ASSERT_TRUE(Open({kTestWindow, kTextLine}));
    struct Case {
        const char* text;
        const char* word;
    };
    // Each unknown word yields exactly one trace line, naming the whole command and its word up to
    // and including '='.
    for (const Case& c : {Case{"listadd=x", "listadd="}, Case{"gridrows=2", "gridrows="},
                          Case{"treeload=t.txt", "treeload="}, Case{"checkon=1", "checkon="},
                          Case{"webgo=x", "webgo="}, Case{"comb2=1", "comb2="}, Case{"makeprc=", "makeprc="},
                          Case{"selgrid=1", "selgrid="}, Case{"db2tree=a", "db2tree="}}) {
        trace.clear();
        runtime.RunCommand(QLatin1String(c.text));
        EXPECT_EQ(trace, QStringList(QStringLiteral("command %1: ignored, unknown word %2")
                                         .arg(QLatin1String(c.text), QLatin1String(c.word))));
    }
    // Recognised, and nothing happens: no dialog, no file, no object changed.
    platform.calls.clear();
    // These words are recognised yet make no platform call, and text box 1 still exists
    // afterwards.
    for (const char* text : {"picplay=1;movie.avi", "animplay=1;a.gif", "savescreen=", "saveprocess=",
                             "morph=1;text"})
        runtime.RunCommand(QLatin1String(text));
    EXPECT_TRUE(platform.calls.isEmpty()) << platform.calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(Object(Kind::Text, 1), nullptr);
}

TEST_F(KovliteTest, SharedCommandsThatBehaveDifferently) {
    ASSERT_TRUE(Open({kTestWindow, kTextLine}));
    RuntimeState& state = runtime.state();
    // Opening the screen leaves Table at "1".
    EXPECT_EQ(state.Var(Variable::Table), QStringLiteral("1"));

    // seltable= keeps only the numeric value.
    screen.SetTextBoxText(1, QStringLiteral("12abc"));
    // Only a leading number is kept: "journal" gives 0, "2.50" gives 2.5 and "-7 rows" gives -7.
    // "text1" reads text box 1, and its "12abc" gives 12.
    for (const auto& [argument, table] : {std::pair{"3", "3"}, std::pair{"journal", "0"}, std::pair{"2.50", "2.5"},
                                          std::pair{"text1", "12"}, std::pair{"-7 rows", "-7"}}) {
        runtime.RunCommand(QStringLiteral("seltable=") + QLatin1String(argument));
        EXPECT_EQ(state.Var(Variable::Table), QLatin1String(table)) << argument;
    }

    // Unknown variables stay as written; the others are replaced.
    state.Var(Variable::CurrObj) = QStringLiteral("text");
    state.Var(Variable::User) = QStringLiteral("ann");
    // [table] becomes -7, left by the last seltable=, and [user] becomes ann. The four names
    // kovlite lacks stay as written.
    EXPECT_EQ(runtime.Substitute(QStringLiteral("[currobj] [currindex] [webindex] [webno] [user] [table]")),
              QStringLiteral("[currobj] [currindex] [webindex] [webno] ann -7"));

    // xrun= hands its whole argument to one item: a single mvarin= keeps both lines.
    runtime.RunCommand(QStringLiteral("xrun=  mvarin=3;@@a\r\nb  "));
    EXPECT_EQ(state.Mem(3), QStringLiteral("a\r\nb"));

    // An empty caption also toggles the border's buttons.
    runtime.RunCommand(QStringLiteral("caption=Lite"));
    const Qt::WindowFlags before = screen.Window()->windowFlags();
    EXPECT_EQ(screen.Window()->windowTitle(), QStringLiteral("Lite"));
    // A caption of spaces clears the title, and the XOR with the old flags shows that exactly the
    // minimize and maximize hints flipped.
    runtime.RunCommand(QStringLiteral("caption=  "));
    EXPECT_EQ(screen.Window()->windowTitle(), QString());
    EXPECT_EQ(screen.Window()->windowFlags() ^ before,
              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

}  // namespace
}  // namespace kov::test
