#include <gtest/gtest.h>

#include "core/commands/CoreCommands.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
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

}  // namespace
}  // namespace kov::test
