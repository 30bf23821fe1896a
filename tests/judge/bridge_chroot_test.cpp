// The bridges in a bare chroot, as a judge's minimal sandbox may be: the
// executable and the judge's files alone, no /dev (so no /dev/null), no
// /proc, no /tmp. Each front gives its normal verdict, with the checker as a
// child and in the bridge's own process.
#include <gtest/gtest.h>

#include <elf.h>
#include <fstream>
#include <string>
#include <tuple>

#include "bridge_fixture.h"

namespace {

struct Row {
    const char* task;
    const char* input;
    const char* answer;
    bool accepted;
};

const Row rows[] = {
    {"stones", "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n", "3\r\n1 2 3\r\n", true},
    {"stones", "3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n", "2\r\n1 2\r\n", false},
    {"components", "2\r\n0 0 4 4\r\n5 5 6 6\r\n", "2\r\n0 0\r\n5 5\r\n", true},
    {"components", "2\r\n0 0 4 4\r\n5 5 6 6\r\n", "0\r\n", false},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.task << (row.accepted ? " accepted" : " wrong"); }

// static_executable: no program interpreter, so it runs where no library is.
bool static_executable(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header))
        return false;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr program{};
        in.seekg(static_cast<std::streamoff>(header.e_phoff + i * header.e_phentsize));
        if (!in.read(reinterpret_cast<char*>(&program), sizeof program) || program.p_type == PT_INTERP)
            return false;
    }
    return true;
}

class BareRoot : public ::testing::TestWithParam<std::tuple<Row, Mode>> {
protected:
    void SetUp() override
    {
        if (!env_or("KIT_LAUNCHER", "").empty())
            GTEST_SKIP() << "a Linux chroot";
        // A sanitized build links its run-time libraries, which the root lacks.
        if (!static_executable(folder.call(std::string(row().task) + "_testlib", {}).argv[0]))
            GTEST_SKIP() << "the bridges of this build are not static";
        folder.put("case.in", row().input);
        folder.put("team.out", row().answer);
        folder.make_dir("feedback");
    }

    const Row& row() const { return std::get<0>(GetParam()); }

    // call: `protocol`'s bridge copied into the folder and run with the
    // folder as its root.
    BridgeCall call(const char* protocol, std::vector<std::string> args)
    {
        std::string program = std::string(row().task) + "_" + protocol;
        BridgeCall c = folder.call(program, std::move(args));
        fs::path built = c.argv[0];
        fs::copy_file(built, folder.path() / program, fs::copy_options::overwrite_existing);
        c.argv[0] = "/" + program;
        c.root = folder.path().string();
        c.cwd = "/";
        return c;
    }

    BridgeResult start(const BridgeCall& c)
    {
        BridgeResult r = run_bridge(c);
        if (r.exit_code == no_chroot)
            ADD_FAILURE() << "the test could not enter a chroot, as root nor in a user namespace";
        return r;
    }

    JudgingFolder folder{std::get<1>(GetParam())};
};

TEST_P(BareRoot, EveryFrontGivesItsVerdict)
{
    bool ok = row().accepted;
    BridgeResult r = start(call("testlib", {"case.in", "team.out", "case.in"}));
    EXPECT_EQ(r.exit_code, ok ? 0 : 1) << r.err;

    BridgeCall kattis = call("kattis", {"case.in", "case.in", "feedback/"});
    kattis.stdin_kind = Stdin::from_file;
    kattis.stdin_path = (folder.path() / "team.out").string();
    r = start(kattis);
    EXPECT_EQ(r.exit_code, ok ? 42 : 43) << TempDir::read(folder.path() / "feedback" / "judgemessage.txt");
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().rfind("kattis-output-", 0), 0u) << "the copy was left behind";

    r = start(call("cms", {"case.in", "case.in", "team.out"}));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, ok ? "1.0\n" : "0.0\n") << r.err;

    r = start(call("ejudge", {"case.in", "team.out"}));
    EXPECT_EQ(r.exit_code, ok ? 0 : 5) << r.out << r.err;
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Row, Mode>>& info)
{
    const Row& row = std::get<0>(info.param);
    return std::string(row.task) + (row.accepted ? "_accepted_" : "_wrong_") + mode_name(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Runs, BareRoot,
                         ::testing::Combine(::testing::ValuesIn(rows), ::testing::Values(Mode::child, Mode::in_process)),
                         case_name);

}  // namespace
