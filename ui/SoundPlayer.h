#pragma once
// Plays sound files through the sound module, which is loaded from the program folder the first time a
// sound is played; until then no media library is in the process.

#include <QString>

namespace kov {

class SoundPlayer {
public:
    // False when the module or the file cannot be used.
    static bool Play(const QString& file, bool loop);
    static void Stop();
    // The folder the module is loaded from; the running program's folder unless set before first use.
    static void SetModuleFolder(const QString& folder);
    // True once the module has been loaded (tests check the lazy load).
    static bool Loaded();
};

}  // namespace kov
