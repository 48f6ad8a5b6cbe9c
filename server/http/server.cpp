#include "server/http/server.h"

#include <openssl/ssl.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace http {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace wire = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// After the last answer on a connection, what the client still sends is read and dropped for
// this long, so closing a socket with unread bytes does not reset the answer away.
constexpr auto lingerTime = std::chrono::seconds(2);
// Accepting fails when the process is out of descriptors: wait this long before trying again
// rather than spin.
constexpr auto acceptPause = std::chrono::milliseconds(100);

std::string text(beast::string_view view) { return std::string(view.data(), view.size()); }

// How many connections each address holds now.
class AddressCounts {
public:
    explicit AddressCounts(int limit) : limit_(limit) {}

    bool tryAdd(const std::string& address) {
        std::lock_guard lock(mutex_);
        int& count = counts_[address];
        if (count >= limit_) return false;
        ++count;
        return true;
    }
    void remove(const std::string& address) {
        std::lock_guard lock(mutex_);
        auto it = counts_.find(address);
        if (it != counts_.end() && --it->second <= 0) counts_.erase(it);
    }

private:
    const int limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> counts_;
};

std::string addressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view encoded) {
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '+') {
            decoded += ' ';
        } else if (encoded[i] == '%' && i + 2 < encoded.size() && hexDigit(encoded[i + 1]) >= 0 && hexDigit(encoded[i + 2]) >= 0) {
            decoded += static_cast<char>(hexDigit(encoded[i + 1]) * 16 + hexDigit(encoded[i + 2]));
            i += 2;
        } else {
            decoded += encoded[i];
        }
    }
    return decoded;
}

std::map<std::string, std::string> parseQuery(std::string_view query) {
    std::map<std::string, std::string> values;
    while (!query.empty()) {
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        const size_t equals = pair.find('=');
        if (!pair.empty())
            values.emplace(percentDecoded(pair.substr(0, equals)),
                           equals == std::string_view::npos ? "" : percentDecoded(pair.substr(equals + 1)));
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return values;
}

Request requestFrom(const wire::request_header<>& header, const std::string& address) {
    Request request;
    request.method = text(header.method_string());
    const std::string target = text(header.target());
    const size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) request.query = parseQuery(std::string_view(target).substr(question + 1));
    for (const auto& field : header) {
        std::string name = text(field.name_string());
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        request.headers.emplace(std::move(name), text(field.value()));
    }
    request.remoteAddress = address;
    return request;
}

struct Shared {
    Settings settings;
    Handler handle;
    Refusal refuse;
    AddressCounts counts;
    asio::thread_pool& workers;
};

// One connection, from its opening (and TLS handshake) to its close; it lives as long as an
// operation of its own is pending.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    template <class... StreamArguments>
    Session(Shared& shared, std::string address, StreamArguments&&... streamArguments)
        : shared_(shared), address_(std::move(address)), stream_(std::forward<StreamArguments>(streamArguments)...) {}
    ~Session() { shared_.counts.remove(address_); }

    void start() {
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            readRequest();
        } else {
            lowest().expires_after(shared_.settings.requestDeadline);
            stream_.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](error_code error) {
                if (!error) self->readRequest();
            });
        }
    }

private:
    beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }

    void readRequest() {
        head_ = false;
        parser_.emplace();
        parser_->body_limit(shared_.settings.maxBodyBytes);
        parser_->header_limit(static_cast<std::uint32_t>(shared_.settings.maxHeaderBytes));
        // One expiry for the whole request: the header, an interim answer and the body.
        lowest().expires_after(shared_.settings.requestDeadline);
        wire::async_read_header(stream_, buffer_, *parser_, [self = this->shared_from_this()](error_code error, size_t) {
            if (error) return self->refuseOrClose(error);
            if (beast::iequals(self->parser_->get()[wire::field::expect], "100-continue")) return self->sendContinue();
            self->readBody();
        });
    }

    // A client that asks first (curl does, for a larger body) is told to go on.
    void sendContinue() {
        auto interim = std::make_shared<wire::response<wire::empty_body>>(wire::status::continue_, 11);
        wire::async_write(stream_, *interim, [self = this->shared_from_this(), interim](error_code error, size_t) {
            if (error) return self->close();
            self->readBody();
        });
    }

    void readBody() {
        wire::async_read(stream_, buffer_, *parser_, [self = this->shared_from_this()](error_code error, size_t) {
            if (error) return self->refuseOrClose(error);
            self->serve();
        });
    }

    void serve() {
        Request request = requestFrom(parser_->get(), address_);
        request.body = std::move(parser_->get().body());
        const bool keepAlive = parser_->get().keep_alive();
        head_ = parser_->get().method() == wire::verb::head;
        asio::post(shared_.workers, [self = this->shared_from_this(), request = std::move(request), keepAlive]() mutable {
            Response answer;
            try {
                answer = self->shared_.handle(request);
            } catch (...) {
                answer = self->shared_.refuse(request, 500, "internal error");
            }
            asio::post(self->stream_.get_executor(),
                       [self, answer = std::move(answer), keepAlive]() mutable { self->write(std::move(answer), keepAlive); });
        });
    }

    // What the server answers itself; a connection that just ended or timed out is closed.
    void refuseOrClose(error_code error) {
        const Settings& settings = shared_.settings;
        int status = 0;
        std::string why;
        if (error == wire::error::body_limit) {
            status = 413;
            why = "the body is larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
        } else if (error == wire::error::header_limit) {
            status = 431;
            why = "the headers are larger than " + std::to_string(settings.maxHeaderBytes) + " bytes";
        } else if (error.category() == wire::make_error_code(wire::error::bad_target).category() && error != wire::error::end_of_stream &&
                   error != wire::error::partial_message) {
            status = 400;
            why = "not a well-formed HTTP/1.1 request";
        }
        if (status == 0) return close();
        // The fields read before the fault are in the message (an Origin, to answer a page).
        write(shared_.refuse(requestFrom(parser_->get(), address_), status, why), false);
    }

    void write(Response answer, bool keepAlive) {
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(answer.status));
        response_.keep_alive(keepAlive);
        if (!answer.body.empty()) response_.set(wire::field::content_type, answer.contentType);
        for (const auto& [name, value] : answer.headers) response_.insert(name, value);
        response_.body() = std::move(answer.body);
        response_.prepare_payload();
        // A HEAD (a load balancer's health check) gets the headers of the answer alone.
        if (head_) {
            const size_t length = response_.body().size();
            response_.body().clear();
            response_.content_length(length);
        }
        lowest().expires_after(shared_.settings.requestDeadline);
        wire::async_write(stream_, response_, [self = this->shared_from_this()](error_code error, size_t) {
            if (error) return self->close();
            if (self->response_.keep_alive()) return self->readRequest();
            self->lingerAndClose();
        });
    }

    void lingerAndClose() {
        error_code ignored;
        lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        lowest().expires_after(lingerTime);
        drain();
    }
    void drain() {
        lowest().async_read_some(asio::buffer(scratch_), [self = this->shared_from_this()](error_code error, size_t) {
            if (error) return self->close();
            self->drain();
        });
    }

    void close() {
        error_code ignored;
        lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        lowest().close();
    }

    Shared& shared_;
    const std::string address_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<wire::request_parser<wire::string_body>> parser_;
    wire::response<wire::string_body> response_;
    bool head_ = false;  // the request being answered is a HEAD
    char scratch_[512];
};

}  // namespace

struct Server::Impl {
    Impl(Settings settings, Handler handle, Refusal refuse)
        : workers(static_cast<size_t>(std::max(1, settings.workers))),
          shared{settings, std::move(handle), std::move(refuse), AddressCounts(settings.connectionsPerAddress), workers} {}
    ~Impl() {
        // Handlers still running post their answers to the event loop: let them end before it goes.
        workers.join();
    }

    void accept() {
        acceptor.async_accept(asio::make_strand(io), [this](error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error) {
                pause.expires_after(acceptPause);
                pause.async_wait([this](error_code) { accept(); });
                return;
            }
            startSession(std::move(socket));
            accept();
        });
    }

    void startSession(tcp::socket socket) {
        error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error) return;
        std::string address = addressText(peer.address());
        // Over its share, the connection is closed as `socket` goes.
        if (!shared.counts.tryAdd(address)) return;
        socket.set_option(tcp::no_delay(true), error);
        if (tls) {
            using TlsStream = beast::ssl_stream<beast::tcp_stream>;
            std::make_shared<Session<TlsStream>>(shared, std::move(address), std::move(socket), *tls)->start();
        } else {
            std::make_shared<Session<beast::tcp_stream>>(shared, std::move(address), std::move(socket))->start();
        }
    }

    // Declared in this order so that each outlives what uses it: sessions die with the event
    // loop, after the workers have stopped posting to it.
    asio::thread_pool workers;
    Shared shared;
    std::optional<asio::ssl::context> tls;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer pause{io};
};

Server::Server(Settings settings, Handler handle, Refusal refuse)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(handle), std::move(refuse))) {}

Server::~Server() = default;

bool Server::usesTls() const { return !impl_->shared.settings.tlsCert.empty(); }

int Server::port() const {
    error_code error;
    const tcp::endpoint local = impl_->acceptor.local_endpoint(error);
    return error ? -1 : local.port();
}

bool Server::bind(std::string& error) {
    const Settings& settings = impl_->shared.settings;
    if (usesTls()) {
        try {
            asio::ssl::context& tls = impl_->tls.emplace(asio::ssl::context::tls_server);
            SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
            tls.use_certificate_chain_file(settings.tlsCert);
            tls.use_private_key_file(settings.tlsKey, asio::ssl::context::pem);
            if (SSL_CTX_check_private_key(tls.native_handle()) != 1) throw std::runtime_error("the key does not match");
        } catch (const std::exception&) {
            impl_->tls.reset();
            error = "cannot use the certificate " + settings.tlsCert + " with the key " + settings.tlsKey;
            return false;
        }
    }
    const std::string where = settings.host + ":" + std::to_string(settings.port);
    error_code failure;
    const asio::ip::address address = asio::ip::make_address(settings.host == "localhost" ? "127.0.0.1" : settings.host, failure);
    if (failure) {
        error = "cannot listen on " + where + ": not an IP address";
        return false;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(settings.port));
    tcp::acceptor& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), failure);
    if (!failure) acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure) acceptor.bind(endpoint, failure);
    if (!failure) acceptor.listen(asio::socket_base::max_listen_connections, failure);
    if (failure) {
        error_code ignored;
        acceptor.close(ignored);
        error = "cannot listen on " + where + ": " + failure.message();
        return false;
    }
    return true;
}

void Server::run() {
    if (!impl_->acceptor.is_open()) return;
    impl_->accept();
    impl_->io.run();
}

void Server::stop() { impl_->io.stop(); }

}  // namespace http
