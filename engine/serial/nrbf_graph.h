#pragma once
// The object graph of one [MS-NRBF] stream, as read by readGraph (nrbf_reader.h): every
// object by id, with its class description, member values and the record that defined it.
// Values that name other objects hold their id; look the object up with Graph::find.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/serial/nrbf_types.h"

namespace engine::nrbf {

// A primitive value as the stream holds it.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    // The value's bytes, zero-extended: integers, floating-point bit patterns, Char's code point,
    // the raw 64 bits of a DateTime (see DotNetDateTime) or TimeSpan.
    std::uint64_t bits = 0;
    std::string decimal;  // Decimal only: the text the stream carries

    bool asBoolean() const { return bits != 0; }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
};

struct Null {};
struct Reference {
    std::int32_t id = 0;
};
using Value = std::variant<Null, Primitive, Reference>;

// The shape of a class as a class record describes it; shared by every object of that class.
struct ClassMetadata {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty for records that carry no member types
    bool isSystem = false;                // system classes need no library
    std::int32_t libraryId = 0;

    // Position of the member called memberName, or memberNames.size() when there is none.
    std::size_t memberIndex(std::string_view memberName) const;
    // The declared type of member i; Object for records that carry no member types.
    const MemberType& memberType(std::size_t i) const;
};

struct ClassObject {
    std::shared_ptr<const ClassMetadata> metadata;
    std::vector<Value> members;  // one per member name, in the same order

    // The value of the member called name, or null when the class has no such member.
    const Value* member(std::string_view name) const;
};

struct StringObject {
    std::string value;  // UTF-8 as the stream carries it
};

struct ArrayObject {
    MemberType elementType;
    std::vector<Value> elements;
};

struct Object {
    std::int32_t id = 0;
    RecordType record = RecordType::ClassWithId;  // the record that defined the object
    std::size_t offset = 0;                       // where that record starts in the stream
    std::variant<ClassObject, StringObject, ArrayObject> body;
};

struct StreamHeader {
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::int32_t majorVersion = 1;
    std::int32_t minorVersion = 0;
};

// A checked graph: the root exists, every reference names an object of the stream whose kind
// fits the member's declared type, every library named is defined, and no object reaches
// itself. Objects may be shared by several references.
struct Graph {
    StreamHeader header;
    std::map<std::int32_t, std::string> libraries;  // library id -> assembly name
    std::vector<Object> objects;                    // in stream order
    std::unordered_map<std::int32_t, std::size_t> indexById;

    const Object* find(std::int32_t id) const;
    const Object& root() const { return *find(header.rootId); }
};

}  // namespace engine::nrbf
