// A flow in place of a checker's, for what no real checker does but the
// bridge must still see as it is: KIT_TEST_FLOW=abort raises SIGABRT, which
// the kit's fault handler leaves alone; KIT_TEST_FLOW=write writes without
// end and stops, as the kit's output does, at the first refused write.
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "program.h"

void main_body()
{
    const char* what = std::getenv("KIT_TEST_FLOW");
    if (what != nullptr && std::strcmp(what, "abort") == 0)
        std::abort();
    static char block[4096];
    std::memset(block, 'x', sizeof block);
    while (what != nullptr && std::strcmp(what, "write") == 0)
        if (write(1, block, sizeof block) < 0)
            _exit(101);
    _exit(0);
}
