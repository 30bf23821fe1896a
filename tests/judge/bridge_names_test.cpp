// Names beyond ASCII: a judge's folder, input or output named in Cyrillic,
// Greek and CJK at once, which no ANSI code page holds (on Windows each
// reaches the checker by another name), give the verdict an ASCII name
// gets, in every protocol, the bridge run from such a folder as well, and a
// result file is written into such a folder. A name Windows would turn into
// a look-alike of another file is judged as itself, and such an output that
// is missing is the contestant's "no output".
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "bridge_fixture.h"

namespace {

struct Layout {
    const char* name;
    const char* folder;  // the working folder, holding the bridge as well ("": the judging folder)
    const char* input;
    const char* output;
    bool absolute = false;  // the names given with the whole path
};

const Layout layouts[] = {
    {"output", "", "case.in", "ответ_λ_答.txt"},
    {"output_latin1", "", "case.in", "café.out"},
    {"output_look_alike", "", "case.in", "Łodź.out"},  // beside Lodz.out, another answer
    {"input", "", "вход_λ_答.in", "team.out"},
    {"folder", "папка_λ_答", "case.in", "team.out"},
    {"all", "папка_λ_答", "вход_λ_答.in", "ответ_λ_答.txt"},
    {"all_absolute", "папка_λ_答", "вход_λ_答.in", "ответ_λ_答.txt", true},
};

struct Case {
    const char* name;
    const char* task;
    const char* input;
    const char* answer;
    const char* other;  // what Lodz.out holds: the other verdict
    bool accepted;
};

const Case runs[] = {
    {"stones_accepted", "stones", "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n", "3\r\n1 2 3\r\n", "1\r\n1\r\n", true},
    {"stones_wrong", "stones", "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n", "1\r\n1\r\n", "3\r\n1 2 3\r\n", false},
    {"components_accepted", "components", "2\r\n0 0 4 4\r\n5 5 6 6\r\n", "2\r\n0 0\r\n5 5\r\n", "0\r\n", true},
    {"components_wrong", "components", "2\r\n0 0 4 4\r\n5 5 6 6\r\n", "0\r\n", "2\r\n0 0\r\n5 5\r\n", false},
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }
void PrintTo(const Case& run, std::ostream* os) { *os << run.name; }

bool under_launcher() { return !env_or("KIT_LAUNCHER", "").empty(); }

class Names : public ::testing::TestWithParam<std::tuple<Layout, Case>> {
protected:
    const Layout& layout() const { return std::get<0>(GetParam()); }
    const Case& run() const { return std::get<1>(GetParam()); }

    // named: a file of the working folder as the bridge is given it.
    std::string named(const char* file) const
    {
        return layout().absolute ? (folder.path() / layout().folder / file).string() : file;
    }

    void SetUp() override
    {
        folder.make_dir(layout().folder);
        std::string at = std::string(layout().folder) + (*layout().folder ? "/" : "");
        folder.put(at + layout().input, run().input);
        if (*run().answer)
            folder.put(at + layout().output, run().answer);
        folder.put(at + "Lodz.out", run().other);
        folder.make_dir(at + "отзыв_λ_答");
    }

    // call: `protocol`'s bridge run in the working folder, copied into it
    // when that is not the judging folder.
    BridgeCall call(const char* protocol, std::vector<std::string> args) const
    {
        std::string program = std::string(run().task) + "_" + protocol;
        BridgeCall c = folder.call(program, std::move(args));
        if (*layout().folder) {
            c.cwd = (folder.path() / layout().folder).string();
            std::string& built = c.argv[launcher_words().size()];
            fs::path inside = fs::path(c.cwd) / fs::path(built).filename();
            fs::copy_file(built, inside, fs::copy_options::overwrite_existing);
            built = inside.string();
        }
        if (under_launcher())  // Wine reads the command line in the locale's character set
            c.env.push_back({"LC_ALL", "C.UTF-8"});
        return c;
    }

    JudgingFolder folder{Mode::child};
};

TEST_P(Names, EveryProtocolGivesTheVerdict)
{
    bool ok = run().accepted;
    const std::string in = named(layout().input), out = named(layout().output);
    BridgeResult r = run_bridge(call("testlib", {in, out, in}));
    EXPECT_EQ(r.exit_code, ok ? 0 : 1) << r.err;
    EXPECT_EQ(r.err.rfind(ok ? "ok Accepted" : "wrong answer Wrong answer: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("no output"), std::string::npos) << r.err;
    // A result file not there yet, in such a folder, named so itself or not.
    for (const char* result : {"отзыв_λ_答/result.xml", "отзыв_λ_答/итог_λ_答.xml"}) {
        r = run_bridge(call("testlib", {in, out, in, result, "-appes"}));
        std::string xml = TempDir::read(folder.path() / layout().folder / result);
        EXPECT_NE(xml.find(ok ? "outcome=\"accepted\"" : "outcome=\"wrong-answer\""), std::string::npos)
            << result << ": " << xml << r.err;
    }

    r = run_bridge(call("cms", {in, in, out}));
    EXPECT_EQ(r.out, ok ? "1.0\n" : "0.0\n") << r.err;

    r = run_bridge(call("ejudge", {in, out}));
    EXPECT_EQ(r.exit_code, ok ? 0 : 5) << r.out << r.err;

    BridgeCall kattis = call("kattis", {in, in, "отзыв_λ_答"});
    kattis.stdin_kind = Stdin::from_text;
    kattis.stdin_text = run().answer;
    r = run_bridge(kattis);
    fs::path feedback = fs::path(kattis.cwd) / "отзыв_λ_答";
    EXPECT_EQ(r.exit_code, ok ? 42 : 43) << TempDir::read(feedback / "judgemessage.txt") << r.err;
    EXPECT_EQ(TempDir::read(feedback / "teammessage.txt").rfind(ok ? "Accepted" : "Wrong answer: ", 0), 0u);
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Layout, Case>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Names, ::testing::Combine(::testing::ValuesIn(layouts), ::testing::ValuesIn(runs)),
                         case_name);

// A missing output of such a name, its look-alike there or not.
class MissingNamed : public Names {};

TEST_P(MissingNamed, IsNoOutput)
{
    const std::string in = named(layout().input), out = named(layout().output);
    BridgeResult r = run_bridge(call("testlib", {in, out, in}));
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err, "wrong answer Wrong answer: no output (the answer file cannot be opened)\n");
    r = run_bridge(call("ejudge", {in, out}));
    EXPECT_EQ(r.exit_code, 5) << r.out << r.err;
}

const Case missing_runs[] = {{"stones_missing", "stones", "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n", "", "3\r\n1 2 3\r\n", false}};

INSTANTIATE_TEST_SUITE_P(Layouts, MissingNamed,
                         ::testing::Combine(::testing::ValuesIn(layouts), ::testing::ValuesIn(missing_runs)), case_name);

}  // namespace
