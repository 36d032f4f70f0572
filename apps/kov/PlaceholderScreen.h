#pragma once
// Stands in for the process screen until screens are built: a plain window titled with the process
// name that shows the process file's path. In batch mode the runtime ends right after start-up.

#include <QString>
#include <memory>

#include "core/runtime/ScreenAccess.h"

class QWidget;

namespace kov {

class Runtime;
class QtPlatform;

class PlaceholderScreen : public ScreenAccess {
public:
    PlaceholderScreen(Runtime& runtime, QtPlatform& platform, bool batch);
    ~PlaceholderScreen() override;

    bool ScreenFileOpen(const QString& processFile) override;

private:
    Runtime& runtime_;
    QtPlatform& platform_;
    bool batch_;
    std::unique_ptr<QWidget> window_;
};

}  // namespace kov
