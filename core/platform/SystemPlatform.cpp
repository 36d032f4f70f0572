/*
 * Implements the platform services without a display. Every dialog reports itself through
 * BatchDialogs and takes its answer from the queued answers or choices, falling back to a default
 * when none is left. Programs started with an id are remembered with their start time in started_,
 * so EndProcessTree ends only the process started here, and only once. Machine control and killing
 * by name start system tools detached, except in batch mode where they are only reported.
 */
#include "core/platform/SystemPlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>

#include "core/platform/BatchDialogs.h"
#include "core/platform/ProcessTree.h"
#include "core/runtime/Trace.h"

namespace kov {

// securelySeeded gives each instance its own random sequence, and clock_ starts here so ElapsedMs
// counts from construction.
SystemPlatform::SystemPlatform() : random_(QRandomGenerator::securelySeeded()) { clock_.start(); }

MessageAnswer SystemPlatform::BatchMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                                              MessageIcon icon) {
    // A box with only OK asks nothing, so it takes no answer from the queue.
    if (buttons == MessageButtons::Ok) {
        BatchDialogs::Report(QStringLiteral("message"), title, text);
        return MessageAnswer::Ok;
    }
    BatchDialogs::Report(QStringLiteral("question"), title, text);
    const std::optional<QString> answer = BatchDialogs::NextAnswer();
    const QString a = answer ? BatchDialogs::ButtonWord(*answer) : QString();
    // The word is not checked against the buttons shown, so "yes" answers an OK/Cancel box with
    // Yes.
    if (a == QLatin1String("yes")) return MessageAnswer::Yes;
    if (a == QLatin1String("ok")) return MessageAnswer::Ok;
    if (a == QLatin1String("no")) return MessageAnswer::No;
    if (a == QLatin1String("cancel")) return MessageAnswer::Cancel;
    // Used up or unknown: the default answer of the box.
    switch (buttons) {
        case MessageButtons::YesNo: return MessageAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
        case MessageButtons::Ok: break;
    }
    // Only an action value outside the enumerators gets here, since Ok already returned above.
    return MessageAnswer::Ok;
}

std::optional<QString> SystemPlatform::BatchInputBox(const QString& prompt, const QString& title) {
    BatchDialogs::Report(QStringLiteral("input"), title, prompt);
    // Nullopt when no answer is left.
    return BatchDialogs::NextAnswer();
}

QString SystemPlatform::BatchFileDialog(const QString& kind, const QString& title) {
    BatchDialogs::Report(kind, title, QString());
    // An exhausted choice list gives the empty text.
    return BatchDialogs::NextChoice().value_or(QString());
}

MessageAnswer SystemPlatform::MessageBox(const QString& text, const QString& title, MessageButtons buttons,
                                         MessageIcon icon) {
    return BatchMessageBox(text, title, buttons, icon);
}

void SystemPlatform::AboutBox(const QString& text, const QString& title) {
    BatchDialogs::Report(QStringLiteral("about"), title, text);
}

std::optional<QString> SystemPlatform::InputBox(const QString& prompt, const QString& title,
                                                const QString& defaultText) {
    // defaultText is neither reported nor returned.
    return BatchInputBox(prompt, title);
}

QString SystemPlatform::OpenFileDialog(const QString& title, const QString& filter, const QString& folder) {
    return BatchFileDialog(QStringLiteral("open"), title);
}

QString SystemPlatform::SaveFileDialog(const QString& title, const QString& filter, const QString& folder) {
    return BatchFileDialog(QStringLiteral("save"), title);
}

std::optional<qint32> SystemPlatform::ColorDialog(qint32 initial) {
    BatchDialogs::Report(QStringLiteral("colour"), QStringLiteral("Color"), QString());
    const std::optional<QString> answer = BatchDialogs::NextChoice();
    if (!answer) return std::nullopt;
    bool ok = false;
    // Base 0 takes C prefixes: "0xFF" gives 255, "010" gives 8 and "255" gives 255. Anything else,
    // or no choice, gives nullopt, and initial is never returned.
    const qint32 value = answer->trimmed().toInt(&ok, 0);
    if (!ok) return std::nullopt;
    return value;
}

QString SystemPlatform::FontDialog(const QString& initial) {
    BatchDialogs::Report(QStringLiteral("font"), QStringLiteral("Font"), initial);
    return BatchDialogs::NextChoice().value_or(QString());
}

std::optional<int> SystemPlatform::BatchIconDialog(const QString& file, int count) {
    BatchDialogs::Report(QStringLiteral("icon"), QStringLiteral("Change Icon"),
                         count < 0 ? file : QStringLiteral("%1 (%2 images)").arg(file).arg(count));
    const std::optional<QString> answer = BatchDialogs::NextChoice();
    bool ok = false;
    const int index = answer ? answer->trimmed().toInt(&ok) : -1;
    // The index must parse and lie in 0..count-1 when count is known: with count 3, both "3" and
    // "-1" give nullopt. With count -1 only negatives are refused.
    if (!ok || index < 0 || (count >= 0 && index >= count)) return std::nullopt;
    return index;
}

std::optional<int> SystemPlatform::IconDialog(const QString& file) {
    return BatchIconDialog(file, -1);
}

QString SystemPlatform::PrinterDialog() {
    BatchDialogs::Report(QStringLiteral("printer"), QStringLiteral("Print"), QString());
    return BatchDialogs::NextChoice().value_or(QString());
}

bool SystemPlatform::StartProgram(const QString& program, const QStringList& arguments, WindowMode mode,
                                  const QString& workingFolder) {
    // mode has no effect here, and the child is detached with no record kept of it.
    return QProcess::startDetached(program, arguments, workingFolder);
}

qint64 SystemPlatform::StartProgramWithId(const QString& program, const QStringList& arguments,
                                          WindowMode mode, const QString& workingFolder) {
    qint64 id = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &id) || id <= 0) return 0;
    // A program that ended before this read stores 0, and EndProcessTree then refuses it.
    started_.insert(id, process::StartTime(id));
    return id;
}

bool SystemPlatform::EndProcessTree(qint64 id) {
    const auto it = started_.constFind(id);
    if (it == started_.constEnd()) return false;
    // The id may have ended and been taken by another program since: only the one started here goes.
    const bool same = *it != 0 && process::StartTime(id) == *it;
    // The entry goes whether or not the tree is ended, so a second call for the same id returns
    // false.
    started_.erase(it);
    // EndTree allows 2000 ms after TERM before sending KILL.
    return same && process::EndTree(id, 2000);
}

bool SystemPlatform::ActivateAndType(const QString& title, const QString& keys) {
    KOV_TRACE(QStringLiteral("keys for window \"%1\" not sent, no window system: %2").arg(title, keys));
    return true;
}

bool SystemPlatform::OpenDocument(const QString& path) {
    // The desktop's opener; the path is one argument, never read by a shell.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

// The name is passed as UTF-8 bytes to the environment lookup.
QString SystemPlatform::Environment(const QString& name) { return qEnvironmentVariable(name.toUtf8().constData()); }

void SystemPlatform::Sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(ulong(milliseconds));
}

void SystemPlatform::ProcessEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SystemPlatform::RunEventsFor(int milliseconds) {
    milliseconds = std::max(milliseconds, 0);
    // Without an application there are no events to run, so the time is simply slept, and zero or
    // negative waits return at once.
    if (!QCoreApplication::instance()) return Sleep(milliseconds);
    // A loop of its own, not passes with sleeps between them: work posted while an event is handled
    // runs at once, and the thread sleeps only while nothing is waiting.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    // The timer exits with 0, so a normal run skips the catch-up sleep. For example, 300 ms asked
    // and exec refused at once gives Sleep(300).
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, [&loop] { loop.exit(0); });
    // An application that is ending runs no further loops: the time passes all the same.
    if (loop.exec() < 0) Sleep(int(std::max<qint64>(milliseconds - clock.elapsed(), 0)));
}

bool SystemPlatform::MachineControl(MachineAction action) {
    if (BatchDialogs::Enabled()) {
        // Read by int(action): each position holds the name reported for the action with that
        // value.
        static const char* names[] = {"logoff", "forcelogoff", "reboot", "shutdown"};
        BatchDialogs::Report(QStringLiteral("machine"), QString::fromLatin1(names[int(action)]),
                             QStringLiteral("not carried out in batch mode"));
        return false;
    }
    switch (action) {
        case MachineAction::Logoff:
        case MachineAction::ForceLogoff: {
            const QString session = qEnvironmentVariable("XDG_SESSION_ID");
            // Both log-off kinds end the same way. They end the current login session when
            // XDG_SESSION_ID is set, otherwise every session of $USER.
            QStringList args = session.isEmpty() ? QStringList{QStringLiteral("terminate-user"),
                                                               qEnvironmentVariable("USER")}
                                                 : QStringList{QStringLiteral("terminate-session"), session};
            // True means loginctl was started, not that the session ended. The same holds for
            // systemctl and pkill below.
            return QProcess::startDetached(QStringLiteral("loginctl"), args);
        }
        case MachineAction::Reboot: return QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("reboot")});
        case MachineAction::Shutdown:
            return QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
    }
    // Only an action value outside the four enumerators gets here.
    return false;
}

bool SystemPlatform::KillProgram(const QString& name) {
    if (BatchDialogs::Enabled()) {
        // Batch mode reports the name and kills nothing.
        BatchDialogs::Report(QStringLiteral("machine"), QStringLiteral("kill"), name);
        return false;
    }
    // The name is one argument to pkill, matched exactly against process names.
    return QProcess::startDetached(QStringLiteral("pkill"), {QStringLiteral("-x"), name});
}

void SystemPlatform::Exit(int code) {
    if (QCoreApplication::instance()) {
        // exit only asks the running event loop to stop and then returns here. Without an
        // application, std::exit ends the process at once.
        QCoreApplication::exit(code);
    } else {
        std::exit(code);
    }
}

}  // namespace kov
