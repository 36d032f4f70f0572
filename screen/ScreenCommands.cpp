#include "screen/ScreenCommands.h"

#include "core/runtime/CommandVocabulary.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"

namespace kov {

namespace {

// "n;kind": n from 1 to 399, a ";", and the first four characters of the lower-cased text after it
// (padded with blanks) must be a kind word.
bool ReadObjectArgument(const QString& argument, int* n, QString* kind) {
    const qsizetype semicolon = argument.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return false;
    *n = ReadInteger(argument.left(semicolon));
    if (*n < 1 || *n > 399) return false;
    *kind = (argument.mid(semicolon + 1).toLower() + QStringLiteral("    ")).left(4);
    return vocabulary::ObjectKindList().contains(*kind);
}

}  // namespace

void RegisterScreenCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    ScreenGen* target = &screen;
    dispatcher.SetObjectCreator([target](Runtime&, const Command& command) {
        target->CreateFromSpecLine(command.word, command.text);
    });
    dispatcher.RegisterCommand(QStringLiteral("getspec="),
                               [target](Runtime& runtime, const Command& command) {
                                   int n = 0;
                                   QString kind;
                                   if (!ReadObjectArgument(command.argument, &n, &kind)) return;
                                   const QString line = target->GetObjectSpec(n, kind);
                                   if (!line.isEmpty()) runtime.state().Mem(0) = line;
                               });
    dispatcher.RegisterCommand(QStringLiteral("morph="), [target](Runtime&, const Command& command) {
        int n = 0;
        QString kind;
        if (ReadObjectArgument(command.argument, &n, &kind)) target->ReapplyObjectSpec(n, kind);
    });
    dispatcher.RegisterCommand(QStringLiteral("delobj="), [target](Runtime&, const Command& command) {
        int n = 0;
        QString kind;
        if (ReadObjectArgument(command.argument, &n, &kind)) target->DeleteObject(n, kind);
    });
    RegisterWindowCommands(dispatcher, screen);
    RegisterObjectCommands(dispatcher, screen);
    // Each kind's own family.
    screen::RegisterButtonCommands(dispatcher, screen);
    screen::RegisterLabelCommands(dispatcher, screen);
    screen::RegisterTextCommands(dispatcher, screen);
    screen::RegisterImageCommands(dispatcher, screen);
    screen::RegisterComboCommands(dispatcher, screen);
    screen::RegisterPasswordCommands(dispatcher, screen);
}

}  // namespace kov
