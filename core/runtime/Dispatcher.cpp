/*
 * Turns one command text into a handler call. Run substitutes memory names unless the text holds
 * replacestr= or foreach=, Recognise sorts the text into shortcut, object creation, family, exact
 * word or nothing, and RunRecognised calls the handler held for that rule. The constructor gives
 * every vocabulary word an empty handler, so RegisterCommand accepts only those words while
 * RegisterExtraCommand takes any, and DropPlaceholders later removes the words still empty.
 * Recognise and FamilyOf read only the RuntimeTable passed to them, and KovTable builds kov's own
 * table once from the vocabulary and the prefix families below.
 */
#include "core/runtime/Dispatcher.h"

#include <QSet>
#include <array>

#include "core/runtime/CommandVocabulary.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

namespace {

// Builds a QLatin1String from a literal with the length the compiler already knows, so no length
// scan is done at run time.
constexpr QLatin1String operator""_l1(const char* s, size_t n) {
    return QLatin1String(s, qsizetype(n));
}

// kov's prefix families in their test order. The first (text begins "zmsg") and the last (text holds
// "getlist=") look at the whole text and are tested in FamilyOf itself.
const FamilyTest kPrefixFamilies[] = {
    {Family::Picture, "picture"_l1, {"anim"_l1, "vid"_l1, "clip"_l1, "playv"_l1, "pic"_l1}},
    {Family::PopupMenu, "pop-up menu"_l1, {"pop"_l1, "zmsg"_l1, "smenu"_l1, "bord"_l1}},
    {Family::Link, "link"_l1, {"link"_l1, "remote"_l1}},
    {Family::Dialog, "dialog"_l1, {"diag"_l1}},
    {Family::Web, "web"_l1, {"web"_l1}},
    {Family::Slider, "slider"_l1, {"slider"_l1}},
    {Family::List, "list"_l1, {"list"_l1}},
    {Family::CheckOption, "check and option"_l1, {"check"_l1, "option"_l1}},
    {Family::Tree, "tree"_l1, {"tree"_l1, "db2tree"_l1}},
    {Family::Grid, "grid"_l1, {"grid"_l1, "view"_l1}},
};

bool StartsWithNoCase(const QString& text, QLatin1String prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// Whether name + "=" occurs anywhere in text. Commands hold few "=", so looking back from each one
// is much cheaper than a substring search over the whole text.
bool ContainsKey(const QString& text, QLatin1String name, Qt::CaseSensitivity cs) {
    // The search starts at name.size() because an "=" before that index cannot have the whole name
    // in front of it.
    const QStringView view(text);
    for (qsizetype eq = view.indexOf(QLatin1Char('='), name.size()); eq >= 0;
         eq = view.indexOf(QLatin1Char('='), eq + 1)) {
        // A suffix match, so "xreplacestr=a" also counts for "replacestr": "=" at 11, the first 11
        // characters end with the name.
        if (view.first(eq).endsWith(name, cs)) return true;
    }
    return false;
}

// Every text that can be a command word and occurs in the spec keyword list: the pieces that end at
// one of its "=" and begin after the one before. A word holds a single "=", at its end, so looking
// it up here is the same as searching the list for it.
QSet<QString> SpecKeywordPieces(const QString& list) {
    // For "spec=obj=" this yields "spec=", "pec=", "ec=", "c=", "=", then "obj=", "bj=", "j=",
    // "="; the set drops the repeated "=".
    QSet<QString> set;
    qsizetype start = 0;
    for (qsizetype eq = list.indexOf(QLatin1Char('=')); eq >= 0; eq = list.indexOf(QLatin1Char('='), eq + 1)) {
        for (qsizetype from = start; from <= eq; ++from) set.insert(list.mid(from, eq - from + 1));
        start = eq + 1;
    }
    return set;
}

}  // namespace

// The pieces are worked out once here, so each Recognise call costs one hash lookup instead of a
// search of the list.
RuntimeTable::RuntimeTable(std::span<const vocabulary::ShortcutEntry> shortcutList, const QString& keywordList,
                           std::span<const FamilyTest> familyTests, quint32 variableBits)
    : shortcuts(shortcutList),
      specKeywordList(keywordList),
      families(familyTests),
      variables(variableBits),
      specKeywordPieces(SpecKeywordPieces(keywordList)) {}

// Built on first call and shared afterwards; the variable bits are passed with all bits set.
const RuntimeTable& KovTable() {
    static const RuntimeTable table(vocabulary::Shortcuts(), vocabulary::SpecKeywordList(), kPrefixFamilies,
                                    ~0u);
    return table;
}

// Empty handlers mark known words that no code implements yet; RunRecognised reports them as "not
// built yet" rather than unknown.
Dispatcher::Dispatcher() {
    for (const QString& word : VocabularyWords()) commands_.insert(word, CommandHandler());
}

// Keys are stored trimmed and lower case, the same form Recognise gives Command::word. An unknown
// word stops debug builds at the assertion and is traced and dropped otherwise.
void Dispatcher::RegisterCommand(const QString& word, CommandHandler handler) {
    const QString key = word.trimmed().toLower();
    if (!commands_.contains(key)) {
        Q_ASSERT_X(false, "Dispatcher::RegisterCommand",
                   qPrintable(key + QLatin1String(" is no command word")));
        KOV_TRACE(QStringLiteral("register %1: not a command word, left out").arg(key));
        return;
    }
    commands_.insert(key, std::move(handler));
}
void Dispatcher::RegisterExtraCommand(const QString& word, CommandHandler handler) {
    commands_.insert(word.trimmed().toLower(), std::move(handler));
}
void Dispatcher::RegisterCommands(std::span<const CommandEntry> table) {
    for (const CommandEntry& entry : table) RegisterCommand(QLatin1String(entry.word), entry.handler);
}
void Dispatcher::DropPlaceholders() {
    // erase returns the next iterator, so the loop advances only past entries that keep a handler.
    for (auto it = commands_.begin(); it != commands_.end();) it = *it ? std::next(it) : commands_.erase(it);
}
void Dispatcher::RegisterFamily(Family family, CommandHandler handler) {
    // Count_ marks the end of the enum, not a family, so it is never stored.
    if (family != Family::Count_) families_[int(family)] = std::move(handler);
}
void Dispatcher::SetObjectCreator(CommandHandler handler) {
    objectCreator_ = std::move(handler);
}

// Splits the line the way Recognise does but skips recognition; with no "=" both the word and the
// arguments are empty.
void Dispatcher::CreateObject(Runtime& runtime, const QString& line) const {
    if (!objectCreator_) return;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString word = eq < 0 ? QString() : line.left(eq + 1).trimmed().toLower();
    objectCreator_(runtime, Command{line, word, eq < 0 ? QString() : line.mid(eq + 1)});
}

// Placeholder words are left out, and the list is sorted because hash order is arbitrary.
QStringList Dispatcher::RegisteredWords() const {
    QStringList words;
    for (auto it = commands_.constBegin(); it != commands_.constEnd(); ++it)
        if (*it) words << it.key();
    words.sort();
    return words;
}

// No trimming or lower-casing here: the caller must pass the word in stored form, "=" included.
bool Dispatcher::HasCommand(const QString& word) const {
    const auto it = commands_.constFind(word);
    return it != commands_.constEnd() && bool(*it);
}

void Dispatcher::Run(Runtime& runtime, const QString& text) const {
    if (text.isEmpty()) return;
    // Both constructs substitute their own parts; a second pass here would spend memory names
    // they still need.
    const bool keepNames = ContainsKey(text, "replacestr"_l1, Qt::CaseSensitive) ||
                           ContainsKey(text, "foreach"_l1, Qt::CaseSensitive);
    // With keepNames the text reaches Recognise unchanged, and the construct's own handler
    // substitutes its parts later.
    const Recognition recognition = Recognise(keepNames ? text : runtime.Substitute(text), *table_);
    RunRecognised(runtime, recognition);
}

void Dispatcher::RunRecognised(Runtime& runtime, const Recognition& recognition) const {
    const Command& command = recognition.command;
    switch (recognition.rule) {
        case Rule::Nothing:
            if (!command.text.isEmpty())
                KOV_TRACE(QStringLiteral("command %1: ignored, no \"=\"").arg(command.text));
            return;
        case Rule::Shortcut:
            KOV_TRACE(QStringLiteral("command %1: shortcut %2").arg(command.text, command.word));
            // The built-in line is a constant spec line: recognised as written, its memory names
            // (wintrans=mem0 of the slider) belong to the new object's commands, not to this moment.
            RunRecognised(runtime, Recognise(recognition.specLine, *table_));
            return;
        case Rule::ObjectCreation:
            if (!objectCreator_) {
                KOV_TRACE(QStringLiteral("command %1: object creation not built yet").arg(command.text));
                return;
            }
            KOV_TRACE(QStringLiteral("command %1: object creation").arg(command.text));
            objectCreator_(runtime, command);
            return;
        case Rule::Family: {
            const CommandHandler& handler = families_[int(recognition.family)];
            if (!handler) {
                KOV_TRACE(QStringLiteral("command %1: %2 family not built yet")
                              .arg(command.text, FamilyName(recognition.family)));
                return;
            }
            KOV_TRACE(
                QStringLiteral("command %1: %2 family").arg(command.text, FamilyName(recognition.family)));
            handler(runtime, command);
            return;
        }
        case Rule::Exact: {
            // A word outside the vocabulary lands here only if no RegisterExtraCommand call added
            // it.
            const auto it = commands_.constFind(command.word);
            if (it == commands_.constEnd()) {
                // RunItem would hand it straight back here; stopping is the only way out of that loop.
                KOV_TRACE(
                    QStringLiteral("command %1: ignored, unknown word %2").arg(command.text, command.word));
                return;
            }
            if (!*it) {
                KOV_TRACE(QStringLiteral("command %1: %2 not built yet").arg(command.text, command.word));
                return;
            }
            KOV_TRACE(QStringLiteral("command %1: word %2").arg(command.text, command.word));
            (*it)(runtime, command);
            return;
        }
    }
}

Recognition Dispatcher::Recognise(const QString& text, const RuntimeTable& table) {
    Recognition result;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0) {
        result.command.text = text;
        return result;
    }
    // The word runs to and including the first "="; the arguments are the rest as written, later
    // "=" included.
    result.command = Command{text, text.left(eq + 1).trimmed().toLower(), text.mid(eq + 1)};
    const Command& command = result.command;

    // Every shortcut is four letters and "=", so the fifth character rules most texts out at once.
    if (eq == 4) {
        // eq == 4 puts the "=" at index 4, so these five characters are the whole candidate
        // shortcut.
        const QStringView fiveLetters = QStringView(text).left(5);
        for (const vocabulary::ShortcutEntry& shortcut : table.shortcuts) {
            if (fiveLetters.compare(QLatin1String(shortcut.word), Qt::CaseInsensitive) != 0) continue;
            result.specLine = QString::fromLatin1(shortcut.specLine);
            result.rule = Rule::Shortcut;
            return result;
        }
    }
    // eq > 0 keeps a text starting with "=" out, since its word "=" is itself one of the pieces.
    if (eq > 0 && table.specKeywordPieces.contains(command.word)) {
        result.rule = Rule::ObjectCreation;
        return result;
    }
    bool found = false;
    // Reached only when the word is neither a shortcut nor a spec keyword; anything FamilyOf does
    // not claim is looked up as an exact word.
    result.family = FamilyOf(command, &found, table);
    result.rule = found ? Rule::Family : Rule::Exact;
    return result;
}

Family Dispatcher::FamilyOf(const Command& command, bool* found, const RuntimeTable& table) {
    *found = true;
    // The zmsg test reads the raw text, so " zmsg=" with a leading space fails it and falls to the
    // pop-up menu family through its trimmed word.
    if (StartsWithNoCase(command.text, "zmsg"_l1) || command.word.startsWith("smenu"_l1))
        return Family::MessageMenu;
    for (const FamilyTest& test : table.families) {
        for (QLatin1String prefix : test.prefixes) {
            // The prefix array has unused slots after the last prefix; the first empty one ends
            // that family.
            if (prefix.isEmpty()) break;
            // The first letter rules out nearly every test without a call.
            if (command.word.at(0) == prefix.front() && command.word.startsWith(prefix)) return test.family;
        }
    }
    // Tested after every prefix family, so "listgetlist=" belongs to List. The search covers the
    // arguments too: "pause=x;getlist=1" is a GetList command.
    if (ContainsKey(command.text, "getlist"_l1, Qt::CaseInsensitive)) return Family::GetList;
    *found = false;
    return Family::Count_;
}

// The two families tested on the whole text have no entry in the prefix table, so their names are
// given here.
QString Dispatcher::FamilyName(Family family) {
    switch (family) {
        case Family::MessageMenu:
            return QStringLiteral("message and menu");
        case Family::GetList:
            return QStringLiteral("getlist");
        case Family::Count_:
            return {};
        default:
            break;
    }
    // Names come from kov's own family list whatever RuntimeTable recognised the command.
    for (const FamilyTest& test : kPrefixFamilies)
        if (test.family == family) return test.name;
    return {};
}

const QStringList& Dispatcher::VocabularyWords() {
    // Filled once on first call, in vocabulary order.
    static const QStringList words = [] {
        QStringList list;
        for (const auto& entry : vocabulary::Words()) list << QString::fromLatin1(entry.word);
        return list;
    }();
    return words;
}

QString Dispatcher::WordGroup(const QString& word) {
    static const QHash<QString, QString> groups = [] {
        QHash<QString, QString> table;
        for (const auto& entry : vocabulary::Words())
            table.insert(QString::fromLatin1(entry.word), QString::fromLatin1(entry.group));
        return table;
    }();
    // An unknown word, or one not in lower case with its "=", gives an empty group.
    return groups.value(word);
}

QString Dispatcher::ShortcutSpecLine(const QString& fiveLetters) {
    // Shortcut words are exactly five characters, so any other length cannot match.
    if (fiveLetters.size() != 5) return {};
    for (const vocabulary::ShortcutEntry& shortcut : vocabulary::Shortcuts()) {
        if (fiveLetters.compare(QLatin1String(shortcut.word), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(shortcut.specLine);
    }
    return {};
}

const QString& Dispatcher::SpecKeywordList() {
    return vocabulary::SpecKeywordList();
}

}  // namespace kov
