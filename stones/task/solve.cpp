// stones_solve < INPUT > ANSWER: the reference solution of the stones task.
//
// Reads the task's input (N, then N lines "centre radius gain"), works out
// the optimum with the checker's own cores and prints a best chain with
// every stone lying within it: the count on its own line, then the numbers
// on one line, ascending. The empty selection prints "0". Input the
// checker would not judge (see the input validator) is refused on standard
// error with exit code 1.
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "binary_stdio.h"
#include "best_answer.h"
#include "fast_path.h"
#include "optimum.h"
#include "stone_table.h"

namespace {

struct BadInput {
    std::string why;
};

int32_t read_number(std::istream& in, const char* what, int32_t line)
{
    int64_t v;
    if (!(in >> v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw BadInput{"stone line " + std::to_string(line) + ": no 32-bit " + what};
    return static_cast<int32_t>(v);
}

// load fills the table as the checker's loading does: stone i at position
// i, with both ends.
void load(std::istream& in)
{
    int64_t n;
    if (!(in >> n) || n < 0 || n > max_stones)
        throw BadInput{"first line: N must be 0.." + std::to_string(max_stones)};
    stone_count = static_cast<int32_t>(n);
    for (int32_t i = 1; i <= stone_count; ++i) {
        Stone& s = stones[i];
        s.number = i;
        s.centre = read_number(in, "centre", i);
        s.radius = read_number(in, "radius", i);
        s.gain = read_number(in, "gain", i);
        int64_t right = int64_t{s.centre} + s.radius, left = int64_t{s.centre} - s.radius;
        if (s.radius < 0 || right > INT32_MAX || left <= INT32_MIN)
            throw BadInput{"stone line " + std::to_string(i) + ": ends outside the 32-bit range"};
        s.right_end = static_cast<int32_t>(right);
        s.left_end = static_cast<int32_t>(left);
    }
}

void print(const std::vector<int32_t>& answer)
{
    std::string text = std::to_string(answer.size()) + "\n";
    for (size_t k = 0; k < answer.size(); ++k)
        text += std::to_string(answer[k]) + (k + 1 < answer.size() ? " " : "\n");
    std::cout << text;
}

}  // namespace

int main()
{
    binary_stdio();
    std::ios::sync_with_stdio(false);
    try {
        load(std::cin);
        // The checker's own choice of path: the same best values either way.
        if (fast_path_clears())
            compute_optimum_fast();
        else
            compute_optimum();
        print(best_answer(best_chain()));
    } catch (const BadInput& e) {
        std::cerr << "stones_solve: " << e.why << "\n";
        return 1;
    } catch (const ChainLost& e) {
        std::cerr << "stones_solve: " << e.what() << "\n";
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
