/*
 * Converts the game's record to and from a .NET BinaryFormatter stream, and to JSON, driven by one
 * table that pairs each member's name with its getter and setter. Saving encodes the record,
 * decodes the bytes again as a test and only then replaces the file. Loading reads the bytes,
 * builds an object graph within fixed limits and decodes the record from that graph. Failures come
 * back as values: loading returns a SerialError, saving a flag and an error code. Encoding,
 * decoding and printing walk the same table, so a member added there takes part in all three.
 */
#include "game/progress/gameDataFile.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/serial/atomic_file.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_writer.h"

namespace nrbf = engine::nrbf;
using engine::DotNetDateTime;
using engine::Result;
using engine::SerialError;

namespace {

// ---- The record's members, in file order ------------------------------------------------

template <class T>
struct Field {
    // The member's name in the stream and its key in the JSON. Renaming it makes files written
    // under the old name fail to decode.
    std::string_view name;
    T (GameData::*get)() const;
    void (GameData::*set)(T);
};
using AnyField = std::variant<Field<bool>, Field<std::int32_t>, Field<IntList>, Field<DotNetDateTime>>;

// Reading looks members up by name and fails when one is missing, so a new entry here makes files
// written before it undecodable, while members that only the file has are ignored. The count must
// match the entries: with too few the array still compiles, but ends in Field<bool> entries whose
// member pointers are null.
const std::array<AnyField, 27> kFields{{
    Field<bool>{"isGameStartedFirstTime", &GameData::getIsGameStartedFirstTime, &GameData::setIsGameStartedFirstTime},
    Field<std::int32_t>{"lastPlayedGameVersion", &GameData::getLastPlayedGameVersion, &GameData::setLastPlayedGameVersion},
    Field<std::int32_t>{"wallet", &GameData::getPlayerWallet, &GameData::setPlayerWallet},
    Field<std::int32_t>{"actualFoodToServe", &GameData::getPlayerActualFoodToServe, &GameData::setPlayerActualFoodToServe},
    Field<std::int32_t>{"actualWallToShow", &GameData::getPlayerActualWallToShow, &GameData::setPlayerActualWallToShow},
    Field<std::int32_t>{"highScore_01", &GameData::getPlayerHighScore_01, &GameData::setPlayerHighScore_01},
    Field<std::int32_t>{"gamesPlayed", &GameData::getPlayerGamesPlayed, &GameData::setPlayerGamesPlayed},
    Field<std::int32_t>{"foodProgress", &GameData::getFoodProgress, &GameData::setFoodProgress},
    Field<std::int32_t>{"wallProgress", &GameData::getWallProgress, &GameData::setWallProgress},
    Field<std::int32_t>{"foodPlayed", &GameData::getFoodPlayed, &GameData::setFoodPlayed},
    Field<std::int32_t>{"pancakesPlayed", &GameData::getPancakesPlayed, &GameData::setPancakesPlayed},
    Field<std::int32_t>{"piesPlayed", &GameData::getPiesPlayed, &GameData::setPiesPlayed},
    Field<std::int32_t>{"wafflesPlayed", &GameData::getWafflesPlayed, &GameData::setWafflesPlayed},
    Field<std::int32_t>{"pizzasPlayed", &GameData::getPizzasPlayed, &GameData::setPizzasPlayed},
    Field<std::int32_t>{"cookiesPlayed", &GameData::getCookiesPlayed, &GameData::setCookiesPlayed},
    Field<bool>{"firstTimeBuyingFood", &GameData::getFirstTimeBuyingFood, &GameData::setFirstTimeBuyingFood},
    Field<IntList>{"foodOnStash", &GameData::getFoodOnStash, &GameData::setFoodOnStash},
    Field<std::int32_t>{"foodInGame", &GameData::getFoodInGame, &GameData::setFoodInGame},
    Field<IntList>{"stickyToppingsOnStash", &GameData::getStickyToppingsOnStash, &GameData::setStickyToppingsOnStash},
    Field<std::int32_t>{"stickyToppingsInGame", &GameData::getStickyToppingsInGame, &GameData::setStickyToppingsInGame},
    Field<IntList>{"wallsOnStash", &GameData::getWallsOnStash, &GameData::setWallsOnStash},
    Field<std::int32_t>{"wallsInGame", &GameData::getwallsInGame, &GameData::setWallsInGame},
    Field<bool>{"bgMusic", &GameData::getBgMusic, &GameData::setBgMusic},
    Field<bool>{"effectMusic", &GameData::getEffectMusic, &GameData::setEffectMusic},
    Field<DotNetDateTime>{"lastDailyRewardDate", &GameData::getLastDailyRewardDate, &GameData::setLastDailyRewardDate},
    Field<std::int32_t>{"extraTipRewardDailyCounter", &GameData::getExtraTipRewardDailyCounter, &GameData::setExtraTipRewardDailyCounter},
    Field<std::int32_t>{"m_rewardsClaimed", &GameData::getRewardsClaimed, &GameData::setRewardsClaimed},
}};

// Maps a C++ type to the type the stream declares for it. A type added to AnyField needs a branch
// here and one in encodeGameData, where a type without a branch writes no value and so shifts
// every value after it.
template <class T>
nrbf::MemberType memberTypeOf() {
    if constexpr (std::is_same_v<T, bool>) return nrbf::MemberType::primitive(nrbf::PrimitiveType::Boolean);
    if constexpr (std::is_same_v<T, std::int32_t>) return nrbf::MemberType::primitive(nrbf::PrimitiveType::Int32);
    if constexpr (std::is_same_v<T, DotNetDateTime>) return nrbf::MemberType::primitive(nrbf::PrimitiveType::DateTime);
    if constexpr (std::is_same_v<T, IntList>) return nrbf::MemberType::systemClass(std::string(kIntListClassName));
}

// ---- Writing ------------------------------------------------------------------------------

// BinaryFormatter numbers objects in the order it meets them: the root 1, our library 2,
// then the lists as the root's members name them, then each list's array as the lists are
// written. It writes the root first and queued objects after, so arrays come last.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// The two lists run in parallel: memberTypes[i] is the type of info.memberNames[i].
struct GameDataClass {
    nrbf::ClassInfo info;
    std::vector<nrbf::MemberType> memberTypes;
};

// Derives the class description from kFields, so that names, types and the values encodeGameData
// writes share one order. It is built on the first call and reused by later ones.
const GameDataClass& gameDataClass() {
    static const GameDataClass shape = [] {
        GameDataClass result{{kRootId, "GameData", {}}, {}};
        for (const AnyField& field : kFields) {
            std::visit(
                [&]<class T>(const Field<T>& f) {
                    result.info.memberNames.emplace_back(f.name);
                    result.memberTypes.push_back(memberTypeOf<T>());
                },
                field);
        }
        return result;
    }();
    return shape;
}

// Numbers and writes the lists of one stream. idOf must have been called for all of the root's
// lists before writeObjects runs once, because array ids continue from the last list id. With
// three separate lists, the first holding two entries and the others empty, the lists get 3, 4 and
// 5, the first array gets 6, and both empty lists refer to array 7.
class ListWriter {
public:
    // The id of list, handing out the next one when the list is new to this stream.
    std::int32_t idOf(const IntList& list) {
        // This compares pointers, not contents. Two members sharing one list get the same id and
        // the list is written once; two separate lists with equal entries stay separate objects.
        const auto known = std::find(lists_.begin(), lists_.end(), list);
        if (known != lists_.end()) return listIds_[static_cast<std::size_t>(known - lists_.begin())];
        lists_.push_back(list);
        listIds_.push_back(nextId_++);
        return listIds_.back();
    }

    // Every list object met, then every array they refer to.
    void writeObjects(nrbf::Writer& out) {
        static const std::vector<nrbf::MemberType> kListMemberTypes{nrbf::MemberType::primitiveArray(nrbf::PrimitiveType::Int32),
                                                                    nrbf::MemberType::primitive(nrbf::PrimitiveType::Int32),
                                                                    nrbf::MemberType::primitive(nrbf::PrimitiveType::Int32)};
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            // The first list carries the full class description. Later ones only name that list's
            // id and take the description from it, so the first must be written before them.
            if (i == 0) {
                out.writeSystemClassWithMembersAndTypes({listIds_[0], std::string(kIntListClassName), {"_items", "_size", "_version"}},
                                                        kListMemberTypes);
            } else {
                out.writeClassWithId(listIds_[i], listIds_[0]);
            }
            // These three values follow the order of the names declared above: _items, _size,
            // _version. The array holds exactly the list's entries, so _size is its full length.
            out.writeMemberReference(arrayIdOf(*lists_[i]));
            out.writeInt32(static_cast<std::int32_t>(lists_[i]->size()));
            out.writeInt32(0);  // _version: a change counter that readers ignore
        }
        for (const auto& [id, entries] : arrays_) out.writeArraySinglePrimitive(id, *entries);
    }

private:
    // .NET's empty lists all share one static empty array, so ours do too.
    std::int32_t arrayIdOf(const std::vector<std::int32_t>& entries) {
        // Zero means that no empty array has been numbered yet; it can't be mistaken for an id,
        // since the ids handed out here start at 3.
        if (entries.empty() && emptyArrayId_ != 0) return emptyArrayId_;
        arrays_.emplace_back(nextId_, &entries);
        if (entries.empty()) emptyArrayId_ = nextId_;
        return nextId_++;
    }

    // Holding the shared pointers keeps the vectors alive while arrays_ points into them.
    std::vector<IntList> lists_;
    std::vector<std::int32_t> listIds_;
    std::vector<std::pair<std::int32_t, const std::vector<std::int32_t>*>> arrays_;
    std::int32_t emptyArrayId_ = 0;
    std::int32_t nextId_ = kLibraryId + 1;
};

// ---- Reading ------------------------------------------------------------------------------

SerialError errorAt(const nrbf::Object& object, std::string problem) {
    // The offset is that of the whole object, so an error about one member points to the start of
    // the record or list that holds it.
    return SerialError{nrbf::recordTypeName(static_cast<std::uint8_t>(object.record)), object.offset, std::move(problem)};
}

// Builds a GameData out of a parsed graph. It keeps references into the graph, which must outlive
// it; the record it returns holds copies and doesn't need the graph any more.
class RecordDecoder {
public:
    explicit RecordDecoder(const nrbf::Graph& graph) : graph_(graph), root_(graph.root()) {}

    Result<GameData> decode() {
        const auto* record = std::get_if<nrbf::ClassObject>(&root_.body);
        // The class name alone decides; the library the class is said to come from is not
        // compared.
        if (!record || record->metadata->name != "GameData") {
            return errorAt(root_, "the root object is " + describe(nrbf::Reference{root_.id}) + ", not a GameData record");
        }
        GameData data;
        // The first member that fails ends the decoding, and the half-filled record is dropped, so
        // a caller gets a complete record or an error.
        for (const AnyField& field : kFields) {
            auto error = std::visit([&](const auto& f) { return decodeField(*record, f, data); }, field);
            if (error) return *std::move(error);
        }
        return data;
    }

private:
    // Finds the member by name, so its place in the file doesn't matter. The empty type_identity
    // argument selects the decodeValue overload for T, since overloads can't differ by return type
    // alone.
    template <class T>
    std::optional<SerialError> decodeField(const nrbf::ClassObject& record, const Field<T>& field, GameData& data) {
        const nrbf::Value* value = record.member(field.name);
        if (!value) return errorAt(root_, "GameData has no member '" + std::string(field.name) + "'");
        Result<T> decoded = decodeValue(*value, field.name, std::type_identity<T>{});
        if (!decoded) return decoded.error();
        (data.*field.set)(std::move(decoded).value());
        return std::nullopt;
    }

    // Null unless the value is a primitive of exactly this type. Nothing is converted: an Int16
    // where an Int32 belongs counts as a mismatch.
    const nrbf::Primitive* primitive(const nrbf::Value& value, nrbf::PrimitiveType type) const {
        const auto* found = std::get_if<nrbf::Primitive>(&value);
        return found && found->type == type ? found : nullptr;
    }

    // Names what a value is for an error message, following a reference to the object behind it.
    std::string describe(const nrbf::Value& value) const {
        if (std::holds_alternative<nrbf::Null>(value)) return "null";
        if (const auto* p = std::get_if<nrbf::Primitive>(&value)) return "a " + nrbf::primitiveTypeName(static_cast<std::uint8_t>(p->type));
        const nrbf::Object& object = *graph_.find(std::get<nrbf::Reference>(value).id);
        if (const auto* cls = std::get_if<nrbf::ClassObject>(&object.body)) return "an object of class " + cls->metadata->name;
        if (const auto* array = std::get_if<nrbf::ArrayObject>(&object.body)) {
            return "an array of " + nrbf::describeMemberType(array->elementType);
        }
        return "a string";
    }

    SerialError mismatch(std::string_view member, const nrbf::Value& value, std::string_view expected) const {
        return errorAt(root_, "member '" + std::string(member) + "' holds " + describe(value) + ", expected " + std::string(expected));
    }

    Result<bool> decodeValue(const nrbf::Value& value, std::string_view member, std::type_identity<bool>) const {
        if (const auto* p = primitive(value, nrbf::PrimitiveType::Boolean)) return p->asBoolean();
        return mismatch(member, value, "a Boolean");
    }

    Result<std::int32_t> decodeValue(const nrbf::Value& value, std::string_view member, std::type_identity<std::int32_t>) const {
        if (const auto* p = primitive(value, nrbf::PrimitiveType::Int32)) return p->asInt32();
        return mismatch(member, value, "an Int32");
    }

    Result<DotNetDateTime> decodeValue(const nrbf::Value& value, std::string_view member, std::type_identity<DotNetDateTime>) const {
        const auto* p = primitive(value, nrbf::PrimitiveType::DateTime);
        if (!p) return mismatch(member, value, "a DateTime");
        // The 64 bits hold the ticks together with the kind, as encodeGameData writes them with
        // toBinary. Bits that give no valid date fail the whole decoding instead of becoming a
        // default date.
        const auto date = DotNetDateTime::fromBinary(p->bits);
        if (!date) return errorAt(root_, "member '" + std::string(member) + "' holds a date after the year 9999");
        return *date;
    }

    // Rebuilds a list from the fields .NET keeps in it. A null member stays a null list, distinct
    // from an empty one; gameDataController replaces null when it takes the values over.
    Result<IntList> decodeValue(const nrbf::Value& value, std::string_view member, std::type_identity<IntList>) {
        if (std::holds_alternative<nrbf::Null>(value)) return IntList{};
        const auto* reference = std::get_if<nrbf::Reference>(&value);
        const nrbf::Object* object = reference ? graph_.find(reference->id) : nullptr;
        const auto* list = object ? std::get_if<nrbf::ClassObject>(&object->body) : nullptr;
        // The comparison stops after "System.Int32," so the assembly details that follow in the
        // name may differ between writers.
        if (!list || !list->metadata->name.starts_with("System.Collections.Generic.List`1[[System.Int32,")) {
            return mismatch(member, value, "a list of Int32");
        }
        // Members that refer to one list object get the same shared list back, so a change through
        // one shows in the other and the next save writes a single list again.
        if (const auto known = decodedLists_.find(object->id); known != decodedLists_.end()) return known->second;

        const nrbf::Value* items = list->member("_items");
        const nrbf::Value* size = list->member("_size");
        const auto* itemsReference = items ? std::get_if<nrbf::Reference>(items) : nullptr;
        const auto* array = itemsReference ? std::get_if<nrbf::ArrayObject>(&graph_.find(itemsReference->id)->body) : nullptr;
        if (!array || array->elementType != nrbf::MemberType::primitive(nrbf::PrimitiveType::Int32)) {
            return errorAt(*object, "list _items is not an array of Int32");
        }
        const auto* count = size ? primitive(*size, nrbf::PrimitiveType::Int32) : nullptr;
        // .NET lists keep spare room at the end of _items, so _size may be smaller than the array
        // but not larger. With 4 entries in _items, a _size of 3 takes the first three, 0 gives an
        // empty list, and 5 or -1 is refused.
        if (!count || count->asInt32() < 0 || static_cast<std::size_t>(count->asInt32()) > array->elements.size()) {
            return errorAt(*object,
                           "list _size is not an Int32 between 0 and the " + std::to_string(array->elements.size()) + " entries of _items");
        }
        auto entries = std::make_shared<std::vector<std::int32_t>>();
        entries->reserve(static_cast<std::size_t>(count->asInt32()));
        for (std::int32_t i = 0; i < count->asInt32(); ++i) {
            // The element type checked above is what allows each entry to be taken as an Int32
            // primitive here.
            entries->push_back(std::get<nrbf::Primitive>(array->elements[static_cast<std::size_t>(i)]).asInt32());
        }
        // The pointer is copied into the map before the next line moves it away; in the other
        // order the map would remember a null list.
        decodedLists_.emplace(object->id, entries);
        return IntList{std::move(entries)};
    }

    const nrbf::Graph& graph_;
    const nrbf::Object& root_;
    // Lists already rebuilt, by object id.
    std::map<std::int32_t, IntList> decodedLists_;
};

// ---- Printing -----------------------------------------------------------------------------

nlohmann::ordered_json toJson(bool value) { return value; }
nlohmann::ordered_json toJson(std::int32_t value) { return value; }
// A null list prints as null and an empty one as [], so the two can be told apart.
nlohmann::ordered_json toJson(const IntList& list) { return list ? nlohmann::ordered_json(*list) : nullptr; }
// The date is printed as raw ticks and kind, which loses nothing, rather than as calendar text.
nlohmann::ordered_json toJson(const DotNetDateTime& date) { return {{"ticks", date.ticks}, {"kind", engine::dateTimeKindName(date.kind)}}; }

// A save file holds one record with lists as long as the catalogues; these bounds are far
// above that and keep what a hostile file can make us allocate to a few megabytes. They also
// admit whatever we write for any record we read: at most three lists of kMaxGameDataListEntries
// (4 bytes each) besides the record itself.
nrbf::ReadLimits saveFileLimits() {
    nrbf::ReadLimits limits;
    limits.maxStreamBytes = kMaxGameDataFileBytes;
    limits.maxStringBytes = 4096;
    limits.maxMembers = 256;
    limits.maxArrayLength = kMaxGameDataListEntries;
    limits.maxObjects = 4096;
    // Three lists at their longest use three of the four shares; the fourth is left for the other
    // values.
    limits.maxValues = 4 * kMaxGameDataListEntries;
    return limits;
}

}  // namespace

// Writes the header, the library and the class description, then the root's values without names,
// then the lists and arrays. Nothing is checked against the reading limits here; saveGameDataFile
// does that by decoding the result.
std::vector<std::uint8_t> encodeGameData(const GameData& data) {
    const GameDataClass& shape = gameDataClass();
    nrbf::Writer out;
    out.writeHeader(kRootId);
    out.writeLibrary(kLibraryId, kGameDataLibraryName);
    out.writeClassWithMembersAndTypes(shape.info, shape.memberTypes, kLibraryId);
    ListWriter lists;
    for (const AnyField& field : kFields) {
        std::visit(
            [&]<class T>(const Field<T>& f) {
                const T value = (data.*f.get)();
                if constexpr (std::is_same_v<T, bool>) out.writeBoolean(value);
                if constexpr (std::is_same_v<T, std::int32_t>) out.writeInt32(value);
                if constexpr (std::is_same_v<T, DotNetDateTime>) out.writeUInt64(value.toBinary());
                if constexpr (std::is_same_v<T, IntList>) {
                    if (value) {
                        // Only the reference goes among the root's values. The list itself has to
                        // wait until the last member is written, because the values of one object
                        // must follow each other without a break.
                        out.writeMemberReference(lists.idOf(value));
                    } else {
                        out.writeObjectNull();
                    }
                }
            },
            field);
    }
    lists.writeObjects(out);
    out.writeMessageEnd();
    return out.release();
}

// Works in two stages: readGraph checks the stream's form and limits without knowing the record,
// then RecordDecoder checks that it holds a GameData. An error from either stage is returned
// unchanged.
Result<GameData> decodeGameData(std::span<const std::uint8_t> bytes) {
    static const nrbf::ReadLimits kLimits = saveFileLimits();
    const Result<nrbf::Graph> graph = nrbf::readGraph(bytes, kLimits);
    if (!graph) return graph.error();
    return RecordDecoder(graph.value()).decode();
}

std::filesystem::path gameDataPath(const std::filesystem::path& dataFolder) { return dataFolder / kGameDataFileName; }

// Returns false with the existing file untouched when the encoded record can't be decoded again.
// The test asks only whether decoding succeeds; it doesn't compare the values. The failure pointer
// may be null when the caller doesn't need the reason.
bool saveGameDataFile(const std::filesystem::path& file, const GameData& data, std::error_code* failure) {
    const std::vector<std::uint8_t> bytes = encodeGameData(data);
    // Never replace a readable file with one that could not be read back.
    if (!decodeGameData(bytes).ok()) {
        // Whatever reason the decoder gave is dropped here: the caller sees value_too_large for
        // each record that fails the test.
        if (failure) *failure = std::make_error_code(std::errc::value_too_large);
        return false;
    }
    return engine::writeFileAtomically(file, bytes, failure);
}

// The two kinds of error mean different things to gameDataController::load. One with a system
// error says the file could not be read, and saving then stays off for the run or, for ENOENT,
// there is simply no save yet; one without says the contents are damaged, and the file is set
// aside.
Result<GameData> loadGameDataFile(const std::filesystem::path& file) {
    const Result<std::vector<std::uint8_t>> bytes = engine::readFileBytes(file, kMaxGameDataFileBytes);
    if (!bytes) return bytes.error();
    return decodeGameData(bytes.value());
}

// The ordered JSON type keeps keys in the order they are added, so the output follows kFields
// instead of the alphabet.
nlohmann::ordered_json gameDataToJson(const GameData& data) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const AnyField& field : kFields) {
        std::visit([&](const auto& f) { json[std::string(f.name)] = toJson((data.*f.get)()); }, field);
    }
    return json;
}
