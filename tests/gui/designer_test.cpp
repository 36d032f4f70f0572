// Design mode: the strip and its mode buttons, dragging and sizing every kind with its record following,
// dragging the window, the object button (chooser, delete question, re-specifying) and bad input.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "screen/ControlBox.h"
#include "screen/Designer.h"
#include "screen/ListEditStrip.h"
#include "screen/TimedMessage.h"
#include "screen/Units.h"
#include "screen/kinds/ObjectDrag.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;
using Mode = screen::Designer::Mode;
using screen::ToPixels;
using screen::ToTwips;

// A password box spec; hovering it makes [currindex] read 0 rather than its number, unlike every
// other kind in the drag table.
const QString kPassword = QStringLiteral("passspec=,,white,black,arial,9,,300,100,3000,2000,*,,secret,");
// The %1 fills field 11, which the drag table lists as a label's left, so labels opened with
// different arguments have distinct records and distinct saved lines.
const QString kLabel = QStringLiteral("lblspec=,L,white,black,arial,9,0,0,0,300,%1,200,800,,,");
// A button spec with a note= command; clicking it in run mode adds "left" to the fixture's notes,
// which shows whether a click ran its command.
const QString kNoteButton = QStringLiteral("butnspec=b,,B,green,arial,9,0,300,100,100,600,note=left,,");

// Mouse events sent straight to a control: a scroll area takes them on its viewport, as from a real
// mouse.
QWidget* Target(QWidget* object) {
    // A scroll area paints and takes mouse input on its viewport, so an event sent to the area
    // itself would not reach the handlers a real mouse reaches.
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? area->viewport() : object;
}

// Press and release carry the button both as the trigger and in the held set, except that a
// release holds nothing. A move has no trigger but keeps the button held, which makes it a drag.
// Passing Qt::NoButton therefore gives a plain hover move.
void Send(QWidget* object, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = Target(object);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // The local point is mapped to global through the target, so handlers that read either
    // position see a consistent pair.
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

// The texts of the timed boxes that open while work runs; each is closed at once.
QStringList TimedBoxesDuring(const std::function<void()>& work) {
    // Collected in the order the timer finds the boxes.
    QStringList texts;
    // The timer can only fire while work spins an event loop, as a shown box does, so each box is
    // read and closed from inside that loop and work can return.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&texts] {
        // Only visible TimedBox windows count; hidden or already closed ones are skipped so a box
        // is not read twice.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<screen::TimedBox*>(widget);
            if (!box || !box->isVisible()) continue;
            texts << box->text();
            box->done(0);
        }
    });
    closer.start();
    work();
    closer.stop();
    return texts;
}

class DesignerTest : public ScreenTest {
protected:
    // The drag switches are shared screen-wide state, so each test resets them; otherwise a later
    // test would start with modes already on.
    ~DesignerTest() override { screen::ScreenDragSwitches() = {}; }

    screen::Designer& designer() { return screen.designer(); }
    // Field numbers are 1-based: Field(kind, 1, 9) reads at(8) of the record.
    QString Field(Kind kind, int n, int field) { return screen.Record(kind, n)->at(field - 1); }
    QString CurrObj() { return runtime.state().Var(Variable::CurrObj); }
    QString CurrIndex() { return runtime.state().Var(Variable::CurrIndex); }
    QString& Mem0() { return runtime.state().Mem(0); }

    // Finds the "D" caption that sits inside a ControlBox; returns null when there is none, which
    // the first test asserts against.
    QLabel* ModeLabel() {
        for (QLabel* label : screen.OuterPicture()->findChildren<QLabel*>())
            if (label->text() == QLatin1String("D") && dynamic_cast<screen::ControlBox*>(label->parentWidget()))
                return label;
        return nullptr;
    }
    void ToggleDesign() {
        // The control box is shown with ctrlbox= first when the D label is hidden, so the double
        // click reaches a visible label.
        if (!ModeLabel()->isVisible()) runtime.RunCommand(QStringLiteral("ctrlbox="));
        QTest::mouseDClick(ModeLabel(), Qt::LeftButton);
    }

    // Makes the object current the way the mouse does: a move over it.
    void Hover(Kind kind, int n) { Send(Object(kind, n), QEvent::MouseMove, QPoint(2, 2), Qt::NoButton); }
    // Clicks land on the designer's object button; the left button opens the chooser, the right
    // asks to delete, and Shift with the right opens the spec strip.
    void ClickObjectButton(Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(designer().ObjectButton(), button, modifiers);
    }
    screen::ListEditStrip& Strip() { return screen.ListEditor(); }
};

// Design mode turns on the command lock and shows the strip; ending it turns both off again.
TEST_F(DesignerTest, DoubleClickOnDShowsTheStripWithItsSwitchesOff) {
    ASSERT_TRUE(Open({kTestWindow, kNoteButton}));
    ASSERT_NE(ModeLabel(), nullptr);
    ToggleDesign();
    EXPECT_TRUE(screen.router().designMode());
    EXPECT_TRUE(screen.router().commandLock());
    EXPECT_TRUE(designer().Strip()->isVisible());
    // Off at start, and the captions say so.
    const std::tuple<Mode, const char*, const char*> modes[] = {
        {Mode::Drag, "Size", "Drag"}, {Mode::Height, "Width", "Height"}, {Mode::Grow, "-", "+"}};
    // Read before any click, so it is the face every button must return to when switched off.
    const QColor face = designer().ModeButton(Mode::Drag)->palette().color(QPalette::Button);
    for (const auto& [mode, off, on] : modes) {
        QPushButton* button = designer().ModeButton(mode);
        EXPECT_EQ(button->text(), QLatin1String(off));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(button->text(), QLatin1String(on));
        EXPECT_EQ(button->palette().color(QPalette::Button), QColor(0xC0, 0xFF, 0xFF));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(button->text(), QLatin1String(off));
        EXPECT_EQ(button->palette().color(QPalette::Button), face);
    }
    // Buttons run nothing while designing; the second double click ends it.
    QTest::mouseClick(Object(Kind::Button, 1), Qt::LeftButton);
    EXPECT_TRUE(notes.isEmpty());
    ToggleDesign();
    EXPECT_FALSE(screen.router().commandLock());
    EXPECT_FALSE(designer().Strip()->isVisible());
    QTest::mouseClick(Object(Kind::Button, 1), Qt::LeftButton);
    EXPECT_EQ(notes, QStringList(QStringLiteral("left")));
}

TEST_F(DesignerTest, EveryKindDragsAndSizesWithItsRecordFollowing) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPassword}));
    // chec= runs twice so check 2 can be dragged while check 1 serves as an untouched neighbour.
    for (const char* shortcut : {"pict=", "list=", "text=", "comb=", "grid=", "chec=", "chec=", "optn=", "slid=",
                                 "tree=", "labl=", "imag="})
        runtime.RunCommand(QLatin1String(shortcut));
    ToggleDesign();
    struct Case {
        Kind kind;
        int n;
        const char* word;
        // Password is the one case reporting 0; ListBox shows "listbox" though it was made with
        // list=.
        int index;  // [currindex]
        // The 1-based field numbers of each kind's height, left, top and width, which differ by
        // kind.
        int height, left, top, width;
    };
    const Case cases[] = {
        {Kind::Button, 1, "butn", 1, 8, 9, 10, 11},      {Kind::Label, 1, "labl", 1, 10, 11, 12, 13},
        {Kind::Text, 1, "text", 1, 10, 11, 12, 13},      {Kind::Image, 1, "imag", 1, 3, 4, 5, 6},
        {Kind::Password, 1, "pass", 0, 8, 9, 10, 11},    {Kind::ListBox, 1, "listbox", 1, 10, 11, 12, 13},
        {Kind::Check, 2, "chec", 2, 11, 12, 13, 14},     {Kind::Option, 1, "optn", 1, 11, 12, 13, 14},
        {Kind::Picture, 1, "pict", 1, 9, 10, 11, 12},    {Kind::Grid, 1, "grid", 1, 8, 9, 10, 11},
        {Kind::Tree, 1, "tree", 1, 4, 5, 6, 7},          {Kind::Combo, 1, "comb", 1, 8, 9, 10, 11},
        {Kind::Slider, 1, "slid", 1, 2, 3, 4, 5},
    };
    // Setting {true, false, false} turns on dragging alone, as the window test does with .drag;
    // the other two patterns select sizing.
    screen::DragSwitches& switches = screen::ScreenDragSwitches();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        QWidget* object = Object(c.kind, c.n);
        ASSERT_NE(object, nullptr);
        const ScreenSpec before = screen.spec();
        const SpecRecord otherCheck = *screen.Record(Kind::Check, 1);
        const QPoint start = object->pos();
        switches = {true, false, false};
        // Press at (5, 5), move to (25, 15): the object moves by (20, 10) pixels and its left and
        // top fields take the new place converted to twips.
        Send(object, QEvent::MouseButtonPress, QPoint(5, 5));
        Send(object, QEvent::MouseMove, QPoint(25, 15));
        EXPECT_EQ(object->pos(), start + QPoint(20, 10));
        EXPECT_EQ(Field(c.kind, c.n, c.left), QString::number(ToTwips(start.x() + 20)));
        EXPECT_EQ(Field(c.kind, c.n, c.top), QString::number(ToTwips(start.y() + 10)));
        EXPECT_EQ(CurrObj(), QLatin1String(c.word));
        EXPECT_EQ(CurrIndex(), QString::number(c.index));
        // The object button caption is the word, two spaces, then the index, e.g. "butn  1".
        EXPECT_EQ(designer().ObjectButton()->text(), QStringLiteral("%1  %2").arg(c.word).arg(c.index));

        // Sizing: 6 twips a move, on the height, then off the width.
        switches = {false, true, true};
        // One move is taken before the height is read, so any step it makes is already in the
        // baseline; the next three moves then add exactly 3 × 6 = 18 twips.
        Send(object, QEvent::MouseMove, QPoint(25, 15));
        const int height = Field(c.kind, c.n, c.height).toInt();
        // All three moves go to the same point, so the size steps come from the count of moves,
        // not from any distance moved.
        for (int i = 0; i < 3; ++i) Send(object, QEvent::MouseMove, QPoint(25, 15));
        EXPECT_EQ(Field(c.kind, c.n, c.height), QString::number(height + 18));
        EXPECT_EQ(object->height(), ToPixels(height + 18));
        switches = {false, false, false};
        // With all switches off the width shrinks: after one settling move the next takes 6 twips
        // off, e.g. 13 becomes 7.
        Send(object, QEvent::MouseMove, QPoint(25, 15));
        const int width = Field(c.kind, c.n, c.width).toInt();
        Send(object, QEvent::MouseMove, QPoint(25, 15));
        EXPECT_EQ(Field(c.kind, c.n, c.width), QString::number(width - 6));
        Send(object, QEvent::MouseButtonRelease, QPoint(25, 15));

        // Released, a move only makes the object current; nothing else changed anywhere.
        const QString left = Field(c.kind, c.n, c.left);
        // A released, buttonless move only makes the object current, so its left field keeps the
        // value the drag left.
        Send(object, QEvent::MouseMove, QPoint(40, 40), Qt::NoButton);
        EXPECT_EQ(Field(c.kind, c.n, c.left), left);
        // The other kinds' lists must equal those taken before this case; the password kind is
        // left out of the comparison.
        for (int k = 0; k < kObjectKindCount; ++k) {
            const Kind kind = Kind(k);
            if (kind == c.kind || kind == Kind::Password) continue;
            EXPECT_EQ(screen.spec().Objects(kind), before.Objects(kind)) << k;
        }
        if (c.kind != Kind::Check) {
            EXPECT_EQ(*screen.Record(Kind::Check, 1), otherCheck);
        }
    }
}

TEST_F(DesignerTest, NegativePlacesAreKeptAndSizesBelowNothingRefused) {
    // Width field 11 is 12 twips, just two 6-twip steps above nothing.
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("butnspec=b,,B,green,arial,9,0,300,100,100,12,,,")}));
    ToggleDesign();
    QWidget* button = Object(Kind::Button, 1);
    screen::DragSwitches& switches = screen::ScreenDragSwitches();
    switches = {true, false, false};
    Send(button, QEvent::MouseButtonPress, QPoint(50, 50));
    // Moving to (0, 0), up and left of the press at (50, 50), carries the button past the window
    // origin; negative places are stored as the negative twips value.
    for (int i = 0; i < 3; ++i) Send(button, QEvent::MouseMove, QPoint(0, 0));
    EXPECT_LT(button->x(), 0);
    EXPECT_LT(button->y(), 0);
    EXPECT_EQ(Field(Kind::Button, 1, 9), QString::number(ToTwips(button->x())));
    EXPECT_EQ(Field(Kind::Button, 1, 10), QString::number(ToTwips(button->y())));
    // Width 12 twips: two steps down to nothing, the rest refused; the record follows the object.
    switches = {false, false, false};
    // Five shrink steps: 12 becomes 6 then 0, and the last three are refused, so width never goes
    // below 0 and the widget width matches the record.
    for (int i = 0; i < 5; ++i) Send(button, QEvent::MouseMove, QPoint(0, 0));
    EXPECT_EQ(Field(Kind::Button, 1, 11), QStringLiteral("0"));
    EXPECT_EQ(button->width(), 0);
    Send(button, QEvent::MouseButtonRelease, QPoint(0, 0));
}

TEST_F(DesignerTest, DraggingTheBackgroundMovesTheWindowIntoItsSpec) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton}));
    ToggleDesign();
    QWidget* window = screen.Window();
    QWidget* inner = screen.InnerPicture();
    window->move(100, 80);
    // Events go to the inner picture, but each local position is recomputed from the global one,
    // because the window moves under the mouse and a fixed local point would drift.
    auto send = [inner](QEvent::Type type, QPoint global) {
        QMouseEvent event(type, QPointF(inner->mapFromGlobal(global)), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(inner, &event);
    };
    // The grab point is 300, 200 pixels inside the window's current place.
    const QPoint grab = window->pos() + QPoint(300, 200);
    // Sizing mode keeps the window where it is; dragging mode moves it.
    send(QEvent::MouseButtonPress, grab);
    // No drag switch is on here, so the window stays at (100, 80).
    send(QEvent::MouseMove, grab + QPoint(40, 30));
    EXPECT_EQ(window->pos(), QPoint(100, 80));
    screen::ScreenDragSwitches().drag = true;
    // With dragging switched on, the move is measured from the press, giving the full (40, 30):
    // the window lands at (140, 110).
    send(QEvent::MouseMove, grab + QPoint(40, 30));
    send(QEvent::MouseButtonRelease, grab + QPoint(40, 30));
    EXPECT_EQ(window->pos(), QPoint(140, 110));
    // The window record is read as a 0-based QStringList, so at(7) and at(8) are fields 8 and 9;
    // height and width are stored from the window's size as it now is.
    const QStringList& f = screen.spec().window.fields;
    EXPECT_EQ(f.at(7), QString::number(ToTwips(140)));
    EXPECT_EQ(f.at(8), QString::number(ToTwips(110)));
    EXPECT_EQ(f.at(6), QString::number(ToTwips(window->height())));
    EXPECT_EQ(f.at(9), QString::number(ToTwips(window->width())));
}

TEST_F(DesignerTest, ChooserCreatesAnObjectOfTheChosenKindAndEscapeHidesIt) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton}));
    ToggleDesign();
    ClickObjectButton(Qt::LeftButton);
    QListWidget* chooser = designer().Chooser();
    ASSERT_TRUE(chooser->isVisible());
    // Fourteen kinds are offered; item 6 is Label, padded with a hundred spaces before ":labl".
    ASSERT_EQ(chooser->count(), 14);
    EXPECT_EQ(chooser->item(6)->text(), QStringLiteral("Label") + QString(100, QLatin1Char(' ')) +
                                            QStringLiteral(":labl"));
    // Escape hides the chooser without creating anything, so no label exists yet.
    QTest::keyClick(chooser, Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(screen.Count(Kind::Label), 0);

    ClickObjectButton(Qt::LeftButton);
    // Choosing an item shows a timed "Creating object" box, caught and closed so the click can
    // return.
    const QStringList shown = TimedBoxesDuring([&] {
        QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {}, chooser->visualItemRect(chooser->item(6)).center());
    });
    EXPECT_EQ(shown, QStringList(QStringLiteral("Creating object Label using labl=")));
    EXPECT_FALSE(chooser->isVisible());
    ASSERT_EQ(screen.Count(Kind::Label), 1);
    runtime.RunCommand(QStringLiteral("getspec=1;labl"));
    // The new label's spec starts with the default text, colour, font and size the labl= shortcut
    // gives.
    EXPECT_TRUE(Mem0().startsWith(QStringLiteral("lblspec=label,Sample Label,red,Tahoma,14,")));
    // The new object is dragged like any other.
    screen::ScreenDragSwitches().drag = true;
    QWidget* label = Object(Kind::Label, 1);
    const QPoint start = label->pos();
    Send(label, QEvent::MouseButtonPress, QPoint(5, 5));
    Send(label, QEvent::MouseMove, QPoint(15, 5));
    Send(label, QEvent::MouseButtonRelease, QPoint(15, 5));
    EXPECT_EQ(label->pos(), start + QPoint(10, 0));
}

TEST_F(DesignerTest, RightClickAsksThenDeletesTheCurrentObject) {
    // Four labels with left 100, 1000, 2000 and 3000, so label 3 is the one holding 2000.
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kLabel.arg(100), kLabel.arg(1000), kLabel.arg(2000),
                      kLabel.arg(3000)}));
    ToggleDesign();
    Hover(Kind::Label, 3);
    // The "no" answer leaves label 3 in place; only the second, "yes", deletes it.
    platform.Answer(QStringLiteral("no"));
    ClickObjectButton(Qt::RightButton);
    EXPECT_NE(Object(Kind::Label, 3), nullptr);
    platform.Answer(QStringLiteral("yes"));
    ClickObjectButton(Qt::RightButton);
    const QStringList asked = platform.CallsTo(QStringLiteral("MessageBox"));
    ASSERT_EQ(asked.size(), 2);
    // The question names the object as the object button does, word then two spaces then number.
    EXPECT_TRUE(asked.at(1).contains(QStringLiteral("|Are you sure you want to delete object labl  3|")));
    EXPECT_EQ(Object(Kind::Label, 3), nullptr);
    EXPECT_NE(Object(Kind::Label, 4), nullptr);  // the others keep their numbers
    // Count stays 4 after the delete: numbering slots are kept, so label 4 is still 4.
    EXPECT_EQ(screen.Count(Kind::Label), 4);

    const QString saved = folder.filePath(QStringLiteral("saved.prc"));
    platform.Answer(saved);
    runtime.RunCommand(QStringLiteral("savescreen="));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Only three label lines are written, and label 3's left, top and width triple is gone.
    EXPECT_EQ(text.count(QStringLiteral("lblspec=")), 3);
    EXPECT_FALSE(text.contains(QStringLiteral(",2000,200,800,")));
}

TEST_F(DesignerTest, DeletingRemovesEveryKindExceptTheDataControlAndThePasswordBox) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPassword,
                      QStringLiteral("tdatspec=dc,dc.db3,t,rsid,name,1,1,0,2,9,2,select * from t")}));
    for (const char* shortcut : {"pict=", "list=", "text=", "comb=", "grid=", "chec=", "optn=", "slid=", "tree=",
                                 "labl=", "imag="})
        runtime.RunCommand(QLatin1String(shortcut));
    const Kind removed[] = {Kind::Button, Kind::ListBox, Kind::Text,  Kind::Combo, Kind::Grid,  Kind::Check,
                            Kind::Option, Kind::Slider,  Kind::Tree, Kind::Label, Kind::Image};
    std::vector<QPointer<QWidget>> controls;
    // QPointer guards become null once each widget is actually destroyed.
    for (const Kind kind : removed) controls.emplace_back(Object(kind, 1));
    const QPointer<QWidget> picture = Object(Kind::Picture, 1);
    for (const char* word : {"butn", "list", "text", "comb", "grid", "chec", "optn", "slid", "tree", "labl",
                             "imag", "pict", "tdat", "pass"}) {
        // Each delobj= empties mem0, including for pict, tdat and pass, which are not removed.
        Mem0() = QStringLiteral("kept?");
        runtime.RunCommand(QStringLiteral("delobj=1;") + QLatin1String(word));
        EXPECT_EQ(Mem0(), QString()) << word;
    }
    // Deleted widgets go through deferred deletion, so posted deletes are run before checking the
    // guards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(controls[i].isNull()) << int(removed[i]);
        // A deleted object's record keeps its slot but its first field becomes "||||".
        EXPECT_EQ(Field(removed[i], 1, 1), QStringLiteral("||||"));
    }
    // The picture stays, hidden and disabled; the password box and the data control stay whole.
    ASSERT_FALSE(picture.isNull());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(picture->isEnabled());
    // The picture widget still exists, yet Object no longer returns it.
    EXPECT_EQ(Object(Kind::Picture, 1), nullptr);
    EXPECT_NE(Object(Kind::Password, 1), nullptr);
    EXPECT_NE(screen.spec().Objects(Kind::DataControl).at(0).at(0), QStringLiteral("||||"));
}

TEST_F(DesignerTest, DeleteWithBadArgumentsDoesNothing) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kLabel.arg(100)}));
    // A zero number, a large number, no separator, an unknown word, a button number past the
    // single button, a bare separator and an empty argument; none removes an object.
    for (const char* argument : {"0;butn", "400;butn", "1butn", "1;xxxx", "2;butn", ";", ""}) {
        Mem0() = QStringLiteral("kept");
        runtime.RunCommand(QStringLiteral("delobj=") + QLatin1String(argument));
        EXPECT_NE(Object(Kind::Button, 1), nullptr) << argument;
        EXPECT_NE(Object(Kind::Label, 1), nullptr) << argument;
        // Only a number and kind that pass the checks empty mem0.
        EXPECT_EQ(Mem0(), QString(qstrcmp(argument, "2;butn") == 0 ? "" : "kept")) << argument;
    }
}

TEST_F(DesignerTest, MorphRoundTripThroughTheEditorStrip) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kTestButton}));
    ToggleDesign();
    Hover(Kind::Button, 2);
    // Shift with the right button opens the strip with the current object's spec; getspec= fills
    // mem0 with the same line to compare.
    ClickObjectButton(Qt::RightButton, Qt::ShiftModifier);
    runtime.RunCommand(QStringLiteral("getspec=2;butn"));
    const QString line = Mem0();
    EXPECT_TRUE(designer().specEdit());
    ASSERT_TRUE(Strip().IsShown());
    EXPECT_EQ(Strip().Text(), line);
    EXPECT_EQ(Strip().Box()->toolTip(), QStringLiteral("Double or Shift-Right-click to morh"));
    // The strip panel sits at 200, 2000 twips and is 1200 twips narrower than the window.
    EXPECT_EQ(Strip().Panel()->geometry().topLeft(), QPoint(ToPixels(200), ToPixels(2000)));
    EXPECT_EQ(Strip().Panel()->width(), screen.Window()->width() - ToPixels(1200));

    // A double click applies the edited line to button 2 only.
    const QString edited = QString(line).replace(QStringLiteral(",B,"), QStringLiteral(",Morphed,"));
    Strip().SetText(edited);
    // The double click applies the edited line only to the current object, button 2, and closes
    // the strip.
    QTest::mouseDClick(Strip().Box(), Qt::LeftButton);
    EXPECT_FALSE(Strip().IsShown());
    EXPECT_FALSE(designer().specEdit());
    EXPECT_EQ(static_cast<QPushButton*>(Object(Kind::Button, 2))->text(), QStringLiteral("Morphed"));
    EXPECT_EQ(static_cast<QPushButton*>(Object(Kind::Button, 1))->text(), QStringLiteral("B"));
    runtime.RunCommand(QStringLiteral("getspec=2;butn"));
    EXPECT_EQ(Mem0(), edited);

    // Shift and right click does the same; Escape leaves the object alone.
    ClickObjectButton(Qt::RightButton, Qt::ShiftModifier);
    Strip().SetText(QString(edited).replace(QStringLiteral("Morphed"), QStringLiteral("Again")));
    // Shift with the right click on the strip box applies the text just as a double click does.
    QTest::mouseClick(Strip().Box(), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(static_cast<QPushButton*>(Object(Kind::Button, 2))->text(), QStringLiteral("Again"));
    ClickObjectButton(Qt::RightButton, Qt::ShiftModifier);
    Strip().SetText(QStringLiteral("butnspec=x,,Escaped,green,arial,9,0,300,100,100,600,,,"));
    // Escape closes the strip and discards its text, so button 2 keeps "Again".
    QTest::keyClick(Strip().Box(), Qt::Key_Escape);
    EXPECT_FALSE(Strip().IsShown());
    EXPECT_FALSE(designer().specEdit());
    EXPECT_EQ(static_cast<QPushButton*>(Object(Kind::Button, 2))->text(), QStringLiteral("Again"));
}

TEST_F(DesignerTest, MorphOfThePasswordBoxLeavesMem0AsItWas) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPassword}));
    ToggleDesign();
    // The password box reports index 0, so the object button targets password 0.
    Hover(Kind::Password, 1);
    EXPECT_EQ(CurrObj(), QStringLiteral("pass"));
    EXPECT_EQ(CurrIndex(), QStringLiteral("0"));
    Mem0() = QStringLiteral("left over");
    // No spec is fetched for index 0, so mem0 keeps its old text and the strip shows whatever mem0
    // held.
    ClickObjectButton(Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(Mem0(), QStringLiteral("left over"));
    EXPECT_EQ(Strip().Text(), QStringLiteral("left over"));
    // Taking it back re-specifies nothing: there is no password box 0.
    const SpecRecord record = *screen.Record(Kind::Password, 1);
    // Applying targets password 0, which does not exist, so the real record is untouched.
    QTest::mouseDClick(Strip().Box(), Qt::LeftButton);
    EXPECT_EQ(*screen.Record(Kind::Password, 1), record);
}

TEST_F(DesignerTest, MorphWithBadLinesKeepsTheRecordOrTrimsIt) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kLabel.arg(100)}));
    const SpecRecord record = *screen.Record(Kind::Button, 1);
    QString huge = QStringLiteral("butnspec=big,,Huge");
    // Ten thousand extra fields, far more than a button record's fourteen.
    for (int i = 0; i < 10000; ++i) huge += QStringLiteral(",f");
    const std::pair<QString, bool> cases[] = {
        {kLabel.arg(500), false},                                                    // another kind's line
        {QStringLiteral("b,,NoKey,green,arial,9,0,300,100,100,600,,,"), false},      // without its key
        {QString(), false},
        {huge, true},
    };
    // morph= takes the line from mem0: another kind's line, a line without its key, and an empty
    // line are refused; the huge one is applied but trimmed back to fourteen fields.
    for (const auto& [line, applies] : cases) {
        Mem0() = line;
        runtime.RunCommand(QStringLiteral("morph=1;butn"));
        const SpecRecord* now = screen.Record(Kind::Button, 1);
        EXPECT_EQ(now->size(), 14) << line.left(30).toStdString();
        EXPECT_EQ(*now == record, !applies) << line.left(30).toStdString();
    }
    EXPECT_EQ(static_cast<QPushButton*>(Object(Kind::Button, 1))->text(), QStringLiteral("Huge"));
    // The label line handed to the button's morph leaves label 1's field 11 at 100.
    EXPECT_EQ(Field(Kind::Label, 1, 11), QStringLiteral("100"));
}

TEST_F(DesignerTest, AMovedButtonIsSavedAndOpensWhereItWasLeft) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kTestButton}));
    ToggleDesign();
    screen::ScreenDragSwitches().drag = true;
    QWidget* button = Object(Kind::Button, 2);
    Send(button, QEvent::MouseButtonPress, QPoint(5, 5));
    // Press at (5, 5) and release at (45, 25): button 2 moves by (40, 20) pixels before saving.
    Send(button, QEvent::MouseMove, QPoint(45, 25));
    Send(button, QEvent::MouseButtonRelease, QPoint(45, 25));
    const QPoint moved = button->pos();
    const QString saved = folder.filePath(QStringLiteral("moved.prc"));
    platform.Answer(saved);
    runtime.RunCommand(QStringLiteral("savescreen="));

    // A new run opens it in run mode, the button where it was left.
    Runtime again(platform);
    ScreenGen reopened(again);
    again.SetProgramFolder(folder.path());
    again.SetScreen(&reopened);
    // Declared after reopened, so it is destroyed first and detaches the runtime from the screen
    // before that screen goes, even when an ASSERT returns early.
    struct Detach {
        Runtime& runtime;
        ~Detach() { runtime.SetScreen(nullptr); }
    } detach{again};
    ASSERT_TRUE(reopened.ScreenFileOpen(saved));
    // A saved screen opens in run mode, not design mode.
    EXPECT_FALSE(reopened.router().designMode());
    EXPECT_EQ(reopened.Object(Kind::Button, 2)->pos(), moved);
    // Button 1 was never moved, so it opens at its spec place, 100, 100 twips converted to pixels.
    EXPECT_EQ(reopened.Object(Kind::Button, 1)->pos(), QPoint(ToPixels(100), ToPixels(100)));
}

}  // namespace
}  // namespace kov::test
