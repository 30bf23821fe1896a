// A flow that aborts or writes without end, in the bridge's own process and
// in a child: the same judge error either way, and the endless writer is
// stopped at the output bound, not at the time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "bridge_fixture.h"

namespace {

class FlowGuard : public ::testing::TestWithParam<Mode> {
protected:
    BridgeResult run(const char* flow)
    {
        folder.put("case.in", "0\r\n");
        folder.put("team.out", "0\r\n");
        BridgeCall call = folder.call("guard_flow_testlib", {"case.in", "team.out", "case.in"});
        call.env.push_back({"KIT_TEST_FLOW", flow});
        call.env.push_back({"KIT_CHECK_TIME_LIMIT", "20"});
        return run_bridge(call);
    }

    JudgingFolder folder{GetParam()};
};

TEST_P(FlowGuard, AbortIsAJudgeErrorBySignal)
{
    BridgeResult r = run("abort");
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(r.err.rfind("FAIL judge_error: the checker was ended by a signal or an exception", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("ended by signal 6"), std::string::npos) << r.err;
}

TEST_P(FlowGuard, EndlessWriterIsCutAtTheBound)
{
    auto start = std::chrono::steady_clock::now();
    BridgeResult r = run("write");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(r.err.rfind("FAIL judge_error: the checker wrote more than any real run writes", 0), 0u) << r.err;
    EXPECT_LT(seconds, 10.0) << "the writer ran on to the time limit";
}

INSTANTIATE_TEST_SUITE_P(Modes, FlowGuard, ::testing::Values(Mode::child, Mode::in_process),
                         [](const auto& info) { return mode_name(info.param); });

}  // namespace
