#pragma once
// A screen on a scripted platform, with a "note=" command that records its argument, and helpers to
// write a process file and open it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

#include "core/runtime/Runtime.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {

// Spec lines the screen tests share: a plain window, a button and a combo box.
inline const QString kTestWindow = QStringLiteral("winspec=,white,black,arial,9,0,4000,0,0,6000,");
inline const QString kTestButton = QStringLiteral("butnspec=b,,B,green,arial,9,0,300,100,100,600,,,");
inline const QString kTestCombo = QStringLiteral("combspec=,white,black,arial,9,0,0,,100,1200,2000,,,");

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : runtime(platform), screen(runtime) {
        runtime.SetProgramFolder(folder.path());
        runtime.SetScreen(&screen);
        RegisterScreenCommands(runtime.dispatcher(), screen);
        runtime.dispatcher().RegisterExtraCommand(
            QStringLiteral("note="), [this](Runtime&, const Command& c) { notes << c.argument; });
    }
    ~ScreenTest() override { runtime.SetScreen(nullptr); }

    // Writes the lines (CR LF) as a process file in the program folder and opens it.
    bool Open(const QStringList& lines, const QString& name = QStringLiteral("test.prc")) {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        file.close();
        return screen.ScreenFileOpen(path);
    }

    QWidget* Object(ObjectKind kind, int n) { return screen.Object(kind, n); }

    static void SendMove(QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

    QTemporaryDir folder;
    ScriptedPlatform platform;
    Runtime runtime;
    ScreenGen screen;
    QStringList notes;
};

}  // namespace kov::test
