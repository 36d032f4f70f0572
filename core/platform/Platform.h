#pragma once
// Every outside service the suite uses, behind one interface. ui/ implements it with Qt;
// tests/support/ScriptedPlatform records calls and answers from a queue.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class QObject;

namespace kov {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageAnswer { Ok, Cancel, Yes, No };
enum class WindowMode { Normal, Minimized, Hidden };
enum class MachineAction { Logoff, ForceLogoff, Reboot, Shutdown };

// An error a dialog operation raises; the dialog caller shows it in its warning box with the number.
struct DialogError : std::runtime_error {
    DialogError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number(number) {}
    int number;
};

// How a media play ended: error 0 when it played, else a number and its description.
struct MediaResult {
    int error = 0;
    QString description;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Dialogs. Each is one call that returns the user's answer.
    virtual MessageAnswer MessageBox(const QString& text, const QString& title, MessageButtons buttons,
                                     MessageIcon icon) = 0;
    // The information box of about= and "kov ?": one OK button. Batch mode reports it as "about".
    virtual void AboutBox(const QString& text, const QString& title) {
        MessageBox(text, title, MessageButtons::Ok, MessageIcon::Information);
    }
    // nullopt when the user cancels.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // Empty text when the user cancels. filter in the "Text (*.txt)|*.txt" or Qt form.
    virtual QString OpenFileDialog(const QString& title, const QString& filter, const QString& folder) = 0;
    virtual QString SaveFileDialog(const QString& title, const QString& filter, const QString& folder) = 0;
    // Colour as 0x00BBGGRR; nullopt on cancel.
    virtual std::optional<qint32> ColorDialog(qint32 initial) = 0;
    // Font as "name;size;bold;italic"; empty on cancel.
    virtual QString FontDialog(const QString& initial) = 0;
    // Printer name; empty on cancel.
    virtual QString PrinterDialog() = 0;
    // The images of an icon file to choose from: the chosen index from 0, nullopt on cancel. Raises
    // DialogError when the file holds no image.
    virtual std::optional<int> IconDialog(const QString& file) { return std::nullopt; }
    // Asks the desktop's file manager to show its properties window for the file; false when no file
    // manager answers (the caller then shows its own facts).
    virtual bool ShowItemProperties(const QString& path) { return false; }

    // Clipboard.
    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    // Pictures travel as PNG bytes, so that this layer needs no image type. Empty: no picture.
    virtual QByteArray ClipboardImage() = 0;
    virtual void SetClipboardImage(const QByteArray& png) = 0;

    // Processes and documents. Start without waiting; false when it could not start.
    virtual bool StartProgram(const QString& program, const QStringList& arguments, WindowMode mode,
                              const QString& workingFolder) = 0;
    // Starts a program without waiting and returns its process id; 0 when it could not start.
    virtual qint64 StartProgramWithId(const QString& program, const QStringList& arguments, WindowMode mode,
                                      const QString& workingFolder) {
        return 0;
    }
    // Ends the process tree of a program StartProgramWithId started (TERM, then KILL to what is left).
    // False when it no longer runs; an id this platform did not start is left alone.
    virtual bool EndProcessTree(qint64 id) { return false; }
    // Ends the program that shows a top window with this title, with its process tree. False when no
    // window has it.
    virtual bool EndWindowProgram(const QString& title) { return false; }
    // Activates the top window with this title and types the keys into it ("{ENTER}", "^" Ctrl,
    // "%" Alt, "+" Shift), returning once they are processed. False when no window has the title.
    virtual bool ActivateAndType(const QString& title, const QString& keys) { return false; }
    // Opens a file or address with the program the desktop associates with it.
    virtual bool OpenDocument(const QString& path) = 0;
    virtual QString Environment(const QString& name) = 0;
    virtual QStringList InstalledFonts() = 0;
    // Makes a look-alike of a font that is not installed available, where the platform has one;
    // true when something was added (InstalledFonts may then name it).
    virtual bool AddFallbackFont(const QString& family) { return false; }

    // Time, randomness, the event loop.
    virtual QDateTime Now() = 0;
    // Milliseconds since an arbitrary start; never goes back (timeouts measure elapsed time with it).
    virtual qint64 ElapsedMs() = 0;
    virtual void Sleep(int milliseconds) = 0;
    virtual double Random() = 0;  // in [0, 1)
    // One pass over the events waiting now; what they post in turn waits for the next pass.
    virtual void ProcessEvents() = 0;
    // Handles events as they arrive for the given time, then returns: a wait during which the screen,
    // its timers and sockets, and work that posts itself step after step (the browser engine's) all
    // go on at their own pace.
    // A platform without a loop of its own (a test double's clock) takes one pass, then sleeps.
    virtual void RunEventsFor(int milliseconds) {
        ProcessEvents();
        Sleep(milliseconds);
    }

    // Sound and video.
    virtual bool PlayWave(const QString& file, bool loop) = 0;
    // Stops the wave sound, and ends a PlaySoundAndWait early.
    virtual void StopWave() = 0;
    // Plays a sound file and returns when it has ended (or StopWave ended it), running events
    // meanwhile. False when nothing could play.
    virtual bool PlaySoundAndWait(const QString& file) { return false; }
    // The number of sound output devices.
    virtual int SoundOutputCount() { return 0; }
    // Plays a video from its start on a surface of width x height pixels inside target (a widget),
    // returns when it has ended, running events meanwhile, and closes it.
    virtual MediaResult PlayVideoInto(const QString& file, QObject* target, int width, int height) {
        return {1, QStringLiteral("No media player")};
    }

    // The system's short warning sound; silent where there is no sound.
    virtual void Beep() {}

    // Machine and logon control, ending a program by name, telephony. Tests never reach the real ones.
    virtual bool MachineControl(MachineAction action) = 0;
    virtual bool KillProgram(const QString& name) = 0;
    virtual bool PlaceCall(const QString& number) = 0;

    // Ends the program with the given exit code once control returns to the event loop.
    virtual void Exit(int code) = 0;
};

}  // namespace kov
