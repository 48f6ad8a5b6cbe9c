// Which slot a key hashes to, and which argument of a command is its key: what Redis Cluster
// itself computes (CLUSTER KEYSLOT), so a command goes straight to the node that serves it.
#include "server/redis/slots.h"

#include <gtest/gtest.h>

namespace {

TEST(RedisSlots, KeysHashAsRedisClusterHashesThem) {
    const std::pair<const char*, int> keys[] = {
        {"123456789", 12739},  // CRC16-XModem's check value 0x31C3
        {"foo", 12182},
        {"bar", 5061},          // CLUSTER KEYSLOT foo / bar
        {"x{foo}y", 12182},     // the hash tag alone
        {"{foo}{bar}", 12182},  // the first tag only
        {"stk:board:{all}", redis::slotOf("all")},
    };
    for (const auto& [key, slot] : keys) EXPECT_EQ(redis::slotOf(key), slot) << key;
    EXPECT_NE(redis::slotOf("foo{}{bar}"), redis::slotOf("bar")) << "an empty tag hashes the whole key";
    EXPECT_EQ(redis::slotOf("{a"), redis::slotOf("{a")) << "an unclosed brace is part of the key";
    EXPECT_NE(redis::slotOf("{a"), redis::slotOf("a"));
}

TEST(RedisSlots, TheKeyOfEachKindOfCommand) {
    const std::pair<redis::Command, const char*> commands[] = {
        {{"ZADD", "stk:board:{all}", "GT", "5", "p"}, "stk:board:{all}"},
        {{"EVAL", "return 1", "2", "stk:player:{a}", "other"}, "stk:player:{a}"},
        {{"eval", "return 1", "0"}, nullptr},
        {{"XREADGROUP", "GROUP", "g", "c", "COUNT", "1", "STREAMS", "stk:verify", ">"}, "stk:verify"},
        {{"XADD", "stk:verify", "*", "score", "1"}, "stk:verify"},
        {{"XGROUP", "CREATE", "stk:verify", "verifiers", "0", "MKSTREAM"}, "stk:verify"},
        {{"XAUTOCLAIM", "stk:verify", "verifiers", "c", "60000", "0-0"}, "stk:verify"},
        {{"PING"}, nullptr},
        {{"WAIT", "1", "250"}, nullptr},
    };
    for (const auto& [command, key] : commands) {
        const auto found = redis::keyOf(command);
        if (key) {
            ASSERT_TRUE(found) << command.front();
            EXPECT_EQ(*found, key) << command.front();
        } else {
            EXPECT_FALSE(found) << command.front();
        }
    }
}

}  // namespace
