#pragma once
// The common dialogs behind one operation, ShowDialog (mode). The hand-over is small and uniform:
// the file filter and some results travel in [prompt], proposed and chosen names in mem0, and one
// dialog state (RuntimeState::dialogFileName, dialogColor) remembers the last choice. The diag…=
// commands (screen/Dialogs.cpp) and colors=, fonts=, open=, printers= all come here.

#include <QString>
#include <stdexcept>

namespace kov {

class Runtime;

namespace dialogs {

enum Mode {
    kColor = 1,
    kFont = 2,
    kOpen = 4,
    kSave = 5,
    kPrinter = 6,
    kAbout = 8,
    kFindComputer = 9,
    kFindFile = 10,
    kFormatDrive = 12,
    kPickIcon = 13,
    kProperties = 14,
    kRestart = 15,
    kRun = 16,
    kShutDown = 17,
    kPictureObject = 18,
    kImageButton = 20,
};

inline const QString kExecutablesFilter = QStringLiteral("Executables *.exe|*.exe;*.msi;*.cmd;*.bat");
inline const QString kGraphicsFilter = QStringLiteral("Graphics Files|*.jpg;*.gif;*.bmp;*.wmf;*.png;*.tif");

// A cancelled printer dialog: the command that asked ends with this error (RunItem catches it).
struct CancelSelected : std::runtime_error {
    CancelSelected() : std::runtime_error("Cancel was selected") {}
};

// Shows the dialog of the mode and hands its answer over. True when the user chose something (a
// file, colour, font, printer or icon); false after a cancel, for the dialogs that choose nothing
// and for modes that are none. An error inside the dialog is shown in the warning box and the
// command goes on without a result; a cancelled printer dialog raises CancelSelected.
bool ShowDialog(Runtime& runtime, int mode);

// A file for a caller with a filter of its own, through the one dialog state: [prompt] takes the
// filter, the dialog proposes the name chosen last and keeps the new one, and mem0 (and after an open
// dialog the name's parts) hold the answer. Empty when cancelled.
QString ChooseFileWithFilter(Runtime& runtime, const QString& filter, bool save);

// The warning box's text for an error raised inside the dialog operation named.
QString DialogErrorText(const QString& source, const QString& operation, int number,
                        const QString& description);

}  // namespace dialogs
}  // namespace kov
