// A temporary judging folder with the bridge executables of one build, laid
// out so that a sandboxed user without privileges can run them too.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "../support/fixture.h"
#include "bridge_child.h"
#include "text_rules.h"

namespace fs = std::filesystem;

// small_stack and small_stack_in_process: the child and the in-process run
// under a 64 KiB stack limit (`ulimit -s 64`), where the bare checker runs.
enum class Mode { child, in_process, one_process, small_stack, small_stack_in_process };

inline std::string mode_name(Mode m)
{
    static const char* const names[] = {"child", "in_process", "one_process", "small_stack", "small_stack_in_process"};
    return names[static_cast<int>(m)];
}

constexpr rlim_t small_stack_bytes = 64 << 10;

// The Windows executables under Wine come through the fixture runner's
// settings (KIT_LAUNCHER, KIT_PROGRAM_DIR, KIT_EXE_SUFFIX).

class JudgingFolder {
public:
    explicit JudgingFolder(Mode mode) : mode_(mode)
    {
        if (mode != Mode::child && !env_or("KIT_LAUNCHER", "").empty())
            ADD_FAILURE() << "only the child run is the same under a launcher";
        // Readable and writable by the sandbox's user as well.
        fs::permissions(dir_.path(), fs::perms::all);
    }

    const fs::path& path() const { return dir_.path(); }

    std::string put(const std::string& name, const std::string& bytes) const
    {
        std::string file = dir_.write(name, bytes);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
        return file;
    }

    std::string make_dir(const std::string& name) const
    {
        fs::create_directories(dir_.path() / name);
        fs::permissions(dir_.path() / name, fs::perms::all);
        return (dir_.path() / name).string();
    }

    // call: a run of the bridge `program` in this folder, in this mode.
    BridgeCall call(const std::string& program, std::vector<std::string> args) const
    {
        BridgeCall c;
        fs::path built = fs::path(env_or("KIT_PROGRAM_DIR", PROGRAM_DIR)) / (program + env_or("KIT_EXE_SUFFIX", ""));
        c.argv = launcher_words();
        if (mode_ == Mode::one_process) {
            fs::path copy = dir_.path() / program;  // one file, runnable from anywhere
            if (!fs::exists(copy))
                fs::copy_file(built, copy);
            built = copy;
            c.one_process = true;
            // LeakSanitizer's exit check needs a thread of its own, which the sandbox refuses.
            c.env.push_back({"ASAN_OPTIONS", "detect_leaks=0"});
        }
        const bool in_process = mode_ == Mode::in_process || mode_ == Mode::small_stack_in_process;
        if (mode_ == Mode::small_stack || mode_ == Mode::small_stack_in_process)
            c.stack_bytes = small_stack_bytes;
        if (mode_ != Mode::one_process)
            c.env.push_back({"KIT_BRIDGE_IN_PROCESS", in_process ? "1" : "0"});
        c.argv.push_back(built.string());
        c.argv.insert(c.argv.end(), args.begin(), args.end());
        c.cwd = dir_.path().string();
        return c;
    }

private:
    TempDir dir_;
    Mode mode_;
};

// expect_clean_text: valid UTF-8, no CR, no control byte but LF and TAB.
inline void expect_clean_text(const std::string& what, const std::string& text)
{
    EXPECT_TRUE(is_utf8(text)) << what << " is not UTF-8: " << text;
    for (unsigned char c : text)
        if (c < 0x20 && c != '\n' && c != '\t') {
            ADD_FAILURE() << what << " holds the control byte " << int(c) << ": " << text;
            break;
        }
}
