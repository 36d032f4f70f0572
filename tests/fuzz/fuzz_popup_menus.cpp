// Any bytes as a ".pop" menu file: its blocks within the limit, each read as a menu whose sub-menu
// links stay inside its panels and never let a panel open itself.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstdint>
#include <cstdlib>

#include "core/process/PopupMenuBlock.h"
#include "core/process/ProcessReader.h"
#include "core/process/ScreenSpec.h"

using namespace kov;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Whether the links form no loop: every panel's chain of openers ends.
bool NoLoop(const PopupMenu& menu, const QList<int>& links) {
    QHash<int, QList<int>> opens;
    for (qsizetype i = 0; i < links.size(); ++i)
        if (links[i] > 0) opens[menu.items[i].panel].append(links[i]);
    QHash<int, int> state;  // 1 being walked, 2 done
    const auto walk = [&](const auto& self, int panel) -> bool {
        const int seen = state.value(panel);
        if (seen == 1) return false;
        if (seen == 2) return true;
        state[panel] = 1;
        for (const int next : opens.value(panel))
            if (!self(self, next)) return false;
        state[panel] = 2;
        return true;
    };
    for (auto it = opens.cbegin(); it != opens.cend(); ++it)
        if (!walk(walk, it.key())) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScreenSpec spec = ReadScreenSpec(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Require(spec.popupMenus.size() <= kPopupMenuLimit);
    for (const QStringList& block : spec.popupMenus) {
        const PopupMenu menu = ReadPopupMenu(block);
        const QList<int> links = SubMenuLinks(menu);
        Require(links.size() == menu.items.size());
        for (qsizetype i = 0; i < links.size(); ++i) {
            if (links[i] == 0) continue;
            Require(links[i] >= 1 && links[i] <= menu.panels);
            Require(menu.items[i].panel >= 1 && menu.items[i].panel <= menu.panels);
        }
        Require(NoLoop(menu, links));
        for (qsizetype n = 0; n <= menu.items.size() + 1; ++n) menu.ItemNumber(int(n));
    }
    return 0;
}
