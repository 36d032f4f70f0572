#include "apps/kovlite/LiteRuntime.h"

#include <QDir>

#include "core/commands/CoreCommands.h"
#include "core/process/ProcessText.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenCommands.h"

namespace kov::lite {

namespace {

constexpr QLatin1String operator""_l1(const char* s, size_t n) {
    return QLatin1String(s, qsizetype(n));
}

// Picture words are recognised and do nothing; clipboard words are exact words here.
const FamilyTest kFamilies[] = {
    {Family::Picture, "picture"_l1, {"pic"_l1, "playv"_l1, "vid"_l1, "anim"_l1}},
    {Family::PopupMenu, "pop-up menu"_l1, {"pop"_l1, "zmsg"_l1, "smenu"_l1, "bord"_l1}},
    {Family::Link, "link"_l1, {"link"_l1, "remote"_l1}},
    {Family::Dialog, "dialog"_l1, {"diag"_l1}},
};

constexpr quint32 Bit(Variable variable) {
    return 1u << int(variable);
}

const screen::KindModule* const kModules[] = {
    &screen::kLabelModule,   &screen::kImageButtonModule, &screen::kButtonModule,
    &screen::kTextBoxModule, &screen::kComboBoxModule,    &screen::kPasswordBoxModule,
};

// Words of kov that kovlite lacks: they reach the fallback, which ignores them.
const QLatin1String kLackedWords[] = {"comb2="_l1,   "combsave="_l1, "combfrom="_l1, "selpic="_l1,
                                      "selview="_l1, "selgrid="_l1,  "seltree="_l1,  "makeprc="_l1,
                                      "clip2pic="_l1};
// And every word of the families of the kinds it lacks.
const QLatin1String kLackedPrefixes[] = {"list"_l1,  "grid"_l1,  "view"_l1,   "tree"_l1, "db2tree"_l1,
                                         "slider"_l1, "check"_l1, "option"_l1, "web"_l1};
// The clipboard words kov's picture family carries, kept here as plain commands.
const QLatin1String kClipboardWords[] = {"clipfrtext="_l1, "clip2text="_l1, "clipform="_l1, "clip2file="_l1};

bool Lacked(const QString& word) {
    for (QLatin1String lacked : kLackedWords)
        if (word == lacked) return true;
    for (QLatin1String prefix : kLackedPrefixes)
        if (word.startsWith(prefix)) return true;
    return false;
}

void DoNothing(Runtime&, const Command&) {}

// Runs kov's handler of the word first, then the extra step.
void Extend(Dispatcher& dispatcher, const QString& word, CommandHandler extra) {
    CommandHandler shared = dispatcher.Handler(word);
    dispatcher.RegisterCommand(word, [shared = std::move(shared), extra = std::move(extra)](
                                         Runtime& runtime, const Command& command) {
        if (shared) shared(runtime, command);
        extra(runtime, command);
    });
}

// seltable=: [table] keeps only the numeric value of what kov's seltable= chose, as a decimal number.
void NumericTable(Runtime& runtime, const Command&) {
    QString& table = runtime.state().Var(Variable::Table);
    table = QString::number(ReadNumber(table), 'g', 15);
}

// caption=: an empty caption also toggles the border's buttons and redraws.
void EmptyCaptionFixesBorder(Runtime& runtime, const Command& command) {
    if (!command.argument.trimmed().isEmpty()) return;
    runtime.RunCommand(QStringLiteral("borderfix="));
    runtime.screen().Repaint();
}

// xrun=: the whole argument is one item.
void RunAsOneItem(Runtime& runtime, const Command& command) {
    runtime.RunItem(process::TrimBlanks(command.argument));
}

}  // namespace

const RuntimeTable& Table() {
    static const RuntimeTable table = [] {
        QString keywords = vocabulary::SpecKeywordList();
        keywords.remove(QStringLiteral("webspec= "));
        return RuntimeTable({}, keywords, kFamilies,
                            ~(Bit(Variable::CurrObj) | Bit(Variable::CurrIndex) | Bit(Variable::WebIndex) |
                              Bit(Variable::WebNo)));
    }();
    return table;
}

std::span<const screen::KindModule* const> Modules() {
    return kModules;
}

QStringList LiteScreen::FolderFiles(const QString& folder) const {
    const QDir dir(folder.trimmed().isEmpty() ? QDir::currentPath() : MapPath(folder));
    if (!dir.exists()) return {};
    // The file list's order: by name, whatever the letter case.
    return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void PrepareRuntime(Runtime& runtime) {
    runtime.dispatcher().SetTable(Table());
    screen::SelectModules(Modules());
    runtime.state().Var(Variable::Table) = QStringLiteral("1");
}

void RegisterCommands(Runtime& runtime, LiteScreen& screen) {
    Dispatcher& dispatcher = runtime.dispatcher();
    RegisterCoreCommands(dispatcher);
    // The screen registers the kinds selected by PrepareRuntime only.
    RegisterScreenCommands(dispatcher, screen);

    for (const QString& word : dispatcher.RegisteredWords())
        if (Lacked(word)) dispatcher.RemoveCommand(word);
    for (const ScreenCommandEntry& entry : kov::screen::kPictureModule.commands) {
        for (QLatin1String word : kClipboardWords)
            if (word == QLatin1String(entry.word)) RegisterScreenTable(dispatcher, screen, {&entry, 1});
    }
    dispatcher.RegisterFamily(Family::Picture, DoNothing);
    for (const char* word : {"savescreen=", "saveprocess=", "morph="})
        dispatcher.RegisterCommand(QLatin1String(word), DoNothing);

    Extend(dispatcher, QStringLiteral("seltable="), NumericTable);
    Extend(dispatcher, QStringLiteral("caption="), EmptyCaptionFixesBorder);
    dispatcher.RegisterCommand(QStringLiteral("xrun="), RunAsOneItem);
    const CommandHandler query = dispatcher.Handler(QStringLiteral("query2="));
    dispatcher.RegisterCommand(QStringLiteral("query2="), [query](Runtime& runtime, const Command& command) {
        // Only combo and text targets: there are no grids.
        const QString kind = command.argument.trimmed().left(4).toLower();
        if (kind == QLatin1String("grid") || kind == QLatin1String("view") || !query) return;
        query(runtime, command);
    });

    dispatcher.DropPlaceholders();
}

}  // namespace kov::lite
