#include "core/runtime/Runtime.h"

#include <QDir>

namespace kov {

Runtime::Runtime(Platform& platform) : platform_(platform), screen_(&defaultScreen_) {}

void Runtime::SetScreen(ScreenAccess* screen) { screen_ = screen ? screen : &defaultScreen_; }

void Runtime::SetProgramFolder(const QString& folder) {
    QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    state_.programFolder = clean;
    if (executableFolder_.isEmpty()) executableFolder_ = clean;
}

void Runtime::SetCurrentObject(const QString& kind, int index) {
    state_.Var(Variable::CurrObj) = kind;
    state_.Var(Variable::CurrIndex) = QString::number(index);
    screen().SetObjectInfoCaption(kind + QLatin1String("  ") + QString::number(index));
}

}  // namespace kov
