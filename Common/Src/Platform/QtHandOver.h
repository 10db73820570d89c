// The hand-over of a second start in Qt terms: the instance lock and a local server named after the
// hand-over service, both in the user's private runtime folder. For the platform layer's sources and
// tests only.
#pragma once

#include "Platform/SysEntry.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

constexpr int kPokeTimeoutMs = 10000;

// The local server's name: "TarnwickDDESrv" in the user's runtime folder.
QString HandOverServiceName();
// The instance lock: "VekMorvelta-mv2" in the user's runtime folder.
QString InstanceLockPath();

// The running instance's end. Only the same user may connect. Each connection may poke up to 20
// 1,036-byte records, each answered with one byte (1 acknowledged, 0 dropped); a connection that ends
// without poking anything asks for the frame to be raised.
class HandOverServer : public QObject {
public:
    HandOverServer();
    ~HandOverServer() override;
    // Starts listening; false when the service cannot be offered (the instance then runs without).
    bool Listen();

private:
    void OnConnection();
    void OnData(QLocalSocket* socket);
    void OnGone(QLocalSocket* socket);

    QLocalServer* mServer;
    struct Peer {
        QByteArray pending;
        int records = 0;
    };
    QHash<QLocalSocket*, Peer> mPeers;
};

// The second start's end: connects (waiting a short while for a first instance that is still starting)
// and pokes the records from the last to the first, each waiting at most 10 seconds for its answer;
// with no records it only connects, which raises the running frame. False when no connection was made.
bool HandOverToRunningInstance(const FileHandOverRecord* records, int count);
