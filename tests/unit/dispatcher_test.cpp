/*
 * Checks how the dispatcher decides which handler takes a command line and what it does to the
 * text on the way. The fixture replaces every handler with a recorder that appends to log, so each
 * case compares only who was chosen and what text they received. Recognition is tried in a fixed
 * order: five-character shortcuts, object creation from the spec keyword list, the prefix
 * families, then exact words; unknown or unhandled lines run nothing. Trace is global, so tests
 * that capture it restore it in TearDown, and the vocabulary tests check the static tables
 * directly without a fixture.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/runtime/CommandVocabulary.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// Short spelling for UTF-8 literals in the tables.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// The built-in spec lines that the butn=, labl= and slid= shortcuts expand to; they are compared
// verbatim, spaces included.
const QString kButtonLine =
    Q("butnspec=button,displays a message,IF Check,green,tahoma,9,-1, 400,4000,1900,400,checkval=1;msgbox="
      "Message|,|");
const QString kLabelLine = Q("lblspec=label,Sample Label,red,Tahoma,14,-1,black,0,0,300,4000,2500,2000|");
// Its wintrans=mem0 must survive expansion unsubstituted even when mem0 holds a value.
const QString kSliderLine =
    Q("slidespec=slider,280,600,1000,2000,1, 255, 1, 20, 1, 255,wintrans=mem0|,change value, ,|");

// Records who took each command: "word|<word>|<argument>", "family|<name>|<text>", "create|<text>".
class DispatcherTest : public ::testing::Test {
protected:
    // Registers recorders on every route a command can take, so whichever handler is chosen leaves
    // exactly one log line.
    void SetUp() override {
        Dispatcher& dispatcher = runtime.dispatcher();
        // Six exact words; probe= exists only here, as a neutral word for watching memory
        // substitution.
        for (const char* word : {"caption=", "xquit=", "msgbox=", "replacestr=", "foreach=", "probe="}) {
            dispatcher.RegisterExtraCommand(Q(word), [this](Runtime&, const Command& command) {
                log << QStringLiteral("word|%1|%2").arg(command.word, command.argument);
            });
        }
        // Family values run from 0 to Count_, so the loop covers each family and logs its display
        // name with the full text.
        for (int f = 0; f < int(Family::Count_); ++f) {
            dispatcher.RegisterFamily(Family(f), [this, f](Runtime&, const Command& command) {
                log << QStringLiteral("family|%1|%2").arg(Dispatcher::FamilyName(Family(f)), command.text);
            });
        }
        // The creator sees the whole line; for a shortcut that is the expanded spec line, not what
        // was typed.
        dispatcher.SetObjectCreator(
            [this](Runtime&, const Command& command) { log << QStringLiteral("create|") + command.text; });
    }
    // Trace state is global, so leaving it on or pointed at this fixture's list would reach into
    // later tests.
    void TearDown() override {
        Trace::SetOn(false);
        Trace::SetSink({});
    }
    void CaptureTrace() {
        Trace::SetOn(true);
        Trace::SetSink([this](const QString& line) { trace << line; });
    }

    ScriptedPlatform platform;
    // Declared after platform so the platform exists when the runtime is constructed with it.
    Runtime runtime{platform};
    QStringList log;
    QStringList trace;
};

struct RecognitionCase {
    const char* text;
    QString taken;  // what the recording handlers saw; empty when nothing ran
};

TEST_F(DispatcherTest, RecognitionOrder) {
    // Each row shows the first rule that accepts the text, e.g. webspec=w is object creation
    // because creation is tried before the web family, and msgbox=getlist=1;a reaches the getlist
    // family before the exact word msgbox= can take it.
    const RecognitionCase cases[] = {
        {"", {}},
        {"notepad", {}},
        {"butn", {}},
        // Shortcuts: first five characters in lower case, the argument ignored.
        {"Butn=xyz", Q("create|") + kButtonLine},
        {"LABL=", Q("create|") + kLabelLine},
        {"butn =x", {}},  // fifth character is not "=": an unknown word
        // Object creation: any piece of the keyword list, "=" not first.
        {"butnspec=a,b", Q("create|butnspec=a,b")},
        {"spec=x", Q("create|spec=x")},
        {"webspec=w", Q("create|webspec=w")},      // before the web family
        {"listbspec=l", Q("create|listbspec=l")},  // before the list family
        {"=abc", {}},
        // Families in their order.
        {"zmsgbox=hi", Q("family|message and menu|zmsgbox=hi")},
        {"ZMSGbox=hi", Q("family|message and menu|ZMSGbox=hi")},
        {"smenushow=1", Q("family|message and menu|smenushow=1")},
        {"picload=1", Q("family|picture|picload=1")},
        {"PlayVideo=a", Q("family|picture|PlayVideo=a")},
        {"clipcopy=", Q("family|picture|clipcopy=")},
        {"popmenu=2", Q("family|pop-up menu|popmenu=2")},
        {"bordset=1", Q("family|pop-up menu|bordset=1")},
        {"remoteon=", Q("family|link|remoteon=")},
        {"diagfind=", Q("family|dialog|diagfind=")},
        {"webgo=1", Q("family|web|webgo=1")},
        {"sliderset=1", Q("family|slider|sliderset=1")},
        {"listadd=1;a", Q("family|list|listadd=1;a")},
        {"optionset=1", Q("family|check and option|optionset=1")},
        {"db2tree=x", Q("family|tree|db2tree=x")},
        {"gridxyz=", Q("family|grid|gridxyz=")},
        {"viewsort=1", Q("family|grid|viewsort=1")},
        {"msgbox=getlist=1;a", Q("family|getlist|msgbox=getlist=1;a")},
        {"getlist=2;red;green", Q("family|getlist|getlist=2;red;green")},
        // Exact words.
        {"xquit=reboot", Q("word|xquit=|reboot")},
        {" Caption= a=b", Q("word|caption=| a=b")},
        {"caption =x", {}},  // only the ends of the word are trimmed
        {"msgbox=hello", Q("word|msgbox=|hello")},
        // Known word without a handler yet, and an unknown word: nothing runs.
        {"butnon=1", {}},
        {"frobnicate=1", {}},
    };
    for (const RecognitionCase& c : cases) {
        log.clear();
        runtime.RunCommand(Q(c.text));
        // An empty taken value means the log must stay empty.
        const QStringList expected = c.taken.isEmpty() ? QStringList() : QStringList{c.taken};
        // Joined into one string so a mismatch prints both sides whole.
        EXPECT_EQ(log.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString())
            << c.text;
    }
}

TEST_F(DispatcherTest, EveryShortcutMakesItsDefaultObject) {
    // Typing each shortcut in upper case with trailing text still yields exactly its default spec
    // line, so matching ignores case and the argument.
    for (const auto& shortcut : vocabulary::Shortcuts()) {
        log.clear();
        runtime.RunCommand(QString::fromLatin1(shortcut.word).toUpper() + Q("ignored"));
        ASSERT_EQ(log.size(), 1) << shortcut.word;
        EXPECT_EQ(log[0], Q("create|") + QString::fromLatin1(shortcut.specLine)) << shortcut.word;
    }
    // Pins the table size so an added or removed shortcut is noticed.
    EXPECT_EQ(vocabulary::Shortcuts().size(), 14u);
}

TEST_F(DispatcherTest, ShortcutLineKeepsItsMemoryNames) {
    // Even with mem0 set, the expanded line keeps the literal name mem0.
    runtime.state().Mem(0) = Q("200");
    runtime.RunCommand(Q("slid="));
    EXPECT_EQ(log, QStringList{Q("create|") + kSliderLine});
}

TEST_F(DispatcherTest, ReplacestrAndForeachAreNotSubstituted) {
    // Memory names are normally replaced by their values before a handler runs, as probe=mem1
    // turning into X shows below.
    runtime.state().Mem(1) = Q("X");
    // replacestr= receives its argument raw, and any line containing lowercase foreach= is left
    // unsubstituted as well.
    runtime.RunCommand(Q("replacestr=mem1;a;b"));
    runtime.RunCommand(Q("probe=mem1 foreach="));
    EXPECT_EQ(log, (QStringList{Q("word|replacestr=|mem1;a;b"), Q("word|probe=|mem1 foreach=")}));
    log.clear();

    runtime.RunCommand(Q("probe=mem1"));
    runtime.RunCommand(Q("probe=mem1 FOREACH="));  // the exemption is case-sensitive
    EXPECT_EQ(log, (QStringList{Q("word|probe=|X"), Q("word|probe=|X FOREACH=")}));
}

TEST_F(DispatcherTest, PlaceholdersUntilRegistered) {
    // A fresh runtime has none of the fixture's registrations, so it shows the default placeholder
    // behaviour.
    Runtime fresh(platform);
    Dispatcher& dispatcher = fresh.dispatcher();
    // Being known and having a handler are separate: caption= is in the vocabulary but has no
    // handler until registered.
    EXPECT_TRUE(dispatcher.IsKnownWord(Q("caption=")));
    EXPECT_FALSE(dispatcher.HasCommand(Q("caption=")));
    EXPECT_FALSE(dispatcher.IsKnownWord(Q("frobnicate=")));

    CaptureTrace();
    // Each text takes a different path: a word without handler, a family without handler, creation
    // without a creator, an unknown word and a line with no '='; the trace names each outcome.
    for (const char* text : {"caption=x", "gridx=1", "butnspec=a", "frobnicate=1", "notepad"})
        fresh.RunCommand(Q(text));
    EXPECT_EQ(trace, (QStringList{Q("command caption=x: caption= not built yet"),
                                  Q("command gridx=1: grid family not built yet"),
                                  Q("command butnspec=a: object creation not built yet"),
                                  Q("command frobnicate=1: ignored, unknown word frobnicate="),
                                  Q("command notepad: ignored, no \"=\"")}));

    QString got;
    // Matching ignores case, so the handler registered as Caption= is found as caption= and takes
    // CAPTION=Title with the argument Title.
    dispatcher.RegisterCommand(Q("Caption="),
                               [&](Runtime&, const Command& command) { got = command.argument; });
    EXPECT_TRUE(dispatcher.HasCommand(Q("caption=")));
    fresh.RunCommand(Q("CAPTION=Title"));
    EXPECT_EQ(got, Q("Title"));
}

TEST_F(DispatcherTest, TraceNamesTheRuleThatTookEachCommand) {
    CaptureTrace();
    // The shortcut yields two trace lines: one for the expansion and one for the spec line it then
    // runs through object creation.
    for (const char* text : {"Butn=x", "treeload=1", "xquit=quit"}) runtime.RunCommand(Q(text));
    EXPECT_EQ(trace,
              (QStringList{Q("command Butn=x: shortcut butn="),
                           Q("command ") + kButtonLine + Q(": object creation"),
                           Q("command treeload=1: tree family"), Q("command xquit=quit: word xquit=")}));
}

TEST_F(DispatcherTest, UnknownWordThroughRunItemEndsQuietly) {
    // An unknown word through RunItem calls no handler and asks the platform nothing, so no
    // message box appears.
    runtime.RunItem(Q("frobnicate=1"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(platform.calls.isEmpty());
}

TEST(Vocabulary, WordsAreUniqueOwnedAndReachable) {
    QSet<QString> seen;
    // Checks every vocabulary entry against the dispatcher's own recognition rules.
    for (const auto& entry : vocabulary::Words()) {
        const QString word = QString::fromLatin1(entry.word);
        EXPECT_FALSE(seen.contains(word)) << "twice: " << entry.word;
        seen.insert(word);
        // Words must be stored trimmed and lower-case, the form matching compares against.
        EXPECT_EQ(word, word.trimmed().toLower()) << entry.word;
        // The first '=' must be the last character, so each word holds exactly one '=', at its
        // end.
        EXPECT_EQ(word.indexOf(QLatin1Char('=')), word.size() - 1) << entry.word;
        EXPECT_FALSE(Dispatcher::WordGroup(word).isEmpty()) << entry.word;
        // No earlier rule may take a vocabulary word away from its handler; the words of a kind's
        // prefix family reach it through the family, which looks them up in the kind's table.
        const Rule rule = Dispatcher::Recognise(word + Q("1")).rule;
        // Appending 1 forms a minimal command; a family result is accepted only for the listed
        // groups, whose words reach their handler through the family.
        if (rule == Rule::Family)
            EXPECT_TRUE(QStringList({
                                        Q("grid view"),
                                        Q("data tree"),
                                        Q("list box"),
                                        Q("picture"),
                                        Q("check and option"),
                                        Q("slider"),
                                        Q("pop-up menu"),
                                        Q("message and menu"),
                                        Q("dialog"),
                                        Q("link"),
                                        Q("web"),
                                    })
                            .contains(Dispatcher::WordGroup(word)))
                << entry.word;
        else
            EXPECT_EQ(rule, Rule::Exact) << entry.word;
    }
    // The dispatcher's word set has one entry per unique table word.
    EXPECT_EQ(Dispatcher::VocabularyWords().size(), seen.size());
    // A spec line being recognised as object creation means expanding a shortcut can never loop
    // back into the shortcut rule.
    for (const auto& shortcut : vocabulary::Shortcuts()) {
        // A built-in line is itself an object-creation line, so a shortcut never runs again.
        EXPECT_EQ(Dispatcher::Recognise(QString::fromLatin1(shortcut.specLine)).rule, Rule::ObjectCreation)
            << shortcut.word;
    }
}

TEST(Vocabulary, ObjectCreationIsAnyPieceOfTheKeywordList) {
    const QString& list = Dispatcher::SpecKeywordList();
    int pieces = 0;
    // For each '=' in the list, every substring ending there is a candidate piece.
    for (qsizetype end = 0; end < list.size(); ++end) {
        if (list[end] != QLatin1Char('=')) continue;
        for (qsizetype from = 0; from < end; ++from) {
            const QString piece = list.mid(from, end - from + 1).trimmed();
            // Only pieces whose sole '=' is the final one are candidates.
            if (piece.count(QLatin1Char('=')) != 1) continue;
            // Each piece is tried as is, with an x prefix and in upper case; it must be object
            // creation exactly when its lower-case form occurs in the list, so case never changes
            // the outcome while the x form needs that longer text in the list too.
            for (const QString& word : {piece, Q("x") + piece, piece.toUpper()}) {
                const bool expected = list.contains(word.toLower());
                pieces += expected;
                EXPECT_EQ(Dispatcher::Recognise(word + Q("1")).rule == Rule::ObjectCreation, expected)
                    << qPrintable(word);
            }
        }
    }
    // Guards against a list so short that the loop would pass with almost nothing checked.
    EXPECT_GT(pieces, 100);
}

}  // namespace
}  // namespace kov::test
