#include <gtest/gtest.h>

#include "core/commands/CoreCommands.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// A word registered outside the vocabulary would never be reached by the recognition order, and
// a vocabulary word spelled wrongly in a table would stay unbuilt.
TEST(CommandTablesTest, EveryCoreWordIsAVocabularyWord) {
    ScriptedPlatform platform;
    Runtime runtime(platform);
    RegisterCoreCommands(runtime.dispatcher());

    const QStringList registered = runtime.dispatcher().RegisteredWords();
    EXPECT_GT(registered.size(), 80);
    const QStringList& vocabulary = Dispatcher::VocabularyWords();
    for (const QString& word : registered) EXPECT_TRUE(vocabulary.contains(word)) << word.toStdString();
}

TEST(CommandTablesTest, OnlyExtraRegistrationAddsAWord) {
    ScriptedPlatform platform;
    Runtime runtime(platform);
    Dispatcher& dispatcher = runtime.dispatcher();
    EXPECT_FALSE(dispatcher.IsKnownWord(QStringLiteral("probe=")));
    dispatcher.RegisterExtraCommand(QStringLiteral("Probe="), [](Runtime&, const Command&) {});
    EXPECT_TRUE(dispatcher.HasCommand(QStringLiteral("probe=")));
    EXPECT_TRUE(dispatcher.RegisteredWords().contains(QStringLiteral("probe=")));
}

}  // namespace
}  // namespace kov::test
