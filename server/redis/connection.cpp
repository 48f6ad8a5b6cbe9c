#include "server/redis/connection.h"

#include <hiredis/hiredis.h>

#include <sys/time.h>

namespace redis {

namespace {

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
    default:
        break;
    }
    return reply;
}

}  // namespace

Connection::Connection(Endpoint endpoint) : endpoint_(std::move(endpoint)) {}

Connection::~Connection() {
    if (context_) redisFree(context_);
}

void Connection::open() {
    context_ = redisConnectWithTimeout(endpoint_.host.c_str(), endpoint_.port, toTimeval(endpoint_.timeout));
    if (!context_) throw Unavailable("redis: out of memory while connecting");
    if (context_->err) fail(std::string("cannot connect to ") + endpoint_.host + ":" + std::to_string(endpoint_.port));
    redisSetTimeout(context_, toTimeval(endpoint_.timeout));
    redisEnableKeepAlive(context_);
}

void Connection::fail(const std::string& what) {
    std::string message = "redis: " + what;
    if (context_) {
        if (context_->err) message += std::string(": ") + context_->errstr;
        redisFree(context_);
        context_ = nullptr;
    }
    throw Unavailable(message);
}

std::vector<Reply> Connection::pipeline(const std::vector<Command>& commands) {
    if (!context_) open();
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
    std::string firstError;
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK || !raw) fail("connection lost");
        const auto* reply = static_cast<redisReply*>(raw);
        // Read every reply even after an error, so the connection stays in step.
        if (reply->type == REDIS_REPLY_ERROR && firstError.empty())
            firstError = commands[i].front() + ": " + std::string(reply->str, reply->len);
        replies.push_back(convert(*reply));
        freeReplyObject(raw);
    }
    if (!firstError.empty()) throw Unavailable("redis: " + firstError);
    return replies;
}

Reply Connection::command(const Command& command) { return std::move(pipeline({command}).front()); }

}  // namespace redis
