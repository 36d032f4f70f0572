#pragma once
// The platform services that need no display: processes, environment, time, machine control.
// Dialogs answer as in batch mode (there is nothing to show them on); ui/QtPlatform adds the screen.

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>

#include "core/platform/Platform.h"

namespace kov {

class SystemPlatform : public Platform {
public:
    SystemPlatform();

    MessageAnswer MessageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    void AboutBox(const QString& text, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString OpenFileDialog(const QString& title, const QString& filter, const QString& folder) override;
    QString SaveFileDialog(const QString& title, const QString& filter, const QString& folder) override;
    std::optional<qint32> ColorDialog(qint32 initial) override;
    QString FontDialog(const QString& initial) override;
    QString PrinterDialog() override;
    std::optional<int> IconDialog(const QString& file) override;

    QString ClipboardText() override { return clipboard_; }
    void SetClipboardText(const QString& text) override { clipboard_ = text; }
    QByteArray ClipboardImage() override { return clipboardImage_; }
    void SetClipboardImage(const QByteArray& png) override { clipboardImage_ = png; }

    bool StartProgram(const QString& program, const QStringList& arguments, WindowMode mode,
                      const QString& workingFolder) override;
    qint64 StartProgramWithId(const QString& program, const QStringList& arguments, WindowMode mode,
                              const QString& workingFolder) override;
    bool EndProcessTree(qint64 id) override;
    // Without a window system: a trace line; the keys go nowhere.
    bool ActivateAndType(const QString& title, const QString& keys) override;
    bool OpenDocument(const QString& path) override;
    QString Environment(const QString& name) override;
    QStringList InstalledFonts() override { return {}; }

    QDateTime Now() override { return QDateTime::currentDateTime(); }
    qint64 ElapsedMs() override { return clock_.elapsed(); }
    void Sleep(int milliseconds) override;
    double Random() override { return random_.generateDouble(); }
    void ProcessEvents() override;
    void RunEventsFor(int milliseconds) override;

    bool PlayWave(const QString& file, bool loop) override { return false; }
    void StopWave() override {}

    bool MachineControl(MachineAction action) override;
    bool KillProgram(const QString& name) override;
    bool PlaceCall(const QString& number) override { return false; }

    void Exit(int code) override;

    // The batch-mode answer of a message box with these buttons (also used by QtPlatform).
    static MessageAnswer BatchMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                                         MessageIcon icon);
    static std::optional<QString> BatchInputBox(const QString& prompt, const QString& title);
    static QString BatchFileDialog(const QString& kind, const QString& title);
    // The icon chosen by its index from 0; count is the number of images, -1 when not known here.
    static std::optional<int> BatchIconDialog(const QString& file, int count);

private:
    QString clipboard_;
    QByteArray clipboardImage_;
    QElapsedTimer clock_;
    QRandomGenerator random_;
    QHash<qint64, quint64> started_;  // process id -> its start time, for the programs started here
};

}  // namespace kov
