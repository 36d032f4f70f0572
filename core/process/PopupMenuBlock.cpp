/*
 * Turns one stored pop-up menu block into a PopupMenu and works out which of its items open
 * another panel as a sub-menu. ReadPopupMenu takes the panel count from the first text and builds
 * one item from each later text. SubMenuLinks then walks the items in their order and records each
 * accepted link in a panel graph. Reaches searches that graph so that no link can close a loop.
 */
#include "core/process/PopupMenuBlock.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/text/Number.h"

namespace kov {

const PopupItem* PopupMenu::ItemNumber(int identifier) const {
    // Identifiers count from 1, so identifier 1 gives items[0]; 0, a negative number or one past
    // the item count gives null.
    if (identifier < 1 || identifier > items.size()) return nullptr;
    return &items[identifier - 1];
}

PopupMenu ReadPopupMenu(const QStringList& block) {
    PopupMenu menu;
    if (block.isEmpty()) return menu;
    // A 16-bit count.
    menu.panels = std::clamp(ReadInteger(block.first()), -32768, 32767);
    menu.items.reserve(block.size() - 1);
    for (qsizetype i = 1; i < block.size(); ++i) {
        QStringList fields = block[i].split(QLatin1Char(','));
        while (fields.size() < 5) fields.append(QString());
        menu.items.append(PopupItem{fields[0], fields[1], ReadInteger(fields[2]), ReadInteger(fields[3]),
                                    ReadInteger(fields[4])});
    }
    return menu;
}

namespace {

// Whether panel from opens target, directly or through its sub-menus.
bool Reaches(const QHash<int, QSet<int>>& opens, int from, int target) {
    // This is a depth-first search with an explicit stack. The target is tested before seen, so
    // from == target is true at once. seen keeps a loop already in the graph from running forever.
    QSet<int> seen;
    QList<int> stack{from};
    while (!stack.isEmpty()) {
        const int panel = stack.takeLast();
        if (panel == target) return true;
        if (seen.contains(panel)) continue;
        seen.insert(panel);
        for (const int next : opens.value(panel)) stack.append(next);
    }
    return false;
}

}  // namespace

QList<int> SubMenuLinks(const PopupMenu& menu) {
    QList<int> links(menu.items.size(), 0);
    QHash<int, QSet<int>> opens;
    for (qsizetype i = 0; i < menu.items.size(); ++i) {
        const PopupItem& item = menu.items[i];
        if (item.panel < 1 || item.panel > menu.panels || (item.flags & kPopupSeparator)) continue;
        const int sub = item.identifier - kPopupSubMenuBase;
        // Take panels = 3: an item in panel 3 with identifier 1002 gives sub 2 and is linked
        // unless panel 2 already reaches panel 3. An item in panel 2 with identifier 1002 would
        // open its own panel, so it stays plain.
        if (item.identifier > kPopupSubMenuBase && sub <= menu.panels && !Reaches(opens, sub, item.panel)) {
            // Recording the link at once lets later items see it. Of two items that would open
            // each other's panels, only the earlier one gets its link.
            opens[item.panel].insert(sub);
            links[i] = sub;
        }
    }
    return links;
}

}  // namespace kov
