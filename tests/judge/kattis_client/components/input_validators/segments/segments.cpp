// Input validator: N (0..1000) on its own line, then N lines of four
// integers in [-10000, 10000] separated by single blanks; LF line ends;
// nothing after. Exit 42 when the input is valid, 43 otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void reject(const char* why)
{
    std::fprintf(stderr, "invalid input: %s\n", why);
    std::exit(43);
}

// read_int reads an integer in [low, high] ending with `end`.
long read_int(long low, long high, int end)
{
    std::string digits;
    int c = std::getchar();
    if (c == '-') {
        digits += '-';
        c = std::getchar();
    }
    while (c >= '0' && c <= '9' && digits.size() < 8) {
        digits += static_cast<char>(c);
        c = std::getchar();
    }
    if (digits.empty() || digits == "-" || c != end)
        reject("expected an integer and its separator");
    if ((digits.size() > 1 && digits[digits.front() == '-'] == '0') || digits == "-0")
        reject("leading zero");
    long v = std::strtol(digits.c_str(), nullptr, 10);
    if (v < low || v > high)
        reject("integer out of range");
    return v;
}

}  // namespace

int main()
{
    long n = read_int(0, 1000, '\n');
    for (long i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            read_int(-10000, 10000, k == 3 ? '\n' : ' ');
    if (std::getchar() != EOF)
        reject("bytes after the last segment");
    return 42;
}
