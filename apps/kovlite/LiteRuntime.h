#pragma once
// kovlite: the smaller runtime built from kov's libraries. What it leaves out, adds and does
// differently lives here as its own recognition table, kind list, screen and registration; the
// shared code knows nothing of it.

#include <QStringList>
#include <span>

#include "core/runtime/Dispatcher.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindModule.h"

namespace kov::lite {

// No shortcuts, the keyword list without "webspec=", the menu, link and dialog families, picture
// words that do nothing, and no [currobj], [currindex], [webindex] or [webno].
const RuntimeTable& Table();

// Labels, image buttons, buttons, text boxes, combo boxes and the password box, in build order.
std::span<const screen::KindModule* const> Modules();

// kov's screen with a file list: start= runs the files of a folder.
class LiteScreen : public ScreenGen {
public:
    using ScreenGen::ScreenGen;
    QStringList FolderFiles(const QString& folder) const override;
};

// Before the screen exists: the runtime recognises kovlite's table, the screen builds its kinds
// only, and [table] starts as "1".
void PrepareRuntime(Runtime& runtime);
// Every command kovlite has, bound to the runtime and its screen; the words it lacks are forgotten.
void RegisterCommands(Runtime& runtime, LiteScreen& screen);

}  // namespace kov::lite
