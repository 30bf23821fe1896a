// The programs' main(): nothing but the library's entry.
#include "program.h"

int main(int argc, char** argv)
{
    program_start(argc, argv);
}
