#include "core/process/PopupMenuBlock.h"

#include <algorithm>

#include "core/text/Number.h"

namespace kov {

const PopupItem* PopupMenu::ItemNumber(int identifier) const {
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

}  // namespace kov
