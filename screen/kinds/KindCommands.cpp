/*
 * Registers each entry of a screen command table with the dispatcher, wrapping its handler so it
 * is called with the screen rather than the runtime. It also reads object numbers from command
 * arguments and shows, hides or toggles the named object, for the per-kind on, off and pop
 * commands.
 */
#include "screen/kinds/KindCommands.h"

#include <QWidget>

#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"

namespace kov {

void RegisterScreenTable(Dispatcher& dispatcher, ScreenGen& screen,
                         std::span<const ScreenCommandEntry> table) {
    // The lambdas keep this pointer, so the screen must outlive the registered commands.
    ScreenGen* target = &screen;
    for (const ScreenCommandEntry& entry : table) {
        const ScreenCommandFunction handler = entry.handler;
        dispatcher.RegisterCommand(
            QLatin1String(entry.word),
            [target, handler](Runtime&, const Command& command) { handler(*target, command); });
    }
}

}  // namespace kov

namespace kov::screen {

int ExistingNumber(ScreenGen& screen, ObjectKind kind, const QString& text) {
    const int n = ReadInteger(text.trimmed());
    // Example: " 3 " reads 3 and gives 3 only when object 3 of the kind exists; otherwise 0, which
    // callers treat as naming nothing.
    return screen.Exists(kind, n) ? n : 0;
}

void ChangeVisibility(ScreenGen& screen, ObjectKind kind, const QString& argument, int change) {
    // The password box ignores the argument: box 1 whenever any exists, so "on=7" still shows box
    // 1.
    const int n = kind == ObjectKind::Password ? (screen.Count(kind) > 0 ? 1 : 0)
                                               : ExistingNumber(screen, kind, argument);
    QWidget* object = n > 0 ? screen.Object(kind, n) : nullptr;
    if (!object) return;
    // A toggle reads visibility relative to the parent, so a label inside a hidden picture that is
    // itself shown toggles to hidden.
    object->setVisible(change < 0 ? !object->isVisibleTo(object->parentWidget()) : change == 1);
}

}  // namespace kov::screen
