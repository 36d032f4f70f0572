/*
 * Reads the runner's result files back as text and holds a file lock counted across the process.
 * Each reader decodes its bytes through DecodeText. FolderLock calls flock only in the outermost
 * holder, counting holders in one process-wide integer.
 */
#include "core/data/WorkFiles.h"

#include "core/runtime/Files.h"
#include "core/text/TextDecoding.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>

namespace kov::workfiles {

QString SemaphoreName(const QTime& time) {
    const QString hhmmss = time.toString(QStringLiteral("HHmmss"));
    return QLatin1Char('x') + hhmmss.mid(4, 2) + hhmmss.left(2) + hhmmss.mid(2, 2) + QLatin1String(".sem");
}

QString DecodeText(const QByteArray& bytes) {
    return DecodeFileText(bytes);
}

static QByteArray ReadBytes(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    // On failure ok is false and the bytes are empty; both readers below ignore ok, so a missing
    // file reads as empty text.
    return *ok ? file.readAll() : QByteArray();
}

QString ReadResultText(const QString& path) {
    bool ok = false;
    QString text = DecodeText(ReadBytes(path, &ok));
    if (text.endsWith(QLatin1String("\r\n\r\n"))) text.chop(4);
    return text;
}

QStringList ReadResultLines(const QString& path) {
    bool ok = false;
    const QString text = DecodeText(ReadBytes(path, &ok));
    // Query results run to a hundred thousand lines: one pass, the list sized first, each line
    // made once without its line end.
    const QStringView view(text);
    QStringList lines;
    lines.reserve(view.count(QLatin1Char('\n')) + 1);
    for (qsizetype start = 0; start < view.size();) {
        qsizetype end = view.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = view.size();
        // A CR is dropped only just before a line end or the end of the text. A final "\n" leaves
        // no empty last line, because the loop stops when start reaches the size: "a\r\n\nb\n"
        // gives "a", "", "b".
        const qsizetype stop = end > start && view[end - 1] == QLatin1Char('\r') ? end - 1 : end;
        lines.append(view.sliced(start, stop - start).toString());
        start = end + 1;
    }
    return lines;
}

std::optional<QString> FirstLine(const QByteArray& output) {
    if (output.isEmpty()) return std::nullopt;
    const qsizetype end = output.indexOf('\n');
    QString text = DecodeText(end < 0 ? output : output.left(end + 1));
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

std::optional<QString> ReadFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return FirstLine(file.readLine());
}

QString FileSystemPath(const QString& name) { return MapName(name.trimmed()); }

static int locksHeld = 0;

FolderLock::FolderLock(const QString& path) {
    // The counter rises before open, so a holder whose open or flock fails still counts until it
    // is destroyed, and holders made meanwhile see themselves as nested.
    nested_ = locksHeld++ > 0;
    if (nested_) return;
    const QByteArray name = QFile::encodeName(path);
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    // flock is retried when a signal interrupts the wait; any other failure closes the file, and
    // held() turns false.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FolderLock::~FolderLock() {
    --locksHeld;
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace kov::workfiles
