/*
 * Tests popup menus built from menuspec/itemspec blocks and shown by popupmenu= and popscreen=,
 * menus replaced from a file by popget=, the menu bar from smenuspec lines, and the border
 * commands. The MenuTest fixture installs a scripted choice through SetMenuChoice in place of the
 * user's. Each showing counts itself, keeps the point it was asked for and the top-level captions,
 * then returns whatever `choice` gives, often an identifier found by ChooseByCaptions walking
 * submenus by caption. Tests read the outcome from notes, from the StartProgram calls the platform
 * recorded, and from `offered`.
 */
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include "screen/PopupMenus.h"
#include "screen/Units.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using screen::ChooseByCaptions;
using screen::MenuChoice;
using screen::SetMenuChoice;

// The block the process-file writer puts in every generated screen.
const QStringList kDefaultBlock = {
    QStringLiteral("menuspec=2"),
    QStringLiteral("itemspec=explorer.exe|,Windows Explorer,  0, 1, 1"),
    QStringLiteral("itemspec=notepad.exe|,Notepad,         0, 1, 2"),
    QStringLiteral("itemspec=calc.exe|,Calculator,         0, 1, 3"),
    QStringLiteral("itemspec=Menu 5,Selected Apps,  16, 2, 1001"),
    QStringLiteral("itemspec=endmenu"),
};

// Puts a scripted choice in place of the user's for one test and records what was offered.
class MenuTest : public ScreenTest {
protected:
    // SetMenuChoice hands back the choice it replaces; it is kept so the destructor can put it
    // back, because this lambda captures `this` and must not be called once the fixture is gone.
    MenuTest() {
        previous_ = SetMenuChoice([this](QMenu& menu, QPoint at) {
            ++shown;
            shownAt = at;
            // Cleared on every showing, so after several commands `offered` describes only the
            // last menu shown.
            offered.clear();
            for (const QAction* action : menu.actions())
                offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (whileShown) whileShown(menu);
            // With no `choice` set the result is 0, which the MenusThatCannotShowRunNothing test
            // shows runs nothing.
            return choice ? choice(menu) : 0;
        });
    }
    ~MenuTest() override { SetMenuChoice(previous_); }

    // Every screen here starts with the test window and button 1, so popscreen= has an object to
    // stand beside.
    bool OpenWith(const QStringList& more) {
        QStringList lines{kTestWindow, kTestButton};
        return Open(lines + more);
    }
    QStringList Started() const { return platform.CallsTo(QStringLiteral("StartProgram")); }

    std::function<int(QMenu&)> choice;
    std::function<void(QMenu&)> whileShown;
    int shown = 0;
    QPoint shownAt;
    QStringList offered;

private:
    MenuChoice previous_;
};

TEST_F(MenuTest, ChoosingNotepadInTheDefaultBlocksSubMenuRunsIt) {
    ASSERT_TRUE(OpenWith(kDefaultBlock));
    // notepad.exe stands for the first text editor on the path: here only a stand-in.
    const QString bin = folder.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile editor(bin + QStringLiteral("/gedit"));
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.write("#!/bin/sh\n");
    editor.close();
    editor.setPermissions(editor.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit());

    choice = [](QMenu& menu) {
        return ChooseByCaptions(menu, {QStringLiteral("Selected Apps"), QStringLiteral("Notepad")});
    };
    runtime.RunCommand(QStringLiteral("popupmenu=1;40;30"));
    // PATH is restored straight after the command, before any ASSERT below could end the test
    // early and leave it narrowed.
    qputenv("PATH", path);
    EXPECT_EQ(shown, 1);
    // Only the top panel's caption is offered, not the items of the submenu it opens.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Selected Apps")});  // panel 2 is the one shown
    // The point (40, 30) is taken in window coordinates and mapped to the screen, even on the
    // first request of the session.
    EXPECT_EQ(shownAt, screen.Window()->mapToGlobal(QPoint(40, 30)));  // the very first request too
    ASSERT_EQ(Started().size(), 1);
    // The StartProgram call carries the found file's full path as its first argument.
    EXPECT_TRUE(
        Started().first().startsWith(QStringLiteral("StartProgram|") + bin + QStringLiteral("/gedit|")))
        << Started().first().toStdString();
}

TEST_F(MenuTest, MenusThatCannotShowRunNothing) {
    ASSERT_TRUE(OpenWith(kDefaultBlock + QStringList{QStringLiteral("menuspec=1"),
                                                     QStringLiteral("itemspec=note=one,One,0,1,1"),
                                                     QStringLiteral("itemspec=endmenu")}));
    choice = [](QMenu&) { return 1; };
    // Each of these commands is expected to show no menu at all, even though `choice` would pick
    // item 1 if one were shown.
    for (const char* command :
         {"popupmenu=2;5;5", "popupmenu=0;5;5", "popupmenu=3;5;5", "popupmenu=x", "popscreen=button;2;1",
          "popscreen=button;0;1", "popscreen=nothing;1;1", "popscreen=button;1"})
        runtime.RunCommand(QString::fromUtf8(command));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(notes.isEmpty());
    // A choice that names no item, or none at all, runs nothing either.
    for (int chosen : {0, 5, 7, 1001}) {
        choice = [chosen](QMenu&) { return chosen; };
        runtime.RunCommand(QStringLiteral("popupmenu=1;5;5"));
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(Started().size(), 0);
}

TEST_F(MenuTest, WithoutAPointTheLastRecordedPressPlacesTheMenu) {
    ASSERT_TRUE(OpenWith(kDefaultBlock));
    // The recorded press point fills in any coordinate that is missing or not positive: ";12"
    // keeps y 90, ";-4;15" keeps x 70, and ";0;0" keeps both.
    screen.router().lastMenuPoint = QPoint(70, 90);
    const QPoint origin = screen.Window()->mapToGlobal(QPoint(0, 0));
    const std::pair<const char*, QPoint> cases[] = {
        {"popupmenu=1", QPoint(70, 90)},
        {"popupmenu=1;12", QPoint(12, 90)},
        {"popupmenu=1;-4;15", QPoint(70, 15)},
        {"popupmenu=1;0;0", QPoint(70, 90)},
    };
    for (const auto& [command, point] : cases) {
        runtime.RunCommand(QString::fromUtf8(command));
        EXPECT_EQ(shownAt - origin, point) << command;
    }
}

TEST_F(MenuTest, PopScreenPlacesBesideTheObjectAndDisablesItMeanwhile) {
    // Button: left 100, top 300, height 600... as kTestButton places it.
    ASSERT_TRUE(OpenWith(kDefaultBlock));
    QWidget* button = Object(ObjectKind::Button, 1);
    ASSERT_NE(button, nullptr);
    bool enabledWhileShown = true;
    // Records the button's enabled state while the menu is open; the button is expected to be
    // disabled then and enabled again once the menu closes.
    whileShown = [&](QMenu&) { enabledWhileShown = button->isEnabled(); };
    choice = [](QMenu& menu) {
        return ChooseByCaptions(menu, {QStringLiteral("Selected Apps"), QStringLiteral("Calculator")});
    };
    runtime.RunCommand(QStringLiteral("popscreen=MyButton;1;1"));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(enabledWhileShown);
    EXPECT_TRUE(button->isEnabled());
    const QPoint at = button->mapTo(screen.Window(), QPoint(0, 0));
    const double left = screen::ToTwips(at.x()), top = screen::ToTwips(at.y());
    // The expected point is computed in window pixels from twips. For example, a button at left
    // 1440 twips and 1440 twips wide gives (1440 + 240) / 14.4 + 6 = 122.67, which rounds to 123.
    // A difference of one pixel is allowed for rounding.
    const QPoint expected(qRound((left + screen::ToTwips(button->width()) / 6.0) / 14.4 + 6),
                          qRound((top + screen::ToTwips(button->height()) / 6.0) / 15 + 8));
    EXPECT_LE((shownAt - screen.Window()->mapToGlobal(expected)).manhattanLength(), 1);
    ASSERT_EQ(Started().size(), 1);
    // The Calculator item is expected to start a program whose call contains "kovreckon|".
    EXPECT_TRUE(Started().first().contains(QStringLiteral("kovreckon|")))  // calc.exe's stand-in
        << Started().first().toStdString();
}

TEST_F(MenuTest, OddBlocksBuildWithoutLoopsOrCrashes) {
    ASSERT_TRUE(OpenWith({
        QStringLiteral("menuspec=3"),
        QStringLiteral("itemspec=note=self,Self,16,3,1003"),  // opens its own panel: a plain item
        QStringLiteral("itemspec=note=to one,To one,16,3,1001"),
        QStringLiteral("itemspec=note=to two,To two,16,1,1002"),
        QStringLiteral("itemspec=note=back,Back,16,2,1001"),  // closes a loop: a plain item
        QStringLiteral("itemspec=note=all,All flags,65535,3,5"),
        QStringLiteral("itemspec=note=grey,Grey,1,3,6"),
        QStringLiteral("itemspec=note=ticked,Ticked,8,3,7"),
        QStringLiteral("itemspec=note=lost,Lost,0,9,8"),  // no such panel
        QStringLiteral("itemspec=endmenu"),
    }));
    QList<bool> ticked;
    // Captures the checked state of each top-level action while the menu is open, in the same
    // order as `offered`.
    whileShown = [&](QMenu& menu) {
        ticked.clear();
        for (QAction* action : menu.actions()) ticked << action->isChecked();
    };
    // Each choice by its captions; only "Ticked" (identifier 7, line 7) names an item.
    const std::pair<QStringList, int> choices[] = {
        {{QStringLiteral("To one"), QStringLiteral("To two"), QStringLiteral("Back")}, 1001},
        {{QStringLiteral("Self")}, 1003},
        {{QStringLiteral("Grey")}, 0},
        {{QStringLiteral("Ticked")}, 7},
    };
    for (const auto& [captions, identifier] : choices) {
        int returned = -1;
        // The captions are copied by an init-capture, because a structured binding cannot be
        // captured by name before C++20.
        choice = [&returned, captions = captions](QMenu& menu) {
            return returned = ChooseByCaptions(menu, captions);
        };
        runtime.RunCommand(QStringLiteral("popupmenu=1;5;5"));
        EXPECT_EQ(returned, identifier) << captions.join(QLatin1Char('>')).toStdString();
    }
    // This is the last showing. The item with every flag bit set is offered as a separator, and
    // items on panels 1, 2 and the missing panel 9 are absent from the top level.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Self"), QStringLiteral("To one"), QStringLiteral("-"),
                                    QStringLiteral("Grey"), QStringLiteral("Ticked")}));
    EXPECT_EQ(ticked, (QList<bool>{false, false, false, false, true}));
    // The 1001 and 1003 choices ran nothing, so "ticked" is the only note.
    EXPECT_EQ(notes, QStringList{QStringLiteral("ticked")});
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(MenuTest, PopGetReplacesTheMenusByAFilesBlocks) {
    ASSERT_TRUE(OpenWith(kDefaultBlock));
    QFile file(folder.filePath(QStringLiteral("two.pop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both blocks start with menuspec=2, and the lines end in CR LF.
    file.write(
        "menuspec=2\r\nitemspec=note=first,First,0,2,1\r\nitemspec=endmenu\r\n"
        "menuspec=2\r\nitemspec=note=second,Second,0,2,1\r\nitemspec=endmenu\r\n");
    file.close();
    choice = [](QMenu&) { return 1; };

    // After popget= loads the file, `popupMenus` holds two entries, and menu 2 is the file's
    // second block.
    runtime.RunCommand(QStringLiteral("popget=two.pop"));
    ASSERT_EQ(screen.spec().popupMenus.size(), 2);
    runtime.RunCommand(QStringLiteral("popupmenu=2;5;5"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("Second")});
    EXPECT_EQ(notes, QStringList{QStringLiteral("second")});

    // Without a path the open dialog picks the file; a cancel or a missing file changes nothing.
    platform.Answer(QString());
    runtime.RunCommand(QStringLiteral("popget="));
    runtime.RunCommand(QStringLiteral("popget=missing.pop"));
    EXPECT_EQ(screen.spec().popupMenus.size(), 2);
    platform.Answer(folder.filePath(QStringLiteral("two.pop")));
    // The menus are emptied first, so finding two blocks again proves the file named by the dialog
    // was read.
    screen.spec().popupMenus.clear();
    runtime.RunCommand(QStringLiteral("popget="));
    EXPECT_EQ(screen.spec().popupMenus.size(), 2);
    // Only the two bare popget= commands ask the dialog; popget=missing.pop names its file
    // directly.
    const QStringList dialogs = platform.CallsTo(QStringLiteral("OpenFileDialog"));
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(dialogs.last().contains(QStringLiteral("KOV Menu Files(.pop)|*.pop|All files|*.*")));
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
}

// The entry of the shown menu bar with this caption, or null.
QAction* BarEntry(ScreenGen& screen, const QString& caption) {
    QMenuBar* bar = screen::MenuBar(screen);
    if (!bar) return nullptr;
    for (QAction* top : bar->actions())
        for (QAction* entry : top->menu()->actions())
            if (entry->text() == caption) return entry;
    return nullptr;
}

TEST_F(MenuTest, MenuBarEntriesRunLineByLine) {
    ASSERT_TRUE(OpenWith({QStringLiteral("smenuspec=1,File"), QStringLiteral("sitemspec=note=saved,Save"),
                          QStringLiteral("sitemspec=x,One character"), QStringLiteral("sitemspec=endmenu"),
                          QStringLiteral("smenuspec=2,Help"),
                          QStringLiteral("sitemspec=note=a\\n \\n note=b,Two lines")}));
    // No bar exists until smenu=show, although the smenuspec lines are already loaded.
    EXPECT_EQ(screen::MenuBar(screen), nullptr);
    runtime.RunCommand(QStringLiteral("smenu=show"));
    QMenuBar* bar = screen::MenuBar(screen);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("Help"));

    // The entry "x" runs nothing that leaves a note. The literal backslash-n sequences in "Two
    // lines" split its field into commands: "note=a", a blank that runs nothing, then "note=b".
    for (const char* caption : {"One character", "Save", "Two lines"}) {
        QAction* entry = BarEntry(screen, QString::fromUtf8(caption));
        ASSERT_NE(entry, nullptr) << caption;
        entry->trigger();
    }
    EXPECT_EQ(notes, (QStringList{QStringLiteral("saved"), QStringLiteral("a"), QStringLiteral("b")}));

    // smenu=close removes the bar entirely, so MenuBar returns null again.
    runtime.RunCommand(QStringLiteral("smenu=close"));
    EXPECT_EQ(screen::MenuBar(screen), nullptr);
}

TEST_F(MenuTest, BorderCommandsToggleTheWindowAndShowItAgain) {
    ASSERT_TRUE(OpenWith({}));
    QWidget* window = screen.Window();
    ASSERT_TRUE(window->isVisible());
    const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const bool before = (window->windowFlags() & buttons) == buttons;
    // In Qt, changing window flags hides the window, so each border command is checked to show it
    // again.
    runtime.RunCommand(QStringLiteral("borderfix="));
    EXPECT_NE((window->windowFlags() & buttons) == buttons, before);
    EXPECT_TRUE(window->isVisible());
    runtime.RunCommand(QStringLiteral("borderfix="));
    EXPECT_EQ((window->windowFlags() & buttons) == buttons, before);

    // borderset= switches the window between Qt::Tool and Qt::Window; a second call brings it
    // back.
    runtime.RunCommand(QStringLiteral("borderset="));
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_TRUE(window->isVisible());
    runtime.RunCommand(QStringLiteral("borderset="));
    EXPECT_EQ(window->windowType(), Qt::Window);
}

}  // namespace
}  // namespace kov::test
