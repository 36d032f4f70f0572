#pragma once
// The platform services on a Qt desktop: real dialogs and clipboard; batch mode keeps the
// headless answers of SystemPlatform.

#include "core/platform/SystemPlatform.h"

class QWidget;

namespace kov {

class QtPlatform : public SystemPlatform {
public:
    QtPlatform();

    // The window dialogs are owned by (the screen window once it exists).
    void SetOwnerWindow(QWidget* window) { owner_ = window; }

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
    bool ShowItemProperties(const QString& path) override;
    // On X11 through XTest; elsewhere SystemPlatform's trace line.
    bool ActivateAndType(const QString& title, const QString& keys) override;
    bool EndWindowProgram(const QString& title) override;
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;
    QByteArray ClipboardImage() override;
    void SetClipboardImage(const QByteArray& png) override;
    QStringList InstalledFonts() override;
    bool AddFallbackFont(const QString& family) override;
    bool PlayWave(const QString& file, bool loop) override;
    void StopWave() override;
    bool PlaySoundAndWait(const QString& file) override;
    int SoundOutputCount() override;
    MediaResult PlayVideoInto(const QString& file, QObject* target, int width, int height) override;
    void Beep() override;

    // Filters written "Text files|*.txt|All|*.*" become Qt's "Text files (*.txt);;All (*)": pairs of
    // a description and its patterns ("*.*" is every file, names without a dot included). A pair
    // without patterns is left out, and a filter that leaves nothing offers every file; a text in
    // Qt's own form (no "|", a "(") passes as it is.
    static QString QtFilter(const QString& filter);

private:
    bool batch_;
    QWidget* owner_ = nullptr;
};

}  // namespace kov
