#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfTypes.hpp"

namespace eng::nrbf {

struct Object;

// One member value or array slot: null, a primitive, or an object of the graph.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Object };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;  // of a primitive
    // A primitive's little-endian bits. Char keeps its UTF-8 bytes (length in
    // bits 32..39); Decimal keeps the index of its text in the graph.
    std::uint64_t bits = 0;
    const Object* object = nullptr;

    static Value null() { return {}; }
    static Value of(const Object* o) { return o ? Value{Kind::Object, PrimitiveType::Null, 0, o} : Value{}; }
    static Value primitive(PrimitiveType t, std::uint64_t bits) { return {Kind::Primitive, t, bits, nullptr}; }
    static Value boolean(bool b) { return primitive(PrimitiveType::Boolean, b ? 1 : 0); }
    static Value int32(std::int32_t v);
    static Value single(float v);

    bool isNull() const { return kind == Kind::Null; }
    bool isPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
    bool asBool() const { return bits != 0; }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    float asSingle() const;
};

// The declared type of a member or of array elements.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string libraryName;                        // Class

    static MemberType ofPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static MemberType ofPrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static MemberType ofString() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static MemberType ofStringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
    static MemberType ofSystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}}; }
    static MemberType ofClass(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }

    bool operator==(const MemberType&) const = default;
};

// A class as its record describes it. An empty library name is the platform
// library (a "system" class).
struct ClassInfo {
    std::string name;
    std::string libraryName;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
    // Written inline with a negative id where it is used (structs), not as a
    // top-level record of its own. The reader sets it for classes it met with a
    // negative id.
    bool valueType = false;

    // Index of the member, or -1.
    int indexOf(std::string_view member) const;
};

enum class ObjectKind : std::uint8_t { Class, String, Array };

// How an array is recorded: the three single-dimension shortcuts or BinaryArray.
enum class ArrayShape : std::uint8_t { SinglePrimitive, SingleString, SingleObject, Binary };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    std::int32_t id = 0;  // as read; the writer assigns its own ids
    RecordType record = RecordType::ClassWithMembersAndTypes;
    std::size_t offset = 0;  // of the record in the file read
    std::uint32_t index = 0;  // position in its graph

    std::shared_ptr<const ClassInfo> classInfo;  // Class
    std::vector<Value> values;                    // Class: members in classInfo order; Array: slots
    std::string text;                             // String
    ArrayShape shape = ArrayShape::SingleObject;  // Array
    MemberType elementType;                       // Array: element type (SinglePrimitive, Binary)

    // The member of that name, or nullptr when the class has none.
    const Value* member(std::string_view name) const;
    // "ClassWithMembersAndTypes at offset 0x58", for messages.
    std::string where() const;
};

// An object graph: everything one file holds, or everything to write to one.
class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Object& addClass(std::shared_ptr<const ClassInfo> info);
    Object& addString(std::string text);
    Object& addArray(ArrayShape shape, MemberType elementType, std::size_t length);
    // For the reader: an object of any kind, filled in by the caller.
    Object& addObject(ObjectKind kind);

    void setRoot(const Object* root) { root_ = root; }
    const Object* root() const { return root_; }

    std::size_t size() const { return size_; }
    const Object& at(std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    Object& at(std::size_t i) { return chunks_[i / kChunk][i % kChunk]; }

    // Texts of Decimal values.
    std::uint32_t addText(std::string text);
    const std::string& text(std::uint64_t index) const { return texts_.at(static_cast<std::size_t>(index)); }

private:
    // Objects live in fixed chunks: addresses stay put as the graph grows, and a
    // save file's few hundred objects cost a handful of allocations.
    static constexpr std::size_t kChunk = 64;
    std::vector<std::unique_ptr<Object[]>> chunks_;
    std::size_t size_ = 0;
    std::vector<std::string> texts_;
    const Object* root_ = nullptr;
};

}  // namespace eng::nrbf
