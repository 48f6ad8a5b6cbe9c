/*
 * Lookups by name or id over a finished graph, with a miss reported as a past-the-end position or
 * null.
 */
#include "engine/serial/nrbf_graph.h"

#include <algorithm>

namespace engine::nrbf {

std::size_t ClassMetadata::memberIndex(std::string_view memberName) const {
    return static_cast<std::size_t>(std::find(memberNames.begin(), memberNames.end(), memberName) - memberNames.begin());
}

const MemberType& ClassMetadata::memberType(std::size_t i) const {
    static const MemberType kUntyped;
    return memberTypes.empty() ? kUntyped : memberTypes[i];
}

const Value* ClassObject::member(std::string_view name) const {
    const std::size_t i = metadata->memberIndex(name);
    // A missing name gives memberNames.size(), which equals members.size() because there is one
    // value per name, so the test fails.
    return i < members.size() ? &members[i] : nullptr;
}

const Object* Graph::find(std::int32_t id) const {
    const auto it = indexById.find(id);
    return it == indexById.end() ? nullptr : &objects[it->second];
}

}  // namespace engine::nrbf
