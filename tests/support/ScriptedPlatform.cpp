/*
 * Implements the platform interface for tests. Each call appends a pipe-separated line
 * ("MessageBox|title|text|buttons|icon") to calls, and CallsTo filters those lines by prefix.
 * Dialogs take their answers in order from the answers queue, front first. When the queue is empty
 * they behave as cancelled. Other results come from fields set by the test: startSucceeds,
 * fileManagerAnswers, videoResult, windowTitles, clipboard and environment. Sleep advances the
 * elapsed and now counters instead of waiting, so timed commands run at once.
 */
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {

namespace {
// The lowercase names written into the MessageBox call line. Returns an empty name for a value
// outside the listed cases.
const char* ButtonsName(MessageButtons b) {
    switch (b) {
        case MessageButtons::Ok: return "ok";
        case MessageButtons::OkCancel: return "okcancel";
        case MessageButtons::YesNo: return "yesno";
        case MessageButtons::YesNoCancel: return "yesnocancel";
    }
    return "";
}
const char* IconName(MessageIcon i) {
    switch (i) {
        case MessageIcon::None: return "none";
        case MessageIcon::Information: return "information";
        case MessageIcon::Question: return "question";
        case MessageIcon::Warning: return "warning";
        case MessageIcon::Error: return "error";
    }
    return "";
}
const char* ModeName(WindowMode m) {
    switch (m) {
        case WindowMode::Normal: return "normal";
        case WindowMode::Minimized: return "minimized";
        case WindowMode::Hidden: return "hidden";
    }
    return "";
}
}  // namespace

// Prefix matching keeps the recorded order. "MessageBox" returns every message box line, oldest
// first.
QStringList ScriptedPlatform::CallsTo(const QString& prefix) const {
    QStringList out;
    for (const QString& c : calls)
        if (c.startsWith(prefix)) out << c;
    return out;
}

// Takes the oldest queued answer. Returns nullopt when none is left, which most dialogs turn into
// an empty string.
std::optional<QString> ScriptedPlatform::NextAnswer() {
    if (answers.empty()) return std::nullopt;
    QString a = answers.front();
    answers.pop_front();
    return a;
}

MessageAnswer ScriptedPlatform::MessageBox(const QString& text, const QString& title, MessageButtons buttons,
                                           MessageIcon icon) {
    calls << QStringLiteral("MessageBox|%1|%2|%3|%4")
                 .arg(title, text, QLatin1String(ButtonsName(buttons)), QLatin1String(IconName(icon)));
    // A box with only an Ok button returns Ok without taking a queued answer.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    // Answers match regardless of case. A missing or unrecognised answer gives No for a YesNo box
    // and Cancel for the others. An empty queue on a YesNoCancel box returns Cancel.
    const QString a = NextAnswer().value_or(QString()).toLower();
    if (a == QLatin1String("yes")) return MessageAnswer::Yes;
    if (a == QLatin1String("ok")) return MessageAnswer::Ok;
    if (a == QLatin1String("no")) return MessageAnswer::No;
    if (a == QLatin1String("cancel")) return MessageAnswer::Cancel;
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

std::optional<QString> ScriptedPlatform::InputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText) {
    calls << QStringLiteral("InputBox|%1|%2|%3").arg(title, prompt, defaultText);
    // Returns nullopt when nothing is queued, which differs from a queued empty answer.
    return NextAnswer();
}

QString ScriptedPlatform::OpenFileDialog(const QString& title, const QString& filter, const QString& folder) {
    calls << QStringLiteral("OpenFileDialog|%1|%2|%3").arg(title, filter, folder);
    return NextAnswer().value_or(QString());
}

QString ScriptedPlatform::SaveFileDialog(const QString& title, const QString& filter, const QString& folder) {
    calls << QStringLiteral("SaveFileDialog|%1|%2|%3").arg(title, filter, folder);
    return NextAnswer().value_or(QString());
}

std::optional<qint32> ScriptedPlatform::ColorDialog(qint32 initial) {
    calls << QStringLiteral("ColorDialog|%1").arg(initial);
    const auto a = NextAnswer();
    // A missing or empty answer means the dialog was cancelled.
    if (!a || a->isEmpty()) return std::nullopt;
    bool ok = false;
    // After "#" the digits are read in base 10, so "#255" gives 255 and "#FF" fails. Without "#",
    // base 0 lets "0xFF" give 255. Any text that fails to parse also gives nullopt.
    const qint32 v = a->startsWith(QLatin1Char('#')) ? a->mid(1).toInt(&ok) : a->toInt(&ok, 0);
    return ok ? std::optional<qint32>(v) : std::nullopt;
}

QString ScriptedPlatform::FontDialog(const QString& initial) {
    calls << QStringLiteral("FontDialog|%1").arg(initial);
    return NextAnswer().value_or(QString());
}

QString ScriptedPlatform::PrinterDialog() {
    calls << QStringLiteral("PrinterDialog");
    return NextAnswer().value_or(QString());
}

std::optional<int> ScriptedPlatform::IconDialog(const QString& file) {
    calls << QStringLiteral("IconDialog|%1").arg(file);
    bool ok = false;
    const int index = NextAnswer().value_or(QString()).toInt(&ok);
    // A non-number or a negative index is treated as cancelled.
    return ok && index >= 0 ? std::optional<int>(index) : std::nullopt;
}

bool ScriptedPlatform::ShowItemProperties(const QString& path) {
    calls << QStringLiteral("ShowItemProperties|%1").arg(path);
    return fileManagerAnswers;
}

// Reading the clipboard is not recorded in calls, unlike setting it.
QString ScriptedPlatform::ClipboardText() { return clipboard; }

void ScriptedPlatform::SetClipboardText(const QString& text) {
    calls << QStringLiteral("SetClipboardText|%1").arg(text);
    clipboard = text;
}

void ScriptedPlatform::SetClipboardImage(const QByteArray& png) {
    // Only the byte count is recorded. The image bytes themselves are kept in clipboardImage.
    calls << QStringLiteral("SetClipboardImage|%1").arg(png.size());
    clipboardImage = png;
}

bool ScriptedPlatform::StartProgram(const QString& program, const QStringList& arguments, WindowMode mode,
                                    const QString& workingFolder) {
    calls << QStringLiteral("StartProgram|%1|%2|%3|%4")
                 .arg(program, arguments.join(QLatin1Char(' ')), QLatin1String(ModeName(mode)), workingFolder);
    return startSucceeds;
}

qint64 ScriptedPlatform::StartProgramWithId(const QString& program, const QStringList& arguments,
                                            WindowMode mode, const QString& workingFolder) {
    calls << QStringLiteral("StartProgramWithId|%1|%2|%3|%4")
                 .arg(program, arguments.join(QLatin1Char(' ')), QLatin1String(ModeName(mode)), workingFolder);
    // Ids come from nextProcessId, which goes up by one on each successful start. A failed start
    // returns 0.
    return startSucceeds ? nextProcessId++ : 0;
}

bool ScriptedPlatform::EndProcessTree(qint64 id) {
    calls << QStringLiteral("EndProcessTree|%1").arg(id);
    return true;
}

bool ScriptedPlatform::EndWindowProgram(const QString& title) {
    calls << QStringLiteral("EndWindowProgram|%1").arg(title);
    // Removes the first window with that title and succeeds only if one was there. ActivateAndType
    // checks the same list without removing anything.
    return windowTitles.removeOne(title);
}

bool ScriptedPlatform::ActivateAndType(const QString& title, const QString& keys) {
    calls << QStringLiteral("ActivateAndType|%1|%2").arg(title, keys);
    return windowTitles.contains(title);
}

bool ScriptedPlatform::OpenDocument(const QString& path) {
    calls << QStringLiteral("OpenDocument|%1").arg(path);
    return true;
}

QString ScriptedPlatform::Environment(const QString& name) { return environment.value(name); }

// Every call is recorded, but only a positive duration advances elapsed and now.
void ScriptedPlatform::Sleep(int milliseconds) {
    calls << QStringLiteral("Sleep|%1").arg(milliseconds);
    if (milliseconds > 0) {
        elapsed += milliseconds;
        now = now.addMSecs(milliseconds);
    }
}

bool ScriptedPlatform::PlayWave(const QString& file, bool loop) {
    calls << QStringLiteral("PlayWave|%1|%2").arg(file, loop ? QLatin1String("loop") : QLatin1String("once"));
    return true;
}

void ScriptedPlatform::StopWave() { calls << QStringLiteral("StopWave"); }

bool ScriptedPlatform::PlaySoundAndWait(const QString& file) {
    calls << QStringLiteral("PlaySoundAndWait|%1").arg(file);
    return true;
}

MediaResult ScriptedPlatform::PlayVideoInto(const QString& file, QObject* target, int width, int height) {
    calls << QStringLiteral("PlayVideoInto|%1|%2x%3").arg(file).arg(width).arg(height);
    // Keeps the target so a test can check where the video was sent.
    videoTarget = target;
    return videoResult;
}

bool ScriptedPlatform::MachineControl(MachineAction action) {
    calls << QStringLiteral("MachineControl|%1").arg(int(action));
    return true;
}

bool ScriptedPlatform::KillProgram(const QString& name) {
    calls << QStringLiteral("KillProgram|%1").arg(name);
    return true;
}

bool ScriptedPlatform::PlaceCall(const QString& number) {
    calls << QStringLiteral("PlaceCall|%1").arg(number);
    // Always reports failure.
    return false;
}

void ScriptedPlatform::Exit(int code) {
    calls << QStringLiteral("Exit|%1").arg(code);
    // Records the code without ending the process.
    exitCode = code;
}

}  // namespace kov::test
