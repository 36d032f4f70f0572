#pragma once
// The reading half of ScreenFileOpen: a process file's text into a ScreenSpec. Reading never acts on
// the runtime or the screen; ApplyScreenSpec and screen filling do that afterwards.

#include <QByteArray>
#include <QString>

#include "core/process/ScreenSpec.h"

namespace kov {

// Reads every line it knows; unknown keys, lines without "=" and objects past a kind's limit are
// skipped. Never fails: the worst text gives an empty ScreenSpec.
ScreenSpec ReadScreenSpec(const QString& text);
// Decodes the bytes (UTF-8 when valid, else Windows-1252) and reads them.
ScreenSpec ReadScreenSpec(const QByteArray& bytes);

enum class ScreenFileStatus {
    Screen,      // read, and it is a screen
    NotAScreen,  // read, but no pre-list, text box, image button, label or button: end the runtime
    Unreadable,  // no such file, a folder, or it cannot be opened: end the runtime
};

struct ScreenFileReading {
    ScreenFileStatus status = ScreenFileStatus::Unreadable;
    ScreenSpec spec;
};

ScreenFileReading ReadScreenFile(const QString& path);

}  // namespace kov
