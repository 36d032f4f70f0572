#pragma once
// The SQL runner's work files: their fixed names, the semaphore name, reading results back, the
// lock that keeps runtimes of one program folder from overwriting each other's runs (taken by
// shellscript::RunShell), and the mapping of a data set name written for the original platform to
// a path here.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace kov::workfiles {

inline const QString kScript = QStringLiteral("XQLqry.sql");
inline const QString kCommandScript = QStringLiteral("XQLrun.cmd");
inline const QString kOutput = QStringLiteral("XQLrun.out");
inline const QString kResultCopy = QStringLiteral("XQLrun.txt");

// "x" + seconds + hours + minutes + ".sem": 14:30:25 gives x251430.sem.
QString SemaphoreName(const QTime& time);

// The first line of an output, as ReadFirstLine reads it from the file.
std::optional<QString> FirstLine(const QByteArray& output);
// Text of a result file: UTF-8 when valid, otherwise Windows-1252.
QString DecodeText(const QByteArray& bytes);
// The whole file; missing or unreadable gives the empty text; a final CR LF CR LF is dropped.
QString ReadResultText(const QString& path);
// The file's lines (CR LF or LF), without a last empty line.
QStringList ReadResultLines(const QString& path);
// The first line; nullopt when the file is missing or empty.
std::optional<QString> ReadFirstLine(const QString& path);

// A data set or file name as written in process and query files made usable here: MapName of the
// name without its outer blanks (the command interpreter dropped them).
QString FileSystemPath(const QString& name);

// An exclusive flock(2) on a file; released when the holder ends, even by a crash. A holder
// nested inside another of the same process takes nothing (flock would wait for itself).
class FolderLock {
public:
    explicit FolderLock(const QString& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0 || nested_; }

private:
    int fd_ = -1;
    bool nested_ = false;
};

}  // namespace kov::workfiles
