/*
 * Turns the bytes of a serialized stream into a checked Graph, or into an error that names a
 * record and its offset. readGraph runs a one-use Parser that makes a single forward pass: parse
 * takes the top-level records, and readObject, readSlot and the class and array readers call one
 * another for nested ones. Objects are stored flat in graph_ and slots hold only ids, so a
 * reference may point forward; resolve therefore checks references after the last record. place_
 * follows the current record so that fail, which throws, can say where.
 */
#include "engine/serial/nrbf_reader.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace engine::nrbf {
namespace {

// Thrown inside the parser only, so that each read needs no error plumbing; readGraph turns
// it into a Result before it can leave this file.
struct ParseFailure {
    SerialError error;
};

// Streams each part as text. A std::uint8_t would print as a character, so callers wrap such
// values in int{}.
template <class... Parts>
std::string concat(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    return text.str();
}

// Takes the raw byte, since a stream may hold values that no enumerator names; those reach the
// default and are refused.
bool isObjectRecord(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        return true;
    default:
        return false;
    }
}

// Fewest bytes a value of the type takes, so an array's length can be checked against the
// bytes left before anything is allocated for it.
std::size_t minimumSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Single-byte types, and also Char and Decimal, whose length varies but is at least one byte.
    default:
        return 1;
    }
}

// Whether a reference to target may stand in a slot of the declared type. Nulls never get here,
// because checkValue returns before calling it.
bool fits(const MemberType& declared, const Object& target) {
    const auto* array = std::get_if<ArrayObject>(&target.body);
    switch (declared.binaryType) {
    case BinaryType::Object:
        return true;
    case BinaryType::String:
        return std::holds_alternative<StringObject>(target.body);
    case BinaryType::SystemClass:
    case BinaryType::Class:
        return std::holds_alternative<ClassObject>(target.body);
    case BinaryType::ObjectArray:
        // Accepts string arrays as well, since their elements are references too; only arrays of
        // primitives are kept out.
        return array && array->elementType.binaryType != BinaryType::Primitive;
    case BinaryType::StringArray:
        return array && array->elementType.binaryType == BinaryType::String;
    case BinaryType::PrimitiveArray:
        return array && array->elementType.binaryType == BinaryType::Primitive &&
               array->elementType.primitiveType == declared.primitiveType;
    // Primitive values are stored in the slot itself, so no reference can fit such a slot.
    case BinaryType::Primitive:
        break;
    }
    return false;
}

std::string describeObject(const Object& object) {
    if (const auto* cls = std::get_if<ClassObject>(&object.body)) return "an object of class " + cls->metadata->name;
    if (const auto* array = std::get_if<ArrayObject>(&object.body)) return "an array of " + describeMemberType(array->elementType);
    return "a string";
}

// Strings hold no values, so they share one empty vector, which lets rejectCycles treat every
// object alike and keep a reference to the result.
const std::vector<Value>& valuesOf(const Object& object) {
    static const std::vector<Value> kNone;
    if (const auto* cls = std::get_if<ClassObject>(&object.body)) return cls->members;
    if (const auto* array = std::get_if<ArrayObject>(&object.body)) return array->elements;
    return kNone;
}

// Used for one stream and then dropped. Throughout, pos_ stays at or below in_.size() and values_
// at or below limits_.maxValues, which the unsigned subtractions rely on.
class Parser {
public:
    Parser(std::span<const std::uint8_t> in, const ReadLimits& limits) : in_(in), limits_(limits) {}

    Graph parse() {
        if (in_.size() > limits_.maxStreamBytes) {
            fail(concat("is ", in_.size(), " bytes long, more than the limit of ", limits_.maxStreamBytes));
        }
        if (beginRecord() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            fail("a stream must start with a SerializationHeader record");
        }
        graph_.header.rootId = readInt32("root id");
        graph_.header.headerId = readInt32("header id");
        graph_.header.majorVersion = readInt32("major version");
        graph_.header.minorVersion = readInt32("minor version");
        if (graph_.header.majorVersion != 1 || graph_.header.minorVersion != 0) {
            fail(concat("format version ", graph_.header.majorVersion, ".", graph_.header.minorVersion, " is not 1.0"));
        }
        for (;;) {
            const std::uint8_t type = beginRecord();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                readLibrary();
            } else if (isObjectRecord(type)) {
                readObject(static_cast<RecordType>(type));
            } else {
                fail("cannot stand between objects");
            }
        }
        // MessageEnd must be the last byte; whatever follows it is refused rather than ignored.
        if (pos_ != in_.size()) fail(concat("trailing data after the end of the stream (", in_.size() - pos_, " bytes)"));
        resolve();
        // graph_ is a member, so without the move it would be copied. The parser cannot be used
        // again after this.
        return std::move(graph_);
    }

private:
    // Where errors point: the record being read (type -1 before the first byte of one).
    struct Place {
        int type = -1;
        std::size_t offset = 0;
    };

    // Puts the enclosing record back as the place of errors once a nested record is done.
    struct PlaceRestorer {
        Parser& parser;
        Place saved;
        ~PlaceRestorer() { parser.place_ = saved; }
    };

    // The record name and offset are copied into the exception before the stack unwinds, so a
    // PlaceRestorer running during the unwinding does not change what the error says.
    [[noreturn]] void fail(std::string problem) const {
        const std::string record = place_.type < 0 ? "stream" : recordTypeName(static_cast<std::uint8_t>(place_.type));
        throw ParseFailure{{record, place_.offset, std::move(problem)}};
    }

    // Reads the type byte of the record at the read position and makes it the place of errors.
    std::uint8_t beginRecord() {
        // The type stays -1 until a byte is known to exist, so an early end is reported against
        // the stream and not against the previous record.
        place_ = {-1, pos_};
        if (pos_ == in_.size()) fail("ends where a record should start");
        const std::uint8_t type = in_[pos_++];
        place_.type = type;
        return type;
    }

    // ---- Plain fields -----------------------------------------------------------------------

    void need(std::size_t count, std::string_view what) const {
        // Compares with the bytes left instead of adding count to pos_, a sum that could wrap for
        // a huge count.
        const std::size_t left = in_.size() - pos_;
        if (left < count) {
            fail(concat("truncated in its ", what, " (needs ", count, " bytes at offset ", pos_, ", ", left, " left)"));
        }
    }

    std::uint8_t readByte(std::string_view what) {
        need(1, what);
        return in_[pos_++];
    }

    // The first byte is the lowest: 2A 01 with size 2 gives 0x012A, or 298. Bytes are widened to
    // 64 bits before the shift, which reaches 56 for the last of eight.
    std::uint64_t readLittleEndian(std::size_t size, std::string_view what) {
        need(size, what);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{in_[pos_ + i]} << (8 * i);
        pos_ += size;
        return value;
    }

    std::int32_t readInt32(std::string_view what) {
        // Four FF bytes become 0xFFFFFFFF and then -1; going through the unsigned 32-bit type
        // keeps the bit pattern.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(readLittleEndian(4, what)));
    }

    std::size_t readCount(std::string_view what, std::size_t limit) {
        const std::int32_t count = readInt32(what);
        // Tested before the cast, since -1 as a std::size_t would be an enormous count.
        if (count < 0) fail(concat(what, " is negative (", count, ")"));
        if (static_cast<std::size_t>(count) > limit) fail(concat(what, " ", count, " exceeds the limit of ", limit));
        return static_cast<std::size_t>(count);
    }

    std::int32_t readId(std::string_view what) {
        const std::int32_t id = readInt32(what);
        if (id == 0) fail(concat(what, " is 0, which names nothing"));
        return id;
    }

    // A length-prefixed UTF-8 string: the byte length in 7-bit groups, low group first, at most
    // five bytes, then the bytes.
    std::string readString(std::string_view what) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t group = readByte(what);
            // Four groups have already given 28 bits, so the fifth may add only three more, for at
            // most 2^31 - 1. The test also refuses a set continuation bit here, which is what ends
            // the loop by the fifth byte.
            if (i == 4 && group > 0x07) fail(concat(what, " has an invalid length prefix"));
            // For AC 02 the first group gives 0x2C, or 44, and the second 2 << 7, or 256: a length
            // of 300.
            length |= std::uint32_t{group & 0x7fu} << (7 * i);
            if ((group & 0x80) == 0) break;
        }
        if (length > limits_.maxStringBytes) {
            fail(concat(what, " is ", length, " bytes long, more than the limit of ", limits_.maxStringBytes));
        }
        // Must come before the string is built, because the constructor reads length bytes
        // straight from the input.
        need(length, what);
        std::string text(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    // One UTF-8 encoded character, as .NET writes a Char.
    std::uint64_t readChar() {
        const std::uint8_t lead = readByte("Char value");
        // The lead byte's high bits tell how many bytes follow, from 0 to 3; a byte that can only
        // continue a character gives -1.
        const int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;
        if (extra < 0) fail("Char value is not UTF-8");
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three further
        // bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
        std::uint32_t codePoint = extra == 0 ? lead : lead & (0x3fu >> extra);
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t next = readByte("Char value");
            if ((next & 0xc0) != 0x80) fail("Char value is not UTF-8");
            codePoint = (codePoint << 6) | (next & 0x3fu);
        }
        return codePoint;
    }

    // Reads the bare value with no record type in front, so the caller must already know the type
    // from the class, the array or a type byte.
    Primitive readPrimitive(PrimitiveType type) {
        Primitive value;
        value.type = type;
        switch (type) {
        case PrimitiveType::Char:
            value.bits = readChar();
            break;
        case PrimitiveType::Decimal:
            value.decimal = readString("Decimal value");
            break;
        case PrimitiveType::Null:
        case PrimitiveType::String:
            fail("a value cannot have primitive type " + primitiveTypeName(static_cast<std::uint8_t>(type)));
        default:
            // For the types left here the minimum size is the exact size, so a type of another
            // width needs its own entry in minimumSize or a case above.
            value.bits = readLittleEndian(minimumSize(type), "value");
            break;
        }
        return value;
    }

    // Refuses any byte that isValuePrimitive does not accept before the cast, so later switches
    // see only types a value can have.
    PrimitiveType readPrimitiveType() {
        const std::uint8_t type = readByte("primitive type");
        if (!isValuePrimitive(type)) fail(primitiveTypeName(type) + " is not the type of a value");
        return static_cast<PrimitiveType>(type);
    }

    BinaryType readBinaryType() {
        const std::uint8_t type = readByte("member type");
        if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) fail(concat("member type ", int{type}, " is not defined"));
        return static_cast<BinaryType>(type);
    }

    // The part of a member type that follows its binary type, when that kind has one.
    void readTypeDetail(MemberType& type) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            type.primitiveType = readPrimitiveType();
            break;
        case BinaryType::SystemClass:
            type.className = readString("member class name");
            break;
        case BinaryType::Class:
            type.className = readString("member class name");
            type.libraryId = readId("member library id");
            break;
        default:
            break;
        }
    }

    // ---- Bookkeeping ------------------------------------------------------------------------

    void countValues(std::size_t count) {
        // Written as a subtraction so that adding count cannot overflow. The budget spans the
        // whole stream, which stops many small records with long null runs from growing the graph
        // without bound.
        if (count > limits_.maxValues - values_) fail(concat("holds more than ", limits_.maxValues, " values in all"));
        values_ += count;
    }

    // Registers the object of the current record and returns its position in the graph.
    std::size_t addObject(std::int32_t id) {
        // Libraries and objects share one budget, and readLibrary makes the same test.
        if (graph_.objects.size() + graph_.libraries.size() >= limits_.maxObjects) {
            fail(concat("the stream holds more than ", limits_.maxObjects, " objects"));
        }
        // The id is mapped to the position the object takes on the next line, so nothing may be
        // added to objects in between.
        if (!graph_.indexById.emplace(id, graph_.objects.size()).second) fail(concat("object id ", id, " is defined twice"));
        // Takes type and offset from place_, so it must run before any nested record is read. The
        // body is a placeholder until the caller fills it.
        graph_.objects.push_back(Object{id, static_cast<RecordType>(place_.type), place_.offset, {}});
        // A position rather than a reference, because nested objects grow the vector and may move
        // its elements.
        return graph_.objects.size() - 1;
    }

    void readLibrary() {
        const std::int32_t id = readId("library id");
        std::string name = readString("library name");
        if (graph_.objects.size() + graph_.libraries.size() >= limits_.maxObjects) {
            fail(concat("the stream holds more than ", limits_.maxObjects, " objects"));
        }
        // Moving the name into emplace is fine even for a duplicate id, since the failure message
        // uses only the id.
        if (!graph_.libraries.emplace(id, std::move(name)).second) fail(concat("library id ", id, " is defined twice"));
    }

    // ---- Objects ----------------------------------------------------------------------------

    // Reads the object record whose type byte was just read and returns the object's id.
    std::int32_t readObject(RecordType type) {
        // Nested records recurse through readSlot, so this bounds the call stack. With a limit of
        // 3, a fourth object inside the third is refused.
        if (depth_ >= limits_.maxDepth) fail(concat("records nest more than ", limits_.maxDepth, " deep"));
        ++depth_;
        const std::int32_t id = readObjectBody(type);
        // Skipped when a read throws, which does no harm because the parser is then abandoned.
        --depth_;
        return id;
    }

    std::int32_t readObjectBody(RecordType type) {
        switch (type) {
        case RecordType::ClassWithId: {
            const std::int32_t id = readId("object id");
            // Names the object whose record first described the class; a ClassWithId record brings
            // only its own id and values.
            const std::int32_t metadataId = readInt32("metadata id");
            const auto metadata = metadataById_.find(metadataId);
            if (metadata == metadataById_.end()) fail(concat("metadata id ", metadataId, " names no earlier class record"));
            readClassObject(id, metadata->second);
            return id;
        }
        case RecordType::SystemClassWithMembers:
            return readClassRecord(true, false);
        case RecordType::ClassWithMembers:
            return readClassRecord(false, false);
        case RecordType::SystemClassWithMembersAndTypes:
            return readClassRecord(true, true);
        case RecordType::ClassWithMembersAndTypes:
            return readClassRecord(false, true);
        case RecordType::BinaryObjectString: {
            const std::int32_t id = readId("object id");
            std::string value = readString("string value");
            // The string is read completely before its object is registered, and having no nested
            // records it needs no slot kept for later.
            graph_.objects[addObject(id)].body = StringObject{std::move(value)};
            return id;
        }
        case RecordType::ArraySinglePrimitive: {
            const std::int32_t id = readId("object id");
            const std::size_t length = readCount("array length", limits_.maxArrayLength);
            readArray(id, MemberType::primitive(readPrimitiveType()), length);
            return id;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const std::int32_t id = readId("object id");
            const std::size_t length = readCount("array length", limits_.maxArrayLength);
            MemberType element;
            // Both kinds are read alike; only the declared element type differs, and fits enforces
            // it once the graph is complete.
            element.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            readArray(id, element, length);
            return id;
        }
        case RecordType::BinaryArray:
            return readBinaryArray();
        default:
            break;
        }
        fail("is not an object record");
    }

    std::int32_t readClassRecord(bool isSystem, bool typed) {
        const std::int32_t id = readId("object id");
        auto metadata = std::make_shared<ClassMetadata>();
        metadata->isSystem = isSystem;
        metadata->name = readString("class name");
        const std::size_t count = readCount("member count", limits_.maxMembers);
        // Each name takes at least its one-byte length prefix, so a count of 500 with 40 bytes
        // left is refused before space is reserved.
        need(count, "member names");
        metadata->memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i) metadata->memberNames.push_back(readString("member name"));
        // The views point into memberNames, which is not changed while the set exists. Unique
        // names keep memberIndex unambiguous.
        const std::unordered_set<std::string_view> distinct(metadata->memberNames.begin(), metadata->memberNames.end());
        if (distinct.size() != count) fail("names a member twice");
        if (typed) {
            need(count, "member types");
            metadata->memberTypes.resize(count);
            // The stream lists every member's kind first and the details afterwards, so the two
            // loops cannot be merged.
            for (MemberType& type : metadata->memberTypes) type.binaryType = readBinaryType();
            for (MemberType& type : metadata->memberTypes) readTypeDetail(type);
        }
        if (!isSystem) metadata->libraryId = readId("library id");
        // Stored before the members are read, so that an object nested in them can already use
        // this class through ClassWithId.
        metadataById_[id] = metadata;
        readClassObject(id, std::move(metadata));
        return id;
    }

    // Holds its own share of the metadata, which keeps the type references below valid while
    // nested records add entries to metadataById_.
    void readClassObject(std::int32_t id, std::shared_ptr<const ClassMetadata> metadata) {
        // Registered before its members, so an outer object precedes its nested ones in
        // graph_.objects.
        const std::size_t slot = addObject(id);
        const std::size_t count = metadata->memberNames.size();
        countValues(count);
        std::vector<Value> members;
        members.reserve(count);
        while (members.size() < count) {
            const MemberType& type = metadata->memberType(members.size());
            // Primitive members stand as bare values, while every other slot starts with a record
            // type byte.
            if (type.binaryType == BinaryType::Primitive) {
                members.emplace_back(readPrimitive(type.primitiveType));
                continue;
            }
            const auto [value, run] = readSlot(type, count - members.size());
            // Starts at 1 because the first slot is already known not to be primitive. With two
            // members read and a run of 3, members 3 and 4 are checked, counted from 0.
            for (std::size_t i = 1; i < run; ++i) {
                if (metadata->memberType(members.size() + i).binaryType == BinaryType::Primitive) {
                    fail("a null run covers primitive member '" + metadata->memberNames[members.size() + i] + "'");
                }
            }
            // The run exceeds 1 only for nulls, so repeating the value never duplicates an object.
            members.insert(members.end(), run, value);
        }
        // Indexed afresh, because the nested reads may have moved the vector's elements.
        graph_.objects[slot].body = ClassObject{std::move(metadata), std::move(members)};
    }

    std::int32_t readBinaryArray() {
        const std::int32_t id = readId("object id");
        const std::uint8_t shape = readByte("array shape");
        if (shape > 5) fail(concat("array shape ", int{shape}, " is not defined"));
        const std::int32_t rank = readInt32("rank");
        // With the rank fixed at 1, exactly one length follows and at most one lower bound.
        if (rank != 1) fail(concat("arrays of rank ", rank, " are not supported"));
        const std::size_t length = readCount("array length", limits_.maxArrayLength);
        const bool hasLowerBound = shape >= 3;  // the "offset" shapes
        if (hasLowerBound) {
            const std::int32_t lowerBound = readInt32("lower bound");
            if (lowerBound != 0) fail(concat("arrays with lower bound ", lowerBound, " are not supported"));
        }
        MemberType element;
        element.binaryType = readBinaryType();
        // The element type comes after the length and the bound, so those must be consumed first
        // even though only bound 0 is accepted.
        readTypeDetail(element);
        readArray(id, std::move(element), length);
        return id;
    }

    void readArray(std::int32_t id, MemberType elementType, std::size_t length) {
        const std::size_t slot = addObject(id);
        countValues(length);
        std::vector<Value> elements;
        if (elementType.binaryType == BinaryType::Primitive) {
            // Ten Int32 elements need 40 bytes; a shorter remainder fails here before space for
            // the elements is reserved.
            need(length * minimumSize(elementType.primitiveType), "elements");
            elements.reserve(length);
            for (std::size_t i = 0; i < length; ++i) elements.emplace_back(readPrimitive(elementType.primitiveType));
        } else {
            // Null runs let a few bytes stand for many elements, so only the bytes left bound the
            // first allocation; the value budget bounds the rest.
            elements.reserve(std::min(length, in_.size() - pos_));
            while (elements.size() < length) {
                const auto [value, run] = readSlot(elementType, length - elements.size());
                elements.insert(elements.end(), run, value);
            }
        }
        graph_.objects[slot].body = ArrayObject{std::move(elementType), std::move(elements)};
    }

    // Reads the records that fill the next slot of reference type: one value, or a run of
    // nulls covering up to slotsLeft slots. Libraries may come first.
    std::pair<Value, std::size_t> readSlot(const MemberType& declared, std::size_t slotsLeft) {
        // A nested record moves place_; restoring it on return makes later errors in the outer
        // object name the outer record again.
        const PlaceRestorer restorer{*this, place_};
        for (;;) {
            const auto type = static_cast<RecordType>(beginRecord());
            switch (type) {
            case RecordType::BinaryLibrary:
                readLibrary();
                // Goes back to the loop and not just out of the switch: a library fills no slot,
                // so the next record is tried.
                continue;
            case RecordType::ObjectNull:
                return {Null{}, 1};
            case RecordType::ObjectNullMultiple256:
                return {Null{}, nullRun(readByte("null count"), slotsLeft)};
            case RecordType::ObjectNullMultiple:
                return {Null{}, nullRun(readInt32("null count"), slotsLeft)};
            case RecordType::MemberReference:
                return {Reference{readId("referenced id")}, 1};
            case RecordType::MemberPrimitiveTyped:
                // The value carries its own type, so it is accepted only where the slot is
                // declared Object, as it is for members without declared types.
                if (declared.binaryType != BinaryType::Object) {
                    fail("a primitive cannot stand for a value of type " + describeMemberType(declared));
                }
                return {readPrimitive(readPrimitiveType()), 1};
            default:
                // The nested object goes into graph_ as its own entry and the slot keeps its id,
                // just as if the stream had held a reference.
                if (isObjectRecord(static_cast<std::uint8_t>(type))) return {Reference{readObject(type)}, 1};
                fail("cannot stand for a member or element value");
            }
        }
    }

    // Takes a 64-bit count so that both the one-byte and the signed 32-bit form fit, and a
    // negative count is still negative when tested. The upper bound keeps a run from passing the
    // end of its object.
    std::size_t nullRun(std::int64_t count, std::size_t slotsLeft) {
        if (count < 1 || static_cast<std::uint64_t>(count) > slotsLeft) {
            fail(concat("a run of ", count, " nulls does not fit the ", slotsLeft, " slots left"));
        }
        return static_cast<std::size_t>(count);
    }

    // ---- Checks over the whole graph --------------------------------------------------------

    void resolve() {
        if (!graph_.find(graph_.header.rootId)) {
            // The root id was read from the header, the first record, so the error points there.
            place_ = {0, 0};
            fail(concat("root object ", graph_.header.rootId, " is never defined"));
        }
        for (const Object& object : graph_.objects) {
            // Reading is over, so place_ is set again to the record of the object being checked.
            place_ = {static_cast<int>(object.record), object.offset};
            if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
                const ClassMetadata& metadata = *cls->metadata;
                if (!metadata.isSystem) checkLibrary(metadata.libraryId, metadata.name);
                for (std::size_t i = 0; i < cls->members.size(); ++i) {
                    // The slot's name is passed as a function, so its text is built only when a
                    // check fails.
                    checkValue(cls->members[i], metadata.memberType(i), [&] { return "member '" + metadata.memberNames[i] + "'"; });
                }
            } else if (const auto* array = std::get_if<ArrayObject>(&object.body)) {
                for (std::size_t i = 0; i < array->elements.size(); ++i) {
                    checkValue(array->elements[i], array->elementType, [&] { return concat("element ", i); });
                }
            }
        }
        // Must come last: the walk relies on every reference having a target, as the loop above
        // has confirmed.
        rejectCycles();
    }

    void checkLibrary(std::int32_t libraryId, const std::string& className) const {
        if (!graph_.libraries.contains(libraryId)) {
            fail(concat("class ", className, " names library ", libraryId, ", which the stream never defines"));
        }
    }

    template <class SlotName>
    void checkValue(const Value& value, const MemberType& declared, const SlotName& slotName) const {
        // Checked even when the slot holds a null, because the declared type itself names the
        // library.
        if (declared.binaryType == BinaryType::Class) checkLibrary(declared.libraryId, declared.className);
        const auto* reference = std::get_if<Reference>(&value);
        if (!reference) return;
        const Object* target = graph_.find(reference->id);
        if (!target) fail(concat(slotName(), " refers to object ", reference->id, ", which the stream never defines"));
        if (!fits(declared, *target)) {
            fail(concat(slotName(), " is declared ", describeMemberType(declared), " but object ", reference->id, " is ",
                        describeObject(*target)));
        }
    }

    // Walks the references depth-first without recursion, so a long chain cannot exhaust the stack.
    void rejectCycles() {
        enum class Mark : std::uint8_t { Unvisited, OnPath, Done };
        std::vector<Mark> marks(graph_.objects.size(), Mark::Unvisited);
        std::vector<std::pair<std::size_t, std::size_t>> path;  // object, next value to follow
        // Starts from every object and not only the root, so cycles the root cannot reach are
        // found too.
        for (std::size_t start = 0; start < graph_.objects.size(); ++start) {
            if (marks[start] != Mark::Unvisited) continue;
            marks[start] = Mark::OnPath;
            path.emplace_back(start, 0);
            while (!path.empty()) {
                const std::size_t index = path.back().first;
                const std::vector<Value>& values = valuesOf(graph_.objects[index]);
                if (path.back().second == values.size()) {
                    // Everything reachable from this object has been followed without a cycle, so
                    // later references to it need no second walk.
                    marks[index] = Mark::Done;
                    path.pop_back();
                    continue;
                }
                // Advances before going deeper, so the walk resumes at the next value when it
                // returns to this object.
                const Value& value = values[path.back().second++];
                const auto* reference = std::get_if<Reference>(&value);
                if (!reference) continue;
                const std::size_t target = graph_.indexById.at(reference->id);
                // A target on the current path leads back to this object: with 1 holding 2 and 2
                // holding 1, the walk from 1 fails at 2. An object that refers to itself is caught
                // here as well. A Done target is merely shared, which is allowed.
                if (marks[target] == Mark::OnPath) {
                    place_ = {static_cast<int>(graph_.objects[index].record), graph_.objects[index].offset};
                    fail(concat("its reference to object ", reference->id, " closes a cycle"));
                }
                if (marks[target] == Mark::Unvisited) {
                    marks[target] = Mark::OnPath;
                    path.emplace_back(target, 0);
                }
            }
        }
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    // A reference, so the limits must outlive the parser; readGraph's parameter does.
    const ReadLimits& limits_;
    Place place_;
    int depth_ = 0;
    std::size_t values_ = 0;
    Graph graph_;
    // Keyed by the id of the object whose record described the class. Objects of one class share
    // the description.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadataById_;
};

}  // namespace

Result<Graph> readGraph(std::span<const std::uint8_t> stream, const ReadLimits& limits) {
    try {
        // The graph owns copies of its strings and values, so the stream's bytes need not outlive
        // this call.
        return Parser(stream, limits).parse();
    } catch (const ParseFailure& failure) {
        return failure.error;
    } catch (const std::bad_alloc&) {
        return SerialError{"stream", 0, "needs more memory than is available"};
    }
}

}  // namespace engine::nrbf
