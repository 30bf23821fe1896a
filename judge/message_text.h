// Checker text as judge systems want it: the checkers write single-byte text
// of the DOS OEM code page with CR LF; every judge front end wants UTF-8 lines.
//
// Contracts:
// - Every function returns valid UTF-8 whatever bytes it is given.
// - Results are bounded: at most `limit` bytes, cut on a character boundary,
//   with a visible mark where text was cut.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace judge {

// cut_mark ends a text that was cut to its limit.
constexpr std::string_view cut_mark = "[...]";

// oem_to_utf8 converts OEM bytes to UTF-8: CR LF and lone CR become LF,
// other control bytes (and DEL) become visible escapes such as "\x07".
std::string oem_to_utf8(std::string_view oem, std::size_t limit);

// one_line joins a UTF-8 text into a single line (LF becomes " / ") within
// limit bytes, for channels that read only a first line.
std::string one_line(std::string_view utf8, std::size_t limit);

// cms_safe_line makes a single UTF-8 line that CMS accepts as a message: no
// control characters and no code points U+007F..U+00BF (they are escaped).
std::string cms_safe_line(std::string_view utf8, std::size_t limit);

}  // namespace judge
