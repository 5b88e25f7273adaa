/*
 * Builds and queries an object graph in memory. Primitives are packed into a Value's 64 bits, and
 * the add functions hand out objects from the graph's chunks with their kind, record type and
 * empty slots set, ready for the caller to fill.
 */
#include "platform/nrbf/Graph.hpp"

#include <bit>
#include <cstdio>

namespace eng::nrbf {

Value Value::int32(std::int32_t v) {
    // The unsigned cast keeps the upper 32 bits zero: -1 is stored as 0xFFFFFFFF, and asInt32()
    // turns it back.
    return primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v));
}

Value Value::single(float v) {
    return primitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v));
}

float Value::asSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

int ClassInfo::indexOf(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        // With duplicate names the first one is found.
        if (memberNames[i] == member) return static_cast<int>(i);
    }
    return -1;
}

const Value* Object::member(std::string_view name) const {
    if (kind != ObjectKind::Class || !classInfo) return nullptr;
    int i = classInfo->indexOf(name);
    // Relies on values having a slot for each member name, as addClass() ensures; after a bare
    // addObject() the caller must size it.
    return i < 0 ? nullptr : &values[static_cast<std::size_t>(i)];
}

std::string Object::where() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%zx", offset);
    return std::string(recordName(record)) + " at offset " + buf;
}

Object& Graph::addObject(ObjectKind kind) {
    // A chunk is added whenever the last is full, before at() reaches into it: object 64 is slot 0
    // of the second chunk.
    if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<Object[]>(kChunk));
    Object& o = at(size_);
    o.kind = kind;
    o.index = static_cast<std::uint32_t>(size_++);
    return o;
}

Object& Graph::addClass(std::shared_ptr<const ClassInfo> info) {
    Object& o = addObject(ObjectKind::Class);
    // Sized before the move below empties info, which must not be null.
    o.values.resize(info->memberNames.size());
    o.classInfo = std::move(info);
    return o;
}

Object& Graph::addString(std::string text) {
    Object& o = addObject(ObjectKind::String);
    o.record = RecordType::BinaryObjectString;
    o.text = std::move(text);
    return o;
}

Object& Graph::addArray(ArrayShape shape, MemberType elementType, std::size_t length) {
    Object& o = addObject(ObjectKind::Array);
    o.shape = shape;
    switch (shape) {
        case ArrayShape::SinglePrimitive: o.record = RecordType::ArraySinglePrimitive; break;
        case ArrayShape::SingleString: o.record = RecordType::ArraySingleString; break;
        case ArrayShape::SingleObject: o.record = RecordType::ArraySingleObject; break;
        case ArrayShape::Binary: o.record = RecordType::BinaryArray; break;
    }
    o.elementType = std::move(elementType);
    o.values.resize(length);
    return o;
}

std::uint32_t Graph::addText(std::string text) {
    texts_.push_back(std::move(text));
    // The index is what text() takes to find the string again.
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

}  // namespace eng::nrbf
