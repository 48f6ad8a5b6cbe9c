#include "engine/serial/nrbf_types.h"

#include <array>
#include <string_view>

namespace engine::nrbf {

std::string recordTypeName(std::uint8_t type) {
    static constexpr std::array<std::string_view, 23> kNames{"SerializationHeader",
                                                             "ClassWithId",
                                                             "SystemClassWithMembers",
                                                             "ClassWithMembers",
                                                             "SystemClassWithMembersAndTypes",
                                                             "ClassWithMembersAndTypes",
                                                             "BinaryObjectString",
                                                             "BinaryArray",
                                                             "MemberPrimitiveTyped",
                                                             "MemberReference",
                                                             "ObjectNull",
                                                             "MessageEnd",
                                                             "BinaryLibrary",
                                                             "ObjectNullMultiple256",
                                                             "ObjectNullMultiple",
                                                             "ArraySinglePrimitive",
                                                             "ArraySingleObject",
                                                             "ArraySingleString",
                                                             "",
                                                             "",
                                                             "",
                                                             "MethodCall",
                                                             "MethodReturn"};
    if (type < kNames.size() && !kNames[type].empty()) return std::string(kNames[type]);
    return "record type " + std::to_string(type);
}

std::string primitiveTypeName(std::uint8_t type) {
    static constexpr std::array<std::string_view, 19> kNames{"",       "Boolean", "Byte",   "Char",  "",       "Decimal",  "Double",
                                                             "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
                                                             "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    if (type < kNames.size() && !kNames[type].empty()) return std::string(kNames[type]);
    return "primitive type " + std::to_string(type);
}

bool isValuePrimitive(std::uint8_t type) { return type >= 1 && type <= 16 && type != 4; }

std::string describeMemberType(const MemberType& type) {
    const auto primitive = primitiveTypeName(static_cast<std::uint8_t>(type.primitiveType));
    switch (type.binaryType) {
    case BinaryType::Primitive:
        return primitive;
    case BinaryType::String:
        return "string";
    case BinaryType::Object:
        return "object";
    case BinaryType::SystemClass:
    case BinaryType::Class:
        return "class " + type.className;
    case BinaryType::ObjectArray:
        return "object[]";
    case BinaryType::StringArray:
        return "string[]";
    case BinaryType::PrimitiveArray:
        return primitive + "[]";
    }
    return "binary type " + std::to_string(static_cast<int>(type.binaryType));
}

}  // namespace engine::nrbf
