// Object events run the fields of their spec records.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;


// Mouse input for a text box goes to its scroll-area viewport, so tests send presses there instead
// of to the box. The static_cast assumes the widget really is a QAbstractScrollArea.
QWidget* Viewport(QWidget* box) {
    return static_cast<QAbstractScrollArea*>(box)->viewport();
}

// Counting the fields after "butnspec=", field 1 (note=right) runs on a right click and field 12
// (note=left) runs on a left release. The second button has an empty field 12, so it has no
// left-click command.
TEST_F(ScreenTest, ButtonReleasesRunTheirFields) {
    ASSERT_TRUE(Open(
        {kTestWindow, QStringLiteral("butnspec=note=right,tip,One,green,arial,9,0,400,100,100,1200,note=left,,"),
         QStringLiteral("butnspec=quiet,tip,Two,green,arial,9,0,400,100,600,1200,,,")}));
    QWidget* one = Object(Kind::Button, 1);
    // Left is clicked first, then right, so the notes must come out in the order left, right.
    QTest::mouseClick(one, Qt::LeftButton);
    QTest::mouseClick(one, Qt::RightButton);
    EXPECT_EQ(notes, QStringList({QStringLiteral("left"), QStringLiteral("right")}));
    // Running its command does not disable the button.
    EXPECT_TRUE(one->isEnabled());
    // An empty click command runs nothing and leaves the button enabled.
    QTest::mouseClick(Object(Kind::Button, 2), Qt::LeftButton);
    // The count stays at 2, which shows the empty field 12 added no note.
    EXPECT_EQ(notes.size(), 2);
    EXPECT_TRUE(Object(Kind::Button, 2)->isEnabled());
}

// Field 1 is note=right, field 20 is note=mem0 and field 22 gives the box its starting text
// "hello". Enter runs field 20. Because that note reads "hello", mem0 already held the box's text
// when the note ran.
TEST_F(ScreenTest, TextBoxKeysAndRightPress) {
    ASSERT_TRUE(
        Open({kTestWindow, QStringLiteral("txtspec=note=right,tip,white,black,arial,9,,,,900,100,100,3000,0,0,"
                                      ",,,,note=mem0,,hello,,")}));
    QWidget* box = Object(Kind::Text, 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(notes, QStringList{QStringLiteral("hello")});
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("hello"));  // Enter added no line
    // A right press runs field 1 at once; the release after it runs nothing more.
    QTest::mousePress(Viewport(box), Qt::RightButton);
    QTest::mouseRelease(Viewport(box), Qt::RightButton);
    EXPECT_EQ(notes, QStringList({QStringLiteral("hello"), QStringLiteral("right")}));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("hello"));
    // After the double click the last note must still read "hello". So a double click cannot have
    // run field 1.
    QTest::mouseDClick(Viewport(box), Qt::LeftButton);
    EXPECT_EQ(notes.last(), QStringLiteral("hello"));
    const qsizetype before = notes.size();
    // Tab runs one more command, and focus handling swallows the key instead of typing it.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(notes.size(), before + 1);
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("hello"));  // no tab typed into the box
}

TEST_F(ScreenTest, ShiftRightPressOnTextBoxRunsClipCommand) {
    QStringList seen;
    runtime.dispatcher().RegisterFamily(Family::Picture, [&](Runtime&, const Command& c) { seen << c.text; });
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("txtspec=a,,white,black,arial,9,,,,900,100,100,3000"),
                      QStringLiteral("txtspec=b,,white,black,arial,9,,,,900,100,1000,3000"),
                      QStringLiteral("txtspec=c,,white,black,arial,9,,,,900,100,2000,3000")}));
    // A shift+right press on the third text box sends "clipfrtext=" with that box's number, 3,
    // instead of running the box's own field 1.
    QTest::mousePress(Viewport(Object(Kind::Text, 3)), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(seen, QStringList{QStringLiteral("clipfrtext=3")});
}

TEST_F(ScreenTest, FunctionKeysRunTheirListExceptInComboBoxes) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,100,3000"),
                      QStringLiteral("combspec=,white,black,arial,9,0,0,,100,1200,2000,,,")}));
    // The stored command is lower-cased, so this note reads "f5" rather than "F5".
    runtime.RunCommand(QStringLiteral("funckey=5;note=F5"));  // kept lower-cased
    runtime.RunCommand(QStringLiteral("funckey=13;note=never"));
    // F5 is pressed on the text box, the combo box and the inner picture. The expected two notes
    // mean the combo box never ran the list.
    QTest::keyClick(Object(Kind::Text, 1), Qt::Key_F5);
    QTest::keyClick(Object(Kind::Combo, 1), Qt::Key_F5);
    QTest::keyClick(screen.InnerPicture(), Qt::Key_F5);
    QTest::keyClick(screen.InnerPicture(), Qt::Key_F6);  // an empty entry runs nothing
    EXPECT_EQ(notes, QStringList({QStringLiteral("f5"), QStringLiteral("f5")}));
}

// Field 1 (note=equals mem0) runs on "=" and field 12 (note=enter mem0) runs on Enter. In both
// cases mem0 takes the edit text "abc". The pre-list's "shown" is noted first, when the screen
// opens.
TEST_F(ScreenTest, ComboBoxEnterAndEqualsRunTheirFields) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("prespec=note=shown"),
                      QStringLiteral("combspec=note=equals mem0,white,black,arial,9,0,0,,100,1200,2000,"
                                     "note=enter mem0,,")}));
    auto* combo = static_cast<QComboBox*>(Object(Kind::Combo, 1));
    // A fresh combo box holds two items: its default caption and a second entry.
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Combo1"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("KOV"));
    combo->setEditText(QStringLiteral("abc"));
    QTest::keyClick(combo, Qt::Key_Return);
    QTest::keyClick(combo, '=');
    EXPECT_EQ(notes, QStringList({QStringLiteral("shown"), QStringLiteral("enter abc"),
                                  QStringLiteral("equals abc")}));
    // The '=' key was consumed, so the edit text is still exactly "abc".
    EXPECT_EQ(combo->currentText(), QStringLiteral("abc"));  // "=" was used up, not typed
}

TEST_F(ScreenTest, CommandLockSilencesEventsUntilTheScreenIsFilled) {
    // Objects made before any process is read exist, but the lock is still on.
    screen.objects().CreateFromSpecLine(
        QStringLiteral("butnspec="),
        QStringLiteral("butnspec=b,tip,Early,green,arial,9,0,400,100,100,1200,note=early,,"));
    // This button is made straight from a spec line before any Open, so the command lock is still
    // on and its click adds no note.
    QTest::mouseClick(Object(Kind::Button, 1), Qt::LeftButton);
    EXPECT_TRUE(notes.isEmpty());
    // Opening the process runs the pre-list ("pre") and releases the lock. The earlier button then
    // runs its field 12.
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("prespec=note=pre")}));
    QTest::mouseClick(Object(Kind::Button, 1), Qt::LeftButton);
    EXPECT_EQ(notes, QStringList({QStringLiteral("pre"), QStringLiteral("early")}));
    // Design mode locks again.
    screen.router().SetDesignMode(true);
    QTest::mouseClick(Object(Kind::Button, 1), Qt::LeftButton);
    EXPECT_EQ(notes.size(), 2);
}

// Closing the window runs the postspec list and leaves the platform's exit code at 0.
TEST_F(ScreenTest, ClosingTheWindowRunsThePostList) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("lblspec=l,Label,trans,arial,9,0,black,0,0,300,100,100,1000"),
                      QStringLiteral("postspec=note=bye")}));
    screen.Window()->close();
    EXPECT_EQ(notes, QStringList{QStringLiteral("bye")});
    EXPECT_EQ(platform.exitCode, 0);
}

// Field 1 holds two commands split by '|', and a right click runs both in order. Field 14
// (note=double) runs on a double click.
TEST_F(ScreenTest, LabelsRunTheItemsOfFieldsOneAndFourteen) {
    ASSERT_TRUE(
        Open({kTestWindow, QStringLiteral("lblspec=note=r1|note=r2,Label,trans,arial,9,0,black,0,0,300,100,100,"
                                      "1000,note=double,,")}));
    QWidget* label = Object(Kind::Label, 1);
    QTest::mouseClick(label, Qt::RightButton);
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(notes, QStringList({QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("double")}));
}

// Field 7 is note=left and field 1 is note=right. The sequence left, right, left, left gives left,
// right, left, because the right click makes the next left release be ignored once.
TEST_F(ScreenTest, ImageRightClickSkipsTheNextRelease) {
    ASSERT_TRUE(
        Open({kTestWindow, QStringLiteral("imgspec=note=right,tip,400,100,100,400,note=left,note=double,,,")}));
    QWidget* image = Object(Kind::Image, 1);
    QTest::mouseClick(image, Qt::LeftButton);
    QTest::mouseClick(image, Qt::RightButton);
    QTest::mouseClick(image, Qt::LeftButton);  // skipped, and the skip is cleared
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_EQ(notes, QStringList({QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("left")}));
}

// Field 12 "*" makes the box a password box and field 14 is "secret". Enter runs field 13, where
// "[password]" comes out as "secret". A right press runs field 1 at once.
TEST_F(ScreenTest, PasswordBoxSetsPasswordAndRunsField13OnEnter) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("lblspec=l,Password:,trans"),
                      QStringLiteral("passspec=note=right,tip,white,black,arial,9,,300,100,100,2000,*,"
                                     "note=[password],secret,")}));
    auto* box = static_cast<QLineEdit*>(Object(Kind::Password, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(notes, QStringList{QStringLiteral("secret")});
    QTest::mousePress(box, Qt::RightButton);
    EXPECT_EQ(notes.last(), QStringLiteral("right"));
    EXPECT_TRUE(box->isEnabled());
}

// Each tooltip field has the form "Caption::note=tipN". Only the text before "::" becomes the
// tooltip, and the part after it runs on a mouse move.
TEST_F(ScreenTest, ToolTipCommandsRunOnMouseMoves) {
    QStringList lines{kTestWindow};
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("butnspec=b,Caption::note=tip%1,B,green,arial,9,0,300,100,100,600,,,").arg(i);
    ASSERT_TRUE(Open(lines));
    EXPECT_EQ(Object(Kind::Button, 1)->toolTip(), QStringLiteral("Caption"));
    SendMove(Object(Kind::Button, 1));
    SendMove(Object(Kind::Button, 1));
    // Button 200 runs no tooltip command on a move. So only the two moves over button 1 add notes,
    // and both add "tip1".
    SendMove(Object(Kind::Button, 200));  // from 200 up never
    EXPECT_EQ(notes, QStringList({QStringLiteral("tip1"), QStringLiteral("tip1")}));
    EXPECT_EQ(screen.router().kindLabel(), QStringLiteral("Button"));
    // With stay-on-top pressed, tooltip commands are off, so the next move adds nothing.
    screen.PressStayOnTop();
    SendMove(Object(Kind::Button, 1));
    EXPECT_EQ(notes.size(), 2);
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(ScreenTest, WindowCommandsWorkTheScreensFurniture) {
    ASSERT_TRUE(Open(
        {QStringLiteral("winspec=,white,black,arial,9,0,4000,0,0,6000,"), QStringLiteral("prespec=note=x")}));
    // The caption's surrounding spaces are trimmed before it becomes the window title.
    runtime.RunCommand(QStringLiteral("caption=  Demo  "));
    EXPECT_EQ(screen.Window()->windowTitle(), QStringLiteral("Demo"));
    EXPECT_TRUE(screen.router().tipCommands());
    // Turning stay-on-top on also sets the window's hint and turns tooltip commands off.
    runtime.RunCommand(QStringLiteral("stayontop="));
    EXPECT_TRUE(screen.router().stayOnTop());
    EXPECT_TRUE(screen.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(screen.router().tipCommands());
    runtime.RunCommand(QStringLiteral("tips="));  // ignored while on top
    EXPECT_FALSE(screen.router().tipCommands());
    // A second "stayontop=" turns it off. Only after that can "tips=" turn tooltip commands back
    // on.
    runtime.RunCommand(QStringLiteral("stayontop="));
    runtime.RunCommand(QStringLiteral("tips="));
    EXPECT_FALSE(screen.router().stayOnTop());
    EXPECT_TRUE(screen.router().tipCommands());
    runtime.RunCommand(QStringLiteral("moveit="));
    EXPECT_FALSE(screen.windowState().moveSwitch);
}

}  // namespace
}  // namespace kov::test
