#pragma once
// RunCommand's recognition: a fixed order (empty, substitute, "=" test, shortcuts, object-creation
// lines, families by prefix, exact words, fallback) implemented once here. Families and exact words
// are registered as handlers by the libraries that own them.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>

#include "core/runtime/CommandVocabulary.h"

namespace kov {

class Runtime;

struct Command {
    QString text;      // the whole command text, after substitution
    QString word;      // the command word: up to and including the first "=", trimmed, lower-cased
    QString argument;  // everything after the first "="
};

using CommandHandler = std::function<void(Runtime&, const Command&)>;
using CommandFunction = void (*)(Runtime&, const Command&);

// One row of a command family's table: the word as the vocabulary spells it and its handler.
struct CommandEntry {
    const char* word;
    CommandFunction handler;
};

// The command families, in their fixed test order.
enum class Family {
    MessageMenu,  // text begins "zmsg", or word begins "smenu"
    Picture,      // anim, vid, clip, playv, pic
    PopupMenu,    // pop, zmsg, smenu, bord
    Link,         // link, remote
    Dialog,       // diag
    Web,          // web
    Slider,       // slider
    List,         // list
    CheckOption,  // check, option
    Tree,         // tree, db2tree
    Grid,         // grid, view
    GetList,      // text contains "getlist=" anywhere
    Count_
};

// One prefix test: the family and the beginnings of the command word that reach it (empty entries
// end the list).
struct FamilyTest {
    Family family;
    QLatin1String name;
    std::array<QLatin1String, 5> prefixes;
};

// What one runtime recognises before its exact words: its shortcuts, its spec keyword list, its
// prefix families in test order (between the "zmsg" text test and the "getlist=" test, which every
// runtime has) and the bracketed variables its Substitute replaces. Each program hands its own to
// its dispatcher; kov's is KovTable().
struct RuntimeTable {
    RuntimeTable(std::span<const vocabulary::ShortcutEntry> shortcuts, const QString& specKeywordList,
                 std::span<const FamilyTest> families, quint32 variables);

    std::span<const vocabulary::ShortcutEntry> shortcuts;
    QString specKeywordList;
    std::span<const FamilyTest> families;
    quint32 variables;  // one bit per Variable
    // Every text that can be a command word and occurs in the spec keyword list.
    QSet<QString> specKeywordPieces;
};

// kov's table: the fourteen shortcuts, the whole keyword list, every family, every variable.
const RuntimeTable& KovTable();

// Which rule of the recognition order takes a command text.
enum class Rule {
    Nothing,         // empty, or no "="
    Shortcut,        // the first five characters name a default object
    ObjectCreation,  // the command word is a piece of the spec keyword list
    Family,          // a family test matched
    Exact,           // left for the exact-word table (known or not)
};

struct Recognition {
    Rule rule = Rule::Nothing;
    Family family = Family::Count_;  // for Rule::Family
    QString specLine;                // for Rule::Shortcut: the built-in spec line to run instead
    Command command;                 // only the text for Rule::Nothing
};

class Dispatcher {
public:
    Dispatcher();

    // Binds a handler to an exact command word ("caption="), replacing the placeholder of a known word
    // or an earlier registration. A word outside kov's vocabulary is a slip: it asserts in debug
    // builds and is traced and left out otherwise.
    void RegisterCommand(const QString& word, CommandHandler handler);
    // Binds a handler to a word that need not be in kov's vocabulary (kovlite's own words, test
    // probes): the word is added.
    void RegisterExtraCommand(const QString& word, CommandHandler handler);
    // The handler bound to a word, or none: a runtime that changes a shared command wraps it.
    CommandHandler Handler(const QString& word) const { return commands_.value(word); }
    // The word is no longer known: its commands reach the fallback.
    void RemoveCommand(const QString& word) { commands_.remove(word); }
    // Forgets every word still waiting for its handler: a runtime that registers only what it has
    // calls this last, so the words it lacks are ignored like unknown ones.
    void DropPlaceholders();
    // The runtime's recognition table; kov's until a program hands in its own (which must outlive
    // the dispatcher).
    void SetTable(const RuntimeTable& table) { table_ = &table; }
    const RuntimeTable& Table() const { return *table_; }
    // Registers every row of a family's table.
    void RegisterCommands(std::span<const CommandEntry> table);
    void RegisterFamily(Family family, CommandHandler handler);
    // The object creator of the screen: receives object-creation lines (butnspec=... and friends).
    void SetObjectCreator(CommandHandler handler);
    // Hands a spec line to the object creator as it stands (cmd= with a stored spec entry); nothing
    // happens before the screen has set one.
    void CreateObject(Runtime& runtime, const QString& line) const;

    // The recognition order; called by Runtime::RunCommand.
    void Run(Runtime& runtime, const QString& text) const;

    // A handler is registered for the word.
    bool HasCommand(const QString& word) const;
    // The word has a handler or is a word of kov's vocabulary still waiting for its handler.
    bool IsKnownWord(const QString& word) const { return commands_.contains(word); }
    // Every word that has a handler, sorted.
    QStringList RegisteredWords() const;

    // Steps 3 to 6 of the recognition on an already substituted text. Knows no registrations.
    static Recognition Recognise(const QString& text, const RuntimeTable& table = KovTable());

    // Every exact command word of kov's vocabulary (registered or waiting for its handler).
    static const QStringList& VocabularyWords();
    // The group that owns a vocabulary word, or the empty text.
    static QString WordGroup(const QString& word);
    // The built-in spec line of a shortcut word ("butn=" ...), or the empty text.
    static QString ShortcutSpecLine(const QString& fiveLetters);
    static const QString& SpecKeywordList();
    static Family FamilyOf(const Command& command, bool* found, const RuntimeTable& table = KovTable());
    static QString FamilyName(Family family);

private:
    void RunRecognised(Runtime& runtime, const Recognition& recognition) const;

    // Every vocabulary word is present from the start; a null handler is a placeholder.
    QHash<QString, CommandHandler> commands_;
    CommandHandler families_[int(Family::Count_)];
    CommandHandler objectCreator_;
    const RuntimeTable* table_ = &KovTable();
};

}  // namespace kov
