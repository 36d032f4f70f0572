#pragma once
// A Platform for tests: records every call as one line in `calls` and answers dialogs from a queue.
// Nothing is shown, nothing is started, no machine action is ever carried out.

#include <QHash>
#include <QStringList>
#include <deque>

#include "core/platform/Platform.h"

namespace kov::test {

class ScriptedPlatform : public Platform {
public:
    // Every call, in order: "MessageBox|title|text|buttons|icon", "StartProgram|program|arg1 arg2|mode|folder"...
    QStringList calls;
    // Answers to dialogs, used in order: "yes", "no", "ok", "cancel", a path, a text, "#123" for a colour.
    std::deque<QString> answers;
    // Environment seen by the runtime; names not listed are unset.
    QHash<QString, QString> environment;
    QStringList fonts{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Tahoma"),
                      QStringLiteral("Times New Roman")};
    QString clipboard;
    QByteArray clipboardImage;
    QDateTime now{QDate(2026, 12, 13), QTime(14, 30, 25)};
    qint64 elapsed = 0;
    double randomValue = 0.5;
    bool startSucceeds = true;
    // Whether a desktop file manager answers ShowItemProperties.
    bool fileManagerAnswers = false;
    int exitCode = -1;  // set by Exit
    // Sound output devices reported (asking is not a call); how every video play ends, and where the
    // last one played.
    int soundOutputs = 1;
    MediaResult videoResult;
    QObject* videoTarget = nullptr;
    // The id StartProgramWithId gives the next program it "starts"; the titles of the top windows that
    // exist for ActivateAndType and EndWindowProgram.
    qint64 nextProcessId = 4242;
    QStringList windowTitles;

    void Answer(const QString& answer) { answers.push_back(answer); }
    // The calls whose line starts with prefix.
    QStringList CallsTo(const QString& prefix) const;

    MessageAnswer MessageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString OpenFileDialog(const QString& title, const QString& filter, const QString& folder) override;
    QString SaveFileDialog(const QString& title, const QString& filter, const QString& folder) override;
    std::optional<qint32> ColorDialog(qint32 initial) override;
    QString FontDialog(const QString& initial) override;
    QString PrinterDialog() override;
    // Answered by an index ("2"); anything else cancels.
    std::optional<int> IconDialog(const QString& file) override;
    bool ShowItemProperties(const QString& path) override;
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;
    QByteArray ClipboardImage() override { return clipboardImage; }
    void SetClipboardImage(const QByteArray& png) override;
    bool StartProgram(const QString& program, const QStringList& arguments, WindowMode mode,
                      const QString& workingFolder) override;
    qint64 StartProgramWithId(const QString& program, const QStringList& arguments, WindowMode mode,
                              const QString& workingFolder) override;
    bool EndProcessTree(qint64 id) override;
    bool EndWindowProgram(const QString& title) override;
    bool ActivateAndType(const QString& title, const QString& keys) override;
    bool OpenDocument(const QString& path) override;
    QString Environment(const QString& name) override;
    QStringList InstalledFonts() override { return fonts; }
    QDateTime Now() override { return now; }
    qint64 ElapsedMs() override { return elapsed; }
    // Sleeping advances the injected clocks instead of waiting.
    void Sleep(int milliseconds) override;
    double Random() override { return randomValue; }
    void ProcessEvents() override { calls << QStringLiteral("ProcessEvents"); }
    bool PlayWave(const QString& file, bool loop) override;
    void StopWave() override;
    bool PlaySoundAndWait(const QString& file) override;
    int SoundOutputCount() override { return soundOutputs; }
    MediaResult PlayVideoInto(const QString& file, QObject* target, int width, int height) override;
    bool MachineControl(MachineAction action) override;
    bool KillProgram(const QString& name) override;
    bool PlaceCall(const QString& number) override;
    void Exit(int code) override;

private:
    std::optional<QString> NextAnswer();
};

}  // namespace kov::test
