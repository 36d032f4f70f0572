#pragma once
// A pop-up menu as its block describes it: the panel count of the "menuspec=" line and one item per
// "itemspec=" line. ScreenSpec::popupMenus keeps the block texts; the screen reads them with this
// each time it builds a menu.

#include <QList>
#include <QString>
#include <QStringList>

namespace kov {

// Item flags: the bits of the platform's menu service that a menu file uses.
enum PopupItemFlag : int {
    kPopupGreyed = 1,
    kPopupDisabled = 2,
    kPopupChecked = 8,
    kPopupSubMenu = 16,
    kPopupSeparator = 2048,
};

// An identifier above this opens panel (identifier - kPopupSubMenuBase) as a sub-menu.
constexpr int kPopupSubMenuBase = 1000;

struct PopupItem {
    QString command;  // run when the item is chosen
    QString caption;
    int flags = 0;
    int panel = 0;       // the panel (1 to the panel count) the item goes into
    int identifier = 0;  // the item's own number, or 1000 + k for the opener of panel k
};

struct PopupMenu {
    int panels = 0;  // panel n, the last, is the one shown
    QList<PopupItem> items;

    // Fewer than two panels: never shown.
    bool Showable() const { return panels >= 2; }
    // The item whose number (1-based line in the block) is the identifier, or null.
    const PopupItem* ItemNumber(int identifier) const;
};

// One block as ScreenSpec::popupMenus holds it: the "menuspec=" text, then the item texts. Each item
// text is cut at commas into command, caption, flags, panel and identifier; missing fields are
// empty and read as 0, further fields are dropped.
PopupMenu ReadPopupMenu(const QStringList& block);

// For each item, the panel it opens as a sub-menu, or 0 for a plain item (or one that goes into no
// panel, or a separator). An identifier above 1000 names panel identifier - 1000; a link that would
// let a panel open itself, directly or through other panels, is left out, so such an item stays a
// plain item. Items are linked in their order.
QList<int> SubMenuLinks(const PopupMenu& menu);

}  // namespace kov
