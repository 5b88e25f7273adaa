/*
 * Turns an object graph into a byte stream, working through a queue that starts with the root.
 * Arrays and class objects get an id and join the queue at their first lookup, while strings and
 * structs inside them are written on the spot. Objects, libraries and structs draw ids from one
 * counter, so the order of lookups shapes the output as much as the order of writes. A library
 * record has to be out before the record that names it begins, so class and array records deal
 * with their libraries first.
 */
#include "platform/nrbf/NrbfWriter.hpp"

#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace eng::nrbf {
namespace {

// Good for one write: ids, queue and known classes are not reset, and run() moves the buffer away.
class Emitter {
public:
    explicit Emitter(const Graph& g) : g_(g), objectIds_(g.size(), 0) { out_.reserve(16 * 1024); }

    std::vector<std::uint8_t> run() {
        const Object* root = g_.root();
        bool isNew = false;
        // Looked up before anything else, so the root takes id 1. The header needs that id, and
        // isNew is ignored because the root is queued by hand below.
        const std::int32_t rootId = idOf(*root, isNew);
        u8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        i32(rootId);
        i32(-1);  // no headers
        i32(1);
        i32(0);
        queue_.push_back(root);
        while (!queue_.empty()) {
            const Object* o = queue_.front();
            queue_.pop_front();
            // Read straight from the table: another idOf() here could use up a number and shift
            // the ids that follow.
            const std::int32_t id = objectIds_[o->index];
            if (o->kind == ObjectKind::Array) {
                array(*o, id);
            } else if (o->kind == ObjectKind::Class) {
                classRecord(*o, id);
            } else {
                stringRecord(*o, id);
            }
        }
        u8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    // Ids as the reference serializer deals them out: every lookup of an object
    // uses up a number, even when the object already has one, unless it is the
    // very object looked up last. Structs take the next number, negated.
    std::int32_t idOf(const Object& o, bool& isNew) {
        // With next_ at 9, two lookups in a row of an object that has id 5 both return 5, but only
        // the first moves next_, to 10.
        if (&o == previous_) {
            isNew = false;
            return previousId_;
        }
        // The index picks the slot in objectIds_, so it must be in range and lead back to this
        // very object.
        if (o.index >= objectIds_.size() || &g_.at(o.index) != &o) {
            throw std::invalid_argument("NrbfWriter: an object of another graph");
        }
        // Drawn before it is known to be needed; an object that already has an id lets it go,
        // which leaves a gap in the numbering.
        const std::int32_t candidate = next_++;
        std::int32_t& id = objectIds_[o.index];
        isNew = id == 0;
        if (isNew) id = candidate;
        previous_ = &o;
        previousId_ = id;
        return id;
    }
    // With next_ at 7 this gives -7. The lookup memory in previous_ stays as it is, and the id is
    // not stored, so no reference to a struct can be written.
    std::int32_t structId() { return -(next_++); }

    // Queues an object only when it gets its id, so shared objects and cycles still lead to one
    // record each.
    std::int32_t schedule(const Object& o) {
        bool isNew = false;
        const std::int32_t id = idOf(o, isNew);
        if (isNew) queue_.push_back(&o);
        return id;
    }

    // Returns 0 for no name and the known id for a repeated one, neither of which uses a number. A
    // new name writes its record at once, so a caller must not be halfway through a record of its
    // own.
    std::int32_t library(const std::string& name) {
        if (name.empty()) return 0;
        auto it = libraryIds_.find(name);
        if (it != libraryIds_.end()) return it->second;
        // A library counts as one more object looked up.
        const std::string& key = libraryKeys_.emplace_back(name);
        const std::int32_t id = next_++;
        // The stored key's address stands for the library here; it differs from every object's
        // address, so the next object looked up does not pass for a repeat.
        previous_ = &key;
        previousId_ = id;
        libraryIds_.emplace(name, id);
        u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        i32(id);
        lps(name);
        return id;
    }

    // Sharing one ClassInfo settles it quickly; separate but equal descriptions count as the same
    // layout too.
    static bool sameLayout(const ClassInfo& a, const ClassInfo& b) {
        return &a == &b || (a.valueType == b.valueType && a.memberNames == b.memberNames &&
                            a.memberTypes == b.memberTypes);
    }

    // The id is positive for a queued object and negative for an inline struct; both follow the
    // same path.
    void classRecord(const Object& o, std::int32_t id) {
        const ClassInfo& info = *o.classInfo;
        // These calls may write library records, so they come before the first byte of the class
        // record. Further down, typeInfo() then finds the ids without writing anything in between.
        const std::int32_t libraryId = library(info.libraryName);
        for (const auto& t : info.memberTypes) {
            if (t.binaryType == BinaryType::Class) library(t.libraryName);
        }
        auto known = metadata_.find(info.name);
        if (known != metadata_.end() && sameLayout(*known->second.info, info)) {
            u8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            i32(id);
            // Names the object whose record spelled out the layout; a reader takes the members
            // from there.
            i32(known->second.id);
        } else {
            const bool system = info.libraryName.empty();
            u8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                : RecordType::ClassWithMembersAndTypes));
            i32(id);
            lps(info.name);
            i32(static_cast<std::int32_t>(info.memberNames.size()));
            for (const auto& n : info.memberNames) lps(n);
            for (const auto& t : info.memberTypes) u8(static_cast<std::uint8_t>(t.binaryType));
            for (const auto& t : info.memberTypes) typeInfo(t);
            if (!system) i32(libraryId);
            // Done before the values, which may hold structs with class records of their own. A
            // class of the same name but another layout replaces the entry, so later short records
            // point to the latest full one.
            metadata_.insert_or_assign(info.name, Meta{id, &info});
        }
        // Values run parallel to memberTypes. Nulls get a record each here; only array slots fold
        // them.
        for (std::size_t i = 0; i < o.values.size(); ++i) {
            const Value& v = o.values[i];
            if (v.isNull()) {
                u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            } else if (v.kind == Value::Kind::Primitive) {
                // A member declared primitive had its type given with the class, so bare bytes are
                // enough. Under any other declared type the value has to carry its own type.
                if (info.memberTypes[i].binaryType == BinaryType::Primitive) {
                    raw(v);
                } else {
                    typedPrimitive(v);
                }
            } else {
                objectValue(*v.object);
            }
        }
    }

    void stringRecord(const Object& o, std::int32_t id) {
        u8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        i32(id);
        lps(o.text);
    }

    // A member value or array slot that is an object.
    void objectValue(const Object& o) {
        if (o.kind == ObjectKind::String) {
            bool isNew = false;
            const std::int32_t id = idOf(o, isNew);
            // The first lookup writes the text in place, and later ones only its id.
            if (isNew) {
                stringRecord(o, id);
            } else {
                reference(id);
            }
        } else if (o.kind == ObjectKind::Class && o.classInfo->valueType) {
            // Each occurrence is a copy under a new id. A struct within a struct comes back here
            // through classRecord().
            classRecord(o, structId());
        } else {
            // The reference may come before the record it names, which follows when the queue
            // reaches that object.
            reference(schedule(o));
        }
    }

    void array(const Object& o, std::int32_t id) {
        const auto n = static_cast<std::int32_t>(o.values.size());
        switch (o.shape) {
            case ArrayShape::SinglePrimitive:
                u8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
                i32(id);
                i32(n);
                // The element type is given once, so the elements follow without tags.
                u8(static_cast<std::uint8_t>(o.elementType.primitive));
                for (const auto& v : o.values) raw(v);
                return;
            case ArrayShape::SingleString:
            case ArrayShape::SingleObject:
                u8(static_cast<std::uint8_t>(o.shape == ArrayShape::SingleString ? RecordType::ArraySingleString
                                                                                  : RecordType::ArraySingleObject));
                i32(id);
                i32(n);
                slots(o);
                return;
            case ArrayShape::Binary:
                // Must precede the record type byte, or typeInfo() below would put a library
                // record into the middle of the array header.
                if (o.elementType.binaryType == BinaryType::Class) library(o.elementType.libraryName);
                u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
                i32(id);
                u8(0);  // single-dimension
                // The rank, followed by the length of that one dimension.
                i32(1);
                i32(n);
                u8(static_cast<std::uint8_t>(o.elementType.binaryType));
                typeInfo(o.elementType);
                if (o.elementType.binaryType == BinaryType::Primitive) {
                    for (const auto& v : o.values) raw(v);
                } else {
                    slots(o);
                }
                return;
        }
    }

    // Counts nulls until a value or the end stops the run: null, null, X, null comes out as a run
    // of 2, X, and a single null.
    void slots(const Object& o) {
        std::uint32_t nulls = 0;
        for (const auto& v : o.values) {
            if (v.isNull()) {
                ++nulls;
                continue;
            }
            flushNulls(nulls);
            if (v.kind == Value::Kind::Primitive) {
                typedPrimitive(v);
            } else {
                objectValue(*v.object);
            }
        }
        flushNulls(nulls);
    }

    // One null takes 1 byte, 2 to 255 take 2 bytes because the count fits in one, and longer runs
    // take 5. Resets the caller's counter.
    void flushNulls(std::uint32_t& n) {
        if (n == 0) return;
        if (n == 1) {
            u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (n < 256) {
            u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            u8(static_cast<std::uint8_t>(n));
        } else {
            u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            i32(static_cast<std::int32_t>(n));
        }
        n = 0;
    }

    void reference(std::int32_t id) {
        u8(static_cast<std::uint8_t>(RecordType::MemberReference));
        i32(id);
    }

    // Adds what the type byte alone leaves open. Types that need nothing more write nothing, so a
    // reader must know from the type byte whether to expect something.
    void typeInfo(const MemberType& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: u8(static_cast<std::uint8_t>(t.primitive)); break;
            case BinaryType::SystemClass: lps(t.className); break;
            case BinaryType::Class:
                lps(t.className);
                i32(library(t.libraryName));
                break;
            default: break;
        }
    }

    void typedPrimitive(const Value& v) {
        u8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
        u8(static_cast<std::uint8_t>(v.type));
        raw(v);
    }

    // Writes the low bytes of `bits`, lowest first. A Char keeps its byte count in the upper half:
    // count 2 with low bytes 0xA9C3 gives C3 A9. For a Decimal, `bits` is the key to a text held
    // by the graph.
    void raw(const Value& v) {
        if (v.type == PrimitiveType::Char) {
            const auto count = static_cast<std::size_t>(v.bits >> 32);
            for (std::size_t i = 0; i < count; ++i) u8(static_cast<std::uint8_t>(v.bits >> (8 * i)));
        } else if (v.type == PrimitiveType::Decimal) {
            lps(g_.text(v.bits));
        } else {
            const std::size_t size = primitiveSize(v.type);
            for (std::size_t i = 0; i < size; ++i) u8(static_cast<std::uint8_t>(v.bits >> (8 * i)));
        }
    }

    void u8(std::uint8_t b) { out_.push_back(b); }
    // Little-endian whatever the host; -1 becomes FF FF FF FF.
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // The length counts bytes, not characters, and goes out in groups of 7 bits, lowest first,
    // with the high bit set while more follow: 300 becomes AC 02.
    void lps(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            out_.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    struct Meta {
        std::int32_t id;
        const ClassInfo* info;
    };

    const Graph& g_;
    std::vector<std::uint8_t> out_;
    std::vector<std::int32_t> objectIds_;  // by object index; 0 = none yet
    // Starts at 1 because 0 in objectIds_ means no id yet.
    std::int32_t next_ = 1;
    // Untyped because it holds the address of either an Object or a library key.
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    std::unordered_map<std::string, std::int32_t> libraryIds_;
    // A deque, since its elements stay where they are as it grows and previous_ may point to one.
    std::deque<std::string> libraryKeys_;
    std::unordered_map<std::string, Meta> metadata_;
    std::deque<const Object*> queue_;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::write(const Graph& graph) { return Emitter(graph).run(); }

}  // namespace eng::nrbf
