#include "engine/serial/nrbf_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/serial/stream_builder.h"

namespace engine::nrbf {
namespace {

using test::Bytes;
using test::classType;
using test::ofKind;
using test::StreamBuilder;

// These four types describe the members of the composed class records. The reader holds a member's
// value, or the object it refers to, against the declared type.
const MemberType kInt32 = MemberType::primitive(PrimitiveType::Int32);
const MemberType kInt32Array = MemberType::primitiveArray(PrimitiveType::Int32);
const MemberType kString = ofKind(BinaryType::String);
const MemberType kObject = ofKind(BinaryType::Object);
// The header record takes one type byte and four 32-bit integers: 1 + 4 * 4 = 17 bytes.
constexpr std::size_t kHeaderSize = 17;

Graph readOrFail(const Bytes& bytes) {
    Result<Graph> graph = readGraph(bytes);
    if (!graph) ADD_FAILURE() << graph.error().describe();
    return graph ? std::move(graph).value() : Graph{};
}

// std::get throws if the object is of another kind, which fails the test. The result refers into
// the graph, so callers keep the graph in a local variable for as long as they use it.
const ClassObject& classOf(const Graph& graph, std::int32_t id) { return std::get<ClassObject>(graph.find(id)->body); }
const ArrayObject& arrayOf(const Graph& graph, std::int32_t id) { return std::get<ArrayObject>(graph.find(id)->body); }
// Members and array slots hold only the id of an object, so a test passes this id to classOf,
// arrayOf or find to reach the object itself.
std::int32_t referenced(const Value& value) { return std::get<Reference>(value).id; }

// ---- Streams a .NET serialiser may write --------------------------------------------------

TEST(NrbfReader, ResolvesReferencesToLaterObjectsAndLibrariesInAnyPlace) {
    // The root's class names library 2 before that library's record, and its members refer
    // to objects that only come after it, one of them from a library defined in between.
    const Bytes stream = StreamBuilder()
                             .header(1)
                             .classRecord(1, "Holder", {{"text", kString}, {"numbers", kInt32Array}, {"other", kObject}}, 2)
                             .reference(3)
                             .reference(4)
                             .library(2, "Game, Version=1.0")
                             .reference(5)
                             .string(3, "hello")
                             .int32Array(4, {1, -2, 3})
                             .library(6, "Other, Version=2.0")
                             .classRecord(5, "Other", {{"count", kInt32}}, 6)
                             .int32(42)
                             .end()
                             .bytes();
    const Graph graph = readOrFail(stream);

    EXPECT_EQ(graph.header.rootId, 1);
    EXPECT_EQ(graph.libraries.at(2), "Game, Version=1.0");
    const ClassObject& root = classOf(graph, 1);
    EXPECT_EQ(root.metadata->name, "Holder");
    EXPECT_EQ(std::get<StringObject>(graph.find(referenced(*root.member("text")))->body).value, "hello");
    const ArrayObject& numbers = arrayOf(graph, referenced(*root.member("numbers")));
    ASSERT_EQ(numbers.elements.size(), 3u);
    EXPECT_EQ(std::get<Primitive>(numbers.elements[1]).asInt32(), -2);
    const ClassObject& other = classOf(graph, referenced(*root.member("other")));
    EXPECT_EQ(graph.libraries.at(other.metadata->libraryId), "Other, Version=2.0");
    EXPECT_EQ(std::get<Primitive>(other.members[0]).asInt32(), 42);
    EXPECT_EQ(graph.find(5)->record, RecordType::ClassWithMembersAndTypes);
}

TEST(NrbfReader, ExpandsNullRunsAndKeepsTypedPrimitivesAndSharedObjects) {
    const Bytes stream = StreamBuilder()
                             .header(1)
                             .objectArray(1, 9)
                             .typedInt32(7)
                             .nulls256(3)
                             .string(2, "shared")
                             .nulls(2)
                             .reference(2)
                             .null()
                             .end()
                             .bytes();
    const Graph graph = readOrFail(stream);

    const ArrayObject& array = arrayOf(graph, 1);
    ASSERT_EQ(array.elements.size(), 9u);
    EXPECT_EQ(std::get<Primitive>(array.elements[0]).asInt32(), 7);
    for (const std::size_t i : {1u, 2u, 3u, 5u, 6u, 8u}) EXPECT_TRUE(std::holds_alternative<Null>(array.elements[i])) << i;
    EXPECT_EQ(referenced(array.elements[4]), 2);
    EXPECT_EQ(referenced(array.elements[7]), 2);
}

TEST(NrbfReader, ReadsInlineObjectsAndClassesThatReuseEarlierMetadata) {
    const Bytes stream = StreamBuilder()
                             .header(1)
                             .library(2)
                             .classRecord(1, "Pair", {{"first", classType("Point", 2)}, {"second", classType("Point", 2)}}, 2)
                             .classRecord(-3, "Point", {{"x", kInt32}, {"y", kInt32}}, 2)
                             .int32(1)
                             .int32(2)
                             .classWithId(-4, -3)
                             .int32(3)
                             .int32(4)
                             .end()
                             .bytes();
    const Graph graph = readOrFail(stream);

    const ClassObject& second = classOf(graph, referenced(*classOf(graph, 1).member("second")));
    EXPECT_EQ(second.metadata, classOf(graph, -3).metadata);
    EXPECT_EQ(std::get<Primitive>(*second.member("y")).asInt32(), 4);
    EXPECT_EQ(graph.find(-4)->record, RecordType::ClassWithId);
}

TEST(NrbfReader, ReadsUntypedClassRecordsAndBinaryArrays) {
    StreamBuilder builder;
    builder.header(1)
        .library(2)
        .untypedClassRecord(1, "Loose", {"flag", "items"}, 2)
        .record(RecordType::MemberPrimitiveTyped)
        .byte(static_cast<std::uint8_t>(PrimitiveType::Boolean))
        .byte(1)
        .reference(3)
        // A one-dimension array of class elements with an explicit zero lower bound.
        .record(RecordType::BinaryArray)
        .int32(3)
        .byte(3)  // single, with lower bounds
        .int32(1)
        .int32(2)
        .int32(0)
        .byte(static_cast<std::uint8_t>(BinaryType::SystemClass))
        .text("System.Version")
        .untypedClassRecord(4, "System.Version", {}, 0)
        .null()
        .end();
    const Graph graph = readOrFail(builder.bytes());

    EXPECT_TRUE(std::get<Primitive>(*classOf(graph, 1).member("flag")).asBoolean());
    const ArrayObject& items = arrayOf(graph, 3);
    EXPECT_EQ(items.elementType, MemberType::systemClass("System.Version"));
    ASSERT_EQ(items.elements.size(), 2u);
    EXPECT_TRUE(classOf(graph, 4).metadata->isSystem);
}

struct PrimitiveCase {
    PrimitiveType type;
    Bytes encoded;
    std::uint64_t bits;
};

TEST(NrbfReader, ReadsEveryPrimitiveType) {
    const std::vector<PrimitiveCase> cases{
        {PrimitiveType::Boolean, {1}, 1},
        {PrimitiveType::Byte, {0xfe}, 0xfe},
        {PrimitiveType::SByte, {0x80}, 0x80},
        {PrimitiveType::Char, {0x41}, 0x41},
        {PrimitiveType::Char, {0xc3, 0xa9}, 0xe9},
        {PrimitiveType::Char, {0xe2, 0x82, 0xac}, 0x20ac},
        {PrimitiveType::Int16, {0x34, 0x12}, 0x1234},
        {PrimitiveType::UInt16, {0xff, 0xff}, 0xffff},
        {PrimitiveType::Int32, {0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {PrimitiveType::UInt32, {0xff, 0xff, 0xff, 0xff}, 0xffffffff},
        {PrimitiveType::Single, {0x00, 0x00, 0x80, 0x3f}, 0x3f800000},
        {PrimitiveType::Int64, {1, 2, 3, 4, 5, 6, 7, 8}, 0x0807060504030201},
        {PrimitiveType::UInt64, {0, 0, 0, 0, 0, 0, 0, 0x80}, 0x8000000000000000},
        {PrimitiveType::Double, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}, 0x3ff0000000000000},
        {PrimitiveType::TimeSpan, {0x10, 0, 0, 0, 0, 0, 0, 0}, 0x10},
        {PrimitiveType::DateTime, {0, 0, 0, 0, 0, 0, 0, 0x40}, 0x4000000000000000},
    };
    for (const PrimitiveCase& c : cases) {
        StreamBuilder builder;
        builder.header(1).primitiveArray(1, 1, c.type);
        for (const std::uint8_t b : c.encoded) builder.byte(b);
        const Graph graph = readOrFail(builder.end().bytes());
        const auto& value = std::get<Primitive>(arrayOf(graph, 1).elements.at(0));
        EXPECT_EQ(value.type, c.type) << primitiveTypeName(static_cast<std::uint8_t>(c.type));
        EXPECT_EQ(value.bits, c.bits) << primitiveTypeName(static_cast<std::uint8_t>(c.type));
    }

    const Graph decimals = readOrFail(StreamBuilder().header(1).primitiveArray(1, 1, PrimitiveType::Decimal).text("-1.25").end().bytes());
    EXPECT_EQ(std::get<Primitive>(arrayOf(decimals, 1).elements[0]).decimal, "-1.25");
}

// ---- Malformed streams --------------------------------------------------------------------

struct MalformedCase {
    const char* name;
    std::function<Bytes(std::size_t& offset)> build;  // sets offset to where the error must point
    std::string record;
    std::string problem;  // a part of the message
    ReadLimits limits = {};
};

ReadLimits withLimit(std::size_t ReadLimits::*limit, std::size_t value) {
    ReadLimits limits;
    limits.*limit = value;
    return limits;
}

const std::vector<MalformedCase>& malformedCases() {
    static const std::vector<MalformedCase> cases{
        {"empty stream",
         [](std::size_t& at) {
             at = 0;
             return Bytes{};
         },
         "stream", "ends where a record should start"},
        {"no header first",
         [](std::size_t& at) {
             at = 0;
             return StreamBuilder().end().bytes();
         },
         "MessageEnd", "must start with a SerializationHeader"},
        {"unknown version",
         [](std::size_t& at) {
             at = 0;
             return StreamBuilder().byte(0).int32(1).int32(-1).int32(2).int32(0).end().bytes();
         },
         "SerializationHeader", "format version 2.0 is not 1.0"},
        {"no message end", [](std::size_t& at) { return StreamBuilder().header().string(1, "x").mark(at).bytes(); }, "stream",
         "ends where a record should start"},
        {"undefined record type", [](std::size_t& at) { return StreamBuilder().header().mark(at).byte(0x33).end().bytes(); },
         "record type 51", "cannot stand between objects"},
        {"remoting call", [](std::size_t& at) { return StreamBuilder().header().mark(at).byte(21).end().bytes(); }, "MethodCall",
         "cannot stand between objects"},
        {"reference outside an object", [](std::size_t& at) { return StreamBuilder().header().mark(at).reference(1).end().bytes(); },
         "MemberReference", "cannot stand between objects"},
        {"bytes after the end", [](std::size_t& at) { return StreamBuilder().header().string(1, "x").mark(at).end().byte(0).bytes(); },
         "MessageEnd", "trailing data after the end of the stream (1 bytes)"},
        {"six-byte length prefix",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .mark(at)
                 .record(RecordType::BinaryObjectString)
                 .int32(1)
                 .byte(0xff)
                 .byte(0xff)
                 .byte(0xff)
                 .byte(0xff)
                 .byte(0x0f)
                 .end()
                 .bytes();
         },
         "BinaryObjectString", "string value has an invalid length prefix"},
        {"string over the limit",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .mark(at)
                 .record(RecordType::BinaryObjectString)
                 .int32(1)
                 .byte(0x80)
                 .byte(0x80)
                 .byte(0x40)
                 .end()
                 .bytes();  // 1 MiB
         },
         "BinaryObjectString", "string value is 1048576 bytes long, more than the limit"},
        {"string longer than the stream",
         [](std::size_t& at) {
             return StreamBuilder().header().mark(at).record(RecordType::BinaryObjectString).int32(1).byte(100).byte('a').bytes();
         },
         "BinaryObjectString", "truncated in its string value (needs 100 bytes"},
        {"negative member count",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .library(2)
                 .mark(at)
                 .record(RecordType::ClassWithMembers)
                 .int32(1)
                 .text("C")
                 .int32(-1)
                 .end()
                 .bytes();
         },
         "ClassWithMembers", "member count is negative"},
        {"member count over the limit",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .mark(at)
                 .record(RecordType::SystemClassWithMembers)
                 .int32(1)
                 .text("C")
                 .int32(5000)
                 .end()
                 .bytes();
         },
         "SystemClassWithMembers", "member count 5000 exceeds the limit of 1024"},
        {"member name twice",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .library(2)
                 .mark(at)
                 .classRecord(1, "C", {{"a", kInt32}, {"a", kInt32}}, 2)
                 .int32(1)
                 .int32(2)
                 .end()
                 .bytes();
         },
         "ClassWithMembersAndTypes", "names a member twice"},
        {"array longer than the bytes left",
         [](std::size_t& at) {
             return StreamBuilder().header().mark(at).primitiveArray(1, 200000, PrimitiveType::Int32).int32(5).end().bytes();
         },
         "ArraySinglePrimitive", "truncated in its elements (needs 800000 bytes"},
        {"array length over the limit",
         [](std::size_t& at) { return StreamBuilder().header().mark(at).objectArray(1, 1 << 30).end().bytes(); }, "ArraySingleObject",
         "array length 1073741824 exceeds the limit"},
        {"negative array length", [](std::size_t& at) { return StreamBuilder().header().mark(at).stringArray(1, -5).end().bytes(); },
         "ArraySingleString", "array length is negative (-5)"},
        {"object id 0", [](std::size_t& at) { return StreamBuilder().header().mark(at).string(0, "x").end().bytes(); },
         "BinaryObjectString", "object id is 0"},
        {"object id twice", [](std::size_t& at) { return StreamBuilder().header().string(1, "x").mark(at).string(1, "y").end().bytes(); },
         "BinaryObjectString", "object id 1 is defined twice"},
        {"library id twice",
         [](std::size_t& at) { return StreamBuilder().header().library(2).mark(at).library(2).string(1, "x").end().bytes(); },
         "BinaryLibrary", "library id 2 is defined twice"},
        {"root never defined",
         [](std::size_t& at) {
             at = 0;
             return StreamBuilder().header(9).string(1, "x").end().bytes();
         },
         "SerializationHeader", "root object 9 is never defined"},
        {"library never defined",
         [](std::size_t& at) { return StreamBuilder().header().mark(at).classRecord(1, "C", {}, 7).end().bytes(); },
         "ClassWithMembersAndTypes", "class C names library 7, which the stream never defines"},
        {"dangling reference",
         [](std::size_t& at) {
             return StreamBuilder().header().library(2).mark(at).classRecord(1, "C", {{"text", kString}}, 2).reference(9).end().bytes();
         },
         "ClassWithMembersAndTypes", "member 'text' refers to object 9, which the stream never defines"},
        {"object that refers to itself",
         [](std::size_t& at) {
             return StreamBuilder().header().library(2).mark(at).classRecord(1, "Node", {{"next", kObject}}, 2).reference(1).end().bytes();
         },
         "ClassWithMembersAndTypes", "reference to object 1 closes a cycle"},
        {"two objects in a cycle",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .library(2)
                 .classRecord(1, "Node", {{"next", kObject}}, 2)
                 .reference(3)
                 .mark(at)
                 .objectArray(3, 1)
                 .reference(1)
                 .end()
                 .bytes();
         },
         "ArraySingleObject", "reference to object 1 closes a cycle"},
        {"string member holding an array",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .library(2)
                 .mark(at)
                 .classRecord(1, "C", {{"text", kString}}, 2)
                 .reference(3)
                 .int32Array(3, {1})
                 .end()
                 .bytes();
         },
         "ClassWithMembersAndTypes", "member 'text' is declared string but object 3 is an array of Int32"},
        {"Int32 array member holding Int64 values",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .library(2)
                 .mark(at)
                 .classRecord(1, "C", {{"items", kInt32Array}}, 2)
                 .reference(3)
                 .primitiveArray(3, 1, PrimitiveType::Int64)
                 .uint64(5)
                 .end()
                 .bytes();
         },
         "ClassWithMembersAndTypes", "member 'items' is declared Int32[] but object 3 is an array of Int64"},
        {"string array holding an object",
         [](std::size_t& at) {
             return StreamBuilder().header().library(2).mark(at).stringArray(1, 1).reference(3).classRecord(3, "C", {}, 2).end().bytes();
         },
         "ArraySingleString", "element 0 is declared string but object 3 is an object of class C"},
        {"typed primitive in a string slot",
         [](std::size_t& at) { return StreamBuilder().header().stringArray(1, 1).mark(at).typedInt32(4).end().bytes(); },
         "MemberPrimitiveTyped", "a primitive cannot stand for a value of type string"},
        {"metadata id of no class",
         [](std::size_t& at) { return StreamBuilder().header().string(7, "x").mark(at).classWithId(1, 7).end().bytes(); }, "ClassWithId",
         "metadata id 7 names no earlier class record"},
        {"null run longer than the array",
         [](std::size_t& at) { return StreamBuilder().header().objectArray(1, 2).mark(at).nulls256(3).end().bytes(); },
         "ObjectNullMultiple256", "a run of 3 nulls does not fit the 2 slots left"},
        {"null run of zero", [](std::size_t& at) { return StreamBuilder().header().objectArray(1, 2).mark(at).nulls(0).end().bytes(); },
         "ObjectNullMultiple", "a run of 0 nulls"},
        {"null run over a primitive member",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .library(2)
                 .mark(at)
                 .classRecord(1, "C", {{"a", kString}, {"b", kInt32}}, 2)
                 .nulls256(2)
                 .end()
                 .bytes();
         },
         "ClassWithMembersAndTypes", "a null run covers primitive member 'b'"},
        {"undefined member type",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .mark(at)
                 .record(RecordType::SystemClassWithMembersAndTypes)
                 .int32(1)
                 .text("C")
                 .int32(1)
                 .text("a")
                 .byte(9)
                 .end()
                 .bytes();
         },
         "SystemClassWithMembersAndTypes", "member type 9 is not defined"},
        {"member of no value type",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .mark(at)
                 .record(RecordType::SystemClassWithMembersAndTypes)
                 .int32(1)
                 .text("C")
                 .int32(1)
                 .text("a")
                 .byte(0)
                 .byte(4)
                 .end()
                 .bytes();
         },
         "SystemClassWithMembersAndTypes", "primitive type 4 is not the type of a value"},
        {"Char that is not UTF-8",
         [](std::size_t& at) {
             return StreamBuilder().header().mark(at).primitiveArray(1, 1, PrimitiveType::Char).byte(0xff).end().bytes();
         },
         "ArraySinglePrimitive", "Char value is not UTF-8"},
        {"array of rank 2",
         [](std::size_t& at) {
             return StreamBuilder().header().mark(at).record(RecordType::BinaryArray).int32(1).byte(2).int32(2).end().bytes();
         },
         "BinaryArray", "arrays of rank 2 are not supported"},
        {"array with a lower bound",
         [](std::size_t& at) {
             return StreamBuilder()
                 .header()
                 .mark(at)
                 .record(RecordType::BinaryArray)
                 .int32(1)
                 .byte(3)
                 .int32(1)
                 .int32(1)
                 .int32(5)
                 .end()
                 .bytes();
         },
         "BinaryArray", "arrays with lower bound 5 are not supported"},
        {"records nested too deep",
         [](std::size_t& at) {
             StreamBuilder builder;
             builder.header().library(2).classRecord(1, "Node", {{"next", kObject}}, 2);
             for (std::int32_t id = 2; id < 40; ++id) {
                 if (id == 33) builder.mark(at);
                 builder.classWithId(id, 1);
             }
             return builder.null().end().bytes();
         },
         "ClassWithId", "records nest more than 32 deep"},
        {"more objects than the limit",
         [](std::size_t& at) { return StreamBuilder().header().string(1, "a").string(2, "b").mark(at).string(3, "c").end().bytes(); },
         "BinaryObjectString", "more than 2 objects", withLimit(&ReadLimits::maxObjects, 2)},
        {"more values than the limit",
         [](std::size_t& at) { return StreamBuilder().header().mark(at).objectArray(1, 11).nulls256(11).end().bytes(); },
         "ArraySingleObject", "more than 10 values in all", withLimit(&ReadLimits::maxValues, 10)},
        {"stream over the limit",
         [](std::size_t& at) {
             at = 0;
             return StreamBuilder().header().string(1, "x").end().bytes();
         },
         "stream", "more than the limit of 20", withLimit(&ReadLimits::maxStreamBytes, 20)},
    };
    return cases;
}

TEST(NrbfReader, RejectsMalformedStreamsSayingWhatAndWhere) {
    for (const MalformedCase& c : malformedCases()) {
        SCOPED_TRACE(c.name);
        std::size_t offset = 0;
        const Bytes stream = c.build(offset);
        const Result<Graph> graph = readGraph(stream, c.limits);
        ASSERT_FALSE(graph.ok());
        EXPECT_EQ(graph.error().record, c.record);
        EXPECT_EQ(graph.error().offset, offset);
        EXPECT_NE(graph.error().problem.find(c.problem), std::string::npos) << graph.error().describe();
    }
}

Bytes richStream() {
    return StreamBuilder()
        .header(1)
        .library(2)
        .classRecord(1, "Holder", {{"text", kString}, {"numbers", kInt32Array}, {"other", kObject}}, 2)
        .reference(3)
        .reference(4)
        .objectArray(5, 4)
        .nulls256(2)
        .typedInt32(9)
        .string(6, "inner")
        .string(3, "hello")
        .int32Array(4, {1, 2, 3})
        .end()
        .bytes();
}

TEST(NrbfReader, RejectsEveryTruncationOfAValidStream) {
    const Bytes stream = richStream();
    ASSERT_TRUE(readGraph(stream).ok());
    for (std::size_t size = 0; size < stream.size(); ++size) {
        const Result<Graph> graph = readGraph(std::span(stream).first(size));
        EXPECT_FALSE(graph.ok()) << "prefix of " << size << " bytes";
    }
}

TEST(NrbfReader, SurvivesEveryOneByteCorruption) {
    const Bytes stream = richStream();
    for (std::size_t i = kHeaderSize; i < stream.size(); ++i) {
        for (const std::uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            Bytes corrupted = stream;
            corrupted[i] = value;
            const Result<Graph> graph = readGraph(corrupted);  // any outcome but a crash is fine
            if (!graph) {
                EXPECT_FALSE(graph.error().problem.empty());
            }
        }
    }
}

}  // namespace
}  // namespace engine::nrbf
