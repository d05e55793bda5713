/*
 * Takes mail over SMTP so that a test can look at what arrived. The sink accepts connections and
 * gives each a peer and a session; bytes the peer reads are gathered in the session, cut into
 * lines and answered according to its mode, and the end of a DATA block adds a copy to the
 * delivered list. The event loop of the thread that made the sink moves all this, so a client that
 * blocks that thread gets no answer. For that case a second class runs the sink in its own thread
 * and hands the list over once that thread has ended.
 */
#pragma once

// A small SMTP server on loopback for the tests of mail: it keeps what each session delivered.
// Plain sockets and QSocketNotifier, so that it needs Qt Core only.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>

namespace velmor::test {

// Listening socket on 127.0.0.1 with a port of the system's choice. Plain sockets and
// QSocketNotifier: the tests link Qt Core only.
inline int listenLoopback(quint16* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The address still holds port 0, which makes bind pick a free one; getsockname then reads it
    // back. On failure *port is left as it was.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 8) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ADD_FAILURE() << "no loopback socket";
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}

// A connection of the sink: what arrives is handed on; writes are small and go at once.
class Peer : public QObject {
public:
    Peer(int fd, std::function<void(Peer*, const QByteArray&)> onData) : fd_(fd), notifier_(fd, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this, onData] {
            char buf[65536];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            // A read of 0 means the other end closed. EAGAIN and EINTR leave the connection open,
            // as the notifier fires again when there is data.
            if (n > 0)
                onData(this, QByteArray(buf, n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                close();
        });
    }
    ~Peer() override { close(); }
    void write(const QByteArray& b)
    {
        // MSG_NOSIGNAL makes a write to a connection the client dropped return an error, where
        // SIGPIPE would end the test program.
        if (fd_ >= 0)
            (void)::send(fd_, b.constData(), size_t(b.size()), MSG_NOSIGNAL);
    }
    void close()
    {
        // The notifier stops first, so that it never watches a closed descriptor. With fd_ at -1 a
        // second close, as from the destructor after QUIT, does nothing, and neither does a later
        // write.
        notifier_.setEnabled(false);
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    QSocketNotifier notifier_;
};

// A small SMTP server on loopback, driven by the event loop of the test thread. It keeps
// what each session delivered.
class SmtpSink : public QObject {
public:
    struct Delivery {
        QByteArray user, pass, from, data;
        QList<QByteArray> rcpt;
    };

    QByteArray password; // empty: no AUTH offered
    QByteArray refused;  // RCPT of this mailbox gets 550
    bool silent = false; // accepts the connection and never speaks
    int connections = 0;
    QList<Delivery> delivered;

    SmtpSink() : fd_(listenLoopback(&port_)), notifier_(fd_, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                return;
            ++connections;
            auto* s = new Peer(c, [this](Peer* p, const QByteArray& b) { read(p, b); });
            // The sink owns the peer, which outlives its closed socket: s stays valid while read()
            // works through lines that followed a QUIT.
            s->setParent(this);
            sessions_.insert(s, Session{});
            if (!silent)
                s->write("220 sumidero ESMTP\r\n");
        });
    }
    ~SmtpSink() override
    {
        notifier_.setEnabled(false);
        ::close(fd_);
    }
    quint16 port() const { return port_; }

private:
    enum class Mode { Command, Data, AuthPlain, LoginUser, LoginPass };
    struct Session {
        QByteArray buffer;
        Mode mode = Mode::Command;
        Delivery d;
    };

    void checkAuth(Peer* s, Session& ss)
    {
        s->write(ss.d.pass == password && !ss.d.user.isEmpty() ? "235 2.7.0 Aceptado\r\n"
                                                               : "535 5.7.8 Authentication failed\r\n");
    }

    void plain(Peer* s, Session& ss, const QByteArray& b64)
    {
        // The decoded text is three fields parted by NUL: "\0ana\0clave" gives "", "ana" and
        // "clave". value() yields an empty array for a missing field, so a text without a user is
        // refused, not read out of range.
        const QList<QByteArray> f = QByteArray::fromBase64(b64).split('\0');
        ss.d.user = f.value(1);
        ss.d.pass = f.value(2);
        checkAuth(s, ss);
    }

    void read(Peer* s, const QByteArray& bytes)
    {
        Session& ss = sessions_[s];
        // TCP may split or join lines. Of "NOOP\r\nQU" the first line is handled now, and "QU"
        // waits here for the bytes that complete it.
        ss.buffer += bytes;
        qsizetype nl;
        while ((nl = ss.buffer.indexOf("\r\n")) >= 0) {
            QByteArray line = ss.buffer.left(nl);
            ss.buffer.remove(0, nl + 2);
            line_(s, ss, line);
        }
    }

    void line_(Peer* s, Session& ss, QByteArray line)
    {
        switch (ss.mode) {
        case Mode::Data:
            // The end is tested before the leading dot is dropped; the other way round, a body
            // line sent as ".." would become "." and end the mail.
            if (line == ".") {
                ss.mode = Mode::Command;
                delivered.append(ss.d);
                // User, password and sender stay, so a second mail on the same connection still
                // shows the login it came under.
                ss.d.data.clear();
                ss.d.rcpt.clear();
                s->write("250 2.0.0 En cola\r\n");
            } else {
                if (line.startsWith('.'))
                    line.remove(0, 1);
                ss.d.data += line + "\r\n";
            }
            return;
        case Mode::AuthPlain:
            // Back to commands before the answer, so a client that is refused can send AUTH again.
            ss.mode = Mode::Command;
            plain(s, ss, line);
            return;
        case Mode::LoginUser:
            ss.d.user = QByteArray::fromBase64(line);
            ss.mode = Mode::LoginPass;
            s->write("334 UGFzc3dvcmQ6\r\n");
            return;
        case Mode::LoginPass:
            ss.d.pass = QByteArray::fromBase64(line);
            ss.mode = Mode::Command;
            checkAuth(s, ss);
            return;
        case Mode::Command:
            break;
        }
        const QByteArray verb = line.left(4).toUpper();
        const QByteArray arg = line.mid(5).trimmed();
        // For "FROM:<a@b>" the brackets are at 5 and 9, so three bytes from 6 give "a@b"; "<>"
        // gives an empty mailbox.
        auto mailbox = [&] { return arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1); };
        if (verb == "EHLO")
            s->write("250-sumidero\r\n" + (password.isEmpty() ? QByteArray() : "250-AUTH PLAIN LOGIN\r\n")
                     + "250 8BITMIME\r\n");
        else if (verb == "HELO")
            s->write("250 sumidero\r\n");
        else if (verb == "AUTH" && arg.toUpper().startsWith("PLAIN")) {
            // The credentials may come on the AUTH line itself; if not, the 334 asks for them and
            // the next line is read as such.
            const QByteArray ir = arg.mid(5).trimmed();
            if (ir.isEmpty()) {
                ss.mode = Mode::AuthPlain;
                s->write("334 \r\n");
            } else {
                plain(s, ss, ir);
            }
        } else if (verb == "AUTH" && arg.toUpper().startsWith("LOGIN")) {
            ss.mode = Mode::LoginUser;
            s->write("334 VXNlcm5hbWU6\r\n");
        } else if (verb == "MAIL") {
            ss.d.from = mailbox();
            s->write("250 2.1.0 OK\r\n");
        } else if (verb == "RCPT") {
            if (mailbox() == refused) {
                s->write("550 5.1.1 Buzón inexistente\r\n");
            } else {
                ss.d.rcpt.append(mailbox());
                s->write("250 2.1.5 OK\r\n");
            }
        } else if (verb == "DATA") {
            ss.mode = Mode::Data;
            s->write("354 Adelante\r\n");
        } else if (verb == "RSET" || verb == "NOOP") {
            s->write("250 OK\r\n");
        } else if (verb == "QUIT") {
            s->write("221 Adiós\r\n");
            s->close();
        } else {
            s->write("502 5.5.2 No implementado\r\n");
        }
    }

    // Must stay above fd_: members are initialised in this order, and the initialiser of fd_
    // writes the port here. Declared later, it would be set back to 0.
    quint16 port_ = 0;
    int fd_;
    QSocketNotifier notifier_;
    QHash<Peer*, Session> sessions_;
};

// The sink served by a thread of its own, for code that sends from the test's thread and waits
// for the answer there (a form's mail output). What was delivered is read once it is stopped.
class SinkThread : private QThread {
public:
    explicit SinkThread(QByteArray password = {}) : password_(std::move(password))
    {
        // Held until wait() releases it, so the wake-up cannot slip in between the test of ready_
        // and the wait. On return port() is already set.
        QMutexLocker lock(&mutex_);
        start();
        while (!ready_)
            started_.wait(&mutex_);
    }
    ~SinkThread() override { stop(); }
    quint16 port() const { return port_; }
    // Ends the sink and gives what it received.
    const QList<SmtpSink::Delivery>& stop()
    {
        quit();
        wait();
        return delivered_;
    }

private:
    void run() override
    {
        // Made here and not in the constructor, so that its notifiers belong to this thread and
        // are served by exec() below.
        SmtpSink sink;
        sink.password = password_;
        {
            QMutexLocker lock(&mutex_);
            port_ = sink.port();
            ready_ = true;
            started_.wakeAll();
        }
        exec();
        delivered_ = sink.delivered;
    }

    QByteArray password_;
    QMutex mutex_;
    QWaitCondition started_;
    bool ready_ = false;
    quint16 port_ = 0;
    QList<SmtpSink::Delivery> delivered_;
};

} // namespace velmor::test
