// Window and object commands on the real screen, and the core commands that reach the screen's
// objects (query2=, msgbox=, passclr=).
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QtTest/QTest>

#include "core/commands/CoreCommands.h"
#include "core/data/SqlRunner.h"
#include "screen/Units.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;

// Spec lines passed to Open(). The test expects kPassword's box to open holding the text "secret".
const QString kText = QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,2000,3000,0,0,,,,,,,,,");
const QString kPassword = QStringLiteral("passspec=,,white,black,arial,9,,300,100,3000,2000,*,,secret,");

// Returns an empty string when the file cannot be opened, so a missing file compares the same as
// an empty one.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Registers the core commands on the runtime's dispatcher at construction, so every RunCommand in
// these tests reaches them. Text() and Combo() cast whatever Object() returns for that kind and
// number. They give null for a deleted object, because Object() returns null for one.
class WindowCommandsTest : public ScreenTest {
protected:
    WindowCommandsTest() { RegisterCoreCommands(runtime.dispatcher()); }
    QPlainTextEdit* Text(int n) { return static_cast<QPlainTextEdit*>(Object(Kind::Text, n)); }
    QComboBox* Combo(int n) { return static_cast<QComboBox*>(Object(Kind::Combo, n)); }
};

TEST_F(WindowCommandsTest, CoreCommandsReadAndFillTheScreensObjects) {
    ASSERT_TRUE(Open({kTestWindow, kText, kText, kText, kTestCombo, kPassword}));
    // The query2= commands below run against this data set. RunSql builds table t with three rows
    // from sqlText before any command runs.
    runtime.state().currentDataSet = QStringLiteral("data.db3");
    runtime.state().sqlText =
        QStringLiteral("create table t(a,b);\\n insert into t values(1,'x'),(2,'y'),(3,'z');");
    RunSql(runtime, runtime.state().currentDataSet);

    // query2= fills the combo in result order and shows the first line; comb2= hands it on.
    runtime.RunCommand(QStringLiteral("query2=comb1;select a from t order by a;"));
    ASSERT_EQ(Combo(1)->count(), 3);
    EXPECT_EQ(Combo(1)->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(Combo(1)->itemText(2), QStringLiteral("3"));
    EXPECT_EQ(Combo(1)->currentText(), QStringLiteral("1"));
    runtime.RunCommand(QStringLiteral("comb2=1;2"));
    // Text box 2 receives the combo's shown item, "1".
    EXPECT_EQ(screen.TextBoxText(2), QStringLiteral("1"));

    // query2= into a text box inserts at the caret, which counts a line break as two characters,
    // and the saved text follows.
    screen.SetTextBoxText(3, QStringLiteral("l1\r\nl2 end"));
    // Worked example on "l1\r\nl2 end". The widget stores the break as one character, so position
    // 5 is after "l1", the break and "l2". TextBoxCursor counts the break as two and reports 6.
    // Inserting "y" there gives "l1\r\nl2y end".
    QTextCursor cursor = Text(3)->textCursor();
    cursor.setPosition(5);  // after "l1", the break and "l2"
    Text(3)->setTextCursor(cursor);
    EXPECT_EQ(screen.TextBoxCursor(3), 6);
    runtime.RunCommand(QStringLiteral("query2=text3;select b from t where a=2;"));
    EXPECT_EQ(screen.TextBoxText(3), QStringLiteral("l1\r\nl2y end"));
    // Field 21 of the text box's record is expected to mirror the box's text after the insert.
    EXPECT_EQ(screen.Record(Kind::Text, 3)->at(21), QStringLiteral("l1\r\nl2y end"));

    // msgbox=3 shows text box 3; passclr= empties the password box.
    runtime.RunCommand(QStringLiteral("msgbox=3"));
    // msgbox= goes through the platform's MessageBox. The recorded call line carries the box's
    // text.
    ASSERT_FALSE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).last().contains(QStringLiteral("l2y end")));
    EXPECT_EQ(static_cast<QLineEdit*>(Object(Kind::Password, 1))->text(), QStringLiteral("secret"));
    runtime.RunCommand(QStringLiteral("passclr="));
    EXPECT_EQ(static_cast<QLineEdit*>(Object(Kind::Password, 1))->text(), QString());

    // Opening a screen forgets the data sets the last one registered.
    runtime.state().dataSetRegistry.entries.append(RegisteredDataSet());
    runtime.state().dataSetRegistry.current = 0;
    ASSERT_TRUE(Open({kTestWindow, kText}, QStringLiteral("second.prc")));
    EXPECT_TRUE(runtime.state().dataSetRegistry.entries.isEmpty());
    EXPECT_EQ(runtime.state().dataSetRegistry.current, -1);
}

TEST_F(WindowCommandsTest, Reclist2CutsMem0IntoAComboOrATextBox) {
    ASSERT_TRUE(Open({kTestWindow, kText, kTestCombo}));
    const int before = Combo(1)->count();
    QString& mem0 = runtime.state().Mem(0);
    mem0 = QStringLiteral("x,y,z");
    // Each form must add nothing: comb9 names a combo that does not exist, cmb1 is not a kind
    // name, and the last form has no target.
    for (const char* ignored : {"reclist2=comb9;,", "reclist2=cmb1;,", "reclist2=;,"})
        runtime.RunCommand(QLatin1String(ignored));
    EXPECT_EQ(Combo(1)->count(), before);

    // The kind name is accepted in upper case. mem0 "x,y,z" is cut on ",": each piece is appended,
    // the last becomes current, and mem0 is left holding the first piece, "x".
    runtime.RunCommand(QStringLiteral("reclist2=COMB1;,"));
    ASSERT_EQ(Combo(1)->count(), before + 3);
    EXPECT_EQ(Combo(1)->itemText(before), QStringLiteral("x"));
    EXPECT_EQ(Combo(1)->itemText(before + 2), QStringLiteral("z"));
    EXPECT_EQ(Combo(1)->currentText(), QStringLiteral("z"));
    EXPECT_EQ(mem0, QStringLiteral("x"));

    // The caret at 1 sits between the brackets. With mem0 " p | q ", the expected result is "p
    // \r\n q" inserted there: the outer spaces go, the inner ones stay, and the pieces are joined
    // by a line break.
    screen.SetTextBoxText(1, QStringLiteral("[]"));
    QTextCursor cursor = Text(1)->textCursor();
    cursor.setPosition(1);
    Text(1)->setTextCursor(cursor);
    mem0 = QStringLiteral(" p | q ");
    runtime.RunCommand(QStringLiteral("reclist2=text1;&"));
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("[p \r\n q]"));
    EXPECT_EQ(screen.Record(Kind::Text, 1)->at(21), screen.TextBoxText(1));

    // combsave= writes every item, one per line, where the save dialog says.
    const QString saved = folder.filePath(QStringLiteral("items.txt"));
    // Queues the path the save dialog will answer with.
    platform.Answer(saved);
    runtime.RunCommand(QStringLiteral("combsave=1;items.txt"));
    QStringList expected;
    for (int i = 0; i < Combo(1)->count(); ++i) expected << Combo(1)->itemText(i);
    // Expected file contents: each item on its own line, then one extra empty line. Two items
    // "a","b" would give "a\r\nb\r\n\r\n".
    EXPECT_EQ(ReadText(saved), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n"));
    EXPECT_TRUE(
        platform.CallsTo(QStringLiteral("SaveFileDialog")).last().contains(QStringLiteral("items.txt")));
    // No answer is queued, so the dialog returns an empty path.
    runtime.RunCommand(QStringLiteral("combsave=1"));  // cancelled: nothing written, mem0 empty
    EXPECT_EQ(mem0, QString());
}

TEST_F(WindowCommandsTest, TextattrChangesTheWholeBox) {
    ASSERT_TRUE(Open({kTestWindow, kText}));
    // The attribute name matches regardless of case, as "Bold" here and "bold" at the end show.
    runtime.RunCommand(QStringLiteral("textattr=1;Bold;1"));
    EXPECT_TRUE(Text(1)->font().bold());
    runtime.RunCommand(QStringLiteral("textattr=1;size;14"));
    EXPECT_EQ(Text(1)->font().pointSize(), 14);
    runtime.RunCommand(QStringLiteral("textattr=1;under;1"));
    EXPECT_TRUE(Text(1)->font().underline());
    // A snapshot of the palette, so the next two commands can be shown to change nothing.
    const QPalette before = Text(1)->palette();
    runtime.RunCommand(QStringLiteral("textattr=1;colour;red"));  // no such attribute
    runtime.RunCommand(QStringLiteral("textattr=2;fore;red"));    // no such box
    EXPECT_EQ(Text(1)->palette(), before);
    runtime.RunCommand(QStringLiteral("textattr=1;fore;red"));
    EXPECT_EQ(Text(1)->palette().color(QPalette::Text), QColor(Qt::red));
    runtime.RunCommand(QStringLiteral("textattr=1;bold;0"));
    EXPECT_FALSE(Text(1)->font().bold());
}

TEST_F(WindowCommandsTest, DeletedObjectsLeaveTheScreenAndTheSavedFile) {
    // Three buttons, the second labelled "Gone", then a text box, a password box and a grid. The
    // save at the end shows which of these survive.
    ASSERT_TRUE(
        Open({kTestWindow, kTestButton, QString(kTestButton).replace(QStringLiteral(",B,"), QStringLiteral(",Gone,")),
              kTestButton, kText, kPassword, QStringLiteral("gridspec=g,,,,,,,,,,,,,,,,,,,,,,,,,")}));
    // Filled so the test can see delobj= empty mem0.
    runtime.state().Mem(0) = QStringLiteral("left over");
    runtime.RunCommand(QStringLiteral("delobj=2;BUTN"));
    EXPECT_EQ(Object(Kind::Button, 2), nullptr);
    EXPECT_EQ(screen.Count(Kind::Button), 3);  // numbers are never reused
    EXPECT_EQ(runtime.state().Mem(0), QString());
    runtime.RunCommand(QStringLiteral("butnon=2"));  // a deleted object takes no command
    // A password box is not removed by delobj=.
    runtime.RunCommand(QStringLiteral("delobj=1;pass"));
    EXPECT_NE(Object(Kind::Password, 1), nullptr);
    runtime.RunCommand(QStringLiteral("delobj=1;grid"));
    runtime.RunCommand(QStringLiteral("delobj=1;text"));
    EXPECT_FALSE(screen.HasTextBox(1));
    // These run against the deleted text box. The test only requires that they return.
    runtime.RunCommand(QStringLiteral("textclr=1"));
    runtime.RunCommand(QStringLiteral("setfoc=1"));
    // An out-of-range number, an unknown kind and a far number each leave button 1 in place.
    runtime.RunCommand(QStringLiteral("delobj=9;butn"));
    runtime.RunCommand(QStringLiteral("delobj=1;xxxx"));
    runtime.RunCommand(QStringLiteral("delobj=400;butn"));
    EXPECT_NE(Object(Kind::Button, 1), nullptr);

    // A button that deletes itself from its own click.
    screen.objects().CreateFromSpecLine(
        QStringLiteral("butnspec="),
        QStringLiteral("butnspec=x,,Self,green,arial,9,0,300,900,100,600,delobj=4;butn,,"));
    QTest::mouseClick(Object(Kind::Button, 4), Qt::LeftButton);
    // The removal goes through a deferred delete. Posted DeferredDelete events must be flushed
    // before Object() reports null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Object(Kind::Button, 4), nullptr);

    runtime.state().Mem(0) = kTestButton;
    runtime.RunCommand(QStringLiteral("morph=2;butn"));  // re-specifying brings nothing back

    const QString saved = folder.filePath(QStringLiteral("saved.prc"));
    platform.Answer(saved);
    // The saved screen keeps buttons 1 and 3 only. It has no spec line for the deleted button,
    // text box or grid.
    runtime.RunCommand(QStringLiteral("savescreen="));
    const QString text = ReadText(saved);
    EXPECT_EQ(text.count(QStringLiteral("butnspec=")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("Gone")));
    EXPECT_FALSE(text.contains(QStringLiteral("txtspec=")));
    EXPECT_FALSE(text.contains(QStringLiteral("gridspec=")));
}

TEST_F(WindowCommandsTest, WindowCommandsChangeTheWindowAndItsSpec) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPassword}));
    QWidget* window = screen.Window();
    // A reference to the live window spec fields, so each check below sees the values written by
    // the last command.
    const QStringList& f = screen.spec().window.fields;
    const int width = window->width();
    // Only the first part is given, so only the height changes. Field 6 takes the value as given.
    runtime.RunCommand(QStringLiteral("winsize=5000;"));
    EXPECT_EQ(window->height(), screen::ToPixels(5000));
    EXPECT_EQ(window->width(), width);
    EXPECT_EQ(f[6], QStringLiteral("5000"));
    EXPECT_EQ(f[9], QStringLiteral("6000"));
    // An empty first part leaves the height alone.
    runtime.RunCommand(QStringLiteral("winsize=;7500"));
    EXPECT_EQ(window->height(), screen::ToPixels(5000));
    EXPECT_EQ(window->width(), screen::ToPixels(7500));
    runtime.RunCommand(QStringLiteral("winsize="));  // empty: nothing
    EXPECT_EQ(window->width(), screen::ToPixels(7500));

    // Only the second part is given. Field 8 and the window's y take it, and field 7 is written as
    // "0".
    runtime.RunCommand(QStringLiteral("winmove=;300"));
    EXPECT_EQ(f[8], QStringLiteral("300"));
    EXPECT_EQ(f[7], QStringLiteral("0"));
    EXPECT_EQ(window->y(), screen::ToPixels(300));
    EXPECT_TRUE(window->isVisible());

    // winfresh= sizes down and back again.
    runtime.RunCommand(QStringLiteral("winfresh="));
    EXPECT_EQ(window->height(), screen::ToPixels(5000));
    EXPECT_EQ(window->width(), screen::ToPixels(7500));

    // winvis= flips visibility. The check on elapsed shows it waited 100 ms through the platform's
    // Sleep, which adds to elapsed instead of blocking.
    runtime.RunCommand(QStringLiteral("winvis="));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(platform.elapsed, 100);
    runtime.RunCommand(QStringLiteral("winvis="));
    EXPECT_TRUE(window->isVisible());

    // winimg=: a cancelled dialog changes nothing; a relative name lies in the program folder.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("back.png"))));
    // No answer is queued, so the dialog returns empty and field 0 stays empty.
    runtime.RunCommand(QStringLiteral("winimg="));
    EXPECT_EQ(f[0], QString());
    runtime.RunCommand(QStringLiteral("winimg=back.png"));
    // The relative name is joined onto the program folder's path.
    EXPECT_EQ(f[0], folder.path() + QStringLiteral("/back.png"));

    // passmove= and passsize= work the same way on the password box, and store nothing.
    QWidget* password = Object(Kind::Password, 1);
    // A copy, so the record can be compared after the move and resize.
    const SpecRecord passwordRecord = *screen.Record(Kind::Password, 1);
    runtime.RunCommand(QStringLiteral("passmove=;600"));
    runtime.RunCommand(QStringLiteral("passsize=450;"));
    EXPECT_EQ(password->pos(), QPoint(screen::ToPixels(100), screen::ToPixels(600)));
    EXPECT_EQ(password->height(), screen::ToPixels(450));
    EXPECT_EQ(password->width(), screen::ToPixels(2000));
    EXPECT_TRUE(password->isVisible());
    EXPECT_EQ(*screen.Record(Kind::Password, 1), passwordRecord);

    // The test expects the text after protosend= to be stored without its surrounding spaces.
    runtime.RunCommand(QStringLiteral("protosend=  linksend=  "));
    EXPECT_EQ(screen.LinkText(), QStringLiteral("linksend="));
    runtime.RunCommand(QStringLiteral("winmax="));
    // winmax= sets the title to the CurrentProc variable. winnorm= brings back the width set
    // earlier by winsize=.
    EXPECT_EQ(window->windowTitle(), runtime.state().Var(Variable::CurrentProc));
    runtime.RunCommand(QStringLiteral("winnorm="));
    EXPECT_EQ(window->width(), screen::ToPixels(7500));
}

TEST_F(WindowCommandsTest, CurrentObjectsAndPictures) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("red.png"))));
    // Two text boxes, two combos, one image, two grids, no picture or tree objects.
    ASSERT_TRUE(Open({kTestWindow, kText, kText, kTestCombo, kTestCombo, QStringLiteral("imgspec=,,600,100,100,600,,,,,"),
                      QStringLiteral("gridspec=g,,,,,,,,,,,,,,,,,,,,,,,,,"),
                      QStringLiteral("gridspec=h,,,,,,,,,,,,,,,,,,,,,,,,,")}));
    RuntimeState& state = runtime.state();
    runtime.RunCommand(QStringLiteral("seltext=1"));
    runtime.RunCommand(QStringLiteral("selcomb=2"));
    runtime.RunCommand(QStringLiteral("selgrid=2"));
    EXPECT_EQ(state.currentText, 1);
    EXPECT_EQ(state.currentCombo, 2);
    EXPECT_EQ(state.currentGrid, 2);
    // Numbers past the count, and kinds with no objects, leave the current selections as they
    // were.
    runtime.RunCommand(QStringLiteral("seltext=3"));
    runtime.RunCommand(QStringLiteral("selgrid=3"));
    runtime.RunCommand(QStringLiteral("selpic=1"));  // no picture objects on this screen
    runtime.RunCommand(QStringLiteral("seltree=1"));
    EXPECT_EQ(state.currentText, 1);
    EXPECT_EQ(state.currentGrid, 2);
    screen.SetComboText(1, QStringLiteral("1"));
    // The grid number is read from combo 1's text, "1".
    runtime.RunCommand(QStringLiteral("selgrid=comb1"));
    EXPECT_EQ(state.currentGrid, 1);

    // imgin= loads a file into the image and keeps its name.
    runtime.RunCommand(QStringLiteral("imgin=1;missing.png"));
    EXPECT_TRUE(static_cast<QLabel*>(Object(Kind::Image, 1))->pixmap().isNull());
    runtime.RunCommand(QStringLiteral("imgin=1;red.png"));
    EXPECT_FALSE(static_cast<QLabel*>(Object(Kind::Image, 1))->pixmap().isNull());
    // Record field 8 and mem0 hold the name as it was given, not a full path.
    EXPECT_EQ(screen.Record(Kind::Image, 1)->at(8), QStringLiteral("red.png"));
    EXPECT_EQ(state.Mem(0), QStringLiteral("red.png"));
}

TEST_F(WindowCommandsTest, BannerTakesItsTextFromAFile) {
    QFile file(folder.filePath(QStringLiteral("news.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One line break and one tab, read back as "ab c    d".
    file.write("ab\r\nc\td");
    file.close();
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("lblspec=l,0123,trans,arial,9,0,black,0,0,300,100,100,3000")}));
    auto* label = static_cast<QLabel*>(Object(Kind::Label, 1));
    // No answer is queued, so the dialog is cancelled and no banner starts. The label keeps its
    // spec text "0123".
    runtime.RunCommand(QStringLiteral("banon=1;open"));  // dialog cancelled: no banner
    screen.banner().Tick();
    EXPECT_EQ(label->text(), QStringLiteral("0123"));
    runtime.RunCommand(QStringLiteral("banon=1;news.txt"));
    // Each tick drops the first shown character and appends the next one from the source. "0123"
    // becomes "123a", "23ab" and so on. After nine ticks the last four characters pushed are "
    // d". The tenth tick wraps round to push "a".
    for (int i = 0; i < 9; ++i) screen.banner().Tick();  // the text is "ab c    d": nine characters
    EXPECT_EQ(label->text(), QStringLiteral("   d"));
    screen.banner().Tick();  // and starts again
    EXPECT_EQ(label->text(), QStringLiteral("  da"));

    // The clipboard source scrolls the clipboard's text.
    runtime.RunCommand(QStringLiteral("banoff="));
    platform.clipboard = QStringLiteral("xy");
    runtime.RunCommand(QStringLiteral("banon=1;CLIP"));
    screen.banner().Tick();
    screen.banner().Tick();
    // "23xy" means the label was showing "0123" again after banoff=, then "x" and "y" were pushed
    // by two ticks.
    EXPECT_EQ(label->text(), QStringLiteral("23xy"));
}

TEST_F(WindowCommandsTest, LoadedValuesAreKeptForTheSave) {
    ASSERT_TRUE(Open({kTestWindow, kText, QStringLiteral("lblspec=l,Label,trans,arial,9,0,black,0,0,300,100,100,1000")}));
    runtime.RunCommand(QStringLiteral("labelin=1;@@hello"));
    EXPECT_EQ(static_cast<QLabel*>(Object(Kind::Label, 1))->text(), QStringLiteral("hello"));
    // Field 1 of the label's record keeps the loaded text for the save.
    EXPECT_EQ(screen.Record(Kind::Label, 1)->at(1), QStringLiteral("hello"));

    // textin= inserts at the caret; the box keeps its spec colour and size afterwards.
    QFont changed = Text(1)->font();
    changed.setPointSize(20);
    Text(1)->setFont(changed);
    runtime.RunCommand(QStringLiteral("textin=1;@@abc"));
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("abc"));
    // textin= puts back the spec's font size of 9 over the 20 set above.
    EXPECT_EQ(Text(1)->font().pointSize(), 9);
}

}  // namespace
}  // namespace kov::test
