#pragma once
// The transport under process links: local sockets in a folder only this user may enter, one per
// client address (named by a digest, so any topic text is a safe name) and one rendezvous where
// clients announce themselves to the server. Every message is one frame (core/link/LinkFrames).

#include <QByteArray>
#include <QString>

#include "core/link/LinkFrames.h"

class QLocalServer;
class QLocalSocket;

namespace kov::screen::link {

// The frames and their reading (core/link) under the names the links use.
using namespace kov::linkframes;

// The per-user socket folder (made 0700 when missing), empty when no safe one can be had.
QString SocketFolder();
// The socket of a client address, and the rendezvous; empty without a folder.
QString SocketPath(const QString& address);
QString RendezvousPath();
// A fresh random token.
QByteArray NewToken();

// The peer runs as this user (the folder keeps others out; this says so for each connection).
bool SameUser(const QLocalSocket& socket);

enum class ListenResult { Listening, Taken, Failed };
// Listens at path: a socket file nobody answers on is removed first; one that answers is Taken.
ListenResult Listen(QLocalServer& server, const QString& path);

}  // namespace kov::screen::link
