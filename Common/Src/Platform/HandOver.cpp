// The hand-over between two starts of the program over a local socket of the user's own: records are
// framed by their fixed size and passed one at a time to the server callback.
#include "Platform/QtHandOver.h"

#include "Foundation/InstanceHandOver.h"
#include "Platform/SysFrame.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef __linux__
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

constexpr qsizetype kRecordSize = sizeof(FileHandOverRecord);
constexpr int kConnectWaitMs = 5000; // a first instance may hold the lock before it listens

QString RuntimeFolder() {
    // Qt makes sure this folder is the user's own and closed to others.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// The socket's permissions already keep other users out; the peer's credentials say so once more,
// where the system tells them.
bool IsSameUser(const QLocalSocket& socket) {
#ifdef __linux__
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == getuid();
#else
    (void)socket;
    return true;
#endif
}

} // namespace

QString HandOverServiceName() {
    return RuntimeFolder() + QStringLiteral("/TarnwickDDESrv");
}

QString InstanceLockPath() {
    return RuntimeFolder() + QStringLiteral("/VekMorvelta-mv2");
}

HandOverServer::HandOverServer() : mServer(new QLocalServer(this)) {
    // Only this user's processes may hand files over: another user's must not make us open anything.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(mServer, &QLocalServer::newConnection, this, [this] { OnConnection(); });
}

HandOverServer::~HandOverServer() {
    mServer->close();
}

bool HandOverServer::Listen() {
    const QString name = HandOverServiceName();
    if (mServer->listen(name))
        return true;
    // A socket left by an instance that died: we hold the instance lock, so nobody else serves it.
    if (mServer->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(name))
        return mServer->listen(name);
    return false;
}

void HandOverServer::OnConnection() {
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
        if (!IsSameUser(*socket) || !DdeServerCallback(XTYP_CONNECT, nullptr, 0)) {
            socket->deleteLater();
            continue;
        }
        DdeServerCallback(XTYP_CONNECT_CONFIRM, nullptr, 0);
        mPeers.insert(socket, Peer());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnData(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { OnGone(socket); });
        // Data may have come with the connection.
        if (socket->bytesAvailable() > 0)
            OnData(socket);
        if (socket->state() != QLocalSocket::ConnectedState)
            OnGone(socket);
    }
}

void HandOverServer::OnData(QLocalSocket* socket) {
    auto found = mPeers.find(socket);
    if (found == mPeers.end())
        return;
    Peer& peer = *found;
    peer.pending += socket->readAll();
    while (peer.pending.size() >= kRecordSize) {
        // A start names at most 20 files; a peer that sends more is not one of ours.
        if (peer.records >= kCommandLineFileLimit) {
            peer.pending.clear();
            socket->abort();
            return;
        }
        ++peer.records;
        uint32_t answer =
            DdeServerCallback(XTYP_POKE, reinterpret_cast<const uint8_t*>(peer.pending.constData()),
                              static_cast<uint32_t>(kRecordSize));
        peer.pending.remove(0, kRecordSize);
        const char ack = (answer & DDE_FACK) ? 1 : 0;
        socket->write(&ack, 1);
    }
    socket->flush();
}

void HandOverServer::OnGone(QLocalSocket* socket) {
    auto found = mPeers.find(socket);
    if (found == mPeers.end())
        return;
    // The rest of the data, if any, still comes first; a record cut short is dropped.
    if (socket->bytesAvailable() > 0)
        OnData(socket);
    found = mPeers.find(socket);
    if (found == mPeers.end())
        return;
    if (found->records == 0 && found->pending.isEmpty())
        SYS_RaiseFrame();
    mPeers.erase(found);
    DdeServerCallback(XTYP_DISCONNECT, nullptr, 0);
    socket->deleteLater();
}

bool HandOverToRunningInstance(const FileHandOverRecord* records, int count) {
    QLocalSocket socket;
    QDeadlineTimer deadline(kConnectWaitMs);
    for (;;) {
        socket.connectToServer(HandOverServiceName());
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    for (int i = count - 1; i >= 0; --i) {
        socket.write(reinterpret_cast<const char*>(&records[i]), kRecordSize);
        // The answer is not examined; waiting for it keeps the records in order and bounded in time.
        if (!socket.waitForBytesWritten(kPokeTimeoutMs))
            continue;
        if (socket.bytesAvailable() == 0)
            socket.waitForReadyRead(kPokeTimeoutMs);
        socket.readAll();
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kPokeTimeoutMs);
    return true;
}
