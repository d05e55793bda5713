#include "support/tcpproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace velmor::test {

namespace {

sockaddr_in addressOf(const QString& address, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr);
    return a;
}

} // namespace

TcpProxy::TcpProxy(const QString& address, int port) : address_(address), targetPort_(port)
{
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = addressOf(address, 0);
    socklen_t len = sizeof a;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0
        || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::pipe(wake_) != 0) {
        if (listen_ >= 0)
            ::close(listen_);
        listen_ = -1;
        return;
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

TcpProxy::~TcpProxy()
{
    if (thread_.joinable()) {
        const char quit = 'q';
        (void)::write(wake_[1], &quit, 1);
        thread_.join();
    }
    for (int fd : {listen_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

QString TcpProxy::server() const
{
    return listen_ < 0 ? QString() : address_ + QLatin1Char(':') + QString::number(port_);
}

void TcpProxy::cut()
{
    cut_ = true;
    const char c = 'c';
    (void)::write(wake_[1], &c, 1);
    // The relay has closed the links once it reads the flag back as false.
    while (cut_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TcpProxy::holdReplies()
{
    hold_ = true;
    const char c = 'h';
    (void)::write(wake_[1], &c, 1);
}

void TcpProxy::run()
{
    // Pairs of sockets: workstation side, server side.
    std::vector<std::pair<int, int>> links;
    auto closeAll = [&] {
        for (auto [a, b] : links) {
            ::close(a);
            ::close(b);
        }
        links.clear();
    };
    // A request the server got whose answer the cut loses: the moment the links go, and how many
    // of the links were open when it was sent. A link opened later (the workstation connecting
    // again) is no part of the cut and goes through.
    std::chrono::steady_clock::time_point cutAt{};
    bool cutPending = false;
    std::vector<int> cutClients; // the workstation sides of the links the cut ends
    const auto closeCut = [&] {
        std::vector<std::pair<int, int>> later;
        for (auto [a, b] : links) {
            if (std::find(cutClients.begin(), cutClients.end(), a) == cutClients.end()) {
                later.emplace_back(a, b);
                continue;
            }
            ::close(a);
            ::close(b);
        }
        links = later;
        cutClients.clear();
    };
    for (;;) {
        if (cutPending && std::chrono::steady_clock::now() >= cutAt) {
            closeCut();
            cutPending = false;
            hold_ = false;
            cutDone_ = true;
        }
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
        const short replies = hold_ ? 0 : POLLIN;
        for (auto [a, b] : links) {
            fds.push_back({a, POLLIN, 0});
            fds.push_back({b, replies, 0});
        }
        if (::poll(fds.data(), fds.size(), cutPending ? 20 : -1) < 0)
            continue;
        if (fds[0].revents) {
            char c = 0;
            (void)::read(wake_[0], &c, 1);
            if (c == 'q') {
                closeAll();
                return;
            }
            if (c == 'c') {
                closeAll();
                cutClients.clear();
                hold_ = false;
                armed_ = false;
                cut_ = false;
            }
            continue;
        }
        // Only the links polled in this round are read in it: one accepted now waits for the next.
        const size_t polled = links.size();
        if (fds[1].revents & POLLIN) {
            const int client = ::accept(listen_, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a = addressOf(address_, targetPort_);
            if (client >= 0 && server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                links.emplace_back(client, server);
            } else {
                if (client >= 0)
                    ::close(client);
                if (server >= 0)
                    ::close(server);
            }
        }
        std::vector<std::pair<int, int>> kept;
        bool cutNow = false;
        size_t stop = 0;
        for (size_t i = 0; i < polled && !cutNow; ++i) {
            stop = i;
            bool open = true;
            for (int side = 0; side < 2 && open && !cutNow; ++side) {
                const pollfd& p = fds[2 + 2 * i + side];
                if (!p.revents || (side == 1 && hold_))
                    continue;
                const int from = side == 0 ? links[i].first : links[i].second;
                const int to = side == 0 ? links[i].second : links[i].first;
                char buffer[16384];
                const ssize_t n = ::read(from, buffer, sizeof buffer);
                open = n > 0;
                if (open && side == 0 && countdown_ > 0 && --countdown_ == 0) {
                    if (!answered_) {
                        cutNow = true; // the request never reaches the server
                        break;
                    }
                    hold_ = true;
                    cutPending = true;
                    cutClients.clear();
                    for (size_t k = 0; k < polled; ++k)
                        cutClients.push_back(links[k].first);
                    cutAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
                }
                for (ssize_t done = 0; open && done < n;) {
                    const ssize_t w = ::write(to, buffer + done, size_t(n - done));
                    open = w > 0;
                    done += w;
                }
                if (open && side == 0) {
                    sent_ += n;
                    ++requests_;
                    if (armed_.exchange(false))
                        hold_ = true;
                }
            }
            if (open) {
                kept.push_back(links[i]);
            } else {
                // Its number may be given to a later connection: the cut no longer names it.
                std::erase(cutClients, links[i].first);
                ::close(links[i].first);
                ::close(links[i].second);
            }
        }
        // Links accepted in this round were not read: they stay, after those kept.
        const std::vector<std::pair<int, int>> accepted(links.begin() + std::ptrdiff_t(polled), links.end());
        if (cutNow) {
            // The link being read and the polled ones after it were not looked at: all go, and
            // only they. A link accepted meanwhile is a later connection.
            kept.insert(kept.end(), links.begin() + std::ptrdiff_t(stop), links.begin() + std::ptrdiff_t(polled));
            links = kept;
            closeAll();
            links = accepted;
            cutDone_ = true;
            continue;
        }
        kept.insert(kept.end(), accepted.begin(), accepted.end());
        links = kept;
    }
}

} // namespace velmor::test
