#include "core/data/WorkFiles.h"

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

// Walks the path component by component, taking a case-insensitive match where the exact name
// is missing. Components past the first unmatched one stay as written.
static QString MatchCase(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = done + part;
        QString next = exact;
        if (!QFileInfo::exists(exact) && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QDir dir(done.isEmpty() ? QStringLiteral(".") : done);
            const QStringList entries =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            bool matched = false;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = done + entry;
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                QStringList rest = parts.mid(i);
                return done + rest.join(QLatin1Char('/'));
            }
        }
        done = next;
        if (i + 1 < parts.size()) done += QLatin1Char('/');
    }
    return done;
}

QString FileSystemPath(const QString& name) {
    QString path = name.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter()) {
        path = path.mid(2);
        if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
    }
    return MatchCase(path);
}

static int locksHeld = 0;

FolderLock::FolderLock(const QString& path) {
    nested_ = locksHeld++ > 0;
    if (nested_) return;
    const QByteArray name = QFile::encodeName(path);
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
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
