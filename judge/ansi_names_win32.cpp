#include "ansi_names.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include <deque>
#include <vector>

namespace judge {

namespace {

// The carried names, which argv points into for the life of the process,
// and those that stand for a name outside the page, with its wide form and,
// for an existing file, the judge's own (UTF-8).
struct Marked {
    std::string name;
    std::wstring wide;
    std::string judges;
};
std::deque<std::string> carried;
std::vector<Marked> marked_names;

// in_code_page converts wide to `page` exactly (no look-alike, no '?'), or
// gives false.
bool in_code_page(UINT page, const std::wstring& wide, std::string& out)
{
    out.clear();
    if (wide.empty())
        return true;
    BOOL lost = FALSE;
    bool utf8 = page == CP_UTF8;  // which takes neither the flag nor the question
    DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    int n = WideCharToMultiByte(page, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                utf8 ? nullptr : &lost);
    if (n <= 0 || lost)
        return false;
    out.resize(static_cast<std::size_t>(n));
    WideCharToMultiByte(page, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                        utf8 ? nullptr : &lost);
    return !lost;
}

bool ansi(const std::wstring& wide, std::string& out) { return in_code_page(GetACP(), wide, out); }

// marked: every character outside the ANSI code page as '?', which no
// Windows name holds (where the system's own form may hold a look-alike,
// the name of another file).
std::string marked(const std::wstring& wide)
{
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                "?", nullptr);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '?');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                            "?", nullptr);
    return out;
}

// short_name: the short form of an existing path, "" when there is none.
std::wstring short_name(const std::wstring& path)
{
    std::wstring out(MAX_PATH, L'\0');
    DWORD n = GetShortPathNameW(path.c_str(), out.data(), static_cast<DWORD>(out.size()));
    if (n > out.size()) {
        out.resize(n);
        n = GetShortPathNameW(path.c_str(), out.data(), n);
    }
    out.resize(n < out.size() ? n : 0);
    return out;
}

// carry: an ANSI name for the same file or folder as a name outside the
// page, or false.
bool carry(const std::wstring& wide, std::string& out)
{
    if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES)
        return ansi(short_name(wide), out) && !out.empty();
    std::size_t cut = wide.find_last_of(L"\\/");
    std::string folder, leaf;
    if (cut == std::wstring::npos || !ansi(wide.substr(cut + 1), leaf))
        return false;
    std::wstring parent = wide.substr(0, cut + 1);
    if (!ansi(short_name(parent), folder) || folder.empty())
        return false;
    out = folder + (folder.back() == '\\' || folder.back() == '/' ? "" : "\\") + leaf;
    return true;
}

}  // namespace

void carry_arguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Split apart from the C library's own: where the two disagree on the
    // count, neither can be matched to the other.
    if (wide == nullptr || count != argc) {
        if (wide != nullptr)
            LocalFree(wide);
        return;
    }
    for (int i = 1; i < argc; ++i) {
        std::string name;
        if (ansi(wide[i], name))
            continue;  // the system's own form, as the C library split it
        if (!carry(wide[i], name)) {
            name = marked(wide[i]);
            std::string judges;
            if (GetFileAttributesW(wide[i]) == INVALID_FILE_ATTRIBUTES || !in_code_page(CP_UTF8, wide[i], judges))
                judges.clear();
            marked_names.push_back({name, wide[i], judges});
        }
        carried.push_back(name);
        argv[i] = carried.back().data();
    }
    LocalFree(wide);
}

std::string uncarried_name(const std::string& name)
{
    for (const Marked& m : marked_names)
        if (m.name == name)
            return m.judges;
    return "";
}

std::wstring wide_name(const std::string& name)
{
    for (const Marked& m : marked_names)
        if (m.name == name)
            return m.wide;
    return L"";
}

}  // namespace judge
