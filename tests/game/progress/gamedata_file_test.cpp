/*
 * Checks that game records turn into BinaryFormatter streams and back without loss, and that
 * damaged streams are refused with a precise error. Three sources of bytes feed the decoder:
 * fixture files written by Mono, the encoder's own output, and streams composed record by record
 * with StreamBuilder. Composed streams start from a standard member list and standard list
 * objects, which a test alters in one respect before building. Decoded records are mostly compared
 * through their JSON text, so one string covers the whole member set. The object ids 1 to 8 and
 * the member order are shared by the helpers, the expected JSON and the byte patches, so they have
 * to change together.
 */
#include "game/progress/gameDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/serial/file_bytes.h"
#include "engine/serial/nrbf_reader.h"
#include "tests/engine/serial/stream_builder.h"

namespace {

namespace nrbf = engine::nrbf;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using nrbf::test::Bytes;
using nrbf::test::StreamBuilder;

// Files written by Mono's BinaryFormatter from tests/interop/NrbfInterop.cs ("write FILE CASE").
Bytes dotNetFile(const std::string& name) {
    // The read is capped at the largest size a game data file may have. A failed read marks the
    // test as failed but returns empty bytes, so the caller carries on and will usually report a
    // decoding error as well.
    auto bytes = engine::readFileBytes(std::string(GAMEDATA_TEST_DATA) + "/" + name + ".dat", kMaxGameDataFileBytes);
    if (!bytes) ADD_FAILURE() << name << ": " << bytes.error().describe();
    return bytes ? bytes.value() : Bytes{};
}

std::string jsonOf(const GameData& data) { return gameDataToJson(data).dump(); }

// Fatal assertions need a void function, so a decoding error is recorded with ADD_FAILURE and a
// default record is returned in its place. Look at the first failure reported; later mismatches
// may come from that default record.
GameData decodeOrFail(const Bytes& bytes) {
    auto data = decodeGameData(bytes);
    if (!data) ADD_FAILURE() << data.error().describe();
    return data ? data.value() : GameData{};
}

// Each call allocates a new list, so two calls with equal entries still give two distinct lists.
// Tests that want sharing must pass the same IntList to both setters.
IntList listOf(std::vector<std::int32_t> entries) { return std::make_shared<std::vector<std::int32_t>>(std::move(entries)); }

// ---- Writing as .NET writes ---------------------------------------------------------------

TEST(GameDataFile, WritesTheBytesDotNetWritesForTheSameRecord) {
    // The "extremes" fixture is left out here: its lists have spare capacity, whereas the encoder
    // writes arrays as long as their lists, so its bytes would not come back unchanged.
    for (const char* name : {"fresh", "exact", "nullWalls"}) {
        SCOPED_TRACE(name);
        const Bytes dotNet = dotNetFile(name);
        EXPECT_EQ(encodeGameData(decodeOrFail(dotNet)), dotNet);
    }
    // A default-constructed record must match a new record on the .NET side, so changing a default
    // value in GameData breaks this line even when decoding still works.
    EXPECT_EQ(encodeGameData(GameData{}), dotNetFile("fresh"));
}

// The order is the order of members in the file and in the JSON output, not just a set of names.
// Other tests also rely on positions: the case with a missing member erases index 2, which is
// "wallet".
const std::vector<std::string> kMemberNames{"isGameStartedFirstTime",
                                            "lastPlayedGameVersion",
                                            "wallet",
                                            "actualFoodToServe",
                                            "actualWallToShow",
                                            "highScore_01",
                                            "gamesPlayed",
                                            "foodProgress",
                                            "wallProgress",
                                            "foodPlayed",
                                            "pancakesPlayed",
                                            "piesPlayed",
                                            "wafflesPlayed",
                                            "pizzasPlayed",
                                            "cookiesPlayed",
                                            "firstTimeBuyingFood",
                                            "foodOnStash",
                                            "foodInGame",
                                            "stickyToppingsOnStash",
                                            "stickyToppingsInGame",
                                            "wallsOnStash",
                                            "wallsInGame",
                                            "bgMusic",
                                            "effectMusic",
                                            "lastDailyRewardDate",
                                            "extraTipRewardDailyCounter",
                                            "m_rewardsClaimed"};

// Names that match none of the tests fall through to Int32, so a new Boolean or date member needs
// its own entry here. The suffix "OnStash" picks out the three list members; "foodInGame" and its
// siblings are plain counters.
MemberType declaredTypeOf(const std::string& name) {
    if (name == "isGameStartedFirstTime" || name == "firstTimeBuyingFood" || name == "bgMusic" || name == "effectMusic") {
        return MemberType::primitive(PrimitiveType::Boolean);
    }
    if (name.ends_with("OnStash")) return MemberType::systemClass(std::string(kIntListClassName));
    if (name == "lastDailyRewardDate") return MemberType::primitive(PrimitiveType::DateTime);
    return MemberType::primitive(PrimitiveType::Int32);
}

TEST(GameDataFile, LaysOutTheGraphAsBinaryFormatterDoes) {
    GameData data;
    data.setFoodOnStash(listOf({1, 0, 1}));
    data.setWallsOnStash(listOf({1}));
    const auto graph = nrbf::readGraph(encodeGameData(data));
    ASSERT_TRUE(graph.ok()) << graph.error().describe();

    EXPECT_EQ(graph.value().header.rootId, 1);
    EXPECT_EQ(graph.value().header.headerId, -1);
    // The library takes id 2 from the same sequence as the objects, which is why the lists below
    // begin at 3: root 1, library 2, lists 3 to 5, arrays 6 to 8.
    EXPECT_EQ(graph.value().libraries, (std::map<std::int32_t, std::string>{{2, std::string(kGameDataLibraryName)}}));

    // Root first, then the lists in member order (the first with its class, the others naming
    // it), then their arrays; the empty toppings list holds the shared empty array.
    std::vector<std::pair<std::int32_t, RecordType>> layout;
    for (const nrbf::Object& object : graph.value().objects) layout.emplace_back(object.id, object.record);
    EXPECT_EQ(layout, (std::vector<std::pair<std::int32_t, RecordType>>{{1, RecordType::ClassWithMembersAndTypes},
                                                                        {3, RecordType::SystemClassWithMembersAndTypes},
                                                                        {4, RecordType::ClassWithId},
                                                                        {5, RecordType::ClassWithId},
                                                                        {6, RecordType::ArraySinglePrimitive},
                                                                        {7, RecordType::ArraySinglePrimitive},
                                                                        {8, RecordType::ArraySinglePrimitive}}));

    const auto& root = std::get<nrbf::ClassObject>(graph.value().root().body);
    EXPECT_EQ(root.metadata->name, "GameData");
    EXPECT_EQ(root.metadata->libraryId, 2);
    // This has to be a fatal assertion, because the loop below uses the positions in kMemberNames
    // to index the member types of the decoded class.
    ASSERT_EQ(root.metadata->memberNames, kMemberNames);
    for (std::size_t i = 0; i < kMemberNames.size(); ++i) {
        EXPECT_EQ(root.metadata->memberTypes[i], declaredTypeOf(kMemberNames[i])) << kMemberNames[i];
    }

    const auto& list = std::get<nrbf::ClassObject>(graph.value().find(3)->body);
    EXPECT_EQ(list.metadata->name, kIntListClassName);
    EXPECT_EQ(list.metadata->memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    EXPECT_EQ(list.metadata->memberTypes[0], MemberType::primitiveArray(PrimitiveType::Int32));
    // Object 6 is the array of the food list, whose three entries give an array of exactly three,
    // with no spare capacity. Object 7 belongs to the toppings list, which was never set and so
    // stays empty.
    EXPECT_EQ(std::get<nrbf::ArrayObject>(graph.value().find(6)->body).elements.size(), 3u);
    EXPECT_EQ(std::get<nrbf::ArrayObject>(graph.value().find(7)->body).elements.size(), 0u);
}

// ---- Round trips ----------------------------------------------------------------------------

GameData everyFieldSet() {
    GameData data;
    data.setIsGameStartedFirstTime(true);
    data.setLastPlayedGameVersion(INT_MAX);
    data.setPlayerWallet(INT_MIN);
    data.setPlayerActualFoodToServe(3);
    data.setPlayerActualWallToShow(4);
    data.setPlayerHighScore_01(5);
    data.setPlayerGamesPlayed(6);
    data.setFoodProgress(7);
    data.setWallProgress(8);
    data.setFoodPlayed(9);
    data.setPancakesPlayed(10);
    data.setPiesPlayed(11);
    data.setWafflesPlayed(12);
    data.setPizzasPlayed(13);
    data.setCookiesPlayed(14);
    data.setFirstTimeBuyingFood(true);
    data.setFoodOnStash(listOf({1, 0, 1, 1}));
    data.setFoodInGame(15);
    data.setStickyToppingsOnStash(listOf({INT_MIN, INT_MAX}));
    data.setStickyToppingsInGame(16);
    data.setWallsOnStash(listOf({0, 1}));
    data.setWallsInGame(17);
    data.setBgMusic(true);
    data.setEffectMusic(true);
    data.setLastDailyRewardDate({engine::DotNetDateTime::kMaxTicks, engine::DateTimeKind::Local});
    data.setExtraTipRewardDailyCounter(18);
    data.setRewardsClaimed(19);
    return data;
}

TEST(GameDataFile, ReadsBackEveryValueItWrites) {
    std::vector<std::pair<const char*, GameData>> cases{{"new record", GameData{}}, {"every field set", everyFieldSet()}};
    // A null list is a different value from an empty one and must survive as null; a new record
    // has empty lists, so the nulls have to be set explicitly.
    GameData noLists;
    noLists.setFoodOnStash(nullptr);
    noLists.setStickyToppingsOnStash(nullptr);
    noLists.setWallsOnStash(nullptr);
    noLists.setLastDailyRewardDate({638397614450000000, engine::DateTimeKind::Utc});
    cases.emplace_back("no lists", noLists);
    GameData longLists;
    std::vector<std::int32_t> hundred(100);
    for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = static_cast<std::int32_t>(i % 2);
    longLists.setFoodOnStash(listOf(hundred));
    longLists.setWallsOnStash(listOf(hundred));
    cases.emplace_back("lists of 100 entries", longLists);
    GameData fullLists;
    // Food and toppings point to the same list while the wallpapers get a copy. The stream
    // therefore holds two arrays of the maximum length, since a shared list is written once.
    const IntList longest = listOf(std::vector<std::int32_t>(kMaxGameDataListEntries, 1));
    fullLists.setFoodOnStash(longest);
    fullLists.setStickyToppingsOnStash(longest);
    fullLists.setWallsOnStash(listOf(*longest));
    cases.emplace_back("lists as long as a file may hold", fullLists);

    for (const auto& [name, data] : cases) {
        // Comparing JSON checks the values but not whether two members share a list; the next test
        // covers that.
        EXPECT_EQ(jsonOf(decodeOrFail(encodeGameData(data))), jsonOf(data)) << name;
    }
}

TEST(GameDataFile, KeepsAListSharedByTwoMembersShared) {
    GameData data;
    const IntList shared = listOf({1, 2});
    data.setFoodOnStash(shared);
    data.setWallsOnStash(shared);
    const Bytes bytes = encodeGameData(data);

    const auto graph = nrbf::readGraph(bytes);
    ASSERT_TRUE(graph.ok());
    // Three separate lists would give seven objects, as in the layout test: the root, three lists
    // and three arrays. Sharing one list saves a list record and its array, leaving five.
    EXPECT_EQ(graph.value().objects.size(), 5u) << "root, two lists, two arrays";
    const GameData decoded = decodeOrFail(bytes);
    // IntList is a shared pointer, so this compares identity rather than contents. Two equal but
    // separate lists would fail here, and a change made through one member would no longer be seen
    // through the other.
    EXPECT_EQ(decoded.getFoodOnStash(), decoded.getWallsOnStash());
    EXPECT_NE(decoded.getFoodOnStash(), decoded.getStickyToppingsOnStash());
    EXPECT_EQ(*decoded.getFoodOnStash(), (std::vector<std::int32_t>{1, 2}));
}

// Fixes the text form of the special cases: a null list prints as null, an untouched list as [],
// and a date as an object with its ticks and kind. Key order is part of the compared string.
TEST(GameDataFile, PrintsEveryMemberAsJsonInFileOrder) {
    GameData data;
    data.setPlayerWallet(25);
    data.setBgMusic(true);
    data.setFoodOnStash(listOf({1, 0}));
    data.setWallsOnStash(nullptr);
    data.setLastDailyRewardDate({42, engine::DateTimeKind::Utc});
    EXPECT_EQ(jsonOf(data), R"({"isGameStartedFirstTime":false,"lastPlayedGameVersion":0,"wallet":25,"actualFoodToServe":0,)"
                            R"("actualWallToShow":0,"highScore_01":0,"gamesPlayed":0,"foodProgress":0,"wallProgress":0,"foodPlayed":0,)"
                            R"("pancakesPlayed":0,"piesPlayed":0,"wafflesPlayed":0,"pizzasPlayed":0,"cookiesPlayed":0,)"
                            R"("firstTimeBuyingFood":false,"foodOnStash":[1,0],"foodInGame":0,"stickyToppingsOnStash":[],)"
                            R"("stickyToppingsInGame":0,"wallsOnStash":null,"wallsInGame":0,"bgMusic":true,"effectMusic":false,)"
                            R"("lastDailyRewardDate":{"ticks":42,"kind":"Utc"},"extraTipRewardDailyCounter":0,"m_rewardsClaimed":0})");
}

// ---- Streams from other writers -----------------------------------------------------------

TEST(GameDataFile, ReadsListsWithSpareCapacityAsDotNetWroteThem) {
    // Entries past a list's _size are spare capacity and must not appear. The expected food list
    // therefore ends after [1,0,1], however long the array behind it is.
    EXPECT_EQ(jsonOf(decodeOrFail(dotNetFile("extremes"))),
              R"({"isGameStartedFirstTime":true,"lastPlayedGameVersion":2147483647,"wallet":-2147483648,)"
              R"("actualFoodToServe":-1,"actualWallToShow":2147483647,"highScore_01":2147483647,"gamesPlayed":-2147483648,)"
              R"("foodProgress":0,"wallProgress":0,"foodPlayed":0,"pancakesPlayed":0,"piesPlayed":0,"wafflesPlayed":0,)"
              R"("pizzasPlayed":0,"cookiesPlayed":123456789,"firstTimeBuyingFood":true,"foodOnStash":[1,0,1],"foodInGame":0,)"
              R"("stickyToppingsOnStash":[],"stickyToppingsInGame":0,"wallsOnStash":[-7,0,7,1],"wallsInGame":4,)"
              R"("bgMusic":true,"effectMusic":true,"lastDailyRewardDate":{"ticks":3155378975999999999,"kind":"Local"},)"
              R"("extraTipRewardDailyCounter":2147483647,"m_rewardsClaimed":-2147483648})");
}

// A GameData stream composed member by member, so tests can reorder, drop, retype or add members.
struct Member {
    std::string name;
    MemberType type;
    // Appends the member's value to the stream. It runs after the class record has been written,
    // and must write the kind of value that the type field declares, because the reader takes its
    // layout from that declaration.
    std::function<void(StreamBuilder&)> value;
};

// Gives integers the value 5, Booleans true, and the list members references to objects 3, 4 and 5
// in member order. standardJson describes the same values, so a change here needs the same change
// there.
std::vector<Member> standardMembers() {
    std::vector<Member> members;
    std::int32_t nextList = 3;
    for (const std::string& name : kMemberNames) {
        const MemberType type = declaredTypeOf(name);
        if (type.binaryType == nrbf::BinaryType::SystemClass) {
            // The id is captured by value when the member is created, so it travels with the
            // member. After the members are reversed, foodOnStash still refers to list 3 and not
            // to whichever id its new position would suggest.
            members.push_back({name, type, [id = nextList++](StreamBuilder& b) { b.reference(id); }});
        } else if (type.primitiveType == PrimitiveType::Int32) {
            members.push_back({name, type, [](StreamBuilder& b) { b.int32(5); }});
        } else if (type.primitiveType == PrimitiveType::DateTime) {
            // The top two bits of a serialized DateTime hold its kind and the lower 62 its ticks.
            // Here the top bits are 01, meaning Utc, and the rest is 1, which standardJson expects
            // as ticks 1 and kind Utc.
            members.push_back({name, type, [](StreamBuilder& b) { b.uint64(0x4000000000000001); }});
        } else {
            members.push_back({name, type, [](StreamBuilder& b) { b.byte(1); }});
        }
    }
    return members;
}

// Swaps in a member of the same name and keeps its position. The name must already be in the list,
// because the search result is dereferenced directly.
void replace(std::vector<Member>& members, Member member) {
    *std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == member.name; }) = std::move(member);
}

nrbf::test::Members listMembers() {
    return {{"_items", MemberType::primitiveArray(PrimitiveType::Int32)},
            {"_size", MemberType::primitive(PrimitiveType::Int32)},
            {"_version", MemberType::primitive(PrimitiveType::Int32)}};
}

// Lists 3, 4 and 5 holding [1, 0], [] and [4], the first two with spare capacity.
void standardLists(StreamBuilder& b) {
    // The size is 2 but array 6 holds 1, 0 and 5, so the decoder must drop the 5. The arrays
    // follow the lists, which makes these references point forward in the stream.
    b.systemClassRecord(3, std::string(kIntListClassName), listMembers()).reference(6).int32(2).int32(9);
    // The second argument names the object whose class description is reused, so object 3 has to
    // be written before lists 4 and 5.
    b.classWithId(4, 3).reference(7).int32(0).int32(1);
    b.classWithId(5, 3).reference(8).int32(1).int32(1);
    b.int32Array(6, {1, 0, 5}).int32Array(7, {0, 0}).int32Array(8, {4});
}

// The class record declares names and types first, and the values follow without names. Both loops
// walk the same vector, which keeps them in step. The library comes before the class record that
// refers to it by id 2.
Bytes gameDataStream(const std::vector<Member>& members, const std::function<void(StreamBuilder&)>& objects = standardLists) {
    nrbf::test::Members declared;
    for (const Member& member : members) declared.emplace_back(member.name, member.type);
    StreamBuilder b;
    b.header(1).library(2, kGameDataLibraryName).classRecord(1, "GameData", declared, 2);
    for (const Member& member : members) member.value(b);
    objects(b);
    return b.end().bytes();
}

// Builds the JSON expected for standardMembers together with standardLists. The ordered JSON type
// keeps insertion order, so the text can be compared directly, and assigning to an existing key in
// the callback leaves that key where it was.
std::string standardJson(const std::function<void(nlohmann::ordered_json&)>& change = {}) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const std::string& name : kMemberNames) {
        const MemberType type = declaredTypeOf(name);
        if (type.binaryType == nrbf::BinaryType::SystemClass) {
            json[name] = name == "foodOnStash"    ? nlohmann::ordered_json{1, 0}
                         : name == "wallsOnStash" ? nlohmann::ordered_json{4}
                                                  : nlohmann::ordered_json::array();
        } else if (type.primitiveType == PrimitiveType::Int32) {
            json[name] = 5;
        } else if (type.primitiveType == PrimitiveType::DateTime) {
            // A brace list made up of pairs that start with a string becomes a JSON object, while
            // the plain numbers used for the lists above become arrays.
            json[name] = {{"ticks", 1}, {"kind", "Utc"}};
        } else {
            json[name] = true;
        }
    }
    // The default argument is an empty std::function, and calling one throws, hence the test.
    if (change) change(json);
    return json.dump();
}

TEST(GameDataFile, ReadsWhatOtherWritersMayWrite) {
    struct Case {
        const char* name;
        Bytes stream;
        std::string json;
    };
    std::vector<Member> reversed = standardMembers();
    std::reverse(reversed.begin(), reversed.end());
    // The unknown member lands between known ones, so the decoder must consume its value to stay
    // aligned with what follows. Its string uses object id 20, clear of ids 1 to 8, and the
    // expected JSON does not mention it.
    reversed.insert(reversed.begin() + 3, {"addedInALaterVersion", nrbf::test::ofKind(nrbf::BinaryType::String),
                                           [](StreamBuilder& b) { b.string(20, "ignored"); }});
    std::vector<Member> nullWalls = standardMembers();
    // List 5 is still written by standardLists although nothing refers to it now. The same holds
    // for the shared list case below, so these two cases also show that an unreferenced object is
    // accepted.
    replace(nullWalls, {"wallsOnStash", declaredTypeOf("wallsOnStash"), [](StreamBuilder& b) { b.null(); }});
    std::vector<Member> sharedList = standardMembers();
    replace(sharedList, {"wallsOnStash", declaredTypeOf("wallsOnStash"), [](StreamBuilder& b) { b.reference(3); }});

    const std::vector<Case> cases{
        {"members in another order, and one more", gameDataStream(reversed), standardJson()},
        {"a null wallpaper list", gameDataStream(nullWalls), standardJson([](auto& json) { json["wallsOnStash"] = nullptr; })},
        {"one list for two members", gameDataStream(sharedList), standardJson([](auto& json) {
             json["wallsOnStash"] = {1, 0};
         })},
        {"arrays before the lists, libraries in between",
         gameDataStream(standardMembers(),
                        [](StreamBuilder& b) {
                            // Here the references point backwards, and a library record stands
                            // among the objects. List 4 comes first and so carries the class
                            // description, which lists 3 and 5 then reuse by naming 4.
                            b.int32Array(8, {4}).library(30, "mscorlib").int32Array(6, {1, 0, 5}).int32Array(7, {});
                            b.systemClassRecord(4, std::string(kIntListClassName), listMembers()).reference(7).int32(0).int32(0);
                            b.classWithId(3, 4).reference(6).int32(2).int32(0);
                            b.classWithId(5, 4).reference(8).int32(1).int32(0);
                        }),
         standardJson()},
        {"lists without member types",
         gameDataStream(standardMembers(),
                        [](StreamBuilder& b) {
                            const std::vector<std::string> names{"_items", "_size", "_version"};
                            // Without declared member types the reader cannot tell what a bare
                            // value is, so the integers must be written as typed records of their
                            // own.
                            b.untypedClassRecord(3, kIntListClassName, names, 0).reference(6).typedInt32(2).typedInt32(0);
                            b.classWithId(4, 3).reference(7).typedInt32(0).typedInt32(0);
                            b.classWithId(5, 3).reference(8).typedInt32(1).typedInt32(0);
                            b.int32Array(6, {1, 0}).int32Array(7, {}).int32Array(8, {4});
                        }),
         standardJson()},
    };
    for (const Case& c : cases) {
        const auto data = decodeGameData(c.stream);
        ASSERT_TRUE(data.ok()) << c.name << ": " << data.error().describe();
        EXPECT_EQ(jsonOf(data.value()), c.json) << c.name;
    }
}

// ---- Malformed files ------------------------------------------------------------------------

std::size_t find(const Bytes& bytes, const Bytes& pattern) {
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end()) << "pattern not in the stream";
    return static_cast<std::size_t>(at - bytes.begin());
}

// Works on its own copy and overwrites bytes in place, so the length and the offsets found earlier
// stay valid. The replacement has to fit between the given offset and the end.
Bytes patched(Bytes bytes, std::size_t at, const Bytes& replacement) {
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

TEST(GameDataFile, RejectsEveryTruncationOfAValidFile) {
    for (const char* name : {"exact", "extremes"}) {
        const Bytes file = dotNetFile(name);
        // Runs from the empty prefix up to the file without its last byte, so even a stream that
        // lacks nothing but its end record must be refused.
        for (std::size_t size = 0; size < file.size(); ++size) {
            const auto data = decodeGameData(std::span(file).first(size));
            EXPECT_FALSE(data.ok()) << name << " cut to " << size << " bytes";
        }
    }
}

TEST(GameDataFile, RejectsMalformedFilesSayingWhatAndWhere) {
    struct Case {
        const char* name;
        Bytes stream;
        // The record blamed for the error and the offset where that record starts, not the offset
        // of the faulty byte. A bad _size is thus reported at the start of its list.
        std::string record;
        std::size_t offset;
        std::string problem;  // a part of the message
    };
    const Bytes exact = dotNetFile("exact");
    // The pattern is the record type, the object id 1 as four little-endian bytes, then the length
    // 8 and first letter of "GameData". The id bytes keep it from matching some other record of
    // that type.
    const std::size_t rootAt = find(exact, {0x05, 1, 0, 0, 0, 8, 'G'});
    const std::size_t firstListAt = find(exact, {0x04, 3, 0, 0, 0, 0x7e});
    // The pattern starts at the six bytes that describe the three member types. After them comes
    // the reference to _items, a marker byte and a four-byte id, so _size begins at 6 + 5 = 11.
    const std::size_t firstSizeAt = find(exact, {0x07, 0, 0, 8, 8, 8, 0x09}) + 11;
    const std::size_t secondListAt = find(exact, {0x01, 4, 0, 0, 0, 3, 0, 0, 0});
    const std::size_t firstArrayAt = find(exact, {0x0f, 6, 0, 0, 0});
    // Composed streams share the header, library and root of our files; their objects start here.
    const std::size_t objectsAt = gameDataStream(standardMembers(), [](StreamBuilder&) {}).size() - 1;
    // The offsets come from a Mono file but are also expected for composed streams, which is valid
    // only while the root starts at the same place in both.
    ASSERT_EQ(find(gameDataStream(standardMembers()), {0x05, 1, 0, 0, 0, 8, 'G'}), rootAt);

    std::vector<Member> noWallet = standardMembers();
    noWallet.erase(noWallet.begin() + 2);
    std::vector<Member> boolWallet = standardMembers();
    replace(boolWallet, {"wallet", MemberType::primitive(PrimitiveType::Boolean), [](StreamBuilder& b) { b.byte(1); }});
    std::vector<Member> farDate = standardMembers();
    // The kind bits are 00 and all 62 tick bits are set, giving 4611686018427387903 ticks, well
    // past the largest valid count of 3155378975999999999.
    replace(farDate,
            {"lastDailyRewardDate", declaredTypeOf("lastDailyRewardDate"), [](StreamBuilder& b) { b.uint64(0x3fffffffffffffff); }});
    const std::string stringList = "System.Collections.Generic.List`1[[System.String, mscorlib]]";
    std::vector<Member> wrongList = standardMembers();
    replace(wrongList, {"foodOnStash", MemberType::systemClass(stringList), [](StreamBuilder& b) { b.reference(3); }});
    // The stream is well formed, and the declared class matches the object, so the fault left to
    // find is that foodOnStash holds strings. List 4 has to describe the Int32 list class itself,
    // because object 3 belongs to another class.
    const auto stringAndIntLists = [&](StreamBuilder& b) {
        b.systemClassRecord(3, stringList, {{"_size", MemberType::primitive(PrimitiveType::Int32)}}).int32(0);
        b.systemClassRecord(4, std::string(kIntListClassName), listMembers()).reference(6).int32(0).int32(0);
        b.classWithId(5, 4).reference(6).int32(0).int32(0).int32Array(6, {});
    };
    // List 3 claims 4 entries over an array of 3. Lists 4 and 5 share that array with a size of 0,
    // which is allowed, so the error must name list 3, the first object after the root.
    const auto oversizedList = [](StreamBuilder& b) {
        b.systemClassRecord(3, std::string(kIntListClassName), listMembers()).reference(6).int32(4).int32(0);
        b.classWithId(4, 3).reference(6).int32(0).int32(0).classWithId(5, 3).reference(6).int32(0).int32(0);
        b.int32Array(6, {1, 2, 3});
    };
    // The root refers to list 3, whose _items refers back to the root. The untyped class record
    // declares no Int32 array for _items, so the reference contradicts no declared type and the
    // cycle itself is reported.
    const auto listsHoldingTheRecord = [](StreamBuilder& b) {
        b.untypedClassRecord(3, kIntListClassName, {"_items", "_size", "_version"}, 0).reference(1).typedInt32(0).typedInt32(0);
        b.classWithId(4, 3).reference(1).typedInt32(0).typedInt32(0).classWithId(5, 3).reference(1).typedInt32(0).typedInt32(0);
    };

    // The header takes one type byte and four Int32 values, 17 bytes, so the string root is
    // expected at 17; the library record before the class root adds 26, giving 43. In the patches,
    // the byte after an object's or reference's type is the low byte of its id, and an array's
    // length starts 5 bytes in. The bytes ff ff ff 7f read as 2147483647, and four ff bytes as -1.
    const std::vector<Case> cases{
        {"another class at the root", StreamBuilder().header(1).library(2).classRecord(1, "Settings", {}, 2).end().bytes(),
         "ClassWithMembersAndTypes", 43, "the root object is an object of class Settings, not a GameData record"},
        {"a string at the root", StreamBuilder().header(1).string(1, "GameData").end().bytes(), "BinaryObjectString", 17,
         "the root object is a string, not a GameData record"},
        {"a member missing", gameDataStream(noWallet), "ClassWithMembersAndTypes", rootAt, "GameData has no member 'wallet'"},
        {"a member of another type", gameDataStream(boolWallet), "ClassWithMembersAndTypes", rootAt,
         "member 'wallet' holds a Boolean, expected an Int32"},
        {"a date past the year 9999", gameDataStream(farDate), "ClassWithMembersAndTypes", rootAt,
         "member 'lastDailyRewardDate' holds a date after the year 9999"},
        {"a list of strings", gameDataStream(wrongList, stringAndIntLists), "ClassWithMembersAndTypes", rootAt,
         "member 'foodOnStash' holds an object of class " + stringList + ", expected a list of Int32"},
        {"a count beyond the capacity", gameDataStream(standardMembers(), oversizedList), "SystemClassWithMembersAndTypes", objectsAt,
         "list _size is not an Int32 between 0 and the 3 entries of _items"},
        {"a negative count", patched(exact, firstSizeAt, {0xff, 0xff, 0xff, 0xff}), "SystemClassWithMembersAndTypes", firstListAt,
         "list _size is not an Int32 between 0 and the 4 entries of _items"},
        {"lists that hold the record", gameDataStream(standardMembers(), listsHoldingTheRecord), "SystemClassWithMembers", objectsAt,
         "its reference to object 1 closes a cycle"},
        {"a huge array length", patched(exact, firstArrayAt + 5, {0xff, 0xff, 0xff, 0x7f}), "ArraySinglePrimitive", firstArrayAt,
         "array length 2147483647 exceeds the limit"},
        {"an undefined record type", patched(exact, exact.size() - 1, {0x33}), "record type 51", exact.size() - 1,
         "cannot stand between objects"},
        {"an object id twice", patched(exact, secondListAt + 1, {3}), "ClassWithId", secondListAt, "object id 3 is defined twice"},
        {"a reference to nothing", patched(exact, find(exact, {0x09, 3, 0, 0, 0}) + 1, {99}), "ClassWithMembersAndTypes", rootAt,
         "member 'foodOnStash' refers to object 99, which the stream never defines"},
        {"an array where a list belongs", patched(exact, find(exact, {0x09, 3, 0, 0, 0}) + 1, {6}), "ClassWithMembersAndTypes", rootAt,
         "member 'foodOnStash' is declared class System.Collections.Generic.List`1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = decodeGameData(c.stream);
        // A fatal assertion, since the lines below read the error, which exists only when decoding
        // failed.
        ASSERT_FALSE(data.ok());
        EXPECT_EQ(data.error().record, c.record) << data.error().describe();
        EXPECT_EQ(data.error().offset, c.offset) << data.error().describe();
        EXPECT_NE(data.error().problem.find(c.problem), std::string::npos) << data.error().describe();
    }
}

}  // namespace
