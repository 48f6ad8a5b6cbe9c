// An event-driven HTTP/1.1 server (Boost.Beast over Asio), plain or TLS 1.2+ over OpenSSL.
//
// One event thread reads and writes every connection, so a connection that trickles its
// request costs a socket and a small buffer, never a thread; complete requests go to a pool of
// worker threads, whose handlers may block. Each request must arrive whole within a deadline
// counted from the moment the server starts waiting for it (the connection's opening, or the
// previous answer on a kept-alive connection): a slow sender is cut however steadily it
// trickles. One address may hold only so many connections at once.
#pragma once

#include "server/http/message.h"

#include <chrono>
#include <memory>
#include <string>

namespace http {

struct Settings {
    std::string host = "127.0.0.1";  // an address, or "localhost"
    int port = 0;                    // 0: any free port
    std::string tlsCert, tlsKey;     // PEM files; both set: TLS, none: plain HTTP
    int workers = 32;                // handlers running at once
    int connectionsPerAddress = 64;  // beyond it a new connection from that address is closed at once
    std::chrono::milliseconds requestDeadline{10000};
    size_t maxBodyBytes = 4096;    // a larger body is answered 413
    size_t maxHeaderBytes = 8192;  // larger headers are answered 431
};

class Server {
public:
    Server(Settings settings, Handler handle, Refusal refuse);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Loads the certificate and binds the socket; false, with the reason in `error`, when either fails.
    bool bind(std::string& error);
    int port() const;
    bool usesTls() const;

    void run();   // serves on this thread until stop(); the handlers running then finish first
    void stop();  // from any thread

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace http
