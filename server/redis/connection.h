// One connection to Redis through hiredis, and the replies it reads.
//
// Every command is a list of separate arguments sent as such, so no value (a name, an id, a
// token's hash) is ever read as part of a command. A failed connection is dropped; the next use
// connects again.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;

namespace redis {

using Command = std::vector<std::string>;

struct Reply {
    enum class Type { nil, integer, text, array };
    Type type = Type::nil;
    long long integer = 0;
    std::string text;  // a bulk string or a status line
    std::vector<Reply> elements;

    bool isNil() const { return type == Type::nil; }
};

// Redis could not be reached, or answered with an error: the request should be tried again later.
class Unavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Endpoint {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::chrono::milliseconds timeout{500};  // for connecting and for each reply
};

class Connection {
public:
    explicit Connection(Endpoint endpoint);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Writes every command, then reads the replies in order: one round trip. Throws Unavailable
    // (and drops the connection) on a network failure or an error reply.
    std::vector<Reply> pipeline(const std::vector<Command>& commands);
    Reply command(const Command& command);

    bool isOpen() const { return context_ != nullptr; }

private:
    void open();
    [[noreturn]] void fail(const std::string& what);

    Endpoint endpoint_;
    redisContext* context_ = nullptr;
};

}  // namespace redis
