#include "ui/SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace kov {

namespace {

using PlayFunction = bool (*)(const char*, int);
using StopFunction = void (*)();

struct Module {
    bool tried = false;
    PlayFunction play = nullptr;
    StopFunction stop = nullptr;
};

QString& ModuleFolder() {
    static QString folder;
    return folder;
}

Module& TheModule() {
    static Module module;
    if (!module.tried) {
        module.tried = true;
        // The module ships beside the programs of the suite, never from a path the process names.
        const QString folder =
            ModuleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ModuleFolder();
        auto* library = new QLibrary(folder + QLatin1Char('/') + QLatin1String(KOV_SOUND_MODULE));
        if (library->load()) {
            module.play = reinterpret_cast<PlayFunction>(library->resolve("kov_play_sound"));
            module.stop = reinterpret_cast<StopFunction>(library->resolve("kov_stop_sound"));
        }
    }
    return module;
}

}  // namespace

bool SoundPlayer::Play(const QString& file, bool loop) {
    if (!QFileInfo(file).isFile()) return false;
    Module& module = TheModule();
    if (!module.play) return false;
    return module.play(QFileInfo(file).absoluteFilePath().toUtf8().constData(), loop ? 1 : 0);
}

void SoundPlayer::Stop() {
    Module& module = TheModule();
    if (module.stop) module.stop();
}

void SoundPlayer::SetModuleFolder(const QString& folder) {
    ModuleFolder() = folder;
}

bool SoundPlayer::Loaded() {
    return TheModule().play != nullptr;
}

}  // namespace kov
