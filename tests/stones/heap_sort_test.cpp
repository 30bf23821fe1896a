// sort_stones: ascending keys, whole records, the sentinel left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>

#include "heap_sort.h"
#include "stone_tables.h"

// Checks the sort of the global stones table. Each test loads keys through fill, runs the sort,
// then compares the table with stamped records or with what std::sort makes of the same keys.
// Records are compared byte for byte, so a single field left behind by a move counts as a
// difference.
bool operator==(const Stone& a, const Stone& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

namespace {

// stamped: a record whose every field derives from its number, so a record
// torn apart or duplicated by a faulty exchange shows.
Stone stamped(int32_t number, int32_t key)
{
    return Stone{number, number * 3, number * 5, number * 7, number * 11, number * 13, key};
}

bool intact(const Stone& s)
{
    return s == stamped(s.number, s.sort_key);
}

// INT_MAX is at least as large as any key, so a sort that took position 0 into its range would
// tend to carry this record away from the front.
const Stone canary = {-1, -2, -3, -4, -5, -6, INT_MAX};

// Positions count from 1 while keys count from 0: fill({5, 3}) puts stamped(1, 5) at 1 and
// stamped(2, 3) at 2. There must be no more than max_stones keys.
void fill(const std::vector<int32_t>& keys)
{
    clear_tables();
    stones[0] = canary;
    stone_count = static_cast<int32_t>(keys.size());
    for (int32_t i = 1; i <= stone_count; ++i)
        stones[i] = stamped(i, keys[static_cast<size_t>(i - 1)]);
}

// expect_sorted: ascending keys, every number once, records whole, and
// position 0 byte for byte as it was.
void expect_sorted(const std::vector<int32_t>& keys)
{
    std::vector<int32_t> want = keys, got, numbers;
    std::sort(want.begin(), want.end());
    for (int32_t i = 1; i <= stone_count; ++i) {
        EXPECT_TRUE(intact(stones[i])) << "record at " << i;
        got.push_back(stones[i].sort_key);
        numbers.push_back(stones[i].number);
    }
    EXPECT_EQ(got, want);
    // Records with equal keys may come out in either order, so the numbers are sorted first and
    // must then read 1, 2, 3 and so on; a lost or doubled record breaks that run.
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], static_cast<int32_t>(i + 1));
    EXPECT_EQ(std::memcmp(&stones[0], &canary, sizeof canary), 0) << "sentinel touched";
}

}  // namespace

TEST(HeapSort, TwoKeysSwapWithTheirRecords)
{
    fill({5, 3});
    sort_stones();
    EXPECT_EQ(stones[1], stamped(2, 3));
    EXPECT_EQ(stones[2], stamped(1, 5));
}

TEST(HeapSort, SmallTablesStayPut)
{
    for (int32_t n : {-3, 0, 1}) {
        std::vector<int32_t> keys(n > 0 ? 1 : 0, INT_MIN);
        fill(keys);
        // Set after fill, which takes the count from keys.size() and so could not give -3.
        stone_count = n;
        sort_stones();
        if (n == 1) {
            EXPECT_EQ(stones[1], stamped(1, INT_MIN));
        }
        EXPECT_EQ(std::memcmp(&stones[0], &canary, sizeof canary), 0);
    }
}

TEST(HeapSort, FixedTables)
{
    const std::vector<std::vector<int32_t>> tables = {
        {7, 7, 7, 7, 7, 7, 7},                    // all equal
        {1, 2, 3, 4, 5, 6, 7, 8},                 // already ascending
        {9, 8, 7, 6, 5, 4, 3, 2, 1},              // descending
        {INT_MAX, INT_MIN, 0, -1, INT_MAX, INT_MIN},  // extremes, signed order
        {2, 1, 2, 1, 2, 1, 2},                    // two keys interleaved
    };
    for (const auto& keys : tables) {
        fill(keys);
        sort_stones();
        expect_sorted(keys);
    }
}

TEST(HeapSort, RandomTablesUpToTheLimit)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        int32_t n = round == 0 ? max_stones : std::uniform_int_distribution<int32_t>(0, 60)(rng);
        // Odd rounds draw from the 11 values -5..5, so more than 11 stones must contain a tie.
        int32_t spread = round % 2 ? 5 : INT_MAX;  // many ties, or few
        std::vector<int32_t> keys(static_cast<size_t>(n));
        for (int32_t& k : keys)
            k = std::uniform_int_distribution<int32_t>(-spread, spread)(rng);
        fill(keys);
        sort_stones();
        expect_sorted(keys);
        if (HasFailure())
            break;
    }
}

TEST(HeapSort, SortByCopiesTheFieldFirst)
{
    // Equal keys give no order of their own; the expected 2, 3, 1 comes only from centres -10, 20,
    // 30.
    fill({0, 0, 0});
    stones[1].centre = 30, stones[2].centre = -10, stones[3].centre = 20;
    sort_stones_by(&Stone::centre);
    EXPECT_EQ(stones[1].number, 2);
    EXPECT_EQ(stones[2].number, 3);
    EXPECT_EQ(stones[3].number, 1);
    EXPECT_EQ(stones[1].sort_key, -10);
}
