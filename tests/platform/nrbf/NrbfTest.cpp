/*
 * Tests the reader and writer for .NET's binary serialization format (NRBF). Some tests run on
 * reference save files, others on streams put together byte by byte with a small builder, which
 * makes it possible to break exactly one rule at a time. Good input is read into a graph,
 * inspected and written back, often with the demand that the bytes come out the same. Bad input
 * must give an error that names the message, the record and an offset within the data, and the
 * last test covers the limits on size, records, slots and depth.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <string>

#include "platform/nrbf/NrbfReader.hpp"
#include "platform/nrbf/NrbfWriter.hpp"
#include "support/Testdata.hpp"

namespace {

using namespace eng::nrbf;
using ::testing::HasSubstr;

// A file that cannot be opened is recorded as a failure but does not stop the test; the caller
// then gets an empty vector.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kSaves = (vtest::testdataDir() / "saves").string() + "/";
const char* kReferenceFiles[] = {
    "new-game/GameData.dat", "new-game/MySaveDataSettings.dat", "new-game/MySaveViewAds.dat",
    "mid-game/GameData.dat", "mid-game/MySaveDataSettings.dat", "mid-game/MySaveViewAds.dat",
};

// Hand-made streams, record by record.
struct Stream {
    std::vector<std::uint8_t> b;

    // Each builder method returns the stream itself, so records can be chained; only the low eight
    // bits of v are kept.
    Stream& u8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Writes the lowest byte first, so -2 becomes FE FF FF FF. The cast to unsigned keeps the
    // shifts free of sign extension.
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // The length comes first, seven bits to a byte with the lowest group in front, and the top bit
    // says that another byte follows. A string of 200 bytes starts with C8 01. The length counts
    // bytes and not characters.
    Stream& str(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<int>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        u8(static_cast<int>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, then the root's id, a header id of -1 and the format version as major 1,
    // minor 0.
    Stream& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // Defines id 2, the library that classOne names; a class written without this record before it
    // is refused.
    Stream& library(std::int32_t id = 2) { return u8(12).i32(id).str("Lib, Version=1.0.0.0"); }
    // A class of the library with one member `m` of the given binary type (and extra type info).
    Stream& classOne(std::int32_t id, int binaryType, std::vector<std::uint8_t> typeInfo = {}) {
        u8(5).i32(id).str("C").i32(1).str("m").u8(binaryType);
        b.insert(b.end(), typeInfo.begin(), typeInfo.end());
        // The library id closes the class description, after the member types and their extra
        // info.
        return i32(2);
    }
    Stream& ref(std::int32_t id) { return u8(9).i32(id); }
    Stream& string(std::int32_t id, const std::string& s) { return u8(6).i32(id).str(s); }
    Stream& end() { return u8(11); }
};

constexpr int kObject = 2;  // BinaryType::Object
constexpr int kString = 1;

// The chained calls return an lvalue reference to the temporary, so without std::move its bytes
// would be copied.
Stream withRoot() { return std::move(Stream{}.header().library()); }

TEST(NrbfReader, ReadsTheReferenceFilesAsRecords) {
    VASTYN_NEEDS_TESTDATA();
    auto bytes = readFile(kSaves + "mid-game/MySaveViewAds.dat");
    auto r = NrbfReader::read(bytes);
    ASSERT_TRUE(r.ok()) << r.error.text();
    const Object& root = *r.graph->root();
    EXPECT_EQ(root.classInfo->name, "GameData+SaveDataViewAds");
    EXPECT_EQ(root.classInfo->libraryName, "VastynGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    const Object* a = root.member("dataDictionaryLastSaveTime")->object;
    const Object* b = root.member("dataDictionaryCurrentView")->object;
    // Compares addresses, not contents: both references in the file must lead to the same object
    // in the graph.
    EXPECT_EQ(a->member("Comparer")->object, b->member("Comparer")->object);  // one shared comparer
    EXPECT_EQ(a->member("HashSize")->asInt32(), 7);
    const Object* pairsA = a->member("KeyValuePairs")->object;
    const Object* pairsB = b->member("KeyValuePairs")->object;
    ASSERT_EQ(pairsA->values.size(), 3u);
    const Object* firstA = pairsA->values[0].object;
    const Object* firstB = pairsB->values[0].object;
    // Each pair is a struct, which the format writes in place inside the array.
    EXPECT_TRUE(firstA->classInfo->valueType);
    EXPECT_EQ(firstA->member("key")->object->text, "offer_coins");
    EXPECT_EQ(firstA->member("key")->object, firstB->member("key")->object);  // the key string is shared
    EXPECT_EQ(firstB->member("value")->asInt32(), 2);
}

TEST(NrbfWriter, WritesTheReferenceFilesBackByteForByte) {
    VASTYN_NEEDS_TESTDATA();
    for (const char* name : kReferenceFiles) {
        auto bytes = readFile(kSaves + name);
        auto r = NrbfReader::read(bytes);
        ASSERT_TRUE(r.ok()) << name << ": " << r.error.text();
        // Equal bytes ask more of the graph than equal values: object ids, the order of the
        // records and the sharing of objects have to survive as well.
        EXPECT_EQ(NrbfWriter::write(*r.graph), bytes) << name;
    }
}

TEST(NrbfReader, EveryCutOfAFileIsAnErrorAtAnOffsetInsideIt) {
    VASTYN_NEEDS_TESTDATA();
    for (const char* name : {"mid-game/GameData.dat", "mid-game/MySaveViewAds.dat"}) {
        const auto bytes = readFile(kSaves + name);
        // Runs from the empty file up to one byte short of the whole, so the last cut loses only
        // the final byte and must still fail.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            // The span shows the reader the first n bytes only, so an offset beyond n would point
            // outside its input.
            auto r = NrbfReader::read(std::span(bytes.data(), n));
            ASSERT_FALSE(r.ok()) << name << " cut at " << n;
            EXPECT_LE(r.error.offset, n);
            EXPECT_FALSE(r.error.record.empty());
        }
    }
}

TEST(NrbfRoundTrip, KeepsEveryPrimitiveAndNullRun) {
    // Members of every primitive type, then an object array with typed primitives and null runs.
    Stream s = withRoot();
    // The format leaves number 4 unassigned, and 17 and 18 (null and string) are not value types;
    // the bad streams below check that those two are refused.
    const int types[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    s.u8(5).i32(1).str("All").i32(16);
    for (int t : types) s.str("p" + std::to_string(t));
    s.str("arr");
    // A class lists all its member names first, then one type byte for each member, then the extra
    // info. These fifteen zeros mark primitives; which primitive each one is follows after the
    // byte for arr.
    for (std::size_t i = 0; i < std::size(types); ++i) s.u8(0);
    s.u8(5);  // arr: ObjectArray
    for (int t : types) s.u8(t);
    s.i32(2);  // library
    s.u8(1);                                    // Boolean
    s.u8(0xAB);                                 // Byte
    s.u8(0xE2).u8(0x82).u8(0xAC);               // Char: the euro sign in UTF-8
    s.str("-12.5");                             // Decimal
    // The low half goes first: 3.125 is 0x4009000000000000, so a zero word comes before
    // 0x40090000.
    s.i32(0).i32(0x40090000);                   // Double 3.125
    s.u8(0xFE).u8(0xFF);                        // Int16 -2
    s.i32(-123456);                             // Int32
    // Low word 1 and high word -1 together make -4294967295, which shows up halves that are
    // swapped or lose their sign.
    s.i32(1).i32(-1);                           // Int64
    s.u8(0x80);                                 // SByte
    s.i32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(0.45f)));
    s.i32(5).i32(0);                            // TimeSpan
    s.i32(7).i32(0);                            // DateTime
    s.u8(0xFF).u8(0xFF);                        // UInt16
    s.i32(-1);                                  // UInt32
    s.i32(-1).i32(-1);                          // UInt64
    // Refers to an object that has not been read yet; array 3 follows as a record of its own, so
    // references have to be resolved later.
    s.ref(3);
    // The records that follow must fill the 600 slots exactly: 1 + 1 + 1 + 200 + 1 + 396. The
    // string is therefore slot 2, the long null run covers 3 to 202, and the second reference is
    // slot 203.
    s.u8(16).i32(3).i32(600);                   // ArraySingleObject of 600
    s.u8(8).u8(8).i32(42);                      // a typed Int32
    s.u8(10);                                   // one null
    s.string(4, "text");
    // The format has three ways to write nulls: record 10 for one, 13 with a one-byte count and 14
    // with a four-byte count. All three are used here, so the writer has to choose the same ones
    // to give the same bytes.
    s.u8(13).u8(200);                           // 200 nulls
    s.ref(4);                                   // the same string again
    s.u8(14).i32(396);                          // 396 nulls
    s.end();

    auto r = NrbfReader::read(s.b);
    ASSERT_TRUE(r.ok()) << r.error.text();
    const Object& root = *r.graph->root();
    EXPECT_EQ(root.member("p8")->asInt32(), -123456);
    EXPECT_FLOAT_EQ(root.member("p11")->asSingle(), 0.45f);
    // A Decimal travels as text. The graph stores the text, and the value's bits serve to look it
    // up.
    EXPECT_EQ(r.graph->text(root.member("p5")->bits), "-12.5");
    const Object& arr = *root.member("arr")->object;
    ASSERT_EQ(arr.values.size(), 600u);
    EXPECT_EQ(arr.values[0].asInt32(), 42);
    EXPECT_TRUE(arr.values[1].isNull());
    EXPECT_EQ(arr.values[2].object->text, "text");
    EXPECT_TRUE(arr.values[3].isNull());
    EXPECT_TRUE(arr.values[202].isNull());
    // The second reference must give the same object as the first, not another string with equal
    // text.
    EXPECT_EQ(arr.values[203].object, arr.values[2].object);
    EXPECT_TRUE(arr.values[204].isNull());
    EXPECT_TRUE(arr.values[599].isNull());
    // Written back, the stream is the same bytes.
    EXPECT_EQ(NrbfWriter::write(*r.graph), s.b);
}

TEST(NrbfWriter, AnnouncesALibraryBeforeItsFirstClass) {
    Graph g;
    auto rootInfo = std::make_shared<ClassInfo>();
    rootInfo->name = "Root";
    rootInfo->libraryName = "First";
    rootInfo->memberNames = {"other"};
    // The root's member type already names the library "Second", before any object of class Other
    // is written. The writer must therefore define that library ahead of the root's record, or the
    // reader would meet an unknown library id.
    rootInfo->memberTypes = {MemberType::ofClass("Other", "Second")};
    auto otherInfo = std::make_shared<ClassInfo>();
    otherInfo->name = "Other";
    otherInfo->libraryName = "Second";
    Object& root = g.addClass(rootInfo);
    Object& other = g.addClass(otherInfo);
    // The graph's object already has a slot for its one member, so the value can be set by index.
    root.values[0] = Value::of(&other);
    g.setRoot(&root);
    const auto bytes = NrbfWriter::write(g);
    auto r = NrbfReader::read(bytes);
    ASSERT_TRUE(r.ok()) << r.error.text();
    EXPECT_EQ(r.graph->root()->member("other")->object->classInfo->libraryName, "Second");
}

TEST(NrbfReader, AcceptsBytesAfterTheEndRecord) {
    Stream s = withRoot();
    // Before the end record 0xEE would be an unknown record type; after it the bytes are not
    // looked at.
    s.classOne(1, kObject).u8(10).end().u8(0xEE).u8(0xEE);
    EXPECT_TRUE(NrbfReader::read(s.b).ok());
}

// Strings are decoded as the .NET reader decodes them: each ill-formed sequence
// becomes one U+FFFD, so nothing past the reader holds invalid UTF-8, and the
// writer writes back what was read.
TEST(NrbfReader, DecodesStringsAsUtf8WithOneReplacementPerIllFormedSequence) {
    // U+FFFD, the replacement character, written in UTF-8.
    const std::string r = "\xEF\xBF\xBD";
    // How many replacements appear depends on how far a sequence was still valid. E2 82 is a
    // proper start that breaks off, so the two bytes give one. In ED A0 80 the byte A0 may not
    // follow ED, so each of the three bytes fails by itself and gives its own.
    const struct Case {
        const char* what;
        std::string bytes, text;
    } cases[] = {
        {"ASCII", "EN", "EN"},
        {"Cyrillic, the largest code point and an emoji",
         "\xD0\xA0\xD0\xA3 \xF4\x8F\xBF\xBF \xF0\x9F\x98\x80",
         "\xD0\xA0\xD0\xA3 \xF4\x8F\xBF\xBF \xF0\x9F\x98\x80"},
        {"bytes that never begin a character", "\xFF\xFE\xC0", r + r + r},
        {"a lone continuation byte",
         "A\x80"
         "B",
         "A" + r + "B"},
        {"a cut sequence before more text",
         "\xE2\x82"
         "A",
         r + "A"},
        {"a cut sequence at the end", "A\xF0\x9F\x98", "A" + r},
        {"overlong forms", "\xC1\xBF\xE0\x80\xAF", r + r + r + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stream s = withRoot();
        s.classOne(1, kString).string(3, c.bytes).end();
        auto read = NrbfReader::read(s.b);
        ASSERT_TRUE(read.ok()) << read.error.text();
        const Value* m = read.graph->root()->member("m");
        ASSERT_TRUE(m && m->object);
        EXPECT_EQ(m->object->text, c.text);
        // The second reading is compared by text and not by bytes: replaced bytes are gone, but
        // the text is valid UTF-8 by now and must not change again.
        auto again = NrbfReader::read(NrbfWriter::write(*read.graph));
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.graph->root()->member("m")->object->text, c.text);
    }
}

// One broken stream and the error it must give: part of the message, and the exact name of the
// record at fault.
struct Bad {
    const char* name;
    Stream stream;
    const char* message;
    const char* record;
};

// Each case is otherwise well formed up to its fault, so that the reader stops for the reason
// under test. Many streams end right after the fault, because the reader should not get any
// further.
std::vector<Bad> badStreams() {
    std::vector<Bad> cases;
    auto add = [&](const char* name, Stream s, const char* message, const char* record) {
        cases.push_back({name, std::move(s), message, record});
    };
    add("empty", Stream{}, "empty", "file");
    add("no header", std::move(Stream{}.u8(12).i32(2).str("L")), "does not begin", "record");
    add("version 2.0", std::move(Stream{}.u8(0).i32(1).i32(-1).i32(2).i32(0)), "format version 2.0", "SerializedStreamHeader");
    add("no end", std::move(withRoot().classOne(1, kObject).u8(10)), "without a MessageEnd", "end of file");
    add("method call", std::move(withRoot().u8(21).i32(0)), "method-call", "MethodCall");
    add("method return", std::move(withRoot().u8(22)), "method-call", "MethodReturn");
    add("class without types", std::move(withRoot().u8(3).i32(1).str("C").i32(0).i32(2).end()), "without member types",
        "ClassWithMembers");
    add("unknown record", std::move(withRoot().u8(99)), "unknown record type 99", "record type 99");
    add("second header", std::move(withRoot().header()), "second stream header", "SerializedStreamHeader");
    add("reference at top level", std::move(withRoot().ref(1)), "cannot stand", "MemberReference");
    // Record 7 is the general array: its id, the kind of array, the rank, the length for each
    // dimension and the item type. Kind 1 is jagged, 2 is rectangular and 0 is a plain single
    // array.
    add("jagged array", std::move(withRoot().u8(7).i32(1).u8(1).i32(1).i32(1).u8(2)), "jagged", "BinaryArray");
    add("rectangular array", std::move(withRoot().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(2)),
        "multi-dimensional", "BinaryArray");
    // The kind says single but the rank says 2, so checking the kind alone would let this one
    // through.
    add("rank 2", std::move(withRoot().u8(7).i32(1).u8(0).i32(2).i32(1).i32(1).u8(2)), "rank 2", "BinaryArray");
    add("array of arrays", std::move(withRoot().u8(7).i32(1).u8(0).i32(1).i32(1).u8(5)), "arrays of arrays",
        "BinaryArray");
    // An array may only be reached through a reference, as arr is in the round trip test above;
    // written straight into a slot it is refused.
    add("array inside an object array",
        std::move(withRoot().u8(16).i32(1).i32(1).u8(16).i32(2).i32(0).end()), "an array stands where",
        "ArraySingleObject");
    add("dangling reference", std::move(withRoot().classOne(1, kObject).ref(77).end()), "object 77", "MemberReference");
    // A negative id marks a struct. It exists only in the place where it is written, so nothing
    // else may refer to it.
    add("reference to a struct",
        std::move(withRoot().u8(16).i32(1).i32(2).classOne(-5, kObject).u8(10).ref(-5).end()),
        "a struct written in place", "MemberReference");
    add("struct at the top level", std::move(withRoot().classOne(1, kObject).ref(3).classOne(-3, kObject).u8(10).end()),
        "cannot stand at the top level", "ClassWithMembersAndTypes");
    // Record 1 borrows the description of an earlier class, here object 1. Its id of -3 claims a
    // struct, while the borrowed class was recorded with a positive id, as a class object.
    add("struct of a class record", std::move(withRoot().classOne(1, kObject).u8(1).i32(-3).i32(1).u8(10).end()),
        "a struct of a class recorded for class objects", "ClassWithId");
    add("negative string id", std::move(withRoot().classOne(1, kString).string(-3, "x").end()),
        "not a struct", "BinaryObjectString");
    add("duplicate id", std::move(withRoot().classOne(1, kObject).string(1, "x").end()), "used twice",
        "BinaryObjectString");
    add("id zero", std::move(withRoot().classOne(1, kObject).string(0, "x").end()), "id 0", "BinaryObjectString");
    add("cycle", std::move(withRoot().classOne(1, kObject).ref(1).end()), "refers back to itself",
        "ClassWithMembersAndTypes");
    // Type 4 is a class of a library, and its extra info is the class name, one byte long,
    // followed by library id 2 in four bytes. The string that comes next does not fit that type.
    add("string in a class member", std::move(withRoot().classOne(1, 4, {'\x01', 'C', 2, 0, 0, 0}).string(3, "x").end()),
        "a string stands where", "BinaryObjectString");
    add("class where a string belongs", std::move(withRoot().classOne(1, kString).ref(1).end()), "where a string belongs",
        "MemberReference");
    add("negative length", std::move(withRoot().u8(16).i32(1).i32(-1)), "negative array length", "ArraySingleObject");
    // 70000 is over the length limit for one array, while the 60000 used in the last test is still
    // allowed.
    add("array too long", std::move(withRoot().u8(17).i32(1).i32(70000)), "more than the limit", "ArraySingleString");
    // Announces 1000 Int32 values but supplies four bytes, so the length has to be checked against
    // what is left of the input.
    add("primitive array past the end", std::move(withRoot().u8(15).i32(1).i32(1000).u8(8).i32(1)), "cut short",
        "ArraySinglePrimitive");
    // 80 80 08 decodes to 8 << 14 = 131072. None of those bytes follow, so the limit must be
    // checked before the reader tries to fetch them; otherwise the error would be "cut short".
    add("string too long", std::move(withRoot().classOne(1, kString).u8(6).i32(3).u8(0x80).u8(0x80).u8(0x08)),
        "more than the limit", "BinaryObjectString");
    add("string past the end", std::move(withRoot().classOne(1, kString).u8(6).i32(3).u8(50).u8('a')), "cut short",
        "BinaryObjectString");
    // Five groups of seven bits hold 35 bits, and the last byte, 7F, sets bits beyond a 32-bit
    // length.
    add("malformed length", std::move(withRoot().classOne(1, kString).u8(6).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F)),
        "malformed", "BinaryObjectString");
    // Three nulls are meant for an array of two slots.
    add("null run overflows", std::move(withRoot().u8(16).i32(1).i32(2).u8(13).u8(3).end()), "overflows",
        "ObjectNullMultiple256");
    add("null run in a class", std::move(withRoot().classOne(1, kObject).u8(13).u8(2).end()), "only stand in an array",
        "ObjectNullMultiple256");
    // A run of no nulls would fill nothing, so it is an error and not a record to skip.
    add("empty null run", std::move(withRoot().u8(16).i32(1).i32(2).u8(14).i32(0).end()), "a run of 0 nulls",
        "ObjectNullMultiple");
    // The count alone is enough to refuse the record; no member names follow it.
    add("too many members", std::move(withRoot().u8(4).i32(1).str("C").i32(300)), "300 members",
        "SystemClassWithMembersAndTypes");
    add("repeated member", std::move(withRoot().u8(4).i32(1).str("C").i32(2).str("a").str("a").u8(2).u8(2).u8(10).u8(10).end()),
        "appears twice", "SystemClassWithMembersAndTypes");
    add("unknown metadata", std::move(withRoot().u8(1).i32(1).i32(9)), "class metadata 9", "ClassWithId");
    // Starts without library(), so the id 2 that classOne writes was never defined.
    add("undefined library", std::move(Stream{}.header().classOne(1, kObject)), "library id 2", "ClassWithMembersAndTypes");
    add("library twice", std::move(withRoot().library()), "defined twice", "BinaryLibrary");
    // The header promises object 1 as the root and the stream holds only object 5, so the header
    // is the record that gets the blame.
    add("no root", std::move(withRoot().string(5, "x").end()), "root object 1", "SerializedStreamHeader");
    add("invalid primitive type", std::move(withRoot().classOne(1, 0, {18}).end()), "not a value type",
        "ClassWithMembersAndTypes");
    add("typed null primitive", std::move(withRoot().classOne(1, kObject).u8(8).u8(17).end()), "not a value type",
        "MemberPrimitiveTyped");
    // A byte that cannot begin a character is replaced with U+FFFD inside a string, but a single
    // Char made of it is an error.
    add("bad Char", std::move(withRoot().classOne(1, 0, {3}).u8(0xFF).end()), "Char", "ClassWithMembersAndTypes");
    add("unknown member type", std::move(withRoot().u8(4).i32(1).str("C").i32(1).str("a").u8(9)), "unknown member type 9",
        "SystemClassWithMembersAndTypes");
    return cases;
}

TEST(NrbfReader, RejectsWhatASaveFileNeverHolds) {
    for (const auto& c : badStreams()) {
        auto r = NrbfReader::read(c.stream.b);
        // Stops at the first stream that is accepted, because there would be no error to look at.
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_THAT(r.error.message, HasSubstr(c.message)) << c.name << ": " << r.error.text();
        EXPECT_EQ(r.error.record, c.record) << c.name << ": " << r.error.text();
        EXPECT_LE(r.error.offset, c.stream.b.size()) << c.name;
    }
}

TEST(NrbfReader, NamesTheOffsetOfTheRecordAtFault) {
    Stream s = withRoot();
    s.classOne(1, kObject);
    // Taken before the reference is added, so it is the position of that record's first byte.
    const std::size_t at = s.b.size();
    s.ref(77).end();
    auto r = NrbfReader::read(s.b);
    ASSERT_FALSE(r.ok());
    // References may point forward, so the reader cannot know that object 77 is missing until the
    // stream ends; the error must still give the place of the reference and not the end.
    EXPECT_EQ(r.error.offset, at);
    EXPECT_THAT(r.error.text(), HasSubstr("at offset 0x" + [&] {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "%zx", at);
                    return std::string(buf);
                }() + " (MemberReference)"));
}

TEST(NrbfReader, BoundsSizeRecordsSlotsAndDepth) {
    ReaderLimits small;
    small.maxRecords = 8;
    Stream many = withRoot();
    many.u8(16).i32(1).i32(20);
    // Each null is a record of its own, so the 20 of them pass the limit of 8 well before the
    // array is full.
    for (int i = 0; i < 20; ++i) many.u8(10);
    many.end();
    EXPECT_THAT(NrbfReader::read(many.b, small).error.message, HasSubstr("more than 8 records"));

    // One byte more than 1 MiB. The content is all zeros, but the error must be about the size.
    std::vector<std::uint8_t> huge((1u << 20) + 1, 0);
    EXPECT_THAT(NrbfReader::read(huge).error.message, HasSubstr("more than the limit"));

    // Arrays whose slots together pass the budget, though each one is allowed.
    Stream slots = withRoot();
    // Five arrays of 60000 make 300000 slots out of 14 bytes each, since a single null run fills
    // an array. Without a shared budget a tiny file could claim a great deal of memory.
    for (int i = 0; i < 5; ++i) slots.u8(16).i32(10 + i).i32(60000).u8(14).i32(60000);
    EXPECT_THAT(NrbfReader::read(slots.b).error.message, HasSubstr("slots"));

    // Class records nested inline past the depth limit.
    Stream nested = withRoot();
    // The only member of each class is the next class record, so every record goes one level
    // deeper. The stream has no proper end, but the depth limit must be reached first.
    for (int i = 0; i < 40; ++i) nested.classOne(100 + i, kObject);
    EXPECT_THAT(NrbfReader::read(nested.b).error.message, HasSubstr("nested deeper"));

    // A chain of references past the depth limit.
    Stream chain = withRoot();
    // Here the records lie side by side and object i refers to i + 1, so the depth does not show
    // while reading them, only when the references are followed.
    for (int i = 1; i <= 40; ++i) chain.classOne(i, kObject).ref(i + 1);
    // Object 41 holds a null and closes the chain, so every reference has a target and depth is
    // the only fault left.
    chain.classOne(41, kObject).u8(10).end();
    auto r = NrbfReader::read(chain.b);
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error.message, HasSubstr("nested deeper"));
}

}  // namespace
