#pragma once
// RunCommand's recognition: a fixed order (empty, substitute, "=" test, shortcuts, object-creation
// lines, families by prefix, exact words, fallback) implemented once here. Families and exact words
// are registered as handlers by the libraries that own them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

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
    static Recognition Recognise(const QString& text);

    // Every exact command word of kov's vocabulary (registered or waiting for its handler).
    static const QStringList& VocabularyWords();
    // The group that owns a vocabulary word, or the empty text.
    static QString WordGroup(const QString& word);
    // The built-in spec line of a shortcut word ("butn=" ...), or the empty text.
    static QString ShortcutSpecLine(const QString& fiveLetters);
    static const QString& SpecKeywordList();
    static Family FamilyOf(const Command& command, bool* found);
    static QString FamilyName(Family family);

private:
    void RunRecognised(Runtime& runtime, const Recognition& recognition) const;

    // Every vocabulary word is present from the start; a null handler is a placeholder.
    QHash<QString, CommandHandler> commands_;
    CommandHandler families_[int(Family::Count_)];
    CommandHandler objectCreator_;
};

}  // namespace kov
