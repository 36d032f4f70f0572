#include "screen/LinkTransport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kov::screen::link {

namespace {

// A folder of ours: a real directory (no link), owned by this user, closed to everyone else.
bool OwnPrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
    return true;
}

}  // namespace

QString SocketFolder() {
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QDir::isAbsolutePath(runtimeDir)) {
        const QString folder = runtimeDir + QStringLiteral("/kov-link");
        if (OwnPrivateFolder(folder)) return folder;
    }
    const QString folder = QDir::tempPath() + QStringLiteral("/kov-link-%1").arg(::getuid());
    return OwnPrivateFolder(folder) ? folder : QString();
}

QString SocketPath(const QString& address) {
    const QString folder = SocketFolder();
    if (folder.isEmpty()) return {};
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256);
    return folder + QStringLiteral("/c-") + QString::fromLatin1(digest.toHex().left(32));
}

QString RendezvousPath() {
    const QString folder = SocketFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/rendezvous");
}

QByteArray NewToken() {
    quint64 words[2];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

bool SameUser(const QLocalSocket& socket) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return peer.uid == ::getuid();
}

ListenResult Listen(QLocalServer& server, const QString& path) {
    if (path.isEmpty()) return ListenResult::Failed;
    // Asked first: with access options Qt binds elsewhere and renames the socket over the path,
    // which would take the place of a client still listening there.
    if (QFile::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) return ListenResult::Taken;
        QLocalServer::removeServer(path);
    }
    server.setSocketOptions(QLocalServer::UserAccessOption);
    return server.listen(path) ? ListenResult::Listening : ListenResult::Failed;
}

}  // namespace kov::screen::link
