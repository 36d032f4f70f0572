// The command families of the object kinds: visibility, current objects, combo boxes, the banner.
#include <QComboBox>
#include <QLabel>

#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;


// "butnpop=" toggles visibility, and a space after '=' is allowed. Number 99 names no button, and
// number 0 is the hidden template, so neither command changes anything and button 1 stays shown.
TEST_F(ScreenTest, VisibilityCommandsShowHideAndToggle) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kTestButton, kTestButton}));
    QWidget* two = Object(Kind::Button, 2);
    runtime.RunCommand(QStringLiteral("butnpop=2"));
    EXPECT_FALSE(two->isVisible());
    runtime.RunCommand(QStringLiteral("butnpop=2"));
    EXPECT_TRUE(two->isVisible());
    runtime.RunCommand(QStringLiteral("butnoff= 2"));
    EXPECT_FALSE(two->isVisible());
    runtime.RunCommand(QStringLiteral("butnon=2"));
    EXPECT_TRUE(two->isVisible());
    runtime.RunCommand(QStringLiteral("butnoff=99"));  // no such button: nothing
    runtime.RunCommand(QStringLiteral("butnoff=0"));   // the template is no object of the screen
    EXPECT_TRUE(Object(Kind::Button, 1)->isVisible());
}

// The same words for every kind of the family: show, hide, toggle; a number that names no object, or
// the template, does nothing. The password box, one per screen, takes no number.
TEST_F(ScreenTest, VisibilityCommandsOfEveryKind) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kTestCombo,
                      QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,2000,3000,0,0,,,,,,,,,"),
                      QStringLiteral("lblspec=l,Caption,trans,arial,9,0,black,0,0,300,100,1300,3000"),
                      QStringLiteral("imgspec=,,600,100,1700,600,,,,,"),
                      QStringLiteral("passspec=,,white,black,arial,9,,300,100,2400,2000,*,,,")}));
    struct Case {
        Kind kind;
        const char* on;
        const char* off;
        const char* pop;
    };
    const Case cases[] = {
        {Kind::Button, "butnon=", "butnoff=", "butnpop="}, {Kind::Text, "texton=", "textoff=", "textpop="},
        {Kind::Label, "labelon=", "labeloff=", "labelpop="}, {Kind::Image, "imageon=", "imageoff=", "imagepop="},
        {Kind::Combo, "combon=", "comboff=", "combpop="},    {Kind::Password, "passon=", "passoff=", "passpop="},
    };
    for (const Case& c : cases) {
        QWidget* object = Object(c.kind, 1);
        ASSERT_NE(object, nullptr) << c.on;
        // The password box takes no number, so its words run with nothing after the '='.
        const bool numbered = c.kind != Kind::Password;
        const auto run = [&](const char* word, const char* number) {
            runtime.RunCommand(QLatin1String(word) + QLatin1String(numbered ? number : ""));
        };
        ASSERT_TRUE(object->isVisible()) << c.on;
        run(c.off, "1");
        EXPECT_FALSE(object->isVisible()) << c.off;
        if (numbered) {
            // Object 1 is hidden here. Neither 9 (no such object) nor 0 (the template) may show it
            // again.
            run(c.on, "9");
            run(c.on, "0");
            EXPECT_FALSE(object->isVisible()) << c.on << " with no such object";
        }
        // Starting from hidden, the first pop shows the object and the second hides it.
        run(c.pop, "1");
        EXPECT_TRUE(object->isVisible()) << c.pop;
        run(c.pop, "1");
        EXPECT_FALSE(object->isVisible()) << c.pop;
        run(c.on, "1");
        EXPECT_TRUE(object->isVisible()) << c.on;
    }
}

// The list file holds a, b and c as CRLF lines.
TEST_F(ScreenTest, ComboCommandsFillAndReadComboBoxes) {
    QFile list(folder.filePath(QStringLiteral("list.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("a\r\nb\r\nc\r\n");
    list.close();
    ASSERT_TRUE(
        Open({kTestWindow, kTestButton, kTestCombo, kTestCombo,
              QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,2000,3000,0,0,,,,,,,typed,,")}));
    // "combin=2;list.txt" fills combo 2 from the file and makes it current. The lines land in
    // reverse, so c is at index 0 and a at index 2, and c is the text shown.
    runtime.RunCommand(QStringLiteral("combin=2;list.txt"));
    auto* combo = static_cast<QComboBox*>(Object(Kind::Combo, 2));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("c"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("a"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("c"));
    EXPECT_EQ(runtime.state().currentCombo, 2);

    // "comb2=" with only a combo number copies the combo's current text, "c", into mem0.
    runtime.RunCommand(QStringLiteral("comb2=2"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("c"));
    // "combfrom=2;1" puts text box 1's text "typed" at index 0 of combo 2. The later "comb2=2;1"
    // still writes "c" into text box 1.
    runtime.RunCommand(QStringLiteral("combfrom=2;1"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("typed"));
    runtime.RunCommand(QStringLiteral("comb2=2;1"));
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("c"));
    runtime.RunCommand(QStringLiteral("textclr=1"));
    EXPECT_EQ(screen.TextBoxText(1), QString());
    // "combclr=1" empties combo 1 and makes it the current combo.
    runtime.RunCommand(QStringLiteral("combclr=1"));
    EXPECT_EQ(runtime.state().currentCombo, 1);
    EXPECT_EQ(static_cast<QComboBox*>(Object(Kind::Combo, 1))->count(), 0);
}

// The label's 10-character caption is used as the banner's width. The text scrolled through is the
// caption followed by "Hello". After 7 ticks the window starts at offset 7: "789Hello" plus "He"
// wrapped from the start gives "789HelloHe". "banoff=" restores the caption.
TEST_F(ScreenTest, BannerScrollsThroughTheTextAndGivesTheCaptionBack) {
    ASSERT_TRUE(
        Open({kTestWindow, QStringLiteral("lblspec=l,0123456789,trans,arial,9,0,black,0,0,300,100,100,3000")}));
    auto* label = static_cast<QLabel*>(Object(Kind::Label, 1));
    runtime.RunCommand(QStringLiteral("banon=1;Hello"));
    for (int i = 0; i < 7; ++i) screen.banner().Tick();
    EXPECT_EQ(label->text(), QStringLiteral("789HelloHe"));
    runtime.RunCommand(QStringLiteral("banoff="));
    EXPECT_EQ(label->text(), QStringLiteral("0123456789"));
}

}  // namespace
}  // namespace kov::test
