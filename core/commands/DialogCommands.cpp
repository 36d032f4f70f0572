/*
 * Shows the runtime's standard dialogs by mode number. ShowDialog looks the mode up in a table of
 * steps and calls its function. A DialogError or any other std::exception becomes a warning box
 * that names the operation, while CancelSelected passes through to the caller. Results move
 * through the runtime state: mem0 takes the chosen colour, font, file, printer or icon, [prompt]
 * holds the file filter going in and some chosen names coming out, and dialogFileName remembers
 * the last file as the next dialog's proposal. ChooseFileWithFilter lets other command families
 * put a filter in [prompt] and run the open or save step.
 */
#include "core/commands/DialogCommands.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

#include "core/color/ColorSpec.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov::dialogs {

namespace {

// The running program's name: the source named in the warning box, the first line of the about box.
QString ProgramName() {
    // Without an application object, or with an empty application name, "kov" is used.
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return name.isEmpty() ? QStringLiteral("kov") : name;
}

// A file dialog proposes the name chosen last, else starts in the program folder.
QString Proposal(const Runtime& runtime) {
    const QString& last = runtime.state().dialogFileName;
    return last.isEmpty() ? runtime.ProgramFolder() : last;
}

QString ChooseFile(Runtime& runtime, bool save, const QString& filter) {
    Platform& platform = runtime.platform();
    const QString name = save ? platform.SaveFileDialog(QStringLiteral("Save As"), filter, Proposal(runtime))
                              : platform.OpenFileDialog(QStringLiteral("Open"), filter, Proposal(runtime));
    // A cancel leaves the remembered name as it was.
    if (!name.isEmpty()) runtime.state().dialogFileName = name;
    return name;
}

// The file filter in [prompt]; one too short to be a filter offers every file.
const QString& PromptFilter(Runtime& runtime) {
    QString& prompt = runtime.state().Var(Variable::Prompt);
    // A short filter is overwritten in [prompt] itself, so the default stays there for later
    // reads.
    if (prompt.size() < 4) prompt = QStringLiteral("All files|*.*");
    return prompt;
}

// A name as written when it exists there, else in the program folder; raises when neither exists.
QString ExistingFile(const Runtime& runtime, const QString& name) {
    const QString trimmed = name.trimmed();
    // A name that exists as written is used before the program-folder lookup. Either result passes
    // through MapPath.
    if (FileExists(trimmed)) return MapPath(trimmed);
    const QString located = LocateFile(runtime, trimmed);
    // ShowDialog reports this number and text in its warning box.
    if (located.isEmpty()) throw DialogError(53, QStringLiteral("File not found"));
    return MapPath(located);
}

bool ChooseColor(Runtime& runtime) {
    RuntimeState& state = runtime.state();
    // The dialog opens on the colour chosen last, and a cancel keeps that colour.
    const std::optional<qint32> color = runtime.platform().ColorDialog(state.dialogColor);
    if (!color) return false;
    state.dialogColor = *color;
    state.Mem(0) = ColorToHexText(*color);
    return true;
}

bool ChooseFont(Runtime& runtime) {
    const QString font = runtime.platform().FontDialog(QString());
    if (font.isEmpty()) return false;
    // Only the text before the first ';' of the dialog's answer is kept, so "Name;12" puts "Name"
    // in mem0.
    runtime.state().Mem(0) = font.section(QLatin1Char(';'), 0, 0);
    return true;
}

bool OpenFile(Runtime& runtime) {
    const QString name = ChooseFile(runtime, false, PromptFilter(runtime));
    if (name.isEmpty()) return false;
    // SplitPath runs on the chosen name before mem0 is set; a cancel leaves mem0 alone.
    SplitPath(runtime, name);
    runtime.state().Mem(0) = name;
    return true;
}

// Callers test mem0 for the empty text and stop.
bool SaveFile(Runtime& runtime) {
    const QString name = ChooseFile(runtime, true, PromptFilter(runtime));
    runtime.state().Mem(0) = name;
    return !name.isEmpty();
}

bool ChoosePrinter(Runtime& runtime) {
    const QString printer = runtime.platform().PrinterDialog();
    // A cancelled printer dialog throws CancelSelected, which ShowDialog rethrows instead of
    // showing a warning.
    if (printer.isEmpty()) throw CancelSelected();
    runtime.state().Var(Variable::Prompt) = printer;
    runtime.state().Mem(0) = printer;
    return true;
}

bool About(Runtime& runtime) {
    // The placeholders take, in order, the program name, three version parts, the Qt version, the
    // OS name, the kernel type and the kernel version. The four-argument arg call fills %5 to %8
    // in one pass.
    const QString text = QStringLiteral("%1 %2.%3.%4\nQt %5\n%6\n%7 %8")
                             .arg(ProgramName())
                             .arg(KOV_VERSION_MAJOR)
                             .arg(KOV_VERSION_MINOR)
                             .arg(KOV_VERSION_PATCH)
                             .arg(QLatin1String(qVersion()), QSysInfo::prettyProductName(),
                                  QSysInfo::kernelType(), QSysInfo::kernelVersion());
    runtime.platform().AboutBox(text, QStringLiteral("About"));
    // About always returns false, since nothing is chosen.
    return false;
}

// Searching the network for a computer has no desktop equivalent here: [prompt] takes the name the
// dialog state holds, as after a cancel.
bool FindComputer(Runtime& runtime) {
    KOV_TRACE(QStringLiteral("find computer: no such dialog on this desktop"));
    runtime.state().Var(Variable::Prompt) = runtime.state().dialogFileName;
    return false;
}

// Modes 10, 18 and 20: [prompt] takes the name the dialog state holds afterwards, the one chosen or,
// after a cancel, the one chosen before.
bool ChooseIntoPrompt(Runtime& runtime, const QString& filter) {
    // ChooseFile changes dialogFileName only when a name comes back; that is how [prompt] falls
    // back to the earlier name.
    const bool chosen = !ChooseFile(runtime, false, filter).isEmpty();
    runtime.state().Var(Variable::Prompt) = runtime.state().dialogFileName;
    return chosen;
}

bool FindFile(Runtime& runtime) {
    return ChooseIntoPrompt(runtime, kExecutablesFilter);
}

bool ChoosePicture(Runtime& runtime) {
    return ChooseIntoPrompt(runtime, kGraphicsFilter);
}

// Formatting a drive is the desktop's business, never a runtime's.
bool FormatDrive(Runtime& runtime) {
    // Only a trace line is written, naming the text in mem0; nothing else happens.
    KOV_TRACE(QStringLiteral("format drive %1: not offered").arg(runtime.state().memory[0]));
    return false;
}

bool PickIcon(Runtime& runtime) {
    // The icon file is named in [prompt]. A missing file throws DialogError 53, which ShowDialog
    // turns into a warning.
    const QString file = ExistingFile(runtime, runtime.state().Var(Variable::Prompt));
    const std::optional<int> index = runtime.platform().IconDialog(file);
    if (!index) return false;
    // A cancel gives nullopt and leaves mem0 unchanged.
    runtime.state().Mem(0) = QString::number(*index);
    return true;
}

// The facts box shown when no file manager answers.
QString FileFacts(const QFileInfo& info) {
    const auto when = [](const QDateTime& time) {
        // Times the file system does not record come back invalid and are written as "unknown".
        return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("unknown");
    };
    QString permissions;
    const QFileDevice::Permissions p = info.permissions();
    // Nine flags in owner, group and other order give a string such as "rw-r--r--".
    for (const auto& [flag, letter] : {std::pair{QFileDevice::ReadOwner, 'r'}, {QFileDevice::WriteOwner, 'w'},
                                       {QFileDevice::ExeOwner, 'x'},        {QFileDevice::ReadGroup, 'r'},
                                       {QFileDevice::WriteGroup, 'w'},      {QFileDevice::ExeGroup, 'x'},
                                       {QFileDevice::ReadOther, 'r'},       {QFileDevice::WriteOther, 'w'},
                                       {QFileDevice::ExeOther, 'x'}})
        permissions += p.testFlag(flag) ? QLatin1Char(letter) : QLatin1Char('-');
    // The first arg call fills %1 and %2, the size fills %3, and the last call fills %4 to %6.
    return QStringLiteral("Name: %1\nFolder: %2\nSize: %3 bytes\nCreated: %4\nModified: %5\nPermissions: %6")
        .arg(info.fileName(), info.absolutePath())
        .arg(info.size())
        .arg(when(info.birthTime()), when(info.lastModified()), permissions);
}

bool Properties(Runtime& runtime) {
    // The path is copied from mem0 before [prompt] is set to it. An unknown path throws
    // DialogError 53 from ExistingFile.
    const QString path = runtime.state().memory[0];
    runtime.state().Var(Variable::Prompt) = path;
    const QString file = ExistingFile(runtime, path);
    // When the platform shows its own properties view, nothing more appears; otherwise the facts
    // box stands in.
    if (runtime.platform().ShowItemProperties(file)) return false;
    runtime.platform().MessageBox(FileFacts(QFileInfo(file)), QStringLiteral("Properties"), MessageButtons::Ok,
                                  MessageIcon::Information);
    return false;
}

bool ControlMachineAfterYes(Runtime& runtime, const QString& question, const QString& title,
                            MachineAction action) {
    // Only a Yes reaches MachineControl, and both answers return false.
    if (runtime.platform().MessageBox(question, title, MessageButtons::YesNo, MessageIcon::Question) ==
        MessageAnswer::Yes)
        runtime.platform().MachineControl(action);
    return false;
}

bool Restart(Runtime& runtime) {
    return ControlMachineAfterYes(runtime, QStringLiteral("Do you want to restart the computer now?"),
                                  QStringLiteral("Restart"), MachineAction::Reboot);
}

bool ShutDown(Runtime& runtime) {
    return ControlMachineAfterYes(runtime, QStringLiteral("Do you want to shut down the computer now?"),
                                  QStringLiteral("Shut Down"), MachineAction::Shutdown);
}

// The answer runs as one item of a command list would: a command, a program, a document.
bool RunBox(Runtime& runtime) {
    const std::optional<QString> item = runtime.platform().InputBox(
        QStringLiteral("Type the name of a program, folder, document or command, and it will be opened."),
        QStringLiteral("Run"), QString());
    // The answer is trimmed before it runs; a cancel or a blank answer runs nothing.
    if (item && !item->trimmed().isEmpty()) runtime.RunItem(item->trimmed());
    return false;
}

// One row of the dispatch table: the mode it answers, the operation name for the warning, and the
// function whose return value ShowDialog passes back.
struct DialogStep {
    int mode;
    const char* operation;  // the name the warning box gives the failing operation
    bool (*show)(Runtime&);
};

// Several modes share an operation name, and the picture object and image button modes share
// ChoosePicture. The first row whose mode matches is used.
constexpr DialogStep kDialogs[] = {
    {kColor, "CD_ShowColor", ChooseColor},
    {kFont, "CD_ShowFont", ChooseFont},
    {kOpen, "CD_ShowOpen_Save", OpenFile},
    {kSave, "CD_ShowOpen_Save", SaveFile},
    {kPrinter, "CD_ShowPrinter", ChoosePrinter},
    {kAbout, "CD_ShowAbout", About},
    {kFindComputer, "CD_FindComputer", FindComputer},
    {kFindFile, "CD_ShowOpen_Save", FindFile},
    {kFormatDrive, "CD_FormatDrive", FormatDrive},
    {kPickIcon, "CD_PickIcon", PickIcon},
    {kProperties, "CD_ShowProperties", Properties},
    {kRestart, "CD_Restart", Restart},
    {kRun, "CD_Run", RunBox},
    {kShutDown, "CD_ShutDown", ShutDown},
    {kPictureObject, "CD_ShowOpen_Save", ChoosePicture},
    {kImageButton, "CD_ShowOpen_Save", ChoosePicture},
};

}  // namespace

QString DialogErrorText(const QString& source, const QString& operation, int number,
                        const QString& description) {
    // With source "kov", operation CD_PickIcon and number 53, the text names kov, the CD_PickIcon
    // function, then "Error Number = 53" and the description on their own lines.
    return source + QLatin1String(" encountered the following error in the ") + operation +
           QLatin1String(" function:\n\nError Number = ") + QString::number(number) +
           QLatin1String("\nError Description = ") + description;
}

bool ShowDialog(Runtime& runtime, int mode) {
    for (const DialogStep& step : kDialogs) {
        if (step.mode != mode) continue;
        // number stays 0 for exceptions other than DialogError.
        int number = 0;
        QString description;
        try {
            return step.show(runtime);
        } catch (const CancelSelected&) {
            // CancelSelected is rethrown unchanged so the caller can stop. Every other caught
            // exception ends in a warning box and false.
            throw;
        } catch (const DialogError& error) {
            number = error.number;
            description = QString::fromStdString(error.what());
        } catch (const std::exception& error) {
            // Text from other exceptions is read as local 8-bit, while DialogError text is read
            // through fromStdString.
            description = QString::fromLocal8Bit(error.what());
        }
        const QString source = ProgramName();
        runtime.platform().MessageBox(
            DialogErrorText(source, QLatin1String(step.operation), number, description), source,
            MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    // An unknown mode shows nothing and returns false.
    return false;
}

QString ChooseFileWithFilter(Runtime& runtime, const QString& filter, bool save) {
    // [prompt] is overwritten with the filter, which PromptFilter then reads as the dialog's
    // filter.
    runtime.state().Var(Variable::Prompt) = filter;
    if (save) {
        ShowDialog(runtime, kSave);
        // Save returns mem0 whatever ShowDialog answers; SaveFile has already written the name
        // there, empty on a cancel.
        return runtime.state().Mem(0);
    }
    // Open returns mem0 only when a file was chosen, because OpenFile leaves mem0 untouched on a
    // cancel.
    return ShowDialog(runtime, kOpen) ? runtime.state().Mem(0) : QString();
}

}  // namespace kov::dialogs
