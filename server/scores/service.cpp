#include "server/scores/service.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <sys/socket.h>

namespace scores {

bool isLoopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

Service::Service(Config config, Store::Now now) : config_(std::move(config)), pool_(config_.redis), store_(pool_, std::move(now)) {}

Service::~Service() = default;

bool Service::usesTls() const { return !config_.tlsCert.empty(); }

bool Service::bind(std::string& error) {
    if (config_.tlsCert.empty() != config_.tlsKey.empty()) {
        error = "give both --tls-cert and --tls-key, or neither";
        return false;
    }
    if (!usesTls() && !isLoopback(config_.host)) {
        error = "plain HTTP is served on loopback only; give --tls-cert and --tls-key to listen on " + config_.host;
        return false;
    }
    if (usesTls()) {
        auto tls = std::make_unique<httplib::SSLServer>(config_.tlsCert.c_str(), config_.tlsKey.c_str());
        if (!tls->is_valid()) {
            error = "cannot use the certificate " + config_.tlsCert + " with the key " + config_.tlsKey;
            return false;
        }
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    const int threads = config_.threads;
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // An idle kept-alive connection holds a worker: let it go soon.
    server_->set_keep_alive_timeout(2);
    server_->set_keep_alive_max_count(100000);
    // Headers and body go out in separate writes: without this, Nagle's algorithm and the
    // client's delayed ACK hold every answer on a kept-alive connection for about 40 ms.
    server_->set_tcp_nodelay(true);
    server_->set_read_timeout(5);
    server_->set_write_timeout(5);
    addRoutes(*server_, store_, pool_, config_.limits);
    server_->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket_ = socket;
    });

    const std::string host = config_.host == "localhost" ? "127.0.0.1" : config_.host;
    if (config_.port == 0) {
        port_ = server_->bind_to_any_port(host);
    } else {
        port_ = server_->bind_to_port(host, config_.port) ? config_.port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on " + config_.host + ":" + std::to_string(config_.port);
        return false;
    }
    // The library listens with a backlog of 5: a burst of new connections beyond that would
    // wait a second for the client's SYN to be sent again. Listening again only lengthens it.
    if (listeningSocket_ >= 0) listen(listeningSocket_, SOMAXCONN);
    return true;
}

void Service::run() {
    if (server_) server_->listen_after_bind();
}

void Service::stop() {
    if (server_) server_->stop();
}

}  // namespace scores
