// The characters of the DOS OEM code page the checkers write (code page 850,
// Western European: õ is 0xE4 there, which rules out code page 437).
//
// A table rather than the platform's converter: the judge bridge must be one
// self-contained executable. CMS runs a checker alone in a sandbox with no
// companion files, a static binary has no gconv modules for iconv, and the
// OEM code page Windows converts with depends on the machine's locale.
#pragma once

namespace judge {

// oem_char gives the Unicode code point of one byte; bytes below 0x80 are
// ASCII, control bytes included.
char32_t oem_char(unsigned char byte);

}  // namespace judge
