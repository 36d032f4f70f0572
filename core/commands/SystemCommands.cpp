#include "core/commands/SystemCommands.h"

#include "core/commands/ValueSources.h"

#include "core/commands/CommandArguments.h"
#include "core/commands/DialogCommands.h"
#include "core/data/SqlRunner.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/runtime/Trace.h"
#include "core/text/Number.h"

namespace kov {

namespace {

using namespace commands;

// Logon and machine actions leave no work files behind; the runtime itself goes on.
void ControlMachine(Runtime& runtime, MachineAction action) {
    runtime.state().deleteWorkFiles = true;
    DeleteWorkFiles(runtime);
    runtime.platform().MachineControl(action);
}

// quit= and xquit= end the runtime; xquit= with force, logoff, reboot or shutdown ends the logon or
// the machine instead.
void Quit(Runtime& runtime, const Command& command) {
    if (command.word == QLatin1String("xquit=")) {
        const QString form = TrimBlanks(command.argument).toLower();
        if (form == QLatin1String("force")) return ControlMachine(runtime, MachineAction::ForceLogoff);
        if (form == QLatin1String("logoff")) return ControlMachine(runtime, MachineAction::Logoff);
        if (form == QLatin1String("reboot")) return ControlMachine(runtime, MachineAction::Reboot);
        if (form == QLatin1String("shutdown")) return ControlMachine(runtime, MachineAction::Shutdown);
    }
    QuitRuntime(runtime);
}

// The dialog words of the dispatcher are modes of the one dialog operation.
void ChooseColor(Runtime& runtime, const Command&) {
    dialogs::ShowDialog(runtime, dialogs::kColor);
}

void ChooseFont(Runtime& runtime, const Command&) {
    dialogs::ShowDialog(runtime, dialogs::kFont);
}

void ChoosePrinter(Runtime& runtime, const Command&) {
    dialogs::ShowDialog(runtime, dialogs::kPrinter);
}

// Wave sounds play only where the platform has a device to play them on.
bool HaveSoundOutput(Runtime& runtime) {
    return runtime.platform().SoundOutputCount() > 0;
}

// The media command texts a sound of this ending stands for, written to the trace; the platform's
// player does the work. Empty for an ending that plays nothing.
QStringList MediaCommands(const QString& ending, const QString& path) {
    const QString play = QStringLiteral("play myDevice wait");
    const QString close = QStringLiteral("close myDevice");
    if (ending == QLatin1String(".MP3"))
        return {QStringLiteral("open %1 type MPEGVideo alias myDevice").arg(path), play, close};
    if (ending == QLatin1String(".MID"))
        return {QStringLiteral("set %1 time format ms").arg(path), QStringLiteral("open %1 alias myDevice").arg(path),
                play, close};
    if (ending == QLatin1String(".WMA")) return {QStringLiteral("open %1 alias myDevice").arg(path), play, close};
    return {};
}

// plays=file: sound files by their ending, each played to its end; without a file the open dialog
// picks one.
void PlaySound(Runtime& runtime, const Command& command) {
    QString file = TrimBlanks(command.argument);
    if (file.isEmpty()) {
        runtime.state().Var(Variable::Prompt) = QStringLiteral("Sound files|*.wav;*.mp3;*.mid;*.wma");
        file = valuesources::ChooseFileToOpen(runtime);
        if (file.isEmpty()) return;
    }
    const QString path = FileExists(file) ? MapPath(file) : LocateFile(runtime, file);
    if (path.isEmpty()) return;
    const QString ending = file.trimmed().right(4).toUpper();
    if (ending == QLatin1String(".WAV")) {
        if (HaveSoundOutput(runtime)) runtime.platform().PlaySoundAndWait(path);
        return;
    }
    const QStringList media = MediaCommands(ending, path);
    if (media.isEmpty()) return;
    for (const QString& line : media) KOV_TRACE(QStringLiteral("media: ") + line);
    runtime.platform().PlaySoundAndWait(path);
}

// A wave file as written, else from the program folder; empty when neither exists.
QString WaveFile(const Runtime& runtime, const QString& name) {
    if (FileExists(name)) return MapPath(name);
    const QString inFolder = InProgramFolder(runtime, name);
    return FileExists(inFolder) ? MapPath(inFolder) : QString();
}

// playwave=file or playwave=n;file. The pause count n is accepted; its few thousand empty steps are
// not spun, since they take microseconds now and a large count would stall the screen.
void PlayWave(Runtime& runtime, const Command& command) {
    QString file = TrimBlanks(command.argument);
    if (ReadNumber(file) > 0) {
        const HeadTailParts parts = HeadTail(file, QLatin1Char(';'));
        if (!parts.found || parts.head.isEmpty()) return;
        file = parts.tail;
    }
    const QString path = WaveFile(runtime, file);
    if (!path.isEmpty() && HaveSoundOutput(runtime)) runtime.platform().PlayWave(path, false);
}

void PlayLoop(Runtime& runtime, const Command& command) {
    const QString path = WaveFile(runtime, TrimBlanks(command.argument));
    if (!path.isEmpty() && HaveSoundOutput(runtime)) runtime.platform().PlayWave(path, true);
}

void Logoff(Runtime& runtime, const Command&) {
    ControlMachine(runtime, MachineAction::Logoff);
}

void ForceLogoff(Runtime& runtime, const Command&) {
    ControlMachine(runtime, MachineAction::ForceLogoff);
}

void OpenFileChooser(Runtime& runtime, const Command&) {
    dialogs::ShowDialog(runtime, dialogs::kOpen);
}

void StopWave(Runtime& runtime, const Command&) {
    runtime.platform().StopWave();
}

constexpr CommandEntry kSystemCommands[] = {
    {"quit=", Quit},
    {"xquit=", Quit},
    {"logoff=", Logoff},
    {"forcelogoff=", ForceLogoff},
    {"colors=", ChooseColor},
    {"fonts=", ChooseFont},
    {"open=", OpenFileChooser},
    {"printers=", ChoosePrinter},
    {"plays=", PlaySound},
    {"playwave=", PlayWave},
    {"playloop=", PlayLoop},
    {"playstop=", StopWave},
};

}  // namespace

void RegisterSystemCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kSystemCommands);
}

}  // namespace kov
