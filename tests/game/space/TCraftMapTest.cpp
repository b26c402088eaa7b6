#include "game/space/TCraftMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Craft {
    int32_t id = 0;
};

using Crafts = TCraftMap<Craft>;

std::shared_ptr<Craft> craft(int32_t id) {
    return std::make_shared<Craft>(Craft{id});
}

// The IDs in iteration order.
std::vector<int32_t> idsOf(const Crafts& crafts) {
    std::vector<int32_t> ids;
    for (const auto& [id, value] : crafts) {
        EXPECT_EQ(value ? value->id : id, id);
        ids.push_back(id);
    }
    return ids;
}

// Random insertions (mostly rising IDs, some below the largest, some
// again), removals and walks give the same contents, order and lookups as
// a std::map.
TEST(TCraftMap, KeepsTheContentsAndOrderOfAnOrderedMap) {
    std::mt19937 random(77);
    Crafts crafts;
    std::map<int32_t, std::shared_ptr<Craft>> reference;
    int32_t next = 0;
    for (int step = 0; step < 20000; ++step) {
        const uint32_t roll = random() % 10;
        if (roll < 5) {
            next += 1 + static_cast<int32_t>(random() % 3);
            crafts[next] = reference[next] = craft(next);
        } else if (roll < 6) {
            const int32_t id = static_cast<int32_t>(random() % static_cast<uint32_t>(next + 1));
            crafts.insert_or_assign(id, craft(id));
            reference[id] = crafts.find(id)->second;
        } else if (roll < 9) {
            const int32_t id = static_cast<int32_t>(random() % static_cast<uint32_t>(next + 1));
            ASSERT_EQ(crafts.erase(id), reference.erase(id));
        } else {
            crafts.Walk([](Craft&) {}, [](const Craft&) {});
        }
        ASSERT_EQ(crafts.size(), reference.size());
    }
    std::vector<int32_t> expected;
    for (const auto& entry : reference) {
        expected.push_back(entry.first);
    }
    EXPECT_EQ(idsOf(crafts), expected);
    for (int32_t id = 0; id <= next; ++id) {
        ASSERT_EQ(crafts.count(id), reference.count(id)) << id;
        if (reference.count(id) != 0) {
            EXPECT_EQ(crafts.find(id)->second, reference[id]);
        }
    }
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(crafts.rbegin()->first, reference.rbegin()->first);
    // A copy holds the same.
    const Crafts copy = crafts;
    EXPECT_EQ(idsOf(copy), expected);
    crafts.clear();
    EXPECT_TRUE(crafts.empty());
    EXPECT_EQ(crafts.begin(), crafts.end());
}

// A walk visits the crafts present when it starts, in ID order: one
// removed before its turn is skipped, one removing itself stays alive
// through its own visit, and crafts added meanwhile (after the last ID, or
// below IDs still to come) wait for the next walk. The gaps are closed
// after the walk.
TEST(TCraftMap, AWalkVisitsTheCraftsPresentWhenItStarts) {
    Crafts crafts;
    for (const int32_t id : {10, 20, 30, 40, 50, 60}) {
        crafts[id] = craft(id);
    }
    std::weak_ptr<Craft> self = crafts.find(20)->second;
    std::vector<int32_t> visited;
    crafts.Walk(
        [&](Craft& c) {
            visited.push_back(c.id);
            if (c.id == 20) {
                crafts.erase(20);
                crafts.erase(50);
                crafts.erase(10);
                EXPECT_FALSE(self.expired()); // the visited craft itself
                EXPECT_EQ(c.id, 20);
                crafts[70] = craft(70);
                crafts[35] = craft(35);
                crafts[5] = craft(5);
            }
            if (c.id == 40) {
                crafts[45] = craft(45);
            }
        },
        [](const Craft&) {});
    EXPECT_EQ(visited, (std::vector<int32_t>{10, 20, 30, 40, 60}));
    EXPECT_TRUE(self.expired());
    EXPECT_EQ(idsOf(crafts), (std::vector<int32_t>{5, 30, 35, 40, 45, 60, 70}));
    EXPECT_EQ(crafts.Capacity(), crafts.size());

    visited.clear();
    crafts.Walk([&](Craft& c) { visited.push_back(c.id); }, [](const Craft&) {});
    EXPECT_EQ(visited, idsOf(crafts));
}

} // namespace
