/*
 * Implements makeprc=, which writes a browse/edit process and a shell starter for the table named
 * in [table] into the program folder, then runs the starter. MakeProcess first rejects a table
 * name shorter than two characters or one that is not a plain name. It then asks for a background
 * picture and label colour through message boxes and the open and colour dialogs, reads the
 * table's columns and builds the options. Both files are written through WriteOrTell before
 * anything is started. The chosen label colour stays in RuntimeState.generatorLabelColour, so
 * later runs reuse it without asking again.
 */
#include "core/commands/GeneratorCommands.h"

#include <QDir>

#include "core/commands/DialogCommands.h"
#include "core/data/BrowseProcess.h"
#include "core/data/DataSets.h"
#include "core/data/ShellScript.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Launcher.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

namespace {

// The filter for the open dialog, as description|patterns pairs; the dialog reads it from
// [prompt].
const QString kBackgroundFilter = QStringLiteral(
    "Graphic files|*.bmp;*.jpg;*.gif;*.wmf;*.ico|Video Files|*.avi;*.mov;*.mpg;*.mp4|All files|*.*");

// Only a Yes answer counts; No or any other answer reads as no.
bool AskYesNo(Runtime& runtime, const QString& question, const QString& title) {
    return runtime.platform().MessageBox(question, title, MessageButtons::YesNo, MessageIcon::Question) ==
           MessageAnswer::Yes;
}

void Tell(Runtime& runtime, const QString& text, const QString& title) {
    runtime.platform().MessageBox(text, title, MessageButtons::Ok, MessageIcon::Information);
}

// The background question, and when a picture was chosen the label colour question. Returns the
// window picture; a chosen colour is kept in the runtime for later runs.
QString AskPictureAndColour(Runtime& runtime) {
    RuntimeState& state = runtime.state();
    // The default picture from default-constructed options; it is returned unchanged when a
    // question is declined or the dialog is cancelled.
    QString picture = browse::Options().picture;
    if (!AskYesNo(runtime, QStringLiteral("Do you want to add a background graphic?"),
                  QStringLiteral("Get Background")))
        return picture;
    state.Var(Variable::Prompt) = kBackgroundFilter;
    // mem0 holds the chosen file; a name shorter than two characters counts as no choice.
    if (!dialogs::ShowDialog(runtime, dialogs::kOpen) || state.memory[0].size() < 2) return picture;
    picture = state.memory[0];
    // The colour is asked only after a picture was chosen; a colour text shorter than three
    // characters is ignored and the earlier colour is kept.
    if (AskYesNo(runtime,
                 QStringLiteral("Do you want to  select a font color to use with the program editor labels?"),
                 QStringLiteral("Get Color")) &&
        dialogs::ShowDialog(runtime, dialogs::kColor) && state.memory[0].size() >= 3)
        state.generatorLabelColour = state.memory[0];
    return picture;
}

bool WriteOrTell(Runtime& runtime, const QString& path, const QByteArray& bytes) {
    // On failure the user is told and false stops MakeProcess, so no starter is written or run
    // after a failed process file.
    if (shellscript::WriteFile(path, bytes)) return true;
    Tell(runtime,
         QStringLiteral("The file ") + path + QStringLiteral(" could not be written; nothing was started."),
         QStringLiteral("KOV"));
    return false;
}

void MakeProcess(Runtime& runtime, const Command&) {
    RuntimeState& state = runtime.state();
    const QString table = state.Var(Variable::Table);
    if (table.size() < 2) {
        Tell(runtime, QStringLiteral("RunFunction No table has been selected. "),
             QStringLiteral("Table Missing"));
        return;
    }
    // The name becomes file names, SQL and spec fields: anything but a plain name could reach outside.
    if (!browse::IsPlainTableName(table)) {
        Tell(runtime,
             QStringLiteral("The table name ") + table +
                 QStringLiteral(" may hold only letters, digits and \"_\"; no process was written."),
             QStringLiteral("Table Name"));
        return;
    }
    const QString picture = AskPictureAndColour(runtime);
    // A table whose columns cannot be read gives an empty column list, not an abort.
    const QStringList columns = TableColumnNames(runtime, table, HeaderSplit::Plain).value_or(QStringList());

    browse::Options options = browse::MakeprcOptions(table, state.currentDataSet, runtime.platform().Now());
    options.picture = picture;
    options.keyColumnMode = FirstColumnIsRowId(runtime, table);
    // A colour chosen in this or any earlier run overrides the options' default.
    if (!state.generatorLabelColour.isEmpty()) options.labelColour = state.generatorLabelColour;

    const QString folder = runtime.ProgramFolder();
    // With an empty folder the current directory is left unchanged, and QDir resolves both file
    // names against it.
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    runtime.platform().Sleep(kGeneratorPauseMs);
    const QDir dir(folder);
    const QString processFile = dir.absoluteFilePath(browse::ProcessFileName(table));
    const QString starter = dir.absoluteFilePath(browse::StarterFileName(table));
    // The process file is written before the starter, whose lines name that file and the suite's
    // kov program.
    if (!WriteOrTell(runtime, processFile,
                     browse::ProcessFileBytes(browse::ProcessLines(table, columns, options))))
        return;
    const QStringList starterLines =
        browse::StarterLines(table, SuiteProgram(runtime, QStringLiteral("kov")), processFile, options);
    if (!WriteOrTell(runtime, starter, browse::StarterBytes(starterLines))) return;
    runtime.platform().Sleep(kGeneratorPauseMs);
    KOV_TRACE(QStringLiteral("makeprc: ") + processFile);
    // The starter runs through /bin/sh, minimized, with the program folder as its working folder.
    runtime.platform().StartProgram(QStringLiteral("/bin/sh"), {starter}, WindowMode::Minimized, folder);
}

constexpr CommandEntry kGeneratorCommands[] = {
    {"makeprc=", MakeProcess},
};

}  // namespace

void RegisterGeneratorCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kGeneratorCommands);
}

}  // namespace kov
