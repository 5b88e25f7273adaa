/*
 * Turns the bytes of one MS-NRBF stream into a Graph, or into a ReadError that says where reading
 * stopped and why. NrbfReader::read runs a one-shot Parser, which reads records in stream order
 * and builds objects as it meets them, with object and value calling each other for records nested
 * inside others. References may point forward, so they are queued during reading and filled in
 * once every id is known. The steps after reading depend on their order: ids are sorted and
 * checked for repeats, references are resolved, then the finished graph is checked for cycles and
 * depth. Errors at any level are thrown as Failure and caught in read.
 */
#include "platform/nrbf/NrbfReader.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/nrbf/Utf8.hpp"

namespace eng::nrbf {
namespace {

// Thrown from any depth of the parse and turned into a ReadError by NrbfReader::read, so the
// recursive methods need no error returns of their own.
struct Failure {
    std::size_t offset;
    std::string record;
    std::string message;
};

// What a reference or an inline record must turn out to be, from the declared type.
// (The reference writer declares arrays of classes as Class or SystemClass members
// named "T[]", so a class-typed member may hold an array.)
enum class Expect : std::uint8_t { Any, String, Class, ClassOrArray, Array, NotArray };

// Worded with an article to fit "where ... belongs" in messages. The default serves NotArray; Any
// accepts everything, so it has no mismatch to report.
std::string_view expectName(Expect e) {
    switch (e) {
        case Expect::String: return "a string";
        case Expect::Class: return "a class object";
        case Expect::ClassOrArray: return "a class object or an array";
        case Expect::Array: return "an array";
        default: return "an object";
    }
}

// Compares the kind alone. A class object passes for Class whatever its class name is, and an
// array passes for Array whatever its elements are.
bool meets(const Object& o, Expect e) {
    switch (e) {
        case Expect::Any: return true;
        case Expect::String: return o.kind == ObjectKind::String;
        case Expect::Class: return o.kind == ObjectKind::Class;
        case Expect::ClassOrArray: return o.kind != ObjectKind::String;
        case Expect::Array: return o.kind == ObjectKind::Array;
        case Expect::NotArray: return o.kind != ObjectKind::Array;
    }
    // Reached only if e holds none of the listed values. With no default in the switch, a compiler
    // can warn here when Expect gains a value.
    return false;
}

std::string_view kindName(const Object& o) {
    switch (o.kind) {
        case ObjectKind::Class: return "a class object";
        case ObjectKind::String: return "a string";
        case ObjectKind::Array: return "an array";
    }
    return "an object";
}

// The format numbers its records 0 to 17, then 21 and 22; 18 to 20 are a gap.
bool knownRecord(std::uint8_t code) { return code <= 17 || code == 21 || code == 22; }

// The code comes straight from the file and may be any byte, so it is cast to RecordType only when
// known. Code 19, for example, gives "record type 19".
std::string label(std::uint8_t code) {
    if (knownRecord(code)) return std::string(recordName(static_cast<RecordType>(code)));
    return "record type " + std::to_string(code);
}

// Good for one stream: run moves the graph out at the end. It keeps a view of the bytes and a
// reference to the limits, so both must outlive it.
class Parser {
public:
    Parser(std::span<const std::uint8_t> data, const ReaderLimits& limits) : data_(data), lim_(limits) {}

    Graph run() {
        if (data_.size() > lim_.maxBytes) {
            throw Failure{0, "file", "the file is " + std::to_string(data_.size()) +
                                         " bytes, more than the limit of " +
                                         std::to_string(lim_.maxBytes)};
        }
        if (data_.empty()) throw Failure{0, "file", "the file is empty"};
        begin();
        // begin has set the context code to -1, so a failure here is reported for a plain
        // "record": the byte has not yet proved to be a header.
        if (u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            fail("the stream does not begin with a SerializedStreamHeader record");
        }
        // From here on, a failure in the header's fields is reported under the name of record code
        // 0.
        ctxCode_ = 0;
        // Can only be remembered for now, as the root object is defined by a later record.
        const std::int32_t rootId = i32();
        i32();  // header id: no headers are used, whatever it says
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0) {
            fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                 ", expected 1.0");
        }
        while (true) {
            // Tested before u8 so that a missing end gets its own message instead of "cut short".
            if (pos_ == data_.size()) {
                throw Failure{pos_, "end of file", "the stream ends without a MessageEnd record"};
            }
            begin();
            const std::uint8_t code = u8();
            ctxCode_ = code;
            const auto type = static_cast<RecordType>(code);
            // Reading ends here; whatever follows MessageEnd is not looked at.
            if (type == RecordType::MessageEnd) break;
            switch (type) {
                case RecordType::BinaryLibrary: library(); break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                // Depth 1 means top level: object passes depth == 1 to newObject, which refuses
                // structs there.
                case RecordType::ArraySingleString: object(type, 1); break;
                default: reject(code, "at the top level of the stream");
            }
        }
        // find does a binary search, so the ids must be sorted before resolve and the root lookup.
        // checkGraph comes after resolve because the edges made by references do not exist until
        // then.
        sortIds();
        resolve();
        Object* root = find(rootId);
        if (!root) {
            throw Failure{0, "SerializedStreamHeader",
                          "the header names root object " + std::to_string(rootId) +
                              ", which the file does not define"};
        }
        checkGraph();
        g_.setRoot(root);
        // A member is not moved implicitly on return; without std::move this would ask for a copy.
        return std::move(g_);
    }

private:
    // --- record context, for messages -------------------------------------------------
    // Kept cheap (an offset and a record code); the name is made only for a message.
    struct Ctx {
        std::size_t offset;
        // The record's type byte, or -1 while it has not been read yet.
        int code;
    };
    Ctx saveCtx() const { return {ctxStart_, ctxCode_}; }
    void restoreCtx(Ctx c) {
        ctxStart_ = c.offset;
        ctxCode_ = c.code;
    }
    // Call before reading a record's type byte, so that the offset in messages is the start of the
    // record. Nested records, the header and MessageEnd count towards maxRecords too.
    void begin() {
        ctxStart_ = pos_;
        ctxCode_ = -1;
        if (++records_ > lim_.maxRecords) {
            fail("the file holds more than " + std::to_string(lim_.maxRecords) + " records");
        }
    }
    // Reports the start of the current record, not the byte being read. The checks made after
    // reading throw Failure themselves with a stored offset, since the context then still belongs
    // to the last record read.
    [[noreturn]] void fail(std::string message) const {
        throw Failure{ctxStart_, ctxCode_ < 0 ? std::string("record") : label(static_cast<std::uint8_t>(ctxCode_)),
                      std::move(message)};
    }
    // Sorts a refused code into three groups: known kinds with a message of their own, codes the
    // format does not define, and known kinds that stand in the wrong place. The cases cannot fall
    // through because fail does not return.
    [[noreturn]] void reject(std::uint8_t code, const char* where) const {
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                fail("method-call records are not accepted");
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                fail("class records without member types are not accepted");
            case RecordType::SerializedStreamHeader: fail("a second stream header");
            default: break;
        }
        if (!knownRecord(code)) fail("unknown record type " + std::to_string(code));
        fail("a " + label(code) + " record cannot stand " + where);
    }

    // --- bytes -------------------------------------------------------------------------
    void need(std::size_t n) const {
        // Subtracting cannot wrap, because pos_ stays at or below the data size. Testing pos_ + n
        // instead could overflow for a large n.
        if (data_.size() - pos_ < n) {
            fail("the record is cut short: " + std::to_string(n) + " more bytes needed at offset " +
                 hex(pos_) + ", " + std::to_string(data_.size() - pos_) + " left");
        }
    }
    static std::string hex(std::size_t v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "0x%zx", v);
        return buf;
    }
    std::uint8_t u8() {
        need(1);
        return data_[pos_++];
    }
    // Reads n bytes, least significant first: 01 02 00 00 gives 0x0201, or 513. n must not exceed
    // 8, or the shift goes past the width of the result.
    std::uint64_t le(std::size_t n) {
        need(n);
        std::uint64_t v = 0;
        // The cast comes before the shift because a byte is otherwise promoted to int, which is
        // too narrow for the upper bytes of an 8-byte value.
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(le(4))); }

    // The length comes first, seven bits per byte with the low bits first, and a set high bit
    // means another byte follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. `what` names the
    // string in messages.
    std::string lps(const char* what) {
        std::uint32_t len = 0;
        for (int k = 0;; ++k) {
            const std::uint8_t b = u8();
            // Four bytes have supplied 28 bits, so the fifth may add only three more. The test
            // also refuses a set high bit, so a length has at most five bytes and fits in 31 bits.
            if (k == 4) {
                if (b > 0x07) fail(std::string("the length of ") + what + " is malformed");
                len |= static_cast<std::uint32_t>(b) << 28;
                break;
            }
            len |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the text is decoded, so the limit also bounds the work and memory spent
        // on one string.
        if (len > lim_.maxStringBytes) {
            fail(std::string(what) + " is " + std::to_string(len) + " bytes, more than the limit of " +
                 std::to_string(lim_.maxStringBytes));
        }
        need(len);
        // Decoded as the .NET reader does, so nothing past the reader ever holds
        // ill-formed UTF-8; the bound above is on the bytes in the file.
        std::string s = decodeUtf8({reinterpret_cast<const char*>(data_.data() + pos_), len});
        // Advances by the length in the file, since the decoded text may differ in size.
        pos_ += len;
        return s;
    }

    // Reads a bare value; its type code was read earlier, from a member type, an array header or a
    // MemberPrimitiveTyped record. Fixed-size values are kept as raw little-endian bits without
    // interpretation, so a floating-point value keeps its exact pattern.
    Value primitive(std::uint8_t code) {
        if (!isValuePrimitive(code)) fail("primitive type " + std::to_string(code) + " is not a value type");
        const auto p = static_cast<PrimitiveType>(code);
        if (p == PrimitiveType::Char) {
            const std::uint8_t b0 = u8();
            std::size_t extra = 0;
            // The first byte tells how many follow, at most two. A four-byte sequence encodes a
            // character above U+FFFF, which needs two UTF-16 units and so cannot be one Char.
            if (b0 < 0x80) extra = 0;
            else if ((b0 & 0xE0) == 0xC0) extra = 1;
            else if ((b0 & 0xF0) == 0xE0) extra = 2;
            else fail("a Char value is not one UTF-16 unit in UTF-8");
            std::uint64_t bits = b0;
            for (std::size_t i = 1; i <= extra; ++i) {
                const std::uint8_t b = u8();
                if ((b & 0xC0) != 0x80) fail("a Char value is not valid UTF-8");
                bits |= static_cast<std::uint64_t>(b) << (8 * i);
            }
            // The UTF-8 bytes sit in the low bits, first byte lowest, and their count starts at
            // bit 32. C3 A9 becomes 0xA9C3 with count 2, so the bits are 0x20000A9C3.
            return Value::primitive(p, bits | (static_cast<std::uint64_t>(extra + 1) << 32));
        }
        // The stream stores a Decimal as length-prefixed text. The graph keeps that text and the
        // value carries what addText returns for it.
        if (p == PrimitiveType::Decimal) return Value::primitive(p, g_.addText(lps("a Decimal value")));
        return Value::primitive(p, le(primitiveSize(p)));
    }

    // --- records -----------------------------------------------------------------------
    void library() {
        const std::int32_t id = i32();
        std::string name = lps("the library name");
        if (!libraries_.emplace(id, std::move(name)).second) {
            fail("library id " + std::to_string(id) + " is defined twice");
        }
    }

    // Looks the id up at once, so a library must be announced before the first record that names
    // it. The reference stays valid as more libraries are added, because unordered_map does not
    // move its elements.
    const std::string& libraryName(std::int32_t id) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            fail("library id " + std::to_string(id) + " has no BinaryLibrary record before it");
        }
        return it->second;
    }

    // Takes a type code already read and consumes the extra data that belongs to it from the
    // current position: a primitive code, a class name, or a class name and library id. The other
    // types have no extra data.
    MemberType memberType(std::uint8_t code) {
        // PrimitiveArray is the highest code, so the cast below gives a listed enumerator.
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            fail("unknown member type " + std::to_string(code));
        }
        MemberType t;
        t.binaryType = static_cast<BinaryType>(code);
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                const std::uint8_t p = u8();
                if (!isValuePrimitive(p)) fail("primitive type " + std::to_string(p) + " is not a value type");
                t.primitive = static_cast<PrimitiveType>(p);
                break;
            }
            case BinaryType::SystemClass: t.className = lps("a class name"); break;
            case BinaryType::Class:
                t.className = lps("a class name");
                t.libraryName = libraryName(i32());
                break;
            default: break;
        }
        return t;
    }

    // Structs get negative ids and stand in place, inside the record that holds
    // them; everything else has a positive id.
    Object& newObject(ObjectKind kind, std::int32_t id, RecordType type, bool topLevel) {
        if (id == 0) fail("object id 0 is not allowed");
        if (id < 0 && kind != ObjectKind::Class) fail("a negative object id for something that is not a struct");
        if (id < 0 && topLevel) fail("a struct (negative object id) cannot stand at the top level");
        Object& o = g_.addObject(kind);
        o.id = id;
        o.record = type;
        o.offset = ctxStart_;
        ids_.emplace_back(id, &o);  // checked for repeats once all are read
        return o;
    }

    // Reads and bounds an array length before any slot is allocated. The bytes left are no bound
    // for object arrays, because a five-byte ObjectNullMultiple record can fill thousands of
    // slots; hence the running total over all arrays as well.
    std::size_t length() {
        const std::int32_t n = i32();
        if (n < 0) fail("negative array length " + std::to_string(n));
        const auto len = static_cast<std::size_t>(n);
        if (len > lim_.maxArrayLength) {
            fail("an array of " + std::to_string(len) + " slots, more than the limit of " +
                 std::to_string(lim_.maxArrayLength));
        }
        slots_ += len;
        if (slots_ > lim_.maxTotalSlots) {
            fail("the arrays of the file hold more than " + std::to_string(lim_.maxTotalSlots) + " slots");
        }
        return len;
    }

    // Maps a declared type to a check on kind. Primitive falls under the default, but members and
    // elements read primitive slots directly and do not use the result.
    static Expect expectFor(BinaryType t) {
        switch (t) {
            case BinaryType::String: return Expect::String;
            case BinaryType::SystemClass:
            case BinaryType::Class: return Expect::ClassOrArray;
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray: return Expect::Array;
            default: return Expect::Any;
        }
    }

    // Reads the rest of a record whose type byte the caller has already consumed, including
    // everything nested in it. The depth test comes first because object and value recurse into
    // each other, and it is what bounds the call stack.
    Object* object(RecordType type, std::size_t depth) {
        if (depth > lim_.maxDepth) fail("records nested deeper than " + std::to_string(lim_.maxDepth) + " levels");
        switch (type) {
            case RecordType::ClassWithId: {
                const std::int32_t id = i32();
                const std::int32_t metadataId = i32();
                auto meta = metadata_.find(metadataId);
                if (meta == metadata_.end()) {
                    fail("it refers to class metadata " + std::to_string(metadataId) +
                         ", which no earlier class record defines");
                }
                // Structs and class objects of one class cannot share metadata: id -5 is refused
                // if the class was first recorded with a positive id, and the reverse.
                if ((id < 0) != meta->second->valueType) {
                    fail(id < 0 ? "a struct of a class recorded for class objects"
                                : "a class object of a class recorded for structs");
                }
                Object& o = newObject(ObjectKind::Class, id, type, depth == 1);
                o.classInfo = meta->second;
                members(o, depth);
                return &o;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                const std::int32_t id = i32();
                auto info = std::make_shared<ClassInfo>();
                info->name = lps("the class name");
                const std::int32_t count = i32();
                if (count < 0 || static_cast<std::size_t>(count) > lim_.maxMembers) {
                    fail("a class with " + std::to_string(count) + " members (the limit is " +
                         std::to_string(lim_.maxMembers) + ")");
                }
                const auto n = static_cast<std::size_t>(count);
                // Done before reserving, so a count the remaining bytes cannot hold is refused
                // early: 200 members need at least 400 bytes.
                need(2 * n);  // at least a name length and a type byte each
                info->memberNames.reserve(n);
                std::unordered_set<std::string_view> seen;
                for (std::size_t i = 0; i < n; ++i) {
                    info->memberNames.push_back(lps("a member name"));
                }
                // A separate loop, because seen holds views into the names and they must stay
                // where they are while it is in use.
                for (const auto& name : info->memberNames) {
                    if (!seen.insert(name).second) fail("member \"" + name + "\" appears twice");
                }
                // The stream puts all type codes first and the extra data after them in the same
                // order, so the codes are collected before memberType runs. Members typed
                // Primitive, String, Primitive take three code bytes and then two primitive codes.
                std::vector<std::uint8_t> codes(n);
                for (auto& c : codes) c = u8();
                info->memberTypes.reserve(n);
                for (auto c : codes) info->memberTypes.push_back(memberType(c));
                if (type == RecordType::ClassWithMembersAndTypes) info->libraryName = libraryName(i32());
                // The reference writer gives structs negative ids; remember it so the
                // graph writes back as it was read.
                info->valueType = id < 0;
                Object& o = newObject(ObjectKind::Class, id, type, depth == 1);
                // Registered before the members are read, so that a nested ClassWithId can already
                // use this class, as a list node holding its successor does. It must also precede
                // the move of info below. A repeated id leaves the first entry in place, and
                // sortIds reports it later.
                metadata_.emplace(id, info);
                o.classInfo = std::move(info);
                members(o, depth);
                return &o;
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = i32();
                std::string text = lps("a string");
                Object& o = newObject(ObjectKind::String, id, type, depth == 1);
                o.text = std::move(text);
                return &o;
            }
            case RecordType::BinaryArray: {
                const std::int32_t id = i32();
                const std::uint8_t shape = u8();
                if (shape != 0) {
                    fail(shape == 1 || shape == 4 ? "jagged arrays are not accepted"
                         : shape == 2 || shape == 5 ? "multi-dimensional arrays are not accepted"
                         : shape == 3 ? "arrays with a lower bound are not accepted"
                                      : "unknown array kind " + std::to_string(shape));
                }
                // With rank 1 exactly one length follows, which the call to length relies on.
                const std::int32_t rank = i32();
                if (rank != 1) fail("an array of rank " + std::to_string(rank) + "; only rank 1 is accepted");
                const std::size_t len = length();
                MemberType element = memberType(u8());
                // Refuses element types that declare arrays. Arrays inside an Object or class
                // array are caught later, slot by slot, in elements.
                if (expectFor(element.binaryType) == Expect::Array) fail("arrays of arrays (jagged) are not accepted");
                Object& o = newObject(ObjectKind::Array, id, type, depth == 1);
                o.shape = ArrayShape::Binary;
                o.elementType = std::move(element);
                elements(o, len, depth);
                return &o;
            }
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = i32();
                const std::size_t len = length();
                const std::uint8_t p = u8();
                if (!isValuePrimitive(p)) fail("primitive type " + std::to_string(p) + " is not a value type");
                Object& o = newObject(ObjectKind::Array, id, type, depth == 1);
                o.shape = ArrayShape::SinglePrimitive;
                o.elementType = MemberType::ofPrimitive(static_cast<PrimitiveType>(p));
                elements(o, len, depth);
                return &o;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = i32();
                const std::size_t len = length();
                Object& o = newObject(ObjectKind::Array, id, type, depth == 1);
                if (type == RecordType::ArraySingleString) {
                    o.shape = ArrayShape::SingleString;
                    o.elementType = MemberType::ofString();
                } else {
                    o.shape = ArrayShape::SingleObject;
                    o.elementType = MemberType{};
                }
                elements(o, len, depth);
                return &o;
            }
            // The callers pass only the types listed above. reject does not return, so the
            // function needs no return after the switch.
            default: reject(static_cast<std::uint8_t>(type), "here");
        }
    }

    // Values follow in the order of the declared types. A primitive member is bare bytes with no
    // record around it; any other member is a full record read by value.
    void members(Object& o, std::size_t depth) {
        const ClassInfo& info = *o.classInfo;
        // Sized once, before any value is read: value writes by index, and pending references
        // remember a slot number.
        o.values.resize(info.memberNames.size());
        for (std::size_t i = 0; i < o.values.size(); ++i) {
            const MemberType& t = info.memberTypes[i];
            if (t.binaryType == BinaryType::Primitive) {
                o.values[i] = primitive(static_cast<std::uint8_t>(t.primitive));
            } else {
                value(o, i, expectFor(t.binaryType), depth, 0);
            }
        }
    }

    void elements(Object& o, std::size_t len, std::size_t depth) {
        o.values.resize(len);
        const MemberType& t = o.elementType;
        if (t.binaryType == BinaryType::Primitive) {
            const std::size_t size = primitiveSize(t.primitive);
            // Checks the whole block at once, so 1000 Int32 values ask for 4000 bytes up front. A
            // size of 0 means there is no fixed size, and each value then checks its own bytes.
            if (size != 0) need(size * len);
            for (auto& v : o.values) v = primitive(static_cast<std::uint8_t>(t.primitive));
            return;
        }
        // No arrays inside arrays: that would be a jagged array.
        Expect expect = expectFor(t.binaryType);
        if (expect == Expect::Any) expect = Expect::NotArray;
        if (expect == Expect::ClassOrArray) expect = Expect::Class;
        // value returns at least 1 and at most the room left, so the loop moves forward and ends
        // exactly at len. With 10 slots holding a string, a run of 8 nulls and a string, i goes 0,
        // 1, 9, 10.
        for (std::size_t i = 0; i < len;) i += value(o, i, expect, depth, len - i);
    }

    // Reads one value record into slot `slot` of `owner`; returns how many slots it
    // fills. `room` is the number of array slots left, 0 for a class member.
    std::size_t value(Object& owner, std::size_t slot, Expect expect, std::size_t depth, std::size_t room) {
        const bool inArray = room > 0;
        // Saved so that later failures in the owner, such as in its next bare primitive, name the
        // owner's record and not this one.
        Ctx outer = saveCtx();
        std::uint8_t code;
        while (true) {
            begin();
            code = u8();
            ctxCode_ = code;
            if (code != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) break;
            library();  // a library may be announced just before its first use
        }
        std::size_t filled = 1;
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            // Nothing is stored for nulls; the slot stays as resize made it.
            case RecordType::ObjectNull: break;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!inArray) fail("a run of nulls can only stand in an array");
                // The short form has a one-byte count, the other a signed four-byte count that may
                // be negative.
                const std::int64_t n = type == RecordType::ObjectNullMultiple256 ? u8() : i32();
                if (n < 1) fail("a run of " + std::to_string(n) + " nulls");
                if (static_cast<std::size_t>(n) > room) {
                    fail("a run of " + std::to_string(n) + " nulls overflows the array: " + std::to_string(room) +
                         " slots are left");
                }
                filled = static_cast<std::size_t>(n);
                break;
            }
            case RecordType::MemberReference: {
                const std::int32_t id = i32();
                // The target may not have been read yet, so the reference is queued with what this
                // slot expects, and resolve applies the same check as for inline records.
                pending_.push_back({&owner, slot, id, ctxStart_, expect});
                // Marks the slot as an object now; the pointer stays null until resolve sets it.
                owner.values[slot] = Value{Value::Kind::Object, PrimitiveType::Null, 0, nullptr};
                break;
            }
            case RecordType::MemberPrimitiveTyped: {
                // A primitive wrapped in its own record fits only where the declared type is open:
                // an Object member or an Object array slot.
                if (expect != Expect::Any && expect != Expect::NotArray) {
                    fail("a primitive value stands where " + std::string(expectName(expect)) + " belongs");
                }
                owner.values[slot] = primitive(u8());
                break;
            }
            case RecordType::BinaryObjectString:
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                Ctx self = saveCtx();
                Object* o = object(type, depth + 1);
                // Nested records have moved the context, so it is set back for a mismatch to be
                // reported at the start of this record.
                restoreCtx(self);
                if (!meets(*o, expect)) {
                    fail(std::string(kindName(*o)) + " stands where " + std::string(expectName(expect)) +
                         " belongs");
                }
                owner.values[slot] = Value::of(o);
                break;
            }
            default: reject(code, inArray ? "in an array" : "as a member value");
        }
        restoreCtx(outer);
        return filled;
    }

    // --- after reading -----------------------------------------------------------------
    void sortIds() {
        // Stable, so of two objects with one id the later one is named.
        std::stable_sort(ids_.begin(), ids_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < ids_.size(); ++i) {
            if (ids_[i].first == ids_[i - 1].first) {
                const Object& o = *ids_[i].second;
                throw Failure{o.offset, std::string(recordName(o.record)),
                              "object id " + std::to_string(o.id) + " is used twice"};
            }
        }
    }
    // Valid only after sortIds. Returns null for an id the file does not define, and each caller
    // turns that into its own message.
    Object* find(std::int32_t id) const {
        auto it = std::lower_bound(ids_.begin(), ids_.end(), id, [](const auto& e, std::int32_t v) { return e.first < v; });
        return it != ids_.end() && it->first == id ? it->second : nullptr;
    }

    void resolve() {
        for (const auto& p : pending_) {
            Object* target = find(p.id);
            if (!target) {
                throw Failure{p.offset, "MemberReference",
                              "it refers to object " + std::to_string(p.id) +
                                  ", which the file does not define"};
            }
            if (target->id < 0) {
                // The reference writer puts structs in place and never refers to them;
                // a reference to one would also make the writer copy it at every use.
                throw Failure{p.offset, "MemberReference",
                              "it refers to object " + std::to_string(p.id) +
                                  ", a struct written in place, which nothing may refer to"};
            }
            if (!meets(*target, p.expect)) {
                throw Failure{p.offset, "MemberReference",
                              "it refers to " + std::string(kindName(*target)) + " (object " +
                                  std::to_string(p.id) + ") where " + std::string(expectName(p.expect)) +
                                  " belongs"};
            }
            // Only the pointer is set, since value has already given the slot its kind.
            p.owner->values[p.slot].object = target;
        }
    }

    // No cycles, and no chain of objects longer than the depth limit.
    void checkGraph() {
        const std::size_t n = g_.size();
        std::vector<std::uint8_t> state(n, 0);  // 0 new, 1 on the path, 2 done
        std::vector<std::uint32_t> height(n, 0);
        struct Frame {
            const Object* o;
            std::size_t next;
            std::uint32_t tallest;
        };
        std::vector<Frame> path;
        // Starts from every object, not just the root, so parts the root does not reach are
        // checked as well.
        for (std::size_t s = 0; s < n; ++s) {
            if (state[s] != 0) continue;
            path.push_back({&g_.at(s), 0, 0});
            state[s] = 1;
            while (!path.empty()) {
                // This reference dies when path grows or shrinks, so it must not be used after the
                // pop or push below.
                Frame& f = path.back();
                if (f.next == f.o->values.size()) {
                    // All values are visited, so the height is final: one more than the tallest
                    // child, or 1 for an object that holds no others.
                    const std::uint32_t h = f.tallest + 1;
                    height[f.o->index] = h;
                    state[f.o->index] = 2;
                    path.pop_back();
                    // Hands the height up to the owner, which resumes at its next value because
                    // next was advanced before descending.
                    if (!path.empty() && h > path.back().tallest) path.back().tallest = h;
                    continue;
                }
                const Value& v = f.o->values[f.next++];
                if (v.kind != Value::Kind::Object || v.object == nullptr) continue;
                const Object* c = v.object;
                // Meeting an object that is still on the path closes a cycle. An object shared by
                // two owners is in state 2 at the second visit and is allowed.
                if (state[c->index] == 1) {
                    throw Failure{c->offset, std::string(recordName(c->record)),
                                  "object " + std::to_string(c->id) + " refers back to itself"};
                }
                // A finished object is not walked again, which keeps the cost in line with the
                // number of slots even when much is shared. Its stored height still counts: 3
                // objects on the path plus a height of 30 make 33, over a limit of 32.
                if (state[c->index] == 2) {
                    if (height[c->index] > f.tallest) f.tallest = height[c->index];
                    if (path.size() + height[c->index] > lim_.maxDepth) deep(*c);
                    continue;
                }
                if (path.size() + 1 > lim_.maxDepth) deep(*c);
                state[c->index] = 1;
                path.push_back({c, 0, 0});
            }
        }
    }
    [[noreturn]] void deep(const Object& o) const {
        throw Failure{o.offset, std::string(recordName(o.record)),
                      "objects are nested deeper than " + std::to_string(lim_.maxDepth) + " levels"};
    }

    std::span<const std::uint8_t> data_;
    const ReaderLimits& lim_;
    // Next unread byte. It moves only after need has confirmed the bytes, so it does not pass the
    // end of data_.
    std::size_t pos_ = 0;
    std::size_t ctxStart_ = 0;
    int ctxCode_ = 0;
    std::size_t records_ = 0;
    std::size_t slots_ = 0;
    Graph g_;
    // In file order while reading and sorted by id after sortIds; find needs the sorted form.
    std::vector<std::pair<std::int32_t, Object*>> ids_;
    // Keyed by the id of the object whose record defined the class. Later ClassWithId objects
    // share the same ClassInfo.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // One reference waiting for its target. The offset is that of the MemberReference record, so a
    // failure found after reading still points at the right place.
    struct Pending {
        Object* owner;
        std::size_t slot;
        std::int32_t id;
        std::size_t offset;
        Expect expect;
    };
    std::vector<Pending> pending_;
};

}  // namespace

// An offset of 852 prints as 0x354. The buffer has room for the prefix, 16 hex digits and the
// terminator of a 64-bit size.
std::string ReadError::text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%zx", offset);
    return std::string("at offset ") + buf + " (" + record + "): " + message;
}

// The result holds a graph or an error: on success error keeps its defaults, and on failure graph
// is empty. No partly read graph is handed out.
ReadResult NrbfReader::read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) {
    ReadResult r;
    try {
        Parser p(bytes, limits);
        r.graph.emplace(p.run());
    } catch (const Failure& f) {
        r.graph.reset();
        r.error = {f.offset, f.record, f.message};
    } catch (const std::bad_alloc&) {
        r.graph.reset();
        r.error = {0, "file", "out of memory while reading"};
    }
    return r;
}

}  // namespace eng::nrbf
