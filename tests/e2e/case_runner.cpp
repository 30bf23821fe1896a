// The end-to-end runner: every folder tests/cases/<program>/<case>/ is one
// run of a built program, compared byte for byte with expected.out and
// expected.code. See tests/cases/README.md for the folder format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/fixture.h"
#include "../support/report.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    std::string program;
    fs::path folder;
};


std::vector<Case> all_cases()
{
    std::vector<Case> cases;
    for (const auto& program : fs::directory_iterator(CASES_DIR))
        if (program.is_directory())
            for (const auto& folder : fs::directory_iterator(program.path()))
                if (folder.is_directory())
                    cases.push_back({program.path().filename().string(), folder.path()});
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.folder < b.folder; });
    return cases;
}



// collapse_report turns a well-formed report into its one-line form.
std::string collapse_report(const std::string& out)
{
    Report r = find_report(out);
    if (!r.well_formed)
        return out;
    return out.substr(0, r.begin) + "Runtime error " + std::to_string(r.number) + " at 0x*\r\n" + out.substr(r.end);
}

// real_length: how many bytes of `s` from `at` form -?[0-9]+\.[0-9][0-9].
size_t real_length(const std::string& s, size_t at)
{
    size_t i = at;
    if (i < s.size() && s[i] == '-')
        ++i;
    size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i == digits || i + 3 > s.size() || s[i] != '.' || !std::isdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isdigit(static_cast<unsigned char>(s[i + 2])))
        return 0;
    return i + 3 - at;
}

// matches compares literally, letting each {real} stand for one real.
bool matches(const std::string& expected, const std::string& actual)
{
    size_t e = 0, a = 0;
    for (;;) {
        size_t hole = expected.find("{real}", e);
        std::string_view literal(expected.data() + e, (hole == std::string::npos ? expected.size() : hole) - e);
        if (actual.compare(a, literal.size(), literal) != 0)
            return false;
        a += literal.size();
        if (hole == std::string::npos)
            return a == actual.size();
        size_t n = real_length(actual, a);
        if (n == 0)
            return false;
        a += n;
        e = hole + 6;
    }
}

// program_text: the program's path as it reports it in arg(0).
std::string program_text(const std::string& path)
{
    if (env_or("KIT_PATH_STYLE", "") != "windows")
        return fs::canonical(path).string();
    return "Z:" + replace_all(fs::absolute(path).string(), "/", "\\");
}

// PrintTo names a case in failure messages instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.program << "/" << c.folder.filename().string(); }

class Cases : public ::testing::TestWithParam<Case> {};

TEST_P(Cases, Run)
{
    const Case& c = GetParam();
    std::string program = env_or("KIT_PROGRAM_DIR", PROGRAM_DIR) + "/" + c.program + env_or("KIT_EXE_SUFFIX", "");
    if (!fs::exists(program))
        GTEST_SKIP() << program << " is not built";

    std::vector<std::string> command = launcher_words();
    command.push_back(program);
    ChildResult r = run_fixture(command, c.folder);

    std::string expected = replace_all(TempDir::read(c.folder / "expected.out"), "{program}", program_text(program));
    std::string actual = collapse_report(r.out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, std::stoi(TempDir::read(c.folder / "expected.code")));
    EXPECT_TRUE(matches(expected, actual)) << "expected:\n" << expected << "\nactual:\n" << r.out;
}

std::string case_name(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.program + "_" + info.param.folder.filename().string();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Cases, ::testing::ValuesIn(all_cases()), case_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Cases);

}  // namespace
