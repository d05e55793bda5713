#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace velmor::test {

// A link between workstations and a server that a test can cut: it listens on `address` (a port
// of its own) and relays every connection to address:port untouched, TLS included. cut() ends
// every link open now, as a failing switch or cable would; later connections go through again.
class TcpProxy {
public:
    TcpProxy(const QString& address, int port);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    // "address:port" to give a workstation as its server; empty when the proxy could not listen.
    QString server() const;
    void cut();
    // From now on what the server answers is kept back until the cut, which then loses it: the
    // server has done the work, the workstation never hears of it.
    void holdReplies();
    // As holdReplies, from the next request a workstation sends on: its answer is kept back too,
    // however fast the server gives it.
    void holdRepliesFromNextRequest() { armed_ = true; }
    // Bytes relayed from the workstations towards the server so far.
    long long sentToServer() const { return sent_; }
    // Requests relayed so far: each read from a workstation's side. A workstation that waits
    // for its answer before it sends on makes one per round trip.
    long long requests() const { return requests_; }
    // Cuts the links at the n-th request (a read from a workstation's side) from now on: with
    // `answered` the server gets the request and the cut loses its answer a moment later;
    // without, the request is lost with the link. 0 disarms. cutDone() tells that it happened.
    void cutAtRequest(int n, bool answered)
    {
        cutDone_ = false;
        answered_ = answered;
        countdown_ = n;
    }
    bool cutDone() const { return cutDone_; }

private:
    void run();

    QString address_;
    int targetPort_;
    int listen_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<bool> cut_{false};
    std::atomic<bool> hold_{false};
    std::atomic<bool> armed_{false};
    std::atomic<long long> sent_{0};
    std::atomic<long long> requests_{0};
    std::atomic<int> countdown_{0};
    std::atomic<bool> answered_{false};
    std::atomic<bool> cutDone_{false};
    std::thread thread_;
};

} // namespace velmor::test
