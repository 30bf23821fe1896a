// spawn PROGRAM COMMAND_LINE: a Windows helper for the Wine checks. Runs
// PROGRAM with exactly COMMAND_LINE as its command line (a blank one
// included) and its standard handles inherited, then writes the line
// "exit N" with the whole exit code, which a status of 8 bits would cut.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: spawn PROGRAM COMMAND_LINE\n", stderr);
        return 2;
    }
    std::string line = argv[2];  // CreateProcessA may write into it
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(argv[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
        std::fprintf(stderr, "spawn: %s does not start (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    std::printf("exit %lu\n", code);
    return 0;
}
