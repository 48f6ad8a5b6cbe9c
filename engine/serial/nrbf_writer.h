#pragma once
// Writes [MS-NRBF] records one after another, as .NET's BinaryFormatter lays them out. The
// caller decides the graph's order and ids; the writer only encodes. Records the reader
// accepts but BinaryFormatter never needs for our data (strings, null runs, untyped
// classes, ...) are left out; writeByte/writeInt32/writeString let a caller compose them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf_types.h"

namespace engine::nrbf {

// The header part every class record starts with.
struct ClassInfo {
    std::int32_t objectId = 0;
    std::string name;
    std::vector<std::string> memberNames;
};

class Writer {
public:
    // ---- Records ----
    // rootId names the object the stream stands for; BinaryFormatter writes headerId -1.
    void writeHeader(std::int32_t rootId, std::int32_t headerId = -1);
    void writeLibrary(std::int32_t libraryId, std::string_view name);
    // memberTypes has one entry per member name. Member values follow, in member order.
    void writeClassWithMembersAndTypes(const ClassInfo& info, std::span<const MemberType> memberTypes, std::int32_t libraryId);
    void writeSystemClassWithMembersAndTypes(const ClassInfo& info, std::span<const MemberType> memberTypes);
    // Another object of the class whose record carried object id metadataId.
    void writeClassWithId(std::int32_t objectId, std::int32_t metadataId);
    void writeMemberReference(std::int32_t objectId);
    void writeObjectNull();
    void writeArraySinglePrimitive(std::int32_t objectId, std::span<const std::int32_t> values);
    void writeMessageEnd();

    // ---- Member values of primitive type (written without a record header) ----
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }
    void writeInt32(std::int32_t value);
    void writeUInt64(std::uint64_t value);  // also DateTime, in DotNetDateTime::toBinary form

    // ---- Fields ----
    void writeByte(std::uint8_t value) { bytes_.push_back(value); }
    // Length-prefixed UTF-8: the byte length in 7-bit groups, then the bytes.
    void writeString(std::string_view text);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> release() { return std::move(bytes_); }

private:
    void writeRecordType(RecordType type) { writeByte(static_cast<std::uint8_t>(type)); }
    void writeClassInfo(const ClassInfo& info);
    void writeMemberTypes(std::span<const MemberType> memberTypes);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::nrbf
