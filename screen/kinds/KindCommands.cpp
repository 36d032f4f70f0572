#include "screen/kinds/KindCommands.h"

#include <QWidget>

#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"

namespace kov::screen {

void RegisterOn(Dispatcher& dispatcher, ScreenGen& screen, const char* word, ScreenHandler handler) {
    ScreenGen* target = &screen;
    dispatcher.RegisterCommand(QLatin1String(word), [target, handler](Runtime&, const Command& command) {
        handler(*target, command);
    });
}

int ExistingNumber(ScreenGen& screen, Kind kind, const QString& text) {
    const int n = ReadInteger(text.trimmed());
    return screen.Exists(kind, n) ? n : 0;
}

void RegisterVisibility(Dispatcher& dispatcher, ScreenGen& screen, Kind kind, const char* prefix) {
    ScreenGen* target = &screen;
    const QString stem = QLatin1String(prefix);
    const auto add = [&](const char* suffix, int change) {  // 1 show, 0 hide, -1 toggle
        dispatcher.RegisterCommand(
            stem + QLatin1String(suffix), [target, kind, change](Runtime&, const Command& c) {
                const int n = kind == Kind::Password ? (target->Count(kind) > 0 ? 1 : 0)
                                                     : ExistingNumber(*target, kind, c.argument);
                QWidget* object = n > 0 ? target->Object(kind, n) : nullptr;
                if (!object) return;
                object->setVisible(change < 0 ? !object->isVisibleTo(object->parentWidget()) : change == 1);
            });
    };
    add("on=", 1);
    add("off=", 0);
    add("pop=", -1);
}

}  // namespace kov::screen
