// The end-to-end fixtures (tests/cases/<program>/<case>/) and the settings
// that point the runners at another build: KIT_PROGRAM_DIR, KIT_EXE_SUFFIX
// and KIT_LAUNCHER (words before the program, e.g. wine).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child.h"
#include "temp_dir.h"

inline std::string env_or(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

inline std::vector<std::string> launcher_words()
{
    std::vector<std::string> words;
    std::istringstream launcher(env_or("KIT_LAUNCHER", ""));
    for (std::string word; launcher >> word;)
        words.push_back(word);
    return words;
}

inline std::string replace_all(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// run_fixture runs `command` (the program, after any launcher words) in a
// copy of the fixture folder, with the folder's arguments (a line each in
// `args`, else "input answer") and its `stdin`, if any.
inline ChildResult run_fixture(std::vector<std::string> command, const std::filesystem::path& folder)
{
    TempDir run;
    std::filesystem::copy(folder, run.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    if (std::filesystem::exists(folder / "args")) {
        std::istringstream args(TempDir::read(folder / "args"));
        for (std::string a; std::getline(args, a);)
            command.push_back(a);
    } else {
        command.insert(command.end(), {"input", "answer"});
    }
    bool has_stdin = std::filesystem::exists(folder / "stdin");
    std::string input = has_stdin ? TempDir::read(folder / "stdin") : "";
    return run_child(command, run.path().string(), has_stdin ? &input : nullptr);
}
