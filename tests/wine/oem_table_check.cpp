// oem_table_check: the judge bridge's OEM table against Windows' own
// converter, MultiByteToWideChar with code page 850, for all 256 bytes.
// Exit code 0 when every byte agrees; each disagreement is printed.
#include <windows.h>

#include <cstdio>

#include "oem_table.h"

int main()
{
    int wrong = 0;
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        wchar_t wide[2] = {};
        int n = MultiByteToWideChar(850, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
        unsigned table = static_cast<unsigned>(judge::oem_char(static_cast<unsigned char>(b)));
        if (n != 1 || static_cast<unsigned>(wide[0]) != table) {
            std::printf("byte %02X: Windows U+%04X (%d units), table U+%04X\n", b, static_cast<unsigned>(wide[0]), n,
                        table);
            ++wrong;
        }
    }
    std::printf("oem_table_check: %d of 256 bytes differ\n", wrong);
    return wrong == 0 ? 0 : 1;
}
