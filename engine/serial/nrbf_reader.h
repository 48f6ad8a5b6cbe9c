#pragma once
// Reads a whole [MS-NRBF] stream (what .NET's BinaryFormatter writes) into a checked Graph.
//
// The stream is outside input: every length and count is bounded by ReadLimits and by the
// bytes left, and any fault (truncation, unknown or unsupported record, duplicate id,
// dangling or cyclic reference, type mismatch, bytes after the end) is returned as a
// SerialError naming the record and its byte offset. Reading never crashes on bad input.
//
// Accepted: every record a BinaryFormatter writes for a graph of classes, strings and
// single-dimension zero-based arrays (libraries anywhere between records, references to
// objects defined later, null runs, typed primitives in untyped slots). Not accepted:
// remoting method records, arrays of rank other than 1 or with a non-zero lower bound, and
// cyclic graphs.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serial/nrbf_graph.h"
#include "engine/serial/result.h"

namespace engine::nrbf {

struct ReadLimits {
    std::size_t maxStreamBytes = std::size_t{16} << 20;
    std::size_t maxStringBytes = std::size_t{64} << 10;  // names and string values
    std::size_t maxMembers = 1024;                       // members of one class
    std::size_t maxArrayLength = std::size_t{1} << 18;   // elements of one array
    std::size_t maxObjects = std::size_t{1} << 16;       // objects and libraries in the stream
    // Members and elements in the whole stream. Null runs let a few bytes stand for many
    // elements, so this, not the stream's size, bounds the memory a stream can claim.
    std::size_t maxValues = std::size_t{1} << 18;
    int maxDepth = 32;  // records nested inside member values
};

Result<Graph> readGraph(std::span<const std::uint8_t> stream, const ReadLimits& limits = {});

}  // namespace engine::nrbf
