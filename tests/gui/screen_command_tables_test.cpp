#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/commands/CoreCommands.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindModule.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// Everything kov registers (the core families, then the screen's families and every kind module's)
// is a vocabulary word, and together they leave no word of the window group without its handler.
TEST(ScreenCommandTablesTest, EverythingKovRegistersIsAVocabularyWord) {
    ScriptedPlatform platform;
    Runtime runtime(platform);
    ScreenGen screen(runtime);
    RegisterCoreCommands(runtime.dispatcher());
    RegisterScreenCommands(runtime.dispatcher(), screen);

    const Dispatcher& dispatcher = runtime.dispatcher();
    const QStringList& vocabulary = Dispatcher::VocabularyWords();
    for (const QString& word : dispatcher.RegisteredWords())
        EXPECT_TRUE(vocabulary.contains(word)) << word.toStdString();
    for (const char* word : {"butnon=", "labelpop=", "textclr=", "imageoff=", "combin=", "passfoc=", "banon=",
                             "getspec=", "winmove=", "funckey=", "textattr="})
        EXPECT_TRUE(dispatcher.HasCommand(QLatin1String(word))) << word;
}

// The table that answers each prefix family once kov has registered everything: each kind module's
// family, then the families that are no kind's, a later registration replacing an earlier one as
// RegisterScreenCommands does.
std::map<Family, std::span<const ScreenCommandEntry>> FamilyTables() {
    std::map<Family, std::span<const ScreenCommandEntry>> tables;
    for (const screen::KindModule* module : screen::Modules())
        if (module->family != Family::Count_) tables[module->family] = module->commands;
    for (const ScreenFamily& family : ScreenFamilies()) tables[family.family] = family.commands;
    return tables;
}

bool TableHolds(std::span<const ScreenCommandEntry> table, const QString& word) {
    return std::any_of(table.begin(), table.end(),
                       [&](const ScreenCommandEntry& entry) { return word == QLatin1String(entry.word); });
}

// Every word of the vocabulary reaches a handler in kov: an exact word its registered handler, a word
// that a prefix family takes a row of that family's table (a family passes over a word it lacks).
TEST(ScreenCommandTablesTest, EveryVocabularyWordHasAHandler) {
    ScriptedPlatform platform;
    Runtime runtime(platform);
    ScreenGen screen(runtime);
    RegisterCoreCommands(runtime.dispatcher());
    RegisterScreenCommands(runtime.dispatcher(), screen);
    const Dispatcher& dispatcher = runtime.dispatcher();
    const auto tables = FamilyTables();

    QStringList unhandled;
    for (const QString& word : Dispatcher::VocabularyWords()) {
        const Recognition recognition = Dispatcher::Recognise(word);
        bool handled = false;
        switch (recognition.rule) {
            case Rule::Exact:
                handled = dispatcher.HasCommand(word);
                break;
            case Rule::Family: {
                const auto table = tables.find(recognition.family);
                handled = table != tables.end() && TableHolds(table->second, word);
                break;
            }
            default:  // a shortcut or a spec keyword takes the word before it could run
                break;
        }
        if (!handled)
            unhandled << word + QLatin1Char(' ') + Dispatcher::FamilyName(recognition.family);
    }
    EXPECT_EQ(unhandled, QStringList());
    EXPECT_GT(Dispatcher::VocabularyWords().size(), 290);
}

}  // namespace
}  // namespace kov::test
