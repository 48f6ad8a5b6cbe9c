// The replay file: what is written reads back the same, and what was not written by the game
// (a changed, missing or added byte, another format, random bytes, a huge file) is refused
// with one line and never read as another round.
#include <gtest/gtest.h>

#include <random>

#include "game/replay/replayFile.h"

namespace {

// Builds 301 inputs at rising ticks, the first at tick 0. The gaps run from 90 to 129 ticks, every
// fiftieth of the first 300 inputs is a continue by coins, and the last input gives up.
Replay aRound() {
    Replay replay{.build = "0.1.0",
                  .catalogue = 0xdeadbeef,
                  .food = 3,
                  .foodName = "Blueberry pancake",
                  .wall = 1,
                  .wallName = "Tiles",
                  .seed = 0x0123456789abcdefull,
                  .startTick = 3725,
                  .wallet = 120,
                  .online = true,
                  .inputs = {},
                  .result = {.points = 244, .items = 69, .ticks = 0}};
    std::uint32_t tick = 0;
    for (int i = 0; i < 300; ++i) {
        replay.inputs.push_back({tick, i % 50 == 49 ? RoundInput::clickContinueByCoins : RoundInput::clickDrop});
        tick += 90 + static_cast<std::uint32_t>(i % 40);
    }
    replay.inputs.push_back({tick, RoundInput::clickGiveUp});
    // The 300 gaps add up to 300 * 90 + 5650 = 32650, so the give-up is at tick 32650 and the
    // round ends at 33150.
    replay.result.ticks = tick + 500;
    return replay;
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
    const Replay round = aRound();
    const ReplayRead read = decodeReplay(encodeReplay(round));
    ASSERT_TRUE(read.replay) << read.problem;
    EXPECT_EQ(*read.replay, round);
    // A default-made replay must survive the round trip too, so a round without inputs can be
    // encoded.
    const Replay empty{};
    EXPECT_EQ(*decodeReplay(encodeReplay(empty)).replay, empty);
}

TEST(ReplayFile, AboutTwoBytesAnInputAndAKibibyteForAFewHundredTaps) {
    const Replay round = aRound();
    const std::size_t bytes = encodeReplay(round).size();
    EXPECT_LE(bytes, 1024u);
    // The names match the full round's, so their bytes cancel out in the subtraction. Other fields
    // keep their defaults, and any extra size they take in the full round counts against the
    // inputs. For 301 inputs the limit comes to about 662 bytes.
    const Replay none{.build = round.build, .foodName = round.foodName, .wallName = round.wallName};
    const double perInput = static_cast<double>(bytes - encodeReplay(none).size()) / static_cast<double>(round.inputs.size());
    EXPECT_LE(perInput, 2.2);
}

TEST(ReplayFile, EveryChangedByteIsDamagedNeverAnotherRound) {
    const std::vector<std::uint8_t> bytes = encodeReplay(aRound());
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (std::uint8_t flip : {0x01, 0x80, 0xff}) {
            std::vector<std::uint8_t> changed = bytes;
            changed[at] ^= flip;
            const ReplayRead read = decodeReplay(changed);
            EXPECT_FALSE(read.replay) << "byte " << at;
            // The first four bytes are the marker, so a change there may also read as no replay at
            // all. From byte 4 on only damaged will do, and that includes the format number at
            // index 4: a wrong checksum must win over a newer format.
            EXPECT_TRUE(read.fault == ReplayFault::damaged || (at < 4 && read.fault == ReplayFault::notAReplay)) << "byte " << at;
            EXPECT_FALSE(read.problem.empty());
        }
}

TEST(ReplayFile, EveryCutOrAddedByteIsDamaged) {
    const std::vector<std::uint8_t> bytes = encodeReplay(aRound());
    // The shortest cut keeps just the four marker bytes; the longest lacks only the last byte of
    // the checksum.
    for (std::size_t length = 4; length < bytes.size(); ++length) {
        const ReplayRead read = decodeReplay(std::span(bytes).first(length));
        EXPECT_EQ(read.fault, ReplayFault::damaged) << length << " bytes";
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(decodeReplay(longer).fault, ReplayFault::damaged);
}

// A file that checks out but holds what the game never writes (hand-made, with a right
// checksum) is damaged too, with the byte at fault.
TEST(ReplayFile, ContentThatTheGameNeverWritesIsDamaged) {
    // Takes the body by value and appends its CRC-32 low byte first, as the encoder does. With a
    // matching checksum the decoder goes on to judge the content, which is what these cases need.
    const auto resealed = [](std::vector<std::uint8_t> body) {
        const std::uint32_t crc = crc32Of(body);
        for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        return body;
    };
    std::vector<std::uint8_t> body = encodeReplay(aRound());
    body.resize(body.size() - 4);
    std::vector<std::uint8_t> extra = body;
    extra.push_back(0x00);
    EXPECT_NE(decodeReplay(resealed(extra)).problem.find("after its last input"), std::string::npos);
    std::vector<std::uint8_t> longName = body;
    // 200 is 0xC8, whose high bit makes the next byte, the build's first character '0' (0x30),
    // part of the length: 72 + 48 * 128 = 6216, far more than the file holds.
    longName[5] = 200;  // the build's length
    EXPECT_EQ(decodeReplay(resealed(longName)).fault, ReplayFault::damaged);
    std::vector<std::uint8_t> overlong = body;
    // 0x85 carries 5 in its low seven bits and a high bit that says another byte follows. The 0x00
    // adds nothing, so the length is still 5 but not in its shortest form.
    overlong[5] = 0x85;  // the build's length 5 written as two bytes
    overlong.insert(overlong.begin() + 6, 0x00);
    EXPECT_NE(decodeReplay(resealed(overlong)).problem.find("more bytes than it needs"), std::string::npos);
}

TEST(ReplayFile, AFileOfANewerFormatSaysSo) {
    std::vector<std::uint8_t> body = encodeReplay(aRound());
    body.resize(body.size() - 4);
    // The checksum has to be worked out again after this change, or the file would count as
    // damaged instead of newer.
    body[4] = kReplayFormatVersion + 1;
    const std::uint32_t crc = crc32Of(body);
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    const ReplayRead read = decodeReplay(body);
    EXPECT_EQ(read.fault, ReplayFault::newer);
    EXPECT_NE(read.problem.find("newer version of the game"), std::string::npos);
}

TEST(ReplayFile, RandomBytesAndHugeFilesAreRefused) {
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::vector<std::uint8_t> noise(static_cast<std::size_t>(random() % 2000));
        for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
        // Every second buffer of at least four bytes gets the marker, so the decoder has to refuse
        // it for what comes later. Lengths run from 0 to 1999, so an empty input must also give a
        // problem text.
        if (i % 2 == 0 && noise.size() >= 4) std::copy_n("STKR", 4, noise.begin());
        const ReplayRead read = decodeReplay(noise);
        EXPECT_FALSE(read.replay);
        EXPECT_FALSE(read.problem.empty());
    }
    const std::vector<std::uint8_t> huge(10 * 1024 * 1024, 0x42);
    // The bytes hold no marker, so tooLarge can come back only if the size is judged before the
    // content.
    EXPECT_EQ(decodeReplay(huge).fault, ReplayFault::tooLarge);
}

TEST(ReplayFile, ChecksumIsZipsCrc32) {
    // These nine digits are the customary check input for CRC-32; another polynomial, start value
    // or bit order would give a different result.
    const std::string text = "123456789";
    EXPECT_EQ(crc32Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())), 0xcbf43926u);
}

}  // namespace
