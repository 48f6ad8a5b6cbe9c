#include "server/redis/connection.h"

#include <hiredis/hiredis.h>

#include <sys/time.h>

namespace redis {

namespace {

// The part below a second is carried as microseconds: 1500 ms gives 1 s and 500000 us.
timeval toTimeval(std::chrono::milliseconds ms) {
    return timeval{static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>(ms.count() % 1000 * 1000)};
}

Reply convert(const redisReply& raw) {
    Reply reply;
    switch (raw.type) {
    case REDIS_REPLY_INTEGER:
        reply.type = Reply::Type::integer;
        reply.integer = raw.integer;
        break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
        reply.type = Reply::Type::text;
        reply.text.assign(raw.str, raw.len);
        break;
    case REDIS_REPLY_ARRAY:
        reply.type = Reply::Type::array;
        reply.elements.reserve(raw.elements);
        for (size_t i = 0; i < raw.elements; ++i) reply.elements.push_back(convert(*raw.element[i]));
        break;
    case REDIS_REPLY_ERROR:
        reply.type = Reply::Type::error;
        reply.text.assign(raw.str, raw.len);
        break;
    default:
        break;
    }
    return reply;
}

}  // namespace

bool Reply::isError(std::string_view code) const {
    return type == Type::error && text.starts_with(code) && (text.size() == code.size() || text[code.size()] == ' ');
}

std::string Endpoint::address() const {
    return (host.find(':') == std::string::npos ? host : "[" + host + "]") + ":" + std::to_string(port);
}

Connection::Connection(Endpoint endpoint) : endpoint_(std::move(endpoint)) {}

Connection::~Connection() {
    if (context_) redisFree(context_);
}

void Connection::open() {
    if (context_) return;
    context_ = redisConnectWithTimeout(endpoint_.host.c_str(), endpoint_.port, toTimeval(endpoint_.timeout));
    std::string why = context_ ? context_->errstr : "out of memory";
    if (context_ && !context_->err) {
        redisSetTimeout(context_, toTimeval(endpoint_.timeout));
        redisEnableKeepAlive(context_);
        return;
    }
    if (context_) redisFree(context_);
    context_ = nullptr;
    throw CannotConnect("redis: cannot connect to " + endpoint_.address() + ": " + why);
}

void Connection::fail(const std::string& what) {
    std::string message = "redis: " + endpoint_.address() + ": " + what;
    if (context_) {
        if (context_->err) message += std::string(": ") + context_->errstr;
        redisFree(context_);
        context_ = nullptr;
    }
    throw Unavailable(message);
}

std::vector<Reply> Connection::pipeline(const std::vector<Command>& commands) {
    open();
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const Command& command : commands) {
        argv.clear();
        lengths.clear();
        for (const std::string& argument : command) {
            argv.push_back(argument.data());
            lengths.push_back(argument.size());
        }
        if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK)
            fail("cannot queue a command");
    }
    std::vector<Reply> replies;
    replies.reserve(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK || !raw) fail("connection lost");
        replies.push_back(convert(*static_cast<redisReply*>(raw)));
        freeReplyObject(raw);
    }
    return replies;
}

Reply Connection::command(const Command& command) {
    Reply reply = std::move(pipeline({command}).front());
    if (reply.isError()) throw Unavailable("redis: " + command.front() + ": " + reply.text);
    return reply;
}

}  // namespace redis
