#pragma once
// Whole-file helpers for tests: write bytes (the folder made first), read bytes back.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QProcess;

namespace kov::test {

// Writes bytes to path, making its folder; a failure fails the calling test.
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// The bytes of path, or "<missing>" when it cannot be read.
QByteArray ReadFileBytes(const QString& path);

// The files a program run left in root/prog (its program folder) and root/work (its current folder),
// the shared lock file aside.
QStringList LeftoverFiles(const QString& root);

// Runs a program of the suite (build/bin/<program>) in batch mode and offscreen, with home as its
// program folder, from the folder work, and waits for it; extra holds more environment settings.
// The exit code (-1 when it crashed or did not end in time); its standard error goes to errors.
int RunSuiteProgram(const QString& program, const QStringList& arguments, const QString& home,
                    const QString& work, QString* errors, int timeoutMs = 60000,
                    const QList<QPair<QString, QString>>& extra = {});
// The same in two halves, for a test that acts on the running program: StartSuiteProgram starts it
// (false when it did not start), FinishSuiteProgram waits for it and gives what RunSuiteProgram gives.
bool StartSuiteProgram(QProcess& process, const QString& program, const QStringList& arguments, const QString& home,
                       const QString& work, const QList<QPair<QString, QString>>& extra = {});
int FinishSuiteProgram(QProcess& process, const QString& program, QString* errors, int timeoutMs = 60000);

}  // namespace kov::test
