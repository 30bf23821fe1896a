// The process entry: start-up, the program's main body, and its end. Kept
// apart from the library so that test binaries link it without a body, and
// apart from main() so that the judge bridge can start it in a child.
#include "platform.h"
#include "program.h"
#include "text_file.h"

namespace {

void fault_path(uint16_t number, bool reset, const void* address, const void* frame)
{
    if (reset)
        reset_fpu();
    run_error_at(number, address, frame);
}

}  // namespace

void program_start(int argc, char** argv)
{
    platform::install_fault_handler(fault_path);
    reset_fpu();
    // The library's own start-up precedes the program's statements.
    bind_standard_files();
    platform::keep_arguments(argc, argv);
    pending_io_error = 0;
    platform::run_main_body(main_body);
    program_exit();
}
