#include "core/commands/MessageCommands.h"

#include "core/commands/CommandArguments.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/text/CommandText.h"

namespace kov {

namespace {

using namespace commands;

const QLatin1String kMessageTitle("KOV");

// msgbox=text, msgbox=n (text box n) or msgbox=file; "@@" keeps a leading number from naming a box.
void ShowMessage(Runtime& runtime, const Command& command) {
    const std::optional<QString> chosen = TextOrTextBox(runtime, TrimBlanks(command.argument));
    if (!chosen) return;
    QString message = *chosen;
    if (!LocateFile(runtime, message).isEmpty()) message = ReadWholeFile(runtime, message);
    if (message.startsWith(QLatin1String("@@"))) message.remove(0, 2);
    runtime.platform().MessageBox(ExpandEscapes(message), kMessageTitle, MessageButtons::Ok,
                                  MessageIcon::None);
}

// inbox=prompt: the box is titled mem0, and the answer replaces it.
void AskInput(Runtime& runtime, const Command& command) {
    QString& mem0 = runtime.state().Mem(0);
    if (mem0.isEmpty()) mem0 = QStringLiteral("KOV Input");
    mem0 = runtime.platform().InputBox(command.argument, mem0, QString()).value_or(QString());
}

// promptin=text: "@@" stands for the list separator, so that filters fit into a command list.
void SetPrompt(Runtime& runtime, const Command& command) {
    const std::optional<QString> chosen = TextOrTextBox(runtime, TrimBlanks(command.argument));
    if (!chosen) return;
    QString prompt = *chosen;
    runtime.state().Var(Variable::Prompt) = prompt.replace(QLatin1String("@@"), QLatin1String("|"));
}

void PlacePhoneCall(Runtime& runtime, const Command& command) {
    QString& mem0 = runtime.state().Mem(0);
    if (command.text.contains(mem0)) mem0 = QStringLiteral("Dialing...");
    if (runtime.platform().PlaceCall(TrimBlanks(command.argument))) return;
    // No telephony service answers here: the dialler counts as not installed.
    runtime.platform().MessageBox(
        QStringLiteral("Error connecting to number: ") + QStringLiteral(" 'PhoneDailer not installed?"),
        kMessageTitle, MessageButtons::Ok, MessageIcon::None);
}

void About(Runtime& runtime, const Command&) {
    ShowAbout(runtime);
}

constexpr CommandEntry kMessageCommands[] = {
    {"msgbox=", ShowMessage}, {"inbox=", AskInput},       {"inputbox=", AskInput},
    {"promptin=", SetPrompt}, {"phone=", PlacePhoneCall}, {"about=", About},
};

}  // namespace

void RegisterMessageCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kMessageCommands);
}

}  // namespace kov
