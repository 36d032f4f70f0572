#pragma once
// RunCommand's recognition: a fixed order (empty, substitute, "=" test, shortcuts, object-creation
// lines, families by prefix, exact words, fallback) implemented once here. Families and exact words
// are registered as handlers by the libraries that own them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace kov {

class Runtime;

struct Command {
    QString text;      // the whole command text, after substitution
    QString word;      // the command word: up to and including the first "=", trimmed, lower-cased
    QString argument;  // everything after the first "="
};

using CommandHandler = std::function<void(Runtime&, const Command&)>;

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

class Dispatcher {
public:
    Dispatcher();

    // Binds a handler to an exact command word ("caption="). A later registration replaces an earlier one.
    void RegisterCommand(const QString& word, CommandHandler handler);
    void RegisterFamily(Family family, CommandHandler handler);
    // The object creator of the screen: receives object-creation lines (butnspec=... and friends).
    void SetObjectCreator(CommandHandler handler);

    // The recognition order; called by Runtime::RunCommand.
    void Run(Runtime& runtime, const QString& text) const;

    bool HasCommand(const QString& word) const { return commands_.contains(word); }
    // Every exact command word of kov's vocabulary (registered or waiting for its handler).
    static const QStringList& VocabularyWords();
    // The built-in spec line of a shortcut word ("butn=" ...), or the empty text.
    static QString ShortcutSpecLine(const QString& fiveLetters);
    static const QString& SpecKeywordList();
    static Family FamilyOf(const Command& command, bool* found);
    static QString FamilyName(Family family);

private:
    QHash<QString, CommandHandler> commands_;
    CommandHandler families_[int(Family::Count_)];
    CommandHandler objectCreator_;
};

}  // namespace kov
