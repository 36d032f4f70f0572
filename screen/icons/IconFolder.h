#pragma once
// `kov --icons FOLDER`: the built-in icon set as PNG files and an index page, so that authors can
// pick a picture by its name.

#include <QString>
#include <optional>

namespace kov::screen {

// Writes every built-in icon as FOLDER/NAME.png (64 x 64) and FOLDER/index.html; false with the
// reason in error when the folder or a file cannot be written. Needs a QGuiApplication.
bool WriteIconFolder(const QString& folder, QString& error);

// Answers "--icons FOLDER" when it is the first argument (the exit code), else nothing. Makes its own
// offscreen application: no display is needed.
std::optional<int> RunIconFolder(int argc, char** argv);

}  // namespace kov::screen
