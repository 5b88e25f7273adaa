/*
 * Checks the containers' contents together with their inner counts: capacity, table size and
 * version. Each test makes a known run of calls and compares the totals, so a call that counts
 * once too often shows up as a wrong number. Entry order is checked too, because it depends on
 * which slot a new key takes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Dictionary.hpp"
#include "core/HashHelpers.hpp"
#include "core/List.hpp"

// The bookkeeping below is written into the save files, so it must follow the
// platform library's rules exactly.
namespace {

using vastyn::Dictionary;
using vastyn::HashHelpers;
using vastyn::List;
using IntMap = Dictionary<int, int>;

TEST(List, GrowsAndCountsChangesAsThePlatformListDoes) {
    List<int> empty;
    std::vector<int> capacities;
    for (int i = 0; i < 9; ++i) {
        empty.add(i);
        capacities.push_back(empty.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(empty.version(), 9);

    List<int> levels(120);
    for (int i = 0; i < 121; ++i) levels.add(i);
    EXPECT_EQ(levels.capacity(), 240);
    levels.set(0, 5);
    levels.removeAt(1);
    EXPECT_TRUE(levels.remove(7));
    EXPECT_FALSE(levels.remove(1000));
    // 121 adds, one set, one removeAt and one successful remove make 124; the remove that finds
    // nothing does not count.
    EXPECT_EQ(levels.version(), 124);
    levels.clear();
    EXPECT_EQ(levels.version(), 125);
    EXPECT_EQ(levels.capacity(), 240);
    EXPECT_THROW(levels[0], std::out_of_range);
}

TEST(Dictionary, TableSizesFollowThePlatformPrimes) {
    EXPECT_EQ(IntMap(50).hashSize(), 59);
    EXPECT_EQ(IntMap(6).hashSize(), 7);
    EXPECT_EQ(IntMap(0).hashSize(), 0);
    Dictionary<int, int> grown;
    std::vector<int> sizes;
    for (int i = 0; i < 18; ++i) {
        grown.set(i, i);
        sizes.push_back(grown.hashSize());
    }
    // 3 on the first entry, then doubled to the next prime whenever full.
    EXPECT_EQ(sizes, (std::vector<int>{3, 3, 3, 7, 7, 7, 7, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 37}));
    EXPECT_EQ(HashHelpers::getPrime(7199370), 7199371);  // past the table: computed
    // Twice 59 is 118, and the next prime the table offers is 131.
    EXPECT_EQ(HashHelpers::expandPrime(59), 131);
}

TEST(Dictionary, CountsChangesAndReusesAFreedSlotFirst) {
    Dictionary<std::string, int> d(6);
    d.set("a", 1);
    d.set("b", 2);
    d.set("c", 3);
    d.set("b", 20);  // overwrite
    EXPECT_FALSE(d.add("a", 9));
    EXPECT_TRUE(d.remove("a"));
    EXPECT_FALSE(d.remove("a"));
    d.set("d", 4);  // takes a's slot
    // Four sets, one removal and the set of "d" make 6; the refused add and the second removal
    // leave the version alone.
    EXPECT_EQ(d.version(), 6);
    EXPECT_EQ(d.entries(), (std::vector<std::pair<std::string, int>>{{"d", 4}, {"b", 20}, {"c", 3}}));
    EXPECT_EQ(d.at("b"), 20);
    EXPECT_THROW(d.at("zz"), std::out_of_range);
    d.clear();
    EXPECT_EQ(d.version(), 7);
    EXPECT_EQ(d.hashSize(), 7);
    EXPECT_EQ(d.count(), 0);
}

TEST(Dictionary, RecordsATableForEveryMapWithEntries) {
    auto read = Dictionary<int, int>::restore(0, 4, {{1, 1}, {2, 2}});
    EXPECT_EQ(read.hashSize(), 0);  // as the file said
    // The two entries have no table in memory, yet the size to be saved is 3.
    EXPECT_EQ(read.serializedHashSize(), 3);
    EXPECT_EQ(IntMap().serializedHashSize(), 0);
}

}  // namespace
