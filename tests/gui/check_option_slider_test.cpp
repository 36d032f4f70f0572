// Check boxes, option buttons and sliders: records applied, the press and release values and fields,
// their commands, and a slider's change running its field.
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "screen/Units.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;
using screen::ToPixels;

// Fields 17 to 19 note which release ran them.
const QString kCheck = QStringLiteral(
    "checkspec=c,Check,white,black,arial,9,0,0,0,0,300,100,100,1500,1,0,note=shift-left,note=shift-right,"
    "note=right,tip,0");
const QString kOption = QStringLiteral(
    "optionspec=o,Option,white,black,arial,9,0,0,0,0,300,100,600,1500,1,0,note=shift-left,note=shift-right,"
    "note=right,tip,0");
const QString kSlider = QStringLiteral("slidespec=s,300,100,1000,2000,1,255,1,,,,note=mem0,,0");

class CheckOptionSliderTest : public ScreenTest {
protected:
    // Two check boxes, two option buttons and a slider.
    bool OpenStandard() {
        return Open({kTestWindow, kTestButton, kCheck, kCheck, kOption, kOption, kSlider});
    }

    QCheckBox* Check(int n) { return static_cast<QCheckBox*>(Object(Kind::Check, n)); }
    QRadioButton* Option(int n) { return static_cast<QRadioButton*>(Object(Kind::Option, n)); }
    QSlider* Slider(int n) { return static_cast<QSlider*>(Object(Kind::Slider, n)); }
    void Run(const QString& command) { runtime.RunCommand(command); }
    QString Mem0() { return runtime.state().Mem(0); }
};

TEST_F(CheckOptionSliderTest, RecordsAreAppliedFieldByField) {
    ASSERT_TRUE(
        Open({kTestWindow, kTestButton,
              QStringLiteral("checkspec=n,Caption,red,blue,courier new,20,1,1,1,1,600,300,450,1800,1,2,"
                             ",,,tip text::note=aux,0"),
              QStringLiteral("optionspec=a,First,white,black,arial,9,0,0,0,0,300,100,1500,1500,0,1,,,,,"),
              QStringLiteral("optionspec=b,Second,white,black,arial,9,0,0,0,0,300,100,1900,1500,0,1,,,,,"),
              QStringLiteral("slidespec=v,2000,3000,100,300,0,50,-50,1,2,3,,label,0"),
              QStringLiteral("slidespec=big,300,100,100,2000,1,70000,-70000,,,,,,0")}));
    QCheckBox* box = Check(1);
    EXPECT_EQ(box->text(), QStringLiteral("Caption"));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(box->font().family().toLower(), QStringLiteral("courier new"));
    EXPECT_EQ(box->font().pointSize(), 20);
    EXPECT_TRUE(box->font().bold() && box->font().italic() && box->font().underline() &&
                box->font().strikeOut());
    EXPECT_EQ(box->geometry(), QRect(ToPixels(300), ToPixels(450), ToPixels(1800), ToPixels(600)));
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(box->toolTip(), QStringLiteral("tip text"));
    EXPECT_TRUE(box->isVisible() && box->isEnabled());
    // Options of one surface exclude each other: the later selected one wins.
    EXPECT_FALSE(Option(1)->isChecked());
    EXPECT_TRUE(Option(2)->isChecked());
    // Sliders share one numbering; 1 is horizontal, anything else vertical.
    EXPECT_EQ(Slider(1)->orientation(), Qt::Vertical);
    EXPECT_EQ(Slider(1)->maximum(), 50);
    EXPECT_EQ(Slider(1)->minimum(), -50);
    EXPECT_EQ(Slider(1)->geometry(), QRect(ToPixels(3000), ToPixels(100), ToPixels(300), ToPixels(2000)));
    EXPECT_EQ(Slider(2)->orientation(), Qt::Horizontal);
    // Bounds beyond 16 bits are refused.
    EXPECT_EQ(Slider(2)->maximum(), QSlider().maximum());
    EXPECT_EQ(Slider(2)->minimum(), QSlider().minimum());
    EXPECT_EQ(runtime.state().currentSlider, 2);  // the slider made last

    // The built-in lines.
    Run(QStringLiteral("chec="));
    Run(QStringLiteral("optn="));
    Run(QStringLiteral("slid="));
    ASSERT_TRUE(Check(2) && Option(3) && Slider(3));
    EXPECT_EQ(Check(2)->text(), QStringLiteral("Message"));
    EXPECT_TRUE(Check(2)->font().bold());
    EXPECT_EQ(Check(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Check(2)->geometry(), QRect(ToPixels(600), ToPixels(5000), ToPixels(1600), ToPixels(400)));
    EXPECT_EQ(Option(3)->text(), QStringLiteral("Option One"));
    EXPECT_EQ(Option(3)->geometry(), QRect(ToPixels(600), ToPixels(3000), ToPixels(800), ToPixels(400)));
    EXPECT_EQ(Slider(3)->orientation(), Qt::Horizontal);
    EXPECT_EQ(Slider(3)->maximum(), 255);
    EXPECT_EQ(Slider(3)->minimum(), 1);
    EXPECT_EQ(Slider(3)->size(), QSize(ToPixels(2000), ToPixels(280)));
}

// A press gives the value before the click, a release the value after it; the release runs field 18
// (right with Shift), 19 (right) or 17 (another button with Shift), and a plain left click nothing.
TEST_F(CheckOptionSliderTest, PressAndReleaseGiveTheValueAndRunTheirFields) {
    ASSERT_TRUE(OpenStandard());
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        const char* check;   // mem0 after the release on check box 1, unchecked before the first
        const char* option;  // the same on option button 1
        const char* note;    // the field that ran, on each
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, "1", "-1", nullptr},
        {Qt::LeftButton, Qt::ShiftModifier, "0", "-1", "shift-left"},
        {Qt::MiddleButton, Qt::ShiftModifier, "0", "-1", "shift-left"},
        {Qt::MiddleButton, Qt::NoModifier, "0", "-1", nullptr},
        {Qt::RightButton, Qt::NoModifier, "0", "-1", "right"},
        {Qt::RightButton, Qt::ShiftModifier, "0", "-1", "shift-right"},
    };
    for (const auto& c : cases) {
        for (const auto& [widget, expected] :
             {std::pair<QWidget*, const char*>{Check(1), c.check}, {Option(1), c.option}}) {
            notes.clear();
            const QPoint at(5, widget->height() / 2);
            QTest::mouseClick(widget, c.button, c.modifiers, at);
            EXPECT_EQ(Mem0(), QLatin1String(expected)) << c.button << ' ' << c.modifiers.toInt();
            EXPECT_EQ(notes, c.note ? QStringList{QLatin1String(c.note)} : QStringList()) << c.button;
        }
    }
    // The press reports the value as it stands, makes the object current and keeps its place for
    // pop-up menus.
    QTest::mousePress(Check(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Mem0(), QStringLiteral("0"));
    EXPECT_EQ(runtime.state().currentCheck, 2);
    EXPECT_EQ(screen.router().lastMenuPoint, Check(2)->mapTo(screen.Window(), QPoint(5, 5)));
    QTest::mouseRelease(Check(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Mem0(), QStringLiteral("1"));
    QTest::mousePress(Option(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Mem0(), QStringLiteral("0"));
    EXPECT_EQ(runtime.state().currentOption, 2);
    QTest::mouseRelease(Option(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Mem0(), QStringLiteral("-1"));
    EXPECT_FALSE(Option(1)->isChecked());
    // A function key goes to its table entry.
    Run(QStringLiteral("funckey=5;note=f5"));
    notes.clear();
    QTest::keyClick(Check(1), Qt::Key_F5);
    QTest::keyClick(Option(1), Qt::Key_F5);
    QTest::keyClick(Slider(1), Qt::Key_F5);
    EXPECT_EQ(notes, QStringList(3, QStringLiteral("f5")));
}

TEST_F(CheckOptionSliderTest, ValueCommandsRunTheirRestOnlyWhenSet) {
    ASSERT_TRUE(OpenStandard());
    Check(1)->setCheckState(Qt::Checked);
    Check(2)->setCheckState(Qt::PartiallyChecked);
    Option(2)->setChecked(true);
    const struct {
        const char* command;
        const char* mem0;  // "-" for unchanged
        bool runs;
    } cases[] = {
        {"checkval=1;note=ran", "1", true},
        {"checkval= 1 ; note=ran ", "1", true},
        {"checkval=2;note=ran", "2", false},  // greyed is not checked
        {"checkval=1", "1", false},           // the number itself is the rest, and runs as nothing
        {"checkval=3;note=ran", "-", false},  // no such box
        {"checkval=;note=ran", "-", false},   // a leading ";" splits nothing and names no box
        {"checkval=", "-", false},
        {"optionval=2;note=ran", "True", true},
        {"optionval=1;note=ran", "False", false},
        {"optionval=0;note=ran", "-", false},
        {"optionval=3", "-", false},
    };
    for (const auto& c : cases) {
        runtime.state().Mem(0) = QStringLiteral("-");
        notes.clear();
        Run(QLatin1String(c.command));
        EXPECT_EQ(Mem0(), QLatin1String(c.mem0)) << c.command;
        EXPECT_EQ(notes, c.runs ? QStringList{QStringLiteral("ran")} : QStringList()) << c.command;
    }
}

TEST_F(CheckOptionSliderTest, MakeCommandsNeedAnObjectOfTheKind) {
    ASSERT_TRUE(OpenStandard());
    const QString line = QStringLiteral("checkspec=m,Made,white,black,arial,9,0,0,0,0,300,100,2000,1500,1,1");
    const QString optionLine =
        QStringLiteral("optionspec=m,Made,white,black,arial,9,0,0,0,0,300,100,2000,1500");
    Run(QStringLiteral("checkmake=3;") + line);        // no check box 3
    Run(QStringLiteral("checkmake=1;") + optionLine);  // not a check box line
    Run(QStringLiteral("optionmake=1;") + line);       // not an option line
    EXPECT_EQ(screen.Count(Kind::Check), 2);
    EXPECT_EQ(screen.Count(Kind::Option), 2);
    Run(QStringLiteral("checkmake=1;") + line);
    Run(QStringLiteral("optionmake=2;") + optionLine);
    ASSERT_EQ(screen.Count(Kind::Check), 3);
    ASSERT_EQ(screen.Count(Kind::Option), 3);
    EXPECT_EQ(Check(3)->text(), QStringLiteral("Made"));
    EXPECT_EQ(Check(3)->checkState(), Qt::Checked);
}

TEST_F(CheckOptionSliderTest, NoCheckBoxIsMadeOnAScreenWithoutOne) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kOption}));
    Run(QStringLiteral("checkmake=1;") + kCheck);
    EXPECT_EQ(screen.Count(Kind::Check), 0);
}

TEST_F(CheckOptionSliderTest, AFourHundredthObjectOfEachKindIsIgnored) {
    ASSERT_TRUE(OpenStandard());
    for (const auto& [kind, line] :
         {std::pair{Kind::Check, kCheck}, {Kind::Option, kOption}, {Kind::Slider, kSlider}}) {
        for (int i = screen.Count(kind); i < 400; ++i) Run(line);
        EXPECT_EQ(screen.Count(kind), 399) << line.toStdString();
    }
    // Nor through the shortcuts, the make commands or a second process file read into the screen.
    for (const QString& command :
         {QStringLiteral("chec="), QStringLiteral("optn="), QStringLiteral("slid="),
          QStringLiteral("checkmake=1;") + kCheck, QStringLiteral("optionmake=1;") + kOption})
        Run(command);
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kCheck, kOption, kSlider}, QStringLiteral("more.prc")));
    for (const Kind kind : {Kind::Check, Kind::Option, Kind::Slider}) EXPECT_EQ(screen.Count(kind), 399);
}

TEST_F(CheckOptionSliderTest, AProcessFileMakesAtMost399OfEachKind) {
    QStringList lines{kTestWindow, kTestButton};
    for (int i = 0; i < 400; ++i) lines << kCheck << kOption << kSlider;
    ASSERT_TRUE(Open(lines));
    for (const Kind kind : {Kind::Check, Kind::Option, Kind::Slider}) EXPECT_EQ(screen.Count(kind), 399);
}

TEST_F(CheckOptionSliderTest, SliderValueStaysWithinItsBounds) {
    ASSERT_TRUE(OpenStandard());
    Slider(1)->setValue(10);
    const struct {
        const char* command;
        int value;
    } cases[] = {
        {"sliderval=1;300", 10},    {"sliderval=1;0", 10}, {"sliderval=1;255", 255}, {"sliderval=1;1", 1},
        {"sliderval=1;100.5", 100}, {"sliderval=1;", 100}, {"sliderval=2;50", 100},  {"sliderval=0;50", 100},
        {"sliderval=1;-5", 100},    {"sliderval=1;2x", 2},
    };
    for (const auto& c : cases) {
        Run(QLatin1String(c.command));
        EXPECT_EQ(Slider(1)->value(), c.value) << c.command;
    }
    runtime.state().Mem(0).clear();
    Run(QStringLiteral("sliderval=1"));
    EXPECT_EQ(Mem0(), QStringLiteral("2"));
    Run(QStringLiteral("slideroff=1"));
    EXPECT_FALSE(Slider(1)->isVisible());
    Run(QStringLiteral("slidertog=1"));
    EXPECT_TRUE(Slider(1)->isVisible());
    Run(QStringLiteral("slidertog=1"));
    Run(QStringLiteral("slideron=1"));
    EXPECT_TRUE(Slider(1)->isVisible());
}

// Every change, by command, key or mouse, runs field 12 with the new value in mem0.
TEST_F(CheckOptionSliderTest, EveryChangeRunsTheChangeField) {
    ASSERT_TRUE(OpenStandard());
    Run(QStringLiteral("sliderval=1;40"));
    Slider(1)->setFocus();
    QTest::keyClick(Slider(1), Qt::Key_Right);
    EXPECT_EQ(notes, QStringList({QStringLiteral("40"), QStringLiteral("41")}));
    EXPECT_EQ(runtime.state().lastSliderValue, 41);
    EXPECT_TRUE(Slider(1)->isEnabled());

    // The built-in slider makes the window as opaque as its value.
    Run(QStringLiteral("slid="));
    ASSERT_EQ(screen.Count(Kind::Slider), 2);
    EXPECT_EQ(runtime.state().currentSlider, 2);
    for (const int value : {128, 200}) {
        Run(QStringLiteral("sliderval=2;%1").arg(value));
        EXPECT_NEAR(screen.Window()->windowOpacity(), value / 255.0, 0.01) << value;
        EXPECT_EQ(Mem0(), QString::number(value));
    }
    QTest::keyClick(Slider(2), Qt::Key_End);
    EXPECT_NEAR(screen.Window()->windowOpacity(), 1.0, 0.01);
}

}  // namespace
}  // namespace kov::test
