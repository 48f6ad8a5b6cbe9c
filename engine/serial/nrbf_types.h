#pragma once
// The enumerations and type descriptions of the .NET Remoting Binary Format [MS-NRBF], the
// stream format of .NET's BinaryFormatter. Numbers are the ones the format puts on the wire.

#include <cstdint>
#include <string>

namespace engine::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or array element is typed in a class or array record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The declared type of one member (or of an array's elements). primitiveType is meaningful for
// Primitive and PrimitiveArray, className for SystemClass and Class, libraryId for Class.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null;
    std::string className;
    std::int32_t libraryId = 0;

    static MemberType primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType primitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, 0}; }
    static MemberType systemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0}; }

    friend bool operator==(const MemberType&, const MemberType&) = default;
};

// "ClassWithId", ...; "record type 99" for numbers the format does not define.
std::string recordTypeName(std::uint8_t type);
// "Int32", ...; "primitive type 99" for numbers the format does not define.
std::string primitiveTypeName(std::uint8_t type);
// True for the primitive types a value can have (not Null, String or undefined numbers).
bool isValuePrimitive(std::uint8_t type);
// A short description for messages: "Int32", "string", "class System.Foo", "Int32[]", ...
std::string describeMemberType(const MemberType& type);

}  // namespace engine::nrbf
