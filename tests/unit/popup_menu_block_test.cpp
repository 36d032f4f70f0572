/*
 * Tests how popup menu blocks are read and resolved. A "menuspec=" line opens a block, "itemspec="
 * lines fill it, and an endmenu item closes it. ReadScreenSpec keeps each closed block as a raw
 * list: the panel count, then the item texts. ReadPopupMenu must then turn one such list into a
 * PopupMenu of panels and items, whose ItemNumber finds an item by identifier. SubMenuLinks works
 * on a PopupMenu to decide which panel, if any, each item opens.
 */
#include <gtest/gtest.h>

#include "core/process/PopupMenuBlock.h"
#include "core/process/ProcessReader.h"

namespace kov::test {
namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// The block the process-file writer puts in every generated screen.
const char* kDefaultBlock =
    "menuspec=2\r\n"
    "itemspec=explorer.exe|,Windows Explorer,  0, 1, 1\r\n"
    "itemspec=notepad.exe|,Notepad,         0, 1, 2\r\n"
    "itemspec=calc.exe|,Calculator,         0, 1, 3\r\n"
    "itemspec=Menu 5,Selected Apps,  16, 2, 1001\r\n"
    "itemspec=endmenu\r\n";

// Each item text is command, caption, flags, panel and identifier split at commas; blanks padding
// the numbers are ignored, and the command keeps its trailing "|".
TEST(PopupMenuBlock, TheDefaultBlockIsOneMenuWithASubMenu) {
    const ScreenSpec spec = ReadScreenSpec(Q(kDefaultBlock));
    ASSERT_EQ(spec.popupMenus.size(), 1);
    const PopupMenu menu = ReadPopupMenu(spec.popupMenus[0]);
    EXPECT_EQ(menu.panels, 2);
    // Two panels make the menu showable; the block test below shows one panel does not.
    EXPECT_TRUE(menu.Showable());
    ASSERT_EQ(menu.items.size(), 4);
    struct Row {
        const char* command;
        const char* caption;
        int flags, panel, identifier;
    };
    const Row rows[] = {{"explorer.exe|", "Windows Explorer", 0, 1, 1},
                        {"notepad.exe|", "Notepad", 0, 1, 2},
                        {"calc.exe|", "Calculator", 0, 1, 3},
                        {"Menu 5", "Selected Apps", 16, 2, 1001}};
    for (int i = 0; i < 4; ++i) {
        const PopupItem& item = menu.items[i];
        EXPECT_EQ(item.command, Q(rows[i].command)) << i;
        EXPECT_EQ(item.caption, Q(rows[i].caption)) << i;
        EXPECT_EQ(item.flags, rows[i].flags) << i;
        EXPECT_EQ(item.panel, rows[i].panel) << i;
        EXPECT_EQ(item.identifier, rows[i].identifier) << i;
    }
    // The identifier 2 that choosing "Notepad" returns names the Notepad line.
    ASSERT_NE(menu.ItemNumber(2), nullptr);
    EXPECT_EQ(menu.ItemNumber(2)->command, Q("notepad.exe|"));
    // ItemNumber matches identifiers, not positions, so 0 and 5 find nothing, and 1001 yields null
    // even though the fourth item carries it.
    EXPECT_EQ(menu.ItemNumber(0), nullptr);
    EXPECT_EQ(menu.ItemNumber(5), nullptr);
    EXPECT_EQ(menu.ItemNumber(1001), nullptr);
}

// Only a block closed by an endmenu item is kept, with the word in any case and extra text allowed
// ("EndMenu now"). An unclosed block or items before any menuspec give nothing, and a second
// menuspec discards the open block.
TEST(PopupMenuBlock, BlocksAreReadEachFromItsOwnLines) {
    struct Case {
        const char* name;
        const char* text;
        QList<int> panels;  // per menu built
        QList<int> items;
    };
    const Case cases[] = {
        {"two blocks",
         "menuspec=2\nitemspec=a|,A,0,2,1\nitemspec=endmenu\n"
         "menuspec=3\nitemspec=b|,B,0,3,1\nitemspec=c|,C,8,3,2\nitemspec=EndMenu now\n",
         {2, 3},
         {1, 2}},
        {"one panel", "menuspec=1\nitemspec=a|,A,0,1,1\nitemspec=endmenu\n", {1}, {1}},
        {"no endmenu", "menuspec=2\nitemspec=a|,A,0,2,1\n", {}, {}},
        {"item outside a block", "itemspec=a|,A,0,2,1\nitemspec=endmenu\n", {}, {}},
        {"a new menuspec drops the open block",
         "menuspec=2\nitemspec=a|,A,0,2,1\nmenuspec=4\nitemspec=b|,B,0,4,1\nitemspec=endmenu\n",
         {4},
         {1}},
        {"missing fields read as empty", "menuspec=2\nitemspec=only a command\nitemspec=endmenu\n", {2}, {1}},
    };
    for (const Case& c : cases) {
        const ScreenSpec spec = ReadScreenSpec(Q(c.text));
        ASSERT_EQ(spec.popupMenus.size(), c.panels.size()) << c.name;
        for (qsizetype i = 0; i < c.panels.size(); ++i) {
            const PopupMenu menu = ReadPopupMenu(spec.popupMenus[i]);
            EXPECT_EQ(menu.panels, c.panels[i]) << c.name;
            // Showable follows the panel count alone: true from 2 panels up, so the one-panel menu
            // is read but not showable.
            EXPECT_EQ(menu.Showable(), c.panels[i] >= 2) << c.name;
            EXPECT_EQ(menu.items.size(), c.items[i]) << c.name;
        }
    }
    const PopupMenu second = ReadPopupMenu(ReadScreenSpec(Q(cases[0].text)).popupMenus[1]);
    EXPECT_EQ(second.items[1].caption, Q("C"));
    EXPECT_EQ(second.items[1].flags, 8);
    // An item line without commas becomes the whole command, with an empty caption and panel 0,
    // and still counts as an item.
    const PopupMenu bare = ReadPopupMenu(ReadScreenSpec(Q(cases[5].text)).popupMenus[0]);
    EXPECT_EQ(bare.items[0].command, Q("only a command"));
    EXPECT_TRUE(bare.items[0].caption.isEmpty());
    EXPECT_EQ(bare.items[0].panel, 0);
}

// Of 10000 closed blocks only the first kPopupMenuLimit are kept; numbering from 0, the last kept
// carries caption "X398", and flags of 65535 pass through unchanged.
TEST(PopupMenuBlock, HugeMenuFilesStopAt399Menus) {
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("menuspec=2\nitemspec=x|,X%1,65535,2,1\nitemspec=endmenu\n").arg(i);
    const ScreenSpec spec = ReadScreenSpec(text);
    ASSERT_EQ(spec.popupMenus.size(), kPopupMenuLimit);
    const PopupMenu last = ReadPopupMenu(spec.popupMenus.last());
    EXPECT_EQ(last.items[0].caption, QStringLiteral("X398"));
    EXPECT_EQ(last.items[0].flags, 65535);
    // A panel count beyond 16 bits is held to them.
    EXPECT_EQ(ReadPopupMenu({QStringLiteral("99999")}).panels, 32767);
}

// SubMenuLinks gives one entry per item: the panel it opens, or 0 for a plain item. Item 3 (panel
// 1, 1003) is refused because 3 already leads to 2 and 2 to 1, which would close a loop. A
// separator (flags 2048), a missing panel 4, an item outside every panel and a self-link all give
// 0. The last item shows a panel may be opened from two places.
TEST(PopupMenuBlock, SubMenuLinksNeverLetAPanelOpenItself) {
    PopupMenu menu;
    menu.panels = 3;
    // panel, identifier (1000 + k opens panel k), flags
    const int items[][3] = {
        {3, 1002, 0},     // 3 opens 2
        {2, 1001, 0},     // 2 opens 1
        {1, 1003, 0},     // 1 would open 3, which opens it: left a plain item
        {2, 1002, 0},     // 2 would open itself
        {3, 1004, 0},     // no panel 4
        {4, 1001, 0},     // goes into no panel
        {3, 1001, 2048},  // a separator
        {3, 1001, 0},     // 3 opens 1 as well
    };
    // Rows are panel, identifier, flags, but PopupItem takes command, caption, flags, panel,
    // identifier, so the columns are reordered here.
    for (const auto& item : items) menu.items.append(PopupItem{QString(), QString(), item[2], item[0], item[1]});
    EXPECT_EQ(SubMenuLinks(menu), QList<int>({2, 1, 0, 0, 0, 0, 0, 1}));
}

}  // namespace
}  // namespace kov::test
