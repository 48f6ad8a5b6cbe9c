// One connection to one Redis node through hiredis, and the replies it reads.
//
// Every command is a list of separate arguments sent as such, so no value (a name, an id, a
// token's hash) is ever read as part of a command. A failed connection is dropped; the next use
// connects again.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace redis {

using Command = std::vector<std::string>;

struct Reply {
    enum class Type { nil, integer, text, array, error };
    Type type = Type::nil;
    long long integer = 0;
    std::string text;  // a bulk string, a status line or an error's message
    std::vector<Reply> elements;

    bool isNil() const { return type == Type::nil; }
    bool isError() const { return type == Type::error; }
    // True for an error reply whose first word is `code` ("MOVED", "READONLY", ...).
    bool isError(std::string_view code) const;
};

// Redis could not be reached, or answered with an error: the request should be tried again later.
class Unavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The connection could not be made at all (as opposed to one lost while in use).
class CannotConnect : public Unavailable {
public:
    using Unavailable::Unavailable;
};

struct Endpoint {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::chrono::milliseconds timeout{500};  // for connecting and for each reply

    std::string address() const;  // "host:port"
};

class Connection {
public:
    explicit Connection(Endpoint endpoint);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects unless open. Throws CannotConnect.
    void open();
    // Writes every command, then reads the replies in order: one round trip. An error reply
    // comes back as a Reply of type error; a network failure throws Unavailable (CannotConnect
    // when it could not connect) and drops the connection.
    std::vector<Reply> pipeline(const std::vector<Command>& commands);
    // One command; an error reply throws Unavailable too.
    Reply command(const Command& command);

    bool isOpen() const { return context_ != nullptr; }

private:
    [[noreturn]] void fail(const std::string& what);

    Endpoint endpoint_;
    redisContext* context_ = nullptr;
};

}  // namespace redis
