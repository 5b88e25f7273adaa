/*
 * Runs the save serializer both ways against reference files and compares the results with JSON
 * values and with the original bytes. For input the game would not write, the tests parse a
 * reference file into an object graph, edit the graph in place, write it out again and pass the
 * new bytes to the serializer. An edit to a class must change its member names, its member types
 * and the object's values in step, or the rewritten record no longer describes itself. The last
 * test changes raw bytes instead, and checks that accepted input survives another write and read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "SaveJson.hpp"
#include "SaveTestFiles.hpp"
#include "core/SaveSerializer.hpp"
#include "platform/nrbf/NrbfReader.hpp"
#include "platform/nrbf/NrbfWriter.hpp"

namespace {

using namespace savetest;
using eng::nrbf::ClassInfo;
using eng::nrbf::Graph;
using eng::nrbf::MemberType;
using eng::nrbf::NrbfReader;
using eng::nrbf::NrbfWriter;
using eng::nrbf::PrimitiveType;
using eng::nrbf::Value;
using vastyn::GameData;
using vastyn::SaveJson;
using vastyn::SaveSerializer;
using ::testing::HasSubstr;

// The JSON is parsed anew on each call and holds the values of one set under "files", keyed by
// file name.
SaveJson::Json expected(const std::string& set) {
    std::ifstream in(kSaves / set / "expected.json");
    return SaveJson::Json::parse(in);
}

// The graph is moved out of the read result, so the caller owns it and can edit it without
// touching another test's graph.
Graph graphOf(const std::vector<std::uint8_t>& bytes) {
    auto r = NrbfReader::read(bytes);
    EXPECT_TRUE(r.ok()) << r.error.text();
    return std::move(*r.graph);
}

// The reference points into g, so changes made through it are what NrbfWriter::write(g) later
// emits. It must not outlive g.
eng::nrbf::Object& rootOf(Graph& g) { return g.at(g.root()->index); }

// Reads the file again on each call, so a test can alter one result and still get an unaltered
// record from the next call.
GameData::SaveGameData midGame() {
    auto r = SaveSerializer::readSaveGameData(reference("mid-game", "GameData.dat"));
    EXPECT_TRUE(r.ok()) << r.error;
    return *r.record;
}

TEST(SaveSerializer, ReadsTheReferenceFilesToTheExpectedValues) {
    VASTYN_NEEDS_TESTDATA();
    for (const char* set : kSets) {
        const auto want = expected(set).at("files");
        for (const char* file : kFiles) {
            auto r = SaveSerializer::readAny(reference(set, file));
            ASSERT_TRUE(r.ok()) << set << "/" << file << ": " << r.error;
            // Ordered comparison: members in file order, entries in table order.
            EXPECT_EQ(SaveJson::toJson(*r.record), want.at(file)) << set << "/" << file;
        }
    }
}

// Compares bytes rather than values, so it also catches changes that a value comparison would pass
// over, such as records written in another order.
TEST(SaveSerializer, WritesWhatItReadsBackByteForByte) {
    VASTYN_NEEDS_TESTDATA();
    for (const char* set : kSets) {
        for (const char* file : kFiles) {
            const auto bytes = reference(set, file);
            auto r = SaveSerializer::readAny(bytes);
            ASSERT_TRUE(r.ok()) << r.error;
            // readAny returns a variant of the save records. The generic lambda lets the compiler
            // choose the write overload for the record type that is held.
            const auto written = std::visit([](const auto& rec) { return SaveSerializer::write(rec); }, *r.record);
            EXPECT_EQ(written, bytes) << set << "/" << file;
        }
    }
}

// Starts from the JSON and never calls the serializer's reader. A mistake made alike in reading
// and writing would pass the round trip above, but fails here.
TEST(SaveSerializer, WritesTheExpectedValuesAsTheReferenceFiles) {
    VASTYN_NEEDS_TESTDATA();
    for (const char* set : kSets) {
        const auto want = expected(set).at("files");
        for (const char* file : kFiles) {
            auto record = SaveJson::fromJson(file, want.at(file));
            const auto written = std::visit([](const auto& rec) { return SaveSerializer::write(rec); }, record);
            EXPECT_EQ(written, reference(set, file)) << set << "/" << file;
        }
    }
}

TEST(SaveSerializer, KeepsSharedObjectsShared) {
    VASTYN_NEEDS_TESTDATA();
    auto d = midGame();
    // Two levels sharing one record, two weapons sharing one modules array.
    std::vector<std::shared_ptr<GameData::LevelsInfo>> levels(d.dataLevelsInfo->begin(), d.dataLevelsInfo->end());
    // Both slots now point to one record. The change is made in a copy of the list's pointers, so
    // the list has to be rebuilt from the vector to take it over.
    levels[1] = levels[0];
    d.dataLevelsInfo = GameData::LevelsList::restore(levels, 120, 30);
    d.dataDictionaryWeapons->at(21)->modules = d.dataDictionaryWeapons->at(11)->modules;
    auto r = SaveSerializer::readSaveGameData(SaveSerializer::write(d));
    ASSERT_TRUE(r.ok()) << r.error;
    // Comparing shared pointers compares addresses, so two separate records with equal contents
    // would fail here. That is what tells kept sharing from mere equal values.
    EXPECT_EQ((*r.record->dataLevelsInfo)[0], (*r.record->dataLevelsInfo)[1]);
    EXPECT_EQ(r.record->dataDictionaryWeapons->at(11)->modules, r.record->dataDictionaryWeapons->at(21)->modules);
    EXPECT_TRUE(SaveSerializer::sameValues(d, *r.record));
}

TEST(SaveSerializer, NeverRecordsAnEmptyTableForAMapWithEntries) {
    GameData::SaveDataViewAds d;
    // The map is restored with a table size of 0 although it has one entry. Written like that, the
    // record would claim an empty table, so the size has to come back as 3, as checked below.
    d.dataDictionaryCurrentView = vastyn::Dictionary<std::string, std::int32_t>::restore(0, 1, {{"offer_coins", 3}});
    d.dataDictionaryLastSaveTime.emplace();  // no table, no entries: recorded without pairs
    auto r = SaveSerializer::readSaveDataViewAds(SaveSerializer::write(d));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.record->dataDictionaryCurrentView->hashSize(), 3);
    EXPECT_EQ(r.record->dataDictionaryCurrentView->at("offer_coins"), 3);
    // Without entries the size of 0 is kept. The correction applies only to a map that holds
    // something.
    EXPECT_EQ(r.record->dataDictionaryLastSaveTime->hashSize(), 0);
}

// Another serializer's names: the platform classes in a library of their own,
// other type-name strings, another game library. Lists and maps still read.
TEST(SaveSerializer, MatchesListsAndMapsByMemberNamesWhateverTheirTypeNames) {
    VASTYN_NEEDS_TESTDATA();
    for (const char* file : kFiles) {
        const auto bytes = reference("mid-game", file);
        Graph g = graphOf(bytes);
        // Maps an original class description to its renamed copy. Objects that shared a
        // description share the copy too, so the rewritten file keeps one class for them instead
        // of one per object.
        std::map<const ClassInfo*, std::shared_ptr<ClassInfo>> renamed;
        auto rename = [](std::string s) {
            for (auto [from, to] : {std::pair{"mscorlib, Version=4.0.0.0", "System.Private.CoreLib, Version=8.0.0.0"},
                                    std::pair{"VastynGame, Version=0.0.0.0", "Vastyn.Android, Version=2.1.0.0"},
                                    std::pair{"System.Collections.Generic.", "Other.Collections."}}) {
                // The search starts again from the front after each replacement. It ends because
                // no replacement text contains the text it replaces.
                for (auto at = s.find(from); at != std::string::npos; at = s.find(from)) s.replace(at, std::strlen(from), to);
            }
            return s;
        };
        for (std::size_t i = 0; i < g.size(); ++i) {
            auto& o = g.at(i);
            // Objects without a class description have no class or library name to change.
            if (!o.classInfo) continue;
            // The reference is to the map's own entry, which is null the first time a description
            // is met, so filling it below also stores the copy for later objects.
            auto& copy = renamed[o.classInfo.get()];
            if (!copy) {
                copy = std::make_shared<ClassInfo>(*o.classInfo);
                // A name with a '+' stays as it is, because names such as "GameData+SaveGameData"
                // identify the records and are checked on reading. Renaming them would make the
                // file a different save, not the same save from another serializer.
                if (copy->name.find('+') == std::string::npos) copy->name = rename(copy->name);
                // A class that named no library is given one here, so a reader that relied on the
                // name being empty would fail.
                copy->libraryName = copy->libraryName.empty() ? "System.Private.CoreLib" : rename(copy->libraryName);
                for (auto& t : copy->memberTypes) {
                    t.className = rename(t.className);
                    // An empty library name stays empty, so only member types that already named a
                    // library name another one.
                    if (!t.libraryName.empty()) t.libraryName = rename(t.libraryName);
                }
            }
            o.classInfo = copy;
        }
        const auto other = NrbfWriter::write(g);
        // Guards the test itself: had the renames matched nothing, both reads would see the same
        // bytes and the comparison would prove nothing.
        ASSERT_NE(other, bytes);
        auto a = SaveSerializer::readAny(bytes);
        auto b = SaveSerializer::readAny(other);
        ASSERT_TRUE(b.ok()) << file << ": " << b.error;
        EXPECT_EQ(SaveJson::toJson(*a.record), SaveJson::toJson(*b.record)) << file;
    }
}

TEST(SaveSerializer, SkipsUnknownMembersAndDefaultsMissingOnes) {
    VASTYN_NEEDS_TESTDATA();
    Graph g = graphOf(reference("mid-game", "GameData.dat"));
    auto& root = rootOf(g);
    // The description may be shared with other objects, so a copy is edited and then put in place
    // on the root alone.
    auto info = std::make_shared<ClassInfo>(*root.classInfo);
    // A newer version's extra members, one of them first; dataCoins missing.
    info->memberNames.insert(info->memberNames.begin(), "dataSeasonPass");
    // Names, types and values are parallel lists. An insertion at the front shifts the later
    // positions in all three, so it has to be made in each.
    info->memberTypes.insert(info->memberTypes.begin(), MemberType::ofPrimitive(PrimitiveType::Int64));
    root.values.insert(root.values.begin(), Value::primitive(PrimitiveType::Int64, 99));
    info->memberNames.push_back("dataNickname");
    info->memberTypes.push_back(MemberType::ofString());
    root.values.push_back(Value::of(&g.addString("Vastyn")));
    // Position 2 is dataCoins: dataSeasonPass now holds 0 and dataCurrentPassedLevel has moved
    // from 0 to 1. The erasures must come after the insertion for that number to be right.
    info->memberNames.erase(info->memberNames.begin() + 2);
    info->memberTypes.erase(info->memberTypes.begin() + 2);
    root.values.erase(root.values.begin() + 2);
    root.classInfo = info;
    auto r = SaveSerializer::readSaveGameData(NrbfWriter::write(g));
    ASSERT_TRUE(r.ok()) << r.error;
    auto want = midGame();
    // A missing number reads as 0. The two extra members leave no trace, so the rest must equal
    // the unedited record.
    want.dataCoins = 0;
    EXPECT_TRUE(SaveSerializer::sameValues(*r.record, want));
}

TEST(SaveSerializer, ReadsAFileWithoutTheBonusListAsANullList) {
    VASTYN_NEEDS_TESTDATA();
    Graph g = graphOf(reference("mid-game", "GameData.dat"));
    auto& root = rootOf(g);
    auto info = std::make_shared<ClassInfo>(*root.classInfo);
    // The bonus list is the last member, so dropping the last name, type and value removes it
    // without moving the others.
    info->memberNames.pop_back();
    info->memberTypes.pop_back();
    root.values.pop_back();
    root.classInfo = info;
    auto r = SaveSerializer::readSaveGameData(NrbfWriter::write(g));
    ASSERT_TRUE(r.ok()) << r.error;
    // An absent list must stay distinct from an empty one: the optional has no value, rather than
    // a list of length 0.
    EXPECT_FALSE(r.record->dataListGameBonus.has_value());
    EXPECT_EQ(r.record->dataLevelsInfo->count(), 30);
}

// Files that are well-formed records but not what the game wrote.
TEST(SaveSerializer, RejectsRecordsThatBreakTheSchemaNamingTheRecord) {
    VASTYN_NEEDS_TESTDATA();
    // A case edits a freshly parsed graph of the named file, and message is a part of the error
    // the reader must then give.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Graph&)> edit;
        const char* message;
    };
    // Gives the value slot itself, so assigning to the result edits the object. The name must be a
    // member of the object's class.
    auto member = [](Graph& g, eng::nrbf::Object& o, const char* name) -> Value& {
        (void)g;
        return o.values[static_cast<std::size_t>(o.classInfo->indexOf(name))];
    };
    // Type and value change together, so the writer still produces a well-formed record and the
    // failure comes from the schema check. The class description is copied first, which confines
    // the new type to this object.
    auto retype = [](eng::nrbf::Object& o, const char* name, MemberType t, Value v) {
        auto info = std::make_shared<ClassInfo>(*o.classInfo);
        const auto i = static_cast<std::size_t>(info->indexOf(name));
        info->memberTypes[i] = std::move(t);
        o.classInfo = info;
        o.values[i] = v;
    };
    // Goes back through the graph by index to reach the referenced object in a form that can be
    // edited.
    auto objectOf = [](Graph& g, const Value& v) -> eng::nrbf::Object& { return g.at(v.object->index); };
    const Case cases[] = {
        {"another root class", "GameData.dat",
         [](Graph& g) {
             auto& root = rootOf(g);
             auto info = std::make_shared<ClassInfo>(*root.classInfo);
             info->name = "GameData+SaveDataSettings";
             root.classInfo = info;
         },
         "expected \"GameData+SaveGameData\""},
        {"a member of another type", "GameData.dat",
         [&](Graph& g) { retype(rootOf(g), "dataCoins", MemberType::ofPrimitive(PrimitiveType::Int64), Value::primitive(PrimitiveType::Int64, 5)); },
         "member dataCoins is an Int64, expected an Int32"},
        {"a string for a list", "GameData.dat",
         [&](Graph& g) { retype(rootOf(g), "dataLevelsInfo", MemberType::ofString(), Value::of(&g.addString("x"))); },
         "member dataLevelsInfo is a string, expected a list"},
        {"a list longer than its array", "GameData.dat",
         [&](Graph& g) {
             auto& list = objectOf(g, member(g, rootOf(g), "dataListGameBonus"));
             // The backing array keeps its 20 slots, so 21 is the smallest size that no longer
             // fits.
             member(g, list, "_size") = Value::int32(21);
         },
         "_size 21 is more than the 20 slots"},
        {"a negative list size", "GameData.dat",
         [&](Graph& g) { member(g, objectOf(g, member(g, rootOf(g), "dataLevelsInfo")), "_size") = Value::int32(-1); },
         "_size is -1"},
        {"a level of another class", "GameData.dat",
         [&](Graph& g) {
             auto& list = objectOf(g, member(g, rootOf(g), "dataLevelsInfo"));
             auto& items = objectOf(g, member(g, list, "_items"));
             auto& level = g.at(items.values[3].object->index);
             // The levels can share one class description. Renaming a copy changes slot 3 only, so
             // slots 0 to 2 still pass and the error has to name slot 3.
             auto info = std::make_shared<ClassInfo>(*level.classInfo);
             info->name = "GameData+WeaponsInfo";
             level.classInfo = info;
         },
         "slot 3 of the levels list is an object of class \"GameData+WeaponsInfo\""},
        {"a repeated weapon key", "GameData.dat",
         [&](Graph& g) {
             auto& map = objectOf(g, member(g, rootOf(g), "dataDictionaryWeapons"));
             auto& pairs = objectOf(g, member(g, map, "KeyValuePairs"));
             // values[0] of a pair is its key. Key 11 already belongs to another weapon, and the
             // repeat is reported at the later slot, 4.
             g.at(pairs.values[4].object->index).values[0] = Value::int32(11);
         },
         "the key in slot 4 of KeyValuePairs appears twice"},
        {"a negative table size", "GameData.dat",
         [&](Graph& g) { member(g, objectOf(g, member(g, rootOf(g), "dataDictionaryWeapons")), "HashSize") = Value::int32(-7); },
         "HashSize is -7"},
        {"a module that is not a Boolean", "GameData.dat",
         [&](Graph& g) {
             auto& map = objectOf(g, member(g, rootOf(g), "dataDictionaryWeapons"));
             auto& pairs = objectOf(g, member(g, map, "KeyValuePairs"));
             // values[1] of a pair is its value, here the weapon that holds the modules array.
             auto& weapon = objectOf(g, g.at(pairs.values[0].object->index).values[1]);
             auto& modules = objectOf(g, member(g, weapon, "modules"));
             // The array's element type and its elements are changed together, or the array would
             // declare one type and hold another.
             modules.elementType = MemberType::ofPrimitive(PrimitiveType::Byte);
             for (auto& v : modules.values) v = Value::primitive(PrimitiveType::Byte, 1);
         },
         "slot 0 of modules is a Byte, expected a Boolean"},
        {"a null map key", "MySaveViewAds.dat",
         [&](Graph& g) {
             auto& map = objectOf(g, member(g, rootOf(g), "dataDictionaryLastSaveTime"));
             auto& pairs = objectOf(g, member(g, map, "KeyValuePairs"));
             g.at(pairs.values[1].object->index).values[0] = Value::null();
         },
         "a map key is null"},
        {"a null pair", "MySaveViewAds.dat",
         [&](Graph& g) {
             auto& map = objectOf(g, member(g, rootOf(g), "dataDictionaryCurrentView"));
             objectOf(g, member(g, map, "KeyValuePairs")).values[2] = Value::null();
         },
         "slot 2 of KeyValuePairs is null"},
        {"a volume as a Double", "MySaveDataSettings.dat",
         [&](Graph& g) { retype(rootOf(g), "dataVolumeMusic", MemberType::ofPrimitive(PrimitiveType::Double), Value::primitive(PrimitiveType::Double, 0)); },
         "member dataVolumeMusic is a Double, expected a Single"},
    };
    for (const auto& c : cases) {
        // A new graph for each case keeps one edit from leaking into the next.
        Graph g = graphOf(reference("mid-game", c.file));
        c.edit(g);
        const auto bytes = NrbfWriter::write(g);
        const std::string file = c.file;
        // The reader for the file's own record type is called rather than readAny, so the expected
        // root class is fixed by the file. The first case, which renames the root to another save
        // class, depends on that.
        const std::string error = file == "GameData.dat"           ? SaveSerializer::readSaveGameData(bytes).error
                                  : file == "MySaveDataSettings.dat" ? SaveSerializer::readSaveDataSettings(bytes).error
                                                                     : SaveSerializer::readSaveDataViewAds(bytes).error;
        ASSERT_FALSE(error.empty()) << c.name;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.name;
        // MatchesRegex has to match the whole text, hence the final ".*". The error must begin
        // with the offset and a record name in parentheses, before the reason.
        EXPECT_THAT(error, ::testing::MatchesRegex("at offset 0x[0-9a-f]+ \\([A-Za-z]+\\): .*")) << c.name;
    }
}

// Whatever the reader accepts, the writer writes and the reader reads back the same.
TEST(SaveSerializer, CutOrBitFlippedFilesNeverCrashAndRoundTripWhenAccepted) {
    VASTYN_NEEDS_TESTDATA();
    std::size_t accepted = 0;
    // Refused input must come with an error text. Accepted input is written and read again, and
    // the two records are compared by value, not with the altered input's bytes.
    auto probe = [&](std::span<const std::uint8_t> bytes) {
        auto r = SaveSerializer::readAny(bytes);
        if (!r.ok()) {
            EXPECT_FALSE(r.error.empty());
            return;
        }
        ++accepted;
        std::visit(
            [&](const auto& rec) {
                const auto written = SaveSerializer::write(rec);
                auto again = SaveSerializer::readAny(written);
                ASSERT_TRUE(again.ok()) << again.error;
                using R = std::decay_t<decltype(rec)>;
                // The type is checked first because std::get throws when the variant holds another
                // one.
                ASSERT_TRUE(std::holds_alternative<R>(*again.record));
                EXPECT_TRUE(SaveSerializer::sameValues(rec, std::get<R>(*again.record)));
            },
            *r.record);
    };
    for (const char* set : kSets) {
        for (const char* file : kFiles) {
            auto bytes = reference(set, file);
            // A sample of cuts and flips; the fuzzer goes through the rest.
            for (std::size_t n = 0; n < bytes.size(); n += 13) probe(std::span(bytes.data(), n));
            for (std::size_t i = 0; i < bytes.size(); i += 5) {
                // Odd positions have all eight bits flipped, even ones a single bit: i = 5 gives
                // 0xFF, i = 10 gives 1 << 2 = 0x04 and i = 20 gives 1 << 4 = 0x10.
                const auto mask = static_cast<std::uint8_t>(i % 2 ? 0xFF : 1u << (i % 8));
                bytes[i] ^= mask;
                probe(bytes);
                // The same XOR a second time restores the byte, so a probe sees exactly one
                // changed byte.
                bytes[i] ^= mask;
            }
        }
    }
    // Without this, a reader that refused everything would pass, as the round trip would never
    // run.
    EXPECT_GT(accepted, 0u);  // some flips only change values
}

}  // namespace
