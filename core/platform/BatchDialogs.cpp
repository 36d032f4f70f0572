/*
 * Implements batch dialogs over one process-wide state. The answers file is read lazily on the
 * first NextAnswer and then handed out line by line, while Report writes one flattened line per
 * dialog to standard error. Reset empties the answers so that the next NextAnswer reads the file
 * again.
 */
#include "core/platform/BatchDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace kov {

namespace {

struct BatchState {
    bool loaded = false;
    QStringList answers;
    int next = 0;
    QString program;
};

BatchState& State() {
    static BatchState state;
    return state;
}

void LoadAnswers() {
    BatchState& s = State();
    if (s.loaded) return;
    // loaded is set before the checks, so a missing variable or an unreadable file is not tried
    // again until Reset.
    s.loaded = true;
    const QString path = qEnvironmentVariable("KOV_ANSWERS");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    // Chopping a trailing "\r" accepts both line-ending styles; only one final empty line is
    // dropped, so "a\n\n" still yields "a" and an empty answer.
    s.answers = text.split(QLatin1Char('\n'));
    for (QString& line : s.answers) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    // A final line break does not make one more answer.
    if (!s.answers.isEmpty() && s.answers.last().isEmpty()) s.answers.removeLast();
}

}  // namespace

bool BatchDialogs::Enabled() {
    // Read once; a later change to KOV_BATCH inside the running process has no effect.
    static const bool enabled = qEnvironmentVariable("KOV_BATCH") == QLatin1String("1");
    return enabled;
}

void BatchDialogs::SetProgramName(const QString& name) { State().program = name; }

void BatchDialogs::Report(const QString& kind, const QString& title, const QString& text) {
    QString program = State().program;
    if (program.isEmpty()) {
        // Without a QCoreApplication the executable path cannot be asked for, so "kov" is used.
        program = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).baseName()
                                               : QStringLiteral("kov");
    }
    QString flat = text;
    // CRLF is replaced first so that it becomes one "\n" marker, not two; the flattening keeps
    // each report on a single line.
    flat.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    flat.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    flat.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    const QByteArray line = (program + QLatin1String(": ") + kind + QLatin1String(": ") + title +
                             QLatin1String(": ") + flat + QLatin1Char('\n'))
                                .toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    // Flushed per line so each report reaches standard error before the call returns.
    std::fflush(stderr);
}

std::optional<QString> BatchDialogs::NextAnswer() {
    LoadAnswers();
    BatchState& s = State();
    if (s.next >= s.answers.size()) return std::nullopt;
    return s.answers.at(s.next++);
}

std::optional<QString> BatchDialogs::NextChoice() {
    const std::optional<QString> answer = NextAnswer();
    // The line is used up even when it turns into a cancel.
    if (!answer || answer->trimmed().isEmpty() || !ButtonWord(*answer).isEmpty()) return std::nullopt;
    return answer;
}

QString BatchDialogs::ButtonWord(const QString& line) {
    const QString word = line.trimmed().toLower();
    for (const char* button : {"yes", "no", "ok", "cancel"}) {
        if (word == QLatin1String(button)) return word;
    }
    return {};
}

void BatchDialogs::Reset() {
    BatchState& s = State();
    s.loaded = false;
    s.answers.clear();
    // The program name is kept.
    s.next = 0;
}

}  // namespace kov
