#include "screen/ScreenCommands.h"

#include "core/commands/CommandArguments.h"
#include "core/process/KindTable.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"
#include "screen/grid/UcGrid.h"
#include "screen/kinds/KindModule.h"

namespace kov {

namespace {

// "n;kind": n from 1 to 399, a ";", and the first four characters of the lower-cased text after it
// (padded with blanks) must be a kind word.
bool ReadObjectArgument(const QString& argument, int* n, QString* kind) {
    const auto [head, tail, found] = commands::HeadTail(argument, QLatin1Char(';'));
    if (!found) return false;
    *n = ReadInteger(head);
    if (*n < 1 || *n > 399) return false;
    *kind = (tail.toLower() + QStringLiteral("    ")).left(4);
    return KindWordText().contains(*kind);
}

// getspec= n;kind: the object's spec line into mem0.
void GetObjectSpec(ScreenGen& screen, const Command& command) {
    int n = 0;
    QString kind;
    if (!ReadObjectArgument(command.argument, &n, &kind)) return;
    const QString line = screen.objects().GetObjectSpec(n, kind);
    if (!line.isEmpty()) screen.runtime().state().Mem(0) = line;
}

// morph= n;kind: the spec line in mem0 re-specifies the object.
void MorphObject(ScreenGen& screen, const Command& command) {
    int n = 0;
    QString kind;
    if (ReadObjectArgument(command.argument, &n, &kind)) screen.objects().ReapplyObjectSpec(n, kind);
}

void DeleteObject(ScreenGen& screen, const Command& command) {
    int n = 0;
    QString kind;
    if (ReadObjectArgument(command.argument, &n, &kind)) screen.objects().DeleteObject(n, kind);
}

constexpr ScreenCommandEntry kObjectSpecCommands[] = {
    {"getspec=", GetObjectSpec},
    {"morph=", MorphObject},
    {"delobj=", DeleteObject},
};

}  // namespace

// Every command of the prefix family: its row of the table, or nothing. An invalid property value
// (a cell outside the grid) ends the command that asked for it.
void RegisterFamilyTable(Dispatcher& dispatcher, ScreenGen& screen, Family family,
                         std::span<const ScreenCommandEntry> table) {
    ScreenGen* target = &screen;
    dispatcher.RegisterFamily(family, [target, table](Runtime&, const Command& command) {
        for (const ScreenCommandEntry& entry : table) {
            if (command.word != QLatin1String(entry.word)) continue;
            try {
                entry.handler(*target, command);
            } catch (const screen::GridError&) {
            }
            return;
        }
    });
}

void RegisterScreenCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    ScreenGen* target = &screen;
    dispatcher.SetObjectCreator([target](Runtime&, const Command& command) {
        target->objects().CreateFromSpecLine(command.word, command.text);
    });
    // The one list of screen command families.
    for (const std::span<const ScreenCommandEntry> family :
         {std::span<const ScreenCommandEntry>(kObjectSpecCommands), WindowCommands(), ObjectCommands(),
          BannerCommands(), DatePickerCommands()})
        RegisterScreenTable(dispatcher, screen, family);
    for (const screen::KindModule* module : screen::Modules()) {
        RegisterScreenTable(dispatcher, screen, module->commands);
        if (module->family != Family::Count_)
            RegisterFamilyTable(dispatcher, screen, module->family, module->commands);
    }
    // The prefix families that are no kind's.
    for (const ScreenFamily& family : ScreenFamilies())
        RegisterFamilyTable(dispatcher, screen, family.family, family.commands);
}

}  // namespace kov
