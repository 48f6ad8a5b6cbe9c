/*
 * Builds a byte stream through chained calls that append to one Writer and return the builder.
 * Higher-level calls hand a whole record to the Writer, while others spell it out from record(),
 * byte(), int32() and text(), and both kinds can be mixed. Bytes land in call order, and the
 * builder itself does not check ids, counts or nesting, so a test must supply the values that
 * follow a class or array record. offset() and mark() read the current length between calls, and
 * bytes() hands out the result.
 */
#pragma once
// Composes [MS-NRBF] streams record by record for tests, including the records and the
// malformed shapes our writer never produces. Offsets let a test say where an error must point.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/nrbf_writer.h"

namespace engine::nrbf::test {

using Bytes = std::vector<std::uint8_t>;
using Members = std::vector<std::pair<std::string, MemberType>>;

inline MemberType ofKind(BinaryType kind) {
    MemberType type;
    type.binaryType = kind;
    return type;
}
inline MemberType classType(std::string name, std::int32_t libraryId) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), libraryId};
}

class StreamBuilder {
public:
    StreamBuilder& header(std::int32_t rootId = 1) {
        return apply([&] { out_.writeHeader(rootId); });
    }
    StreamBuilder& library(std::int32_t id, std::string_view name = "Lib, Version=1.0.0.0") {
        return apply([&] { out_.writeLibrary(id, name); });
    }
    // Names and types are split from the same list in the same order, so entry i of one belongs to
    // entry i of the other. The member values are not written here; the caller appends them next,
    // in that order.
    StreamBuilder& classRecord(std::int32_t id, std::string name, const Members& members, std::int32_t libraryId) {
        return apply([&] { out_.writeClassWithMembersAndTypes(info(id, std::move(name), members), types(members), libraryId); });
    }
    StreamBuilder& systemClassRecord(std::int32_t id, std::string name, const Members& members) {
        return apply([&] { out_.writeSystemClassWithMembersAndTypes(info(id, std::move(name), members), types(members)); });
    }
    // ClassWithMembers (or SystemClassWithMembers when libraryId is 0): names but no types.
    StreamBuilder& untypedClassRecord(std::int32_t id, std::string_view name, const std::vector<std::string>& members,
                                      std::int32_t libraryId) {
        // A library id of 0 picks the system record, which has no library field, so the id is left
        // out at the end as well. Writing it there would shift what follows by four bytes.
        record(libraryId == 0 ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
        int32(id).text(name).int32(static_cast<std::int32_t>(members.size()));
        for (const std::string& member : members) text(member);
        return libraryId == 0 ? *this : int32(libraryId);
    }
    // metadataId names the earlier class record whose member layout this object reuses, so only
    // the values follow.
    StreamBuilder& classWithId(std::int32_t id, std::int32_t metadataId) {
        return apply([&] { out_.writeClassWithId(id, metadataId); });
    }
    StreamBuilder& string(std::int32_t id, std::string_view value) { return record(RecordType::BinaryObjectString).int32(id).text(value); }
    StreamBuilder& reference(std::int32_t id) {
        return apply([&] { out_.writeMemberReference(id); });
    }
    StreamBuilder& null() { return record(RecordType::ObjectNull); }
    StreamBuilder& nulls256(std::uint8_t count) { return record(RecordType::ObjectNullMultiple256).byte(count); }
    // The count goes out as given, so a test can ask for zero, a negative number or more nulls
    // than there are slots.
    StreamBuilder& nulls(std::int32_t count) { return record(RecordType::ObjectNullMultiple).int32(count); }
    StreamBuilder& typedInt32(std::int32_t value) {
        return record(RecordType::MemberPrimitiveTyped).byte(static_cast<std::uint8_t>(PrimitiveType::Int32)).int32(value);
    }
    StreamBuilder& int32Array(std::int32_t id, const std::vector<std::int32_t>& values) {
        return apply([&] { out_.writeArraySinglePrimitive(id, values); });
    }
    // The start of an array record; the caller writes the elements.
    StreamBuilder& primitiveArray(std::int32_t id, std::int32_t length, PrimitiveType type) {
        // The length is not compared with the elements that follow, which lets a test announce
        // more or fewer than it writes.
        return record(RecordType::ArraySinglePrimitive).int32(id).int32(length).byte(static_cast<std::uint8_t>(type));
    }
    StreamBuilder& objectArray(std::int32_t id, std::int32_t length) {
        return record(RecordType::ArraySingleObject).int32(id).int32(length);
    }
    StreamBuilder& stringArray(std::int32_t id, std::int32_t length) {
        return record(RecordType::ArraySingleString).int32(id).int32(length);
    }
    StreamBuilder& end() {
        return apply([&] { out_.writeMessageEnd(); });
    }

    StreamBuilder& record(RecordType type) { return byte(static_cast<std::uint8_t>(type)); }
    StreamBuilder& byte(std::uint8_t value) {
        return apply([&] { out_.writeByte(value); });
    }
    StreamBuilder& int32(std::int32_t value) {
        return apply([&] { out_.writeInt32(value); });
    }
    StreamBuilder& uint64(std::uint64_t value) {
        return apply([&] { out_.writeUInt64(value); });
    }
    StreamBuilder& text(std::string_view value) {
        return apply([&] { out_.writeString(value); });
    }

    // The offset the next record will start at.
    std::size_t offset() const { return out_.bytes().size(); }
    // Remembers offset() in `at`, for chains that must say where a record starts.
    StreamBuilder& mark(std::size_t& at) {
        // typedInt32() takes 1 + 1 + 4 bytes, for example, so a mark set after it is 6 higher than
        // one set before it.
        at = offset();
        return *this;
    }
    Bytes bytes() const { return out_.bytes(); }

private:
    template <class Write>
    StreamBuilder& apply(Write write) {
        // Runs at once, while the parameters that the lambdas capture by reference are still
        // alive. Storing the callable for later would leave those references dangling.
        write();
        return *this;
    }
    static ClassInfo info(std::int32_t id, std::string name, const Members& members) {
        ClassInfo result{id, std::move(name), {}};
        for (const auto& member : members) result.memberNames.push_back(member.first);
        return result;
    }
    static std::vector<MemberType> types(const Members& members) {
        std::vector<MemberType> result;
        for (const auto& member : members) result.push_back(member.second);
        return result;
    }

    Writer out_;
};

}  // namespace engine::nrbf::test
