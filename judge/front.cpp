#include "front.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "ansi_names.h"
#include "checker_run.h"
#include "jury_input.h"
#include "outcome.h"

namespace judge {

namespace {

constexpr std::size_t max_name_bytes = 255;  // the checker cuts longer names

// fit_name: a name the checker can be given unchanged. A fault here is the
// judge's: the judge names both files.
bool fit_name(std::string_view what, const std::string& name, std::string& error)
{
    auto shown = [&] { return std::string(what) + " '" + shown_name(name) + "'"; };  // for a fault only
    if (std::string judges = uncarried_name(name); !judges.empty()) {
        error = std::string(what) + " '" + shown_name(judges) +
                "': the checker opens files by ANSI names, and this one has neither such a name nor a short one";
        return false;
    }
    if (name.empty()) {
        error = std::string(what) + ": the name is empty";
        return false;
    }
    if (name.size() > max_name_bytes) {
        error = shown() + ": a name of more than 255 bytes cannot be passed to the checker";
        return false;
    }
#ifndef _WIN32
    if (name.find('\\') != std::string::npos) {
        error = shown() + ": the checker reads a backslash in a name as '/'";
        return false;
    }
#endif
    return true;
}

// readable_file: a name that opens as a file; false with why.
bool readable_file(std::string_view what, const std::string& name, std::string& error)
{
    auto shown = [&] { return std::string(what) + " '" + shown_name(name) + "'"; };  // for a fault only
    std::error_code ec;
    auto status = std::filesystem::status(name, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        error = shown() + (std::filesystem::exists(status) ? " is not a file" : " does not exist");
        return false;
    }
    // A C stream: a C++ one would set up the whole locale machinery for a test.
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file != nullptr)
        std::fclose(file);
    if (file == nullptr) {
        error = shown() + " cannot be read";
        return false;
    }
    return true;
}

// output_fault: the contestant's verdict when the output is none the checker
// may be given (missing, no file, unreadable, too large).
std::optional<Judgement> output_fault(const std::string& output)
{
    std::string error;
    if (!readable_file("output file", output, error))
        return contestant_verdict(Verdict::wrong, says::no_output, "no output: " + error);
    std::error_code ec;
    auto size = std::filesystem::file_size(output, ec);
    if (!ec && size > max_contestant_output)
        return contestant_verdict(Verdict::presentation, says::too_large,
                                  "output file '" + shown_name(output) + "' holds " + std::to_string(size) +
                                      " bytes, more than 128 MiB");
    return std::nullopt;
}

}  // namespace

Judgement bridge_error(std::string reason)
{
    Judgement j;
    j.verdict = Verdict::judge_error;
    j.judge_message = std::string(verdict_name(j.verdict)) + ": " + reason;
    j.contestant_message = says::judge_error;
    return j;
}

Judgement contestant_verdict(Verdict verdict, std::string_view contestant, const std::string& reason)
{
    Judgement j;
    j.verdict = verdict;
    j.judge_message = std::string(verdict_name(verdict)) + ": " + reason + " (the checker was not run)";
    j.contestant_message = contestant;
    return j;
}

Judgement judge_files(Task task, const std::string& input, const std::string& output)
{
    std::string error;
    RunLimits limits;
    if (!time_limit_setting(limits.time_limit, error) || !fit_name("input file", input, error) ||
        !readable_file("input file", input, error) || !fit_name("output file", output, error))
        return bridge_error(error);
    // The reason quotes the jury's token as it stands: its bytes are shown
    // escaped, so that every message stays UTF-8 without control bytes.
    if (std::string fault = jury_input_fault(task, input); !fault.empty())
        return bridge_error("input file '" + shown_name(input) + "' breaks the task's input rules: " +
                            shown_name(fault));
    if (auto fault = output_fault(output))
        return *fault;
    CheckerRun run = run_checker(input, output, limits);
    if (run.end.how == RunEnd::How::not_started)
        return bridge_error("the checker could not be run: " + run.failure);
    return judge_run(task, run.output, run.end);
}

std::string shown_name(std::string_view name)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string shown;
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    return shown;
}

bool write_file(const std::string& path, std::string_view text, std::string& error)
{
#ifdef _WIN32
    std::wstring wide = wide_name(path);  // a name outside the ANSI code page
    std::FILE* f = wide.empty() ? std::fopen(path.c_str(), "wb") : _wfopen(wide.c_str(), L"wb");
#else
    std::FILE* f = std::fopen(path.c_str(), "wb");
#endif
    bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f != nullptr && std::fclose(f) != 0)
        ok = false;
    if (!ok)
        error = "cannot write '" + shown_name(path) + "'";
    return ok;
}

void binary_standard_streams()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

void say(std::string_view text)
{
    std::string line = std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace judge
