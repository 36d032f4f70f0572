#include "core/runtime/Dispatcher.h"

#include "core/runtime/Runtime.h"

namespace kov {

Dispatcher::Dispatcher() {}

void Dispatcher::RegisterCommand(const QString& word, CommandHandler handler) { commands_.insert(word, std::move(handler)); }
void Dispatcher::RegisterFamily(Family family, CommandHandler handler) { families_[int(family)] = std::move(handler); }
void Dispatcher::SetObjectCreator(CommandHandler handler) { objectCreator_ = std::move(handler); }

void Dispatcher::Run(Runtime& runtime, const QString& text) const {
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq < 0) return;
    Command command{text, text.left(eq + 1).trimmed().toLower(), text.mid(eq + 1)};
    auto it = commands_.find(command.word);
    if (it != commands_.end() && *it) (*it)(runtime, command);
}

const QStringList& Dispatcher::VocabularyWords() {
    static const QStringList words;
    return words;
}
QString Dispatcher::ShortcutSpecLine(const QString&) { return {}; }
const QString& Dispatcher::SpecKeywordList() {
    static const QString list;
    return list;
}
Family Dispatcher::FamilyOf(const Command&, bool* found) {
    *found = false;
    return Family::Count_;
}
QString Dispatcher::FamilyName(Family) { return {}; }

}  // namespace kov
