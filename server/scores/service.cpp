/*
 * Builds one service from its settings: the Redis pool feeds the store, the store feeds the API,
 * and the HTTP server hands requests and its own refusals to the API through two callbacks. bind()
 * checks the TLS settings before it touches the socket. run() and stop() only forward to the
 * server.
 */
#include "server/scores/service.h"

#include "server/scores/requests.h"

#include <arpa/inet.h>

namespace scores {

namespace {

http::Settings serverSettings(const Config& config) {
    return {.host = config.host,
            .port = config.port,
            .tlsCert = config.tlsCert,
            .tlsKey = config.tlsKey,
            .workers = config.threads,
            .connectionsPerAddress = config.connectionsPerAddress,
            .requestDeadline = config.requestDeadline,
            .maxBodyBytes = maxBodyBytes};
}

}  // namespace

// Judges the text alone and resolves no names: a host name other than "localhost" counts as not
// loopback, even if it maps to 127.0.0.1.
bool isLoopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    // Bytes 12 to 15 of a mapped address hold the IPv4 address, so byte 12 is its first octet.
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

// Members are built in the order the class declares them; config_ must stay first, since the
// others read it and the parameter has been moved from.
Service::Service(Config config, Store::Now now)
    : config_(std::move(config)),
      pool_(config_.redis),
      store_(pool_, std::move(now)),
      api_(store_, pool_, config_.limits, config_.corsOrigins),
      server_(
          serverSettings(config_), [this](const http::Request& request) { return api_.handle(request); },
          [this](const http::Request& request, int status, const std::string& why) { return api_.refuse(request, status, why); }) {}

bool Service::bind(std::string& error) {
    // True when exactly one of the two is given.
    if (config_.tlsCert.empty() != config_.tlsKey.empty()) {
        error = "give both --tls-cert and --tls-key, or neither";
        return false;
    }
    if (!usesTls() && !isLoopback(config_.host)) {
        error = "plain HTTP is served on loopback only; give --tls-cert and --tls-key to listen on " + config_.host;
        return false;
    }
    return server_.bind(error);
}

void Service::run() { server_.run(); }

void Service::stop() { server_.stop(); }

}  // namespace scores
