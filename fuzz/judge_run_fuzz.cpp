// Fuzz target: judge_run over arbitrary checker output and ends of a run.
//
// Input layout:
//   byte 0      bit 0 the task (stones, components); bits 1-2 how the run
//               ended (exited, signalled, timed out, not started); bit 3 the
//               output was cut
//   byte 1      below 0xF0: the exit code itself; else bytes 2-5 hold it
//               (little endian), for Windows' 16-bit numbers and exceptions
//   the rest    the checker's standard output
// Asserts: both messages bounded, UTF-8, no control character but LF in the
// jury's and none at all in the contestant's, which also holds no digit; a
// contestant's verdict only for a run that exited by itself, whole, with
// CR LF at the end and an exit code the checkers give for one; the one-line
// forms keep their rules.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/judge/text_rules.h"
#include "message_text.h"
#include "verdict.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "judge_run_fuzz: %s\n", what);
    std::abort();
}

// code_points decodes UTF-8 with the C library's converter, kept open for
// the whole run (the tests' decode opens one per call): it runs for every
// message of every input.
std::u32string code_points(const std::string& text)
{
    static iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    std::string in = text;
    std::u32string out(in.size() + 1, U'\0');
    char* in_at = in.data();
    size_t in_left = in.size();
    char* out_at = reinterpret_cast<char*>(out.data());
    size_t out_left = out.size() * sizeof(char32_t);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) || in_left != 0)
        fail("a message is not UTF-8");
    out.resize(out.size() - out_left / sizeof(char32_t));
    return out;
}

void check_messages(const judge::Judgement& j)
{
    if (j.judge_message.size() > judge::max_message_bytes || j.contestant_message.size() > 100)
        fail("a message beyond its bound");
    for (char32_t c : code_points(j.judge_message))
        if (c != '\n' && is_control(c))
            fail("a control character in the jury's message");
    for (char c : j.contestant_message)
        if (c < ' ' || c >= 0x7F || (c >= '0' && c <= '9'))
            fail("a control byte, a digit or non-ASCII in the contestant's message");
    for (char32_t c : code_points(judge::cms_safe_line(j.judge_message, 1000)))
        if (cms_refuses(c))
            fail("a code point CMS refuses");
    for (char32_t c : code_points(judge::one_line(j.judge_message, 1000)))
        if (is_control(c))
            fail("a control character in one line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    judge::Task task = (data[0] & 1) ? judge::Task::components : judge::Task::stones;
    judge::RunEnd end;
    end.how = static_cast<judge::RunEnd::How>((data[0] >> 1) & 3);
    end.output_cut = (data[0] & 8) != 0;
    size_t at = 2;
    end.code = data[1];
    if (data[1] >= 0xF0) {
        if (size < 6)
            return 0;
        end.code = data[2] | data[3] << 8 | data[4] << 16 | static_cast<unsigned>(data[5]) << 24;
        at = 6;
    }
    std::string output(reinterpret_cast<const char*>(data) + at, size - at);

    judge::Judgement j = judge::judge_run(task, output, end);
    check_messages(j);
    if (j.verdict != judge::Verdict::judge_error) {
        bool usual_code = end.code == 0 || end.code == 1 || end.code == 2 || end.code == 3 || end.code == 5 ||
                          end.code == 106;
        if (end.how != judge::RunEnd::How::exited || end.output_cut || !output.ends_with("\r\n") || !usual_code)
            fail("a contestant's verdict for a run that cannot give one");
    }
    return 0;
}
