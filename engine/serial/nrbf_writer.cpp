/*
 * Appends each record to one byte buffer: a record type byte, then its fields in a fixed order.
 * The record methods reduce to writeByte, writeInt32 and writeString, so integer byte order and
 * string lengths are settled in one place. Nothing is checked or patched afterwards, so the calls
 * must come in stream order: the header first, a class record before any writeClassWithId that
 * names it, member values right after their class record, and writeMessageEnd last.
 */
#include "engine/serial/nrbf_writer.h"

namespace engine::nrbf {

void Writer::writeHeader(std::int32_t rootId, std::int32_t headerId) {
    writeRecordType(RecordType::SerializedStreamHeader);
    writeInt32(rootId);
    writeInt32(headerId);
    writeInt32(1);  // major version
    writeInt32(0);  // minor version
}

void Writer::writeLibrary(std::int32_t libraryId, std::string_view name) {
    writeRecordType(RecordType::BinaryLibrary);
    writeInt32(libraryId);
    writeString(name);
}

void Writer::writeClassWithMembersAndTypes(const ClassInfo& info, std::span<const MemberType> memberTypes, std::int32_t libraryId) {
    writeRecordType(RecordType::ClassWithMembersAndTypes);
    writeClassInfo(info);
    writeMemberTypes(memberTypes);
    writeInt32(libraryId);
}

void Writer::writeSystemClassWithMembersAndTypes(const ClassInfo& info, std::span<const MemberType> memberTypes) {
    writeRecordType(RecordType::SystemClassWithMembersAndTypes);
    writeClassInfo(info);
    writeMemberTypes(memberTypes);
}

void Writer::writeClassWithId(std::int32_t objectId, std::int32_t metadataId) {
    writeRecordType(RecordType::ClassWithId);
    writeInt32(objectId);
    writeInt32(metadataId);
}

void Writer::writeMemberReference(std::int32_t objectId) {
    writeRecordType(RecordType::MemberReference);
    writeInt32(objectId);
}

void Writer::writeObjectNull() { writeRecordType(RecordType::ObjectNull); }

void Writer::writeArraySinglePrimitive(std::int32_t objectId, std::span<const std::int32_t> values) {
    writeRecordType(RecordType::ArraySinglePrimitive);
    writeInt32(objectId);
    writeInt32(static_cast<std::int32_t>(values.size()));
    writeByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    for (const std::int32_t value : values) writeInt32(value);
}

void Writer::writeMessageEnd() { writeRecordType(RecordType::MessageEnd); }

// Low byte first whatever the host's byte order, because it shifts instead of copying memory: 1
// becomes 01 00 00 00 and -1 becomes FF FF FF FF.
void Writer::writeInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) writeByte(static_cast<std::uint8_t>(bits >> shift));
}

void Writer::writeUInt64(std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) writeByte(static_cast<std::uint8_t>(value >> shift));
}

void Writer::writeString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The lowest seven bits go first, and a set high bit says another byte follows. A length of
    // 300 gives AC, then 02; an empty text gives a single 00.
    while (length >= 0x80) {
        writeByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    writeByte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Writer::writeClassInfo(const ClassInfo& info) {
    writeInt32(info.objectId);
    writeString(info.name);
    // writeMemberTypes writes no count of its own, so this one also tells the reader how many type
    // tags follow.
    writeInt32(static_cast<std::int32_t>(info.memberNames.size()));
    for (const std::string& name : info.memberNames) writeString(name);
}

void Writer::writeMemberTypes(std::span<const MemberType> memberTypes) {
    for (const MemberType& type : memberTypes) writeByte(static_cast<std::uint8_t>(type.binaryType));
    // The tags of all members come before the details of any. A Primitive member followed by a
    // Class member gives tag, tag, primitive type, class name, library id.
    for (const MemberType& type : memberTypes) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            writeByte(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case BinaryType::SystemClass:
            writeString(type.className);
            break;
        case BinaryType::Class:
            writeString(type.className);
            writeInt32(type.libraryId);
            break;
        default:
            break;
        }
    }
}

}  // namespace engine::nrbf
