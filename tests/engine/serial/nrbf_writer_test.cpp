#include "engine/serial/nrbf_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/serial/nrbf_reader.h"

namespace engine::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes written(void (*write)(Writer&)) {
    Writer out;
    write(out);
    return out.bytes();
}

TEST(NrbfWriter, WritesRecordsInTheirWireLayout) {
    EXPECT_EQ(written([](Writer& w) { w.writeHeader(1); }), (Bytes{0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(written([](Writer& w) { w.writeLibrary(2, "Ab"); }), (Bytes{0x0c, 2, 0, 0, 0, 2, 'A', 'b'}));
    EXPECT_EQ(written([](Writer& w) { w.writeClassWithId(4, 3); }), (Bytes{0x01, 4, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(written([](Writer& w) { w.writeMemberReference(0x0102); }), (Bytes{0x09, 2, 1, 0, 0}));
    EXPECT_EQ(written([](Writer& w) { w.writeObjectNull(); }), (Bytes{0x0a}));
    EXPECT_EQ(written([](Writer& w) { w.writeMessageEnd(); }), (Bytes{0x0b}));
    EXPECT_EQ(written([](Writer& w) {
                  w.writeArraySinglePrimitive(6, std::vector<std::int32_t>{-1, 2});
              }),
              (Bytes{0x0f, 6, 0, 0, 0, 2, 0, 0, 0, 0x08, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0}));
    EXPECT_EQ(written([](Writer& w) { w.writeUInt64(0x0102030405060708); }), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(NrbfWriter, WritesClassRecordsWithTheirMemberTypes) {
    const ClassInfo info{1, "C", {"a", "b", "c"}};
    const std::vector<MemberType> types{
        MemberType::primitive(PrimitiveType::Boolean), MemberType::systemClass("S"), {BinaryType::Class, PrimitiveType::Null, "K", 7}};
    Writer out;
    out.writeClassWithMembersAndTypes(info, types, 2);
    EXPECT_EQ(out.bytes(), (Bytes{0x05, 1, 0,   0, 0,   1, 'C', 3, 0, 0, 0, 1, 'a', 1, 'b', 1, 'c',  // class info
                                  0,    3, 4,                                                        // binary types
                                  0x01, 1, 'S', 1, 'K', 7, 0,   0, 0,                                // their details
                                  2,    0, 0,   0}));                                                // library
}

TEST(NrbfWriter, PrefixesStringsWithTheirLengthInSevenBitGroups) {
    const std::pair<std::size_t, Bytes> cases[]{
        {0, {0x00}}, {127, {0x7f}}, {128, {0x80, 0x01}}, {16383, {0xff, 0x7f}}, {16384, {0x80, 0x80, 0x01}}};
    for (const auto& [length, prefix] : cases) {
        Writer out;
        out.writeString(std::string(length, 'x'));
        ASSERT_EQ(out.bytes().size(), prefix.size() + length);
        EXPECT_EQ(Bytes(out.bytes().begin(), out.bytes().begin() + static_cast<std::ptrdiff_t>(prefix.size())), prefix) << length;
    }
}

TEST(NrbfWriter, WritesWhatTheReaderReadsBack) {
    Writer out;
    out.writeHeader(1);
    out.writeLibrary(2, "Lib");
    out.writeClassWithMembersAndTypes(
        {1, "Root", {"flag", "list", "none"}},
        std::vector<MemberType>{MemberType::primitive(PrimitiveType::Boolean), MemberType::primitiveArray(PrimitiveType::Int32),
                                MemberType::systemClass("S")},
        2);
    out.writeBoolean(true);
    out.writeMemberReference(3);
    out.writeObjectNull();
    out.writeArraySinglePrimitive(3, std::vector<std::int32_t>{5, 6});
    out.writeMessageEnd();

    const Result<Graph> graph = readGraph(out.bytes());
    ASSERT_TRUE(graph.ok()) << graph.error().describe();
    const auto& root = std::get<ClassObject>(graph.value().root().body);
    EXPECT_TRUE(std::get<Primitive>(*root.member("flag")).asBoolean());
    EXPECT_TRUE(std::holds_alternative<Null>(*root.member("none")));
    const auto& list = std::get<ArrayObject>(graph.value().find(3)->body);
    EXPECT_EQ(std::get<Primitive>(list.elements[1]).asInt32(), 6);
}

}  // namespace
}  // namespace engine::nrbf
