// File names that reach the checker on Windows. The system gives a program
// its arguments in the ANSI code page, every character outside it turned
// to '?' (or to a look-alike), and the checker opens its files by such
// names, as do the bridge's own C and C++ library calls. A name the page
// cannot hold is carried from the wide command line instead.
//
// Contracts:
// - carry_arguments (Windows) replaces in argv each argument outside the
//   ANSI code page by a name in it for the same file: its short (8.3)
//   name, or for a file not there yet, its folder's short name and its own
//   name when that one fits the page. Other arguments stay as given.
// - A name that cannot be carried so becomes its characters outside the
//   page as '?', which no Windows name holds (the system's own form may
//   hold look-alikes, the name of another file): a missing file stays
//   missing. For an existing file or folder (a volume without short
//   names), uncarried_name gives for that text the name as the judge wrote
//   it (UTF-8); for any other text "". wide_name gives for any such text
//   the name itself, for a file the bridge makes (a result file); for any
//   other text L"".
// - Elsewhere the arguments are the judge's bytes already: both do nothing.
#pragma once
#include <string>

namespace judge {

#ifdef _WIN32
void carry_arguments(int argc, char** argv);
std::string uncarried_name(const std::string& name);
std::wstring wide_name(const std::string& name);
#else
inline void carry_arguments(int, char**) {}
inline std::string uncarried_name(const std::string&) { return ""; }
#endif

}  // namespace judge
