#include "program.h"

int main(int argc, char** argv)
{
    program_start(argc, argv);
}
