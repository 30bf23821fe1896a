// The fast path against the steps, bit for bit: best values, inside and
// shared gains, the lists' ends, the sentinel, the optimum and the answer
// value, on random tables of every shape, on the generator's shapes and at
// the edges of the 32-bit range; and the choice of the fast path, which
// must be exactly the inputs on which the steps run through.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <random>
#include <sstream>

#include "answer_value.h"
#include "fast_path.h"
#include "optimum.h"
#include "../support/child.h"
#include "stone_shapes.h"

namespace {

struct Results {
    std::vector<uint64_t> best;  // bits of best_value[0..N]
    std::vector<int32_t> inside, shared, lefts, rights, records;
    uint64_t optimum = 0, answer = 0;
};

// take_optimum records what the optimum leaves: the values, the ends along
// both lists (the order of equal ends may differ), the sentinel and the
// records, which must stand in number order (sort keys aside).
Results take_optimum()
{
    Results r;
    for (int32_t i = 0; i <= stone_count; ++i)
        r.best.push_back(std::bit_cast<uint64_t>(best_value[i]));
    std::vector<int32_t> numbers;
    for (int32_t i = 1; i <= stone_count; ++i) {
        r.inside.push_back(inside_gain[i]);
        r.shared.push_back(shared_gain[i]);
        r.lefts.push_back(stones[by_left[i]].left_end);
        r.rights.push_back(stones[by_right[i]].right_end);
        numbers.push_back(by_left[i]), numbers.push_back(-by_right[i]);
    }
    std::sort(numbers.begin(), numbers.end());
    r.records = numbers;  // each number once in each list
    for (int32_t i = 0; i <= stone_count; ++i) {
        const Stone& s = stones[i];
        r.records.insert(r.records.end(), {s.number, s.centre, s.radius, s.gain, s.right_end, s.left_end});
    }
    r.optimum = std::bit_cast<uint64_t>(optimum);
    return r;
}

Results run_steps(const std::vector<StoneInput>& input, const std::vector<int32_t>& listed)
{
    load_table(input);
    compute_optimum();
    Results r = take_optimum();
    choose(listed);
    r.answer = std::bit_cast<uint64_t>(compute_answer_value());
    return r;
}

Results run_fast(const std::vector<StoneInput>& input, const std::vector<int32_t>& listed)
{
    load_table(input);
    EXPECT_TRUE(fast_path_clears());
    compute_optimum_fast();
    Results r = take_optimum();
    choose(listed);
    r.answer = std::bit_cast<uint64_t>(compute_answer_value_fast());
    EXPECT_EQ(std::bit_cast<uint64_t>(answer_value), r.answer);
    return r;
}

// steps_exit_code runs the steps in a child, which a stop ends with its
// number; 0 when they run through.
int steps_exit_code(const std::vector<StoneInput>& input, const std::vector<int32_t>& listed)
{
    pid_t child = fork();
    if (child == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);  // the stop's report
        load_table(input);
        compute_optimum();
        choose(listed);
        compute_answer_value();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// listing: some stones, or all, or none, in a random order.
std::vector<int32_t> listing(std::mt19937& rng, size_t n, int kind)
{
    std::vector<int32_t> out;
    for (size_t i = 1; i <= n; ++i)
        if (kind == 1 || (kind == 2 && draw(rng, 0, 1)))
            out.push_back(static_cast<int32_t>(i));
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

void expect_same(const std::vector<StoneInput>& input, std::mt19937& rng, int kind)
{
    std::vector<int32_t> listed = listing(rng, input.size(), kind);
    Results steps = run_steps(input, listed), fast = run_fast(input, listed);
    SCOPED_TRACE(describe(input));
    EXPECT_EQ(fast.best, steps.best);
    EXPECT_EQ(fast.inside, steps.inside);
    EXPECT_EQ(fast.shared, steps.shared);
    EXPECT_EQ(fast.lefts, steps.lefts);
    EXPECT_EQ(fast.rights, steps.rights);
    EXPECT_EQ(fast.records, steps.records);
    EXPECT_EQ(fast.optimum, steps.optimum);
    EXPECT_EQ(fast.answer, steps.answer) << "listing " << listed.size() << " stones";
}

TEST(FastPath, MatchesStepsOnSmallTables)
{
    for (Shape shape : {Shape{0}, Shape{-2}}) {
        std::mt19937 rng(static_cast<uint32_t>(7 - shape.min_radius));
        for (int c = 0; c < 6000 && !HasFailure(); ++c) {
            std::vector<StoneInput> input = random_stones(rng, shape);
            if (!input.empty())
                expect_same(input, rng, c % 3);
        }
    }
}

TEST(FastPath, MatchesStepsOnLargeTables)
{
    std::mt19937 rng(11);
    for (const LargeShape& shape : large_shapes) {
        SCOPED_TRACE(shape.name);
        for (int c = 0; c < 25 && !HasFailure(); ++c) {
            int32_t n = c < 2 ? max_stones : draw(rng, 1, 200);
            expect_same(large_stones(rng, shape, n), rng, c % 3);
        }
    }
}

void expect_decided(const std::vector<StoneInput>& input, std::mt19937& rng, int kind, int& stops, int& cleared);

// Overlapping stones, every pair of them, that take their offers from a
// tree, among stones that hold smaller ones and take theirs one by one:
// equal right ends and touching ends where the two meet.
TEST(FastPath, MatchesStepsWherePulledAndOfferedStonesMeet)
{
    std::mt19937 rng(37);
    for (int c = 0; c < 12 && !HasFailure(); ++c) {
        std::vector<StoneInput> input;
        int32_t n = c < 4 ? max_stones : draw(rng, 40, 300);
        for (int32_t i = 0; i < n; ++i) {
            int32_t centre = 10 * i + draw(rng, 0, 3), radius = 1000;
            if (i > n * 9 / 10 && draw(rng, 0, 4) == 0)
                radius = draw(rng, 0, 40);  // within its neighbours: they take offers one by one
            else if (draw(rng, 0, 9) == 0 && !input.empty())
                centre = input.back().centre + input.back().radius - radius;  // the same right end
            input.push_back({centre, radius, draw(rng, -200000, 1000000)});
        }
        expect_same(input, rng, c % 3);
    }
}

// Ends spanning from none to all 32 bits, across zero and on either side
// of it, with stones at both extremes: the sorts' digits and passes follow
// the span, and equal ends must still come out as the lists need them.
TEST(FastPath, MatchesStepsOnEverySpanOfEnds)
{
    struct Span {
        int bits;
        int64_t low;
    };
    const Span spans[] = {{0, 5},          {1, -1},         {7, -60},    {8, 0},         {9, -256},
                          {12, -2000},     {13, 100},       {16, -40000}, {17, -65536}, {22, -3},
                          {24, -(1 << 23)}, {25, 1000},      {31, -(int64_t{1} << 30)}, {32, INT_MIN + 8}};
    std::mt19937 rng(41);
    for (const Span& span : spans) {
        SCOPED_TRACE(span.bits);
        int64_t high = std::min(span.low + (int64_t{1} << span.bits) - 1, int64_t{INT_MAX} - 8);
        for (int32_t n : {max_stones, 150}) {
            std::vector<StoneInput> input;
            for (int32_t i = 0; i < n; ++i) {
                int64_t centre = i == 0 ? span.low : i == 1 ? high : draw(rng, span.low, high);
                input.push_back({static_cast<int32_t>(centre), span.bits == 0 ? 2 : draw(rng, 0, 3), draw(rng, -50, 200)});
            }
            expect_same(input, rng, n % 3);
        }
    }
}

// Stones holding ever more of the stones that start within them, from a
// neighbour or two to dozens: the inside gains come from a scan of those
// starts where they are few and from a tree where they are many, and
// both must give every stone's sum.
TEST(FastPath, MatchesStepsFromFewToManyStartsWithin)
{
    std::mt19937 rng(43);
    for (int32_t reach : {1, 2, 4, 8, 12, 16, 20, 24, 40, 80}) {
        SCOPED_TRACE(reach);
        std::vector<StoneInput> input;
        for (int32_t i = 0; i < 400; ++i) {
            bool point = draw(rng, 0, 3) == 0;  // something to hold
            input.push_back({10 * i + draw(rng, 0, 9), point ? 0 : draw(rng, 5 * reach, 10 * reach),
                             draw(rng, -300, 1000)});
        }
        expect_same(input, rng, reach % 3);
    }
}

// Few offers, each with a shared gain: overlapping stones, a few of them
// over hundreds of small ones and the rest over a handful. Where every
// stone has few stones starting within it the shared gain of an offer is a
// scan of them; over hundreds it comes from a tree of the gains added.
TEST(FastPath, MatchesStepsWithFewOffersOverHeldStones)
{
    std::mt19937 rng(53);
    for (int32_t large : {0, 1, 3}) {
        SCOPED_TRACE(large);
        std::vector<StoneInput> input;
        for (int32_t i = 0; i < 600; ++i)
            input.push_back({10 * i, draw(rng, 0, 2), draw(rng, -40, 100)});  // held, apart from each other
        for (int32_t i = 0; i < 150; ++i)
            input.push_back({40 * i + 3, 6, draw(rng, -40, 100)});  // each overlaps the next, holding a few
        for (int32_t i = 0; i < large; ++i)
            input.push_back({1500 + 1500 * i, 1400, draw(rng, 0, 1000)});  // each over a hundred or more
        std::shuffle(input.begin(), input.end(), rng);
        expect_same(input, rng, large % 3);
    }
}

// Equal intervals among stones that take their offers from the tree: the
// first of each interval by position speaks for all of them.
TEST(FastPath, MatchesStepsOnEqualIntervalsThatPull)
{
    std::mt19937 rng(47);
    for (int c = 0; c < 6 && !HasFailure(); ++c) {
        std::vector<StoneInput> input;
        int32_t n = c < 2 ? max_stones : draw(rng, 50, 300);
        for (int32_t i = 0; i < n; ++i) {
            StoneInput s{10 * i + draw(rng, 0, 3), 1000, draw(rng, -200000, 1000000)};
            if (!input.empty() && draw(rng, 0, 4) == 0)
                s.centre = input.back().centre, s.radius = input.back().radius;  // the same interval
            input.push_back(s);
        }
        expect_same(input, rng, c % 3);
    }
}

// Stones that all overlap one another, each after the one before at both
// ends, so that every one but the first takes its offer from the chains
// before it: ends at either 32-bit edge, gains all equal or of two values
// (offers that tie), equal right ends (chains of one slope), the last left
// end on the first right end or one past it, and few stones or a thousand;
// numbered in order of centre, so that equal right ends come in order of
// left end too, or shuffled.
TEST(FastPath, MatchesStepsWhereEveryStonePulls)
{
    struct Case {
        const char* name;
        int64_t first;      // the first centre
        int32_t step, jitter, radius, low_gain, high_gain, same_right;  // one in same_right shares its right end
        int32_t n;
    };
    const int32_t top = INT_MAX - 46340 - 3000, bottom = INT_MIN + 46340 + 2;
    const Case cases[] = {
        {"staircase", 0, 1, 2, 10000, -200000, 1000000, 0, max_stones},
        {"equal gains", -500, 2, 0, 5000, 7, 7, 0, max_stones},
        {"two gains", 1000, 1, 1, 3000, 0, 1, 0, max_stones},
        {"equal right ends", 0, 3, 1, 4000, -1000, 100000, 3, max_stones},
        {"equal right ends, equal gains", 0, 2, 0, 4000, 5, 5, 2, 400},
        {"at the top", top, 1, 2, 46340, -50000, 1000000, 5, max_stones},
        {"at the bottom", bottom, 1, 2, 46340, -50000, 1000000, 5, max_stones},
        {"the last left end on the first right end", 0, 2, 0, 999, -50, 1000, 0, max_stones},
        {"the last left end past the first right end", 0, 2, 0, 998, -50, 1000, 0, max_stones},
        {"a hundred and twenty", 0, 1, 2, 200, -30, 60, 3, 120},
    };
    std::mt19937 rng(67);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < (c.n < 200 ? 40 : 2) && !HasFailure(); ++round) {
            std::vector<StoneInput> input;
            int64_t centre = c.first;
            for (int32_t i = 0; i < c.n; ++i, centre += c.step + draw(rng, 0, c.jitter)) {
                StoneInput s{static_cast<int32_t>(centre), c.radius, draw(rng, c.low_gain, c.high_gain)};
                if (c.same_right > 0 && i > 0 && draw(rng, 1, c.same_right) == 1) {
                    const StoneInput& a = input.back();  // a's right end, b's left end past a's
                    int32_t shift = draw(rng, 1, 3);
                    s.radius = a.radius - shift, s.centre = a.centre + shift;
                    centre = s.centre;
                }
                input.push_back(s);
            }
            if (round % 2 != 0)
                std::shuffle(input.begin(), input.end(), rng);
            expect_same(input, rng, round % 3);
        }
    }
}

// Stones none of which lies within another of another interval, each
// stone's ends above the one's before, with equal intervals among them;
// and the same with one pair that breaks it, by an equal left end, an
// equal right end or both ends within, near the start or the end.
TEST(FastPath, MatchesStepsWhereNoStoneLiesWithinAnother)
{
    enum Break { none, same_left, same_right, within };
    std::mt19937 rng(59);
    for (Break broken : {none, same_left, same_right, within})
        for (int32_t n : {max_stones, 2, 3, 60}) {
            SCOPED_TRACE(testing::Message() << "break " << broken << ", n " << n);
            std::vector<StoneInput> input;
            for (int32_t i = 0; i < n; ++i) {
                StoneInput s{20 * i + draw(rng, 0, 5), draw(rng, 30, 44), draw(rng, -100000, 1000000)};  // radii closer than centres
                if (!input.empty() && draw(rng, 0, 3) == 0)
                    s.centre = input.back().centre, s.radius = input.back().radius;
                input.push_back(s);
            }
            int32_t at = draw(rng, 0, 1) ? 1 : n - 1;
            StoneInput& b = input[at];
            const StoneInput& a = input[at - 1];
            if (broken == same_left)  // a's left end, b's right end beyond a's
                b.radius = a.radius + 1, b.centre = a.centre - a.radius + b.radius;
            if (broken == same_right)  // a's right end, b's left end within a
                b.radius = a.radius - 1, b.centre = a.centre + a.radius - b.radius;
            if (broken == within)
                b.radius = a.radius - 1, b.centre = a.centre;
            std::shuffle(input.begin(), input.end(), rng);
            expect_same(input, rng, n % 3);
        }
}

// Stones within one another hundreds deep, so that an offer passes over
// the closed stones within the offering one: none, a few or many stones
// cross out of those they start in, some end together with the one
// around them (a run of equal right ends, passed before its stones offer)
// and some repeat its interval.
TEST(FastPath, MatchesStepsOnDeepNesting)
{
    std::mt19937 rng(61);
    for (int32_t crossing : {0, 3, 30, 300})
        for (int32_t n : {max_stones, 400}) {
            SCOPED_TRACE(testing::Message() << "crossing " << crossing << ", n " << n);
            std::vector<StoneInput> input;
            int32_t nested = n - crossing;
            for (int32_t i = 0; i < nested; ++i) {
                StoneInput s{20000 + draw(rng, -1, 1), 3 * (nested - i) + 10, draw(rng, -1000, 1000000)};
                if (i > 0 && draw(rng, 0, 5) == 0)  // the same right end as the one around it
                    s.centre = input.back().centre + input.back().radius - s.radius;
                if (i > 0 && draw(rng, 0, 7) == 0)
                    s.centre = input.back().centre, s.radius = input.back().radius;
                input.push_back(s);
            }
            for (int32_t i = 0; i < crossing; ++i)
                input.push_back({20000 + draw(rng, -3 * nested, 3 * nested), draw(rng, 1, 300), draw(rng, -1000, 1000000)});
            std::shuffle(input.begin(), input.end(), rng);
            expect_same(input, rng, (n + crossing) % 3);
        }
}

// Stones within one another hundreds deep, with a staircase of stones
// that each overlap the ones before them: the staircase takes its offers
// from the tree of chains while the nest offers one by one, passing over
// the stones within. The staircase starts within the nest's larger
// stones, at its right edge or past it, so that the nest's offers meet
// pulled stones, end before them or never reach them; some steps end with
// the step before, and some hold a stone of their own, so that they take
// their offers one by one among the pulled ones.
TEST(FastPath, MatchesStepsWhereNestedStonesMeetPulledOnes)
{
    struct Case {
        const char* name;
        int32_t deep, stairs, first_left;
        int32_t same_right, holding;  // one step in same_right ends with the one before, one in holding holds a stone
    };
    const Case cases[] = {
        {"within the nest", 600, 400, 500, 0, 0},
        {"within, ends shared", 650, 350, 200, 4, 0},
        {"within, some steps holding", 560, 400, 300, 0, 10},
        {"at the nest's edge", 600, 400, 1810, 0, 0},
        {"past the nest", 700, 300, 5000, 3, 0},
    };
    std::mt19937 rng(71);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2 && !HasFailure(); ++round) {
            std::vector<StoneInput> input;
            for (int32_t i = 0; i < c.deep; ++i)
                input.push_back({draw(rng, -1, 1), 3 * (c.deep - i) + 10, draw(rng, -1000, 1000000)});
            for (int32_t i = 0; i < c.stairs; ++i) {
                StoneInput s{c.first_left + 1000 + 3 * i + draw(rng, 0, 1), 1000, draw(rng, -1000, 1000000)};
                if (c.same_right > 0 && i > 0 && draw(rng, 1, c.same_right) == 1)
                    s.radius = 999, s.centre = input.back().centre + 1;  // the step before's right end
                input.push_back(s);
                bool room = input.size() + static_cast<size_t>(c.stairs - i) <= max_stones;
                if (c.holding > 0 && room && draw(rng, 1, c.holding) == 1)
                    input.push_back({s.centre - 1, 999, draw(rng, -1000, 1000000)});  // within this step alone
            }
            std::shuffle(input.begin(), input.end(), rng);
            expect_same(input, rng, round + c.deep % 3);
        }
    }
}

// Crowds of stones each overlapping dozens of others, with small stones
// held within them: every stone offers one by one to those that start
// within it, and most of those offers fall short of what is held, so
// whole blocks are passed by their bound. Gains of one value, of two, or
// negative where held (shared gains that raise what an open stone is
// offered), and ends of either parity, so that offers tie with the held
// value or pass it by a quarter.
TEST(FastPath, MatchesStepsWhereOffersFallShortOfWhatIsHeld)
{
    struct Case {
        const char* name;
        int32_t held_gain_lo, held_gain_hi, gain_lo, gain_hi;  // small stones', the others'
        int32_t one_in;                                          // one stone in this many is small
    };
    const Case cases[] = {
        {"negative gains held", -1000, -1, 0, 1000, 3},
        {"one gain", 5, 5, 5, 5, 4},
        {"two gains", 0, 1, 0, 1, 5},
        {"wide gains", -1000000, 1000000, -1000000, 1000000, 3},
        {"nothing small", 0, 0, -50, 200, 1000000},
    };
    std::mt19937 rng(71);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t n : {max_stones, 700, 90}) {
            std::vector<StoneInput> input;
            for (int32_t i = 0; i < n; ++i) {
                bool small = draw(rng, 1, c.one_in) == 1;
                int32_t centre = draw(rng, 0, 20 * n), radius = small ? draw(rng, 0, 6) : draw(rng, 150, 400);
                input.push_back({centre, radius, small ? draw(rng, c.held_gain_lo, c.held_gain_hi)
                                                       : draw(rng, c.gain_lo, c.gain_hi)});
            }
            expect_same(input, rng, n % 3);
        }
    }
}

// A staircase of stones each crossing hundreds of the others, none of them
// pulled, as a point within the first ones holds them: the steps make so
// many offers one by one that the rest offer by blocks, from the shared
// gains of the stones before them and the values they hold by then. Points
// among the steps give those shared gains (negative ones too, which raise
// what an open step is offered), some steps end with the one before (the
// change comes at a run of right ends) and steps past the point pull their
// offers. Where stones apart come first, the staircase is met only once
// they have taken their turns.
TEST(FastPath, MatchesStepsWhereStonesCrossHundredsOfOthers)
{
    struct Case {
        const char* name;
        int32_t stairs, step, radius, points, same_right;  // one step in same_right ends with the one before
        int32_t apart, point_gain_lo;                       // stones apart before the staircase; the points' least gain
    };
    const Case cases[] = {
        {"all holding the point", 999, 10, 4500, 0, 0, 0, -1000},
        {"points among them", 900, 10, 4500, 99, 0, 0, -1000},
        {"ends shared", 950, 10, 4000, 49, 3, 0, -1000},
        {"some pulling", 800, 10, 2000, 40, 0, 0, -1000},
        {"a few hundred", 300, 3, 400, 30, 4, 0, -1000},
        {"after stones apart", 500, 10, 2000, 60, 0, 300, -1000},
        {"after stones apart, points taking back", 450, 10, 2500, 100, 3, 200, -1000000},
    };
    std::mt19937 rng(73);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2 && !HasFailure(); ++round) {
            std::vector<StoneInput> input{{c.radius - 10, 0, draw(rng, -1000, 1000000)}};  // within the first steps
            for (int32_t i = 0; i < c.stairs; ++i) {
                StoneInput s{c.step * i + draw(rng, 0, 1), c.radius, draw(rng, -1000, 1000000)};
                if (c.same_right > 0 && i > 0 && draw(rng, 1, c.same_right) == 1)
                    s.radius = input.back().radius - 1, s.centre = input.back().centre + 1;
                input.push_back(s);
            }
            for (int32_t i = 0; i < c.points; ++i)
                input.push_back({draw(rng, 0, c.step * c.stairs), draw(rng, 0, 2), draw(rng, c.point_gain_lo, 1000000)});
            for (int32_t i = 0; i < c.apart; ++i)  // left of the staircase, three apart
                input.push_back({-c.radius - 10 - 7 * i, draw(rng, 0, 2), draw(rng, -1000, 1000000)});
            std::shuffle(input.begin(), input.end(), rng);
            expect_same(input, rng, round + c.points % 3);
        }
    }
}

// Few ends, so that runs of right ends hold many stones, of one interval or
// of a few left ends in any order: their gains are added to the shared
// gains by left end at once. Gains that cancel within a run (a sum of 0
// adds nothing), gains near 2^29 whose sums pass 32 bits (where the steps
// stop, the fast path is not taken), and gains of mixed sign.
TEST(FastPath, MatchesStepsWhereRunsOfRightEndsShareLeftEnds)
{
    struct Case {
        const char* name;
        int32_t centres, radii;  // drawn from 0..centres and 0..radii
        int32_t gain_lo, gain_hi;
        bool cancelling;  // every other stone repeats the one before with the opposite gain
    };
    const Case cases[] = {
        {"cancelling", 60, 12, -1000, 1000, true},
        {"near 2^29", 40, 10, (1 << 29) - 100, 1 << 29, false},
        {"mixed", 100, 15, -300, 1000, false},
        {"one interval in many", 3, 2, -50, 80, false},
    };
    std::mt19937 rng(73);
    int stops = 0, cleared = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t n : {max_stones, 300, 25}) {
            std::vector<StoneInput> input;
            for (int32_t i = 0; i < n; ++i) {
                StoneInput s{draw(rng, 0, c.centres), draw(rng, 0, c.radii), draw(rng, c.gain_lo, c.gain_hi)};
                if (c.cancelling && i % 2 != 0)
                    s = {input.back().centre, input.back().radius, -input.back().gain};
                input.push_back(s);
            }
            std::shuffle(input.begin(), input.end(), rng);
            expect_decided(input, rng, n % 3, stops, cleared);
        }
    }
    EXPECT_GT(cleared, 6);
}

// Stones spread over the whole 32-bit range with clusters among them. The
// sorts bucket by the top bits of the span and bucket a crowded bucket
// again over its own span, to any depth; the inside gains take apart the
// groups that no stone reaches across, a lone stone by its own gain and a
// cluster by a tree or by scans of its own. Clusters at either edge, right
// ends on the top one, in the middle, one within another, of one interval
// or one left end repeated; lone stones in a row that touch end to end.
TEST(FastPath, MatchesStepsOnClustersInAWideSpan)
{
    struct Cluster {
        int64_t low, high;  // its centres
        int32_t count, radius, repeat;  // radii up to `radius`; one in `repeat` repeats an end of the one before
    };
    struct Case {
        const char* name;
        int32_t spread, touching, on_top;  // lone stones, a row of touching ones, right ends on INT_MAX
        std::vector<Cluster> clusters;
    };
    const int64_t top = INT_MAX - 46340, bottom = INT_MIN + 46341;
    const Case cases[] = {
        {"wide, at the top", 690, 0, 0, {{top - 100000, top, 300, 46340, 0}}},
        {"small, at the bottom and on the top edge", 600, 0, 12, {{bottom, bottom + 100000, 300, 30, 0}}},
        {"in the middle, repeating", 400, 0, 0, {{-50000, 50000, 300, 46340, 3}, {7, 7, 60, 200, 2}}},
        {"one within another", 300, 0, 0, {{0, 4000000, 300, 1000, 0}, {2000000, 2000100, 250, 60, 0}, {2000050, 2000050, 100, 9, 4}}},
        {"touching in a row", 500, 200, 3, {{-1000000, -900000, 150, 20000, 5}}},
        {"clusters only", 0, 0, 0, {{bottom, bottom + 60000, 200, 46340, 0}, {top - 60000, top, 200, 46340, 0}, {0, 300, 600, 4, 2}}},
        {"one cluster", 0, 0, 0, {{-20, 20, 1000, 30, 3}}},
    };
    std::mt19937 rng(71);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) {
            std::vector<StoneInput> input;
            for (int32_t i = 0; i < c.spread; ++i)
                input.push_back({draw(rng, bottom, top), draw(rng, 0, 46340), draw(rng, -1000, 1000000)});
            for (int32_t i = 0, centre = draw(rng, 0, 1000); i < c.touching; ++i) {
                int32_t radius = draw(rng, 1, 9), left = i == 0 ? centre : input.back().centre + input.back().radius;
                input.push_back({left + radius, radius, draw(rng, -1000, 1000000)});
            }
            for (int32_t i = 0; i < c.on_top; ++i) {
                int32_t radius = draw(rng, 0, 46340);
                input.push_back({INT_MAX - radius, radius, draw(rng, -1000, 1000000)});
            }
            for (const Cluster& k : c.clusters)
                for (int32_t i = 0; i < k.count; ++i) {
                    StoneInput s{draw(rng, k.low, k.high), draw(rng, 0, k.radius), draw(rng, -1000, 1000000)};
                    if (i > 0 && k.repeat > 0 && draw(rng, 1, k.repeat) == 1) {
                        const StoneInput& a = input.back();
                        if (draw(rng, 0, 1))
                            s.centre = a.centre, s.radius = a.radius;  // the same interval
                        else
                            s.centre = a.centre - a.radius + s.radius;  // the same left end
                    }
                    input.push_back(s);
                }
            std::shuffle(input.begin(), input.end(), rng);
            expect_same(input, rng, round);
        }
    }
}

// generated: the stones the task's own generator writes for SHAPE.
std::vector<StoneInput> generated(const std::string& shape, int seed, int n)
{
    TempDir here;
    ChildResult run = run_child({PROGRAM_DIR "/stones_generate", shape, std::to_string(seed), std::to_string(n)},
                                here.path().string());
    EXPECT_EQ(run.exit_code, 0) << shape;
    std::istringstream text(run.out);
    int count = 0;
    text >> count;
    std::vector<StoneInput> out(static_cast<size_t>(count));
    for (StoneInput& s : out)
        text >> s.centre >> s.radius >> s.gain;
    return out;
}

// Every shape the jury's generator writes, the 32-bit edges of limits
// included, goes the fast way and gives the steps' bits.
TEST(FastPath, MatchesStepsOnGeneratorShapes)
{
    std::mt19937 rng(31);
    int stops = 0, cleared = 0;
    for (const char* shape : {"random", "wide", "chain", "nested", "touching", "equal", "limits", "shared"}) {
        SCOPED_TRACE(shape);
        for (int n : {1000, 37, 4})
            expect_decided(generated(shape, n, n), rng, n % 3, stops, cleared);
    }
    EXPECT_EQ(stops, 0);
}

// Tables where an offer's range ends or begins on an exact end: a touching
// stone just past the range of two at a time, equal and nested intervals.
TEST(FastPath, MatchesStepsOnWorkedTables)
{
    const std::vector<std::vector<StoneInput>> tables = {
        {{0, 1, 5}, {0, 0, 1}, {2, 1, 5}},             // [1, 3] touches [-1, 1] at an even position
        {{0, 1, 5}, {0, 0, 1}, {1, 0, 2}, {2, 1, 5}},  // and at an odd one, past a point on the end
        {{0, 2, 3}, {0, 2, 4}, {3, 2, 4}, {3, 2, 1}},  // equal intervals, overlapping pairs
        {{0, 5, 9}, {1, 4, 9}, {-1, 4, 9}, {6, 3, 9}}, // shared left and right ends
        {{0, 5, 9}, {3, 2, 4}, {6, 3, 5}},             // a stone within the first, ending with it
        {{0, 4, 3}, {2, 2, 7}, {3, 1, 2}, {5, 3, 6}},  // three ending together, each within the one before
        {{0, 4, 3}, {2, 2, 7}, {2, 2, 1}, {5, 3, 6}},  // and two of them one interval
        // a radius below 0 elsewhere, and stones ending at the top: every
        // left end lies at or below the right end of the one that offers
        {{INT_MAX - 10, 10, 5}, {INT_MAX - 12, 3, 4}, {INT_MAX - 4, 4, 7}, {INT_MAX - 9, 1, -2}, {0, -1, 3}},
    };
    std::mt19937 rng(19);
    for (const auto& table : tables)
        for (int kind = 0; kind < 3; ++kind)
            expect_same(table, rng, kind);
}

// The decision is exact: the fast path takes every input on which the
// steps run through, and none on which they stop.
void expect_decided(const std::vector<StoneInput>& input, std::mt19937& rng, int kind, int& stops, int& cleared)
{
    std::vector<int32_t> listed = listing(rng, input.size(), kind);
    int code = steps_exit_code(input, listed);
    load_table(input);
    bool clears = fast_path_clears();
    SCOPED_TRACE(describe(input));
    ASSERT_TRUE(code == 0 || code == 215) << "exit code " << code;
    EXPECT_EQ(clears, code == 0) << "steps' exit code " << code;
    stops += code == 215;
    cleared += clears;
    if (clears && code == 0)
        expect_same(input, rng, kind);
}

TEST(FastPath, DecidesExactlyAtTheEdges)
{
    std::mt19937 rng(13);
    int stops = 0, cleared = 0;
    for (int c = 0; c < 1000 && !HasFailure(); ++c)
        expect_decided(limit_stones(rng), rng, c % 3, stops, cleared);
    EXPECT_GT(stops, 150);
    EXPECT_GT(cleared, 150);
}

// Sums of gains past the range either way, where only the sums the steps
// form, in their order, decide.
TEST(FastPath, DecidesExactlyOnOffsetGains)
{
    std::mt19937 rng(23);
    int stops = 0, cleared = 0;
    for (int c = 0; c < 600 && !HasFailure(); ++c)
        expect_decided(offset_stones(rng, c < 20 ? draw(rng, 100, 400) : draw(rng, 2, 12)), rng, c % 3, stops,
                       cleared);
    EXPECT_GT(stops, 100);
    EXPECT_GT(cleared, 100);
}

// Stones of one interval: the steps' running sum of those ending at its
// right end takes them in the heap sort's order of equal left ends, so
// whether it passes the top depends on that order, not on the numbers.
TEST(FastPath, DecidesInTheStepsOrderOfEqualIntervals)
{
    const int32_t big = 1 << 30;
    std::vector<int32_t> gains = {-big, -big, big, big, big};
    std::mt19937 rng(29);
    int stops = 0, cleared = 0;
    do {
        std::vector<StoneInput> input;
        for (int32_t g : gains)
            input.push_back({3, 2, g});
        input.push_back({9, 1, -3});  // a stone apart, so the runs have more than one end
        expect_decided(input, rng, 1, stops, cleared);
    } while (std::next_permutation(gains.begin(), gains.end()) && !HasFailure());
    EXPECT_GT(stops, 0);
    EXPECT_GT(cleared, 0);
}

TEST(FastPath, DecisionAtTheBounds)
{
    struct Row {
        const char* name;
        std::vector<StoneInput> stones;
        bool stops;
    };
    const int32_t largest_square = 46340 * 46340, big = 1 << 30;
    const Row rows[] = {
        {"gains sum to the top", {{0, 0, INT_MAX - 1}, {9, 0, 1}}, false},
        {"gains sum past the top", {{0, 0, INT_MAX}, {5, 0, 1}}, true},
        {"past the top, yet no sum the steps form is", {{0, 0, INT_MAX}, {10, 0, -5}, {20, 0, 5}}, false},
        {"past the bottom, yet no sum the steps form is", {{0, 0, INT_MIN}, {10, 0, 5}, {20, 0, -5}}, false},
        {"negative gains to the bottom", {{0, 0, INT_MIN + 1}, {9, 0, -1}}, false},
        {"inside gain less the square at the bottom", {{0, 46340, INT_MIN + largest_square}}, false},
        {"inside gain less the square past it", {{0, 46340, INT_MIN + largest_square - 1}}, true},
        // A negative radius elsewhere takes the inside gains from the tree
        // rather than the scan; the same bound holds there.
        {"inside gain less the square at the bottom, from the tree",
         {{0, 46340, INT_MIN + largest_square}, {200000, -1, 0}}, false},
        {"inside gain less the square past it, from the tree",
         {{0, 46340, INT_MIN + largest_square - 1}, {200000, -1, 0}}, true},
        {"inside gain less the square past it, the sums past the range",
         {{0, 46340, INT_MIN + largest_square - 1}, {100000, 0, INT_MIN}, {200000, 0, INT_MAX}}, true},
        {"largest radius", {{0, 46340, 0}, {5, -46340, 0}}, false},
        {"radius past it", {{0, 46341, 0}}, true},
        {"negative radius past it", {{0, -46341, 0}}, true},
        {"sentinel at the bottom", {{INT_MIN + 2, 1, 0}}, false},
        {"sentinel past it", {{INT_MIN + 1, 1, 0}}, true},
        {"largest overlap of two largest radii", {{0, 46340, 5}, {1, 46340, 5}}, false},
        // Within a stone the steps add in number order: the first passes
        // the top, the second does not, though both end at the same sum.
        {"inside sum, in number order past the top", {{-1, 1, big}, {1, 1, big}, {0, 2, -big}}, true},
        {"inside sum, in number order within", {{0, 2, -big}, {-1, 1, big}, {1, 1, big}}, false},
        // The running shared sum of the stones ending at 10 (stone 3 holds
        // the other two) passes the top though every inside sum fits.
        {"running sum of shared gains", {{6, 0, -5}, {7, 3, 1}, {5, 5, INT_MAX}}, true},
        {"shared gain entry", {{0, 0, INT_MAX}, {5, 0, 1}}, true},
        {"shared gain entry just fits", {{0, 0, INT_MAX - 1}, {5, 0, 1}}, false},
    };
    std::mt19937 rng(17);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(steps_exit_code(r.stones, {}), r.stops ? 215 : 0);
        load_table(r.stones);
        EXPECT_EQ(fast_path_clears(), !r.stops);
        if (!r.stops)
            expect_same(r.stones, rng, 1);
    }
}

}  // namespace
