// The checker run on Windows: this executable started once more, with a
// marker in its environment that makes its main() enter the checker's flow
// (enter_checker_if_asked), a command line that the kit's own splitting
// gives back as the two file names, and a pipe for its output.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "checker_run.h"
#include "program.h"

namespace judge {

namespace {

constexpr char marker[] = "KIT_BRIDGE_CHECKER_RUN";

struct Reader {
    HANDLE pipe;
    HANDLE process;
    std::size_t bound;
    CheckerRun* run;
};

// read_output runs on its own thread so that the main one can keep time.
DWORD WINAPI read_output(void* context)
{
    auto& r = *static_cast<Reader*>(context);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(r.pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        r.run->output.append(buffer, got);
        if (r.run->output.size() > r.bound) {
            r.run->output.resize(r.bound);
            r.run->end.output_cut = true;
            TerminateProcess(r.process, 1);
            break;
        }
    }
    return 0;
}

// command_line quotes each name in double quotes; a name holding one cannot
// be carried (and names no Windows file). It is wide, since this
// executable's own path may lie outside the ANSI code page; the two names
// are ANSI and come back unchanged from the child's ANSI command line.
bool command_line(const std::string& input, const std::string& answer, std::wstring& line)
{
    std::wstring self(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0 || n >= self.size())
        return false;
    line = L"\"" + self.substr(0, n) + L"\"";
    for (const std::string* name : {&input, &answer}) {
        if (name->find('"') != std::string::npos)
            return false;
        int size = MultiByteToWideChar(CP_ACP, 0, name->data(), static_cast<int>(name->size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
        if (!name->empty() && (size <= 0 || MultiByteToWideChar(CP_ACP, 0, name->data(), static_cast<int>(name->size()),
                                                                 wide.data(), size) != size))
            return false;
        line += L" \"" + wide + L"\"";
    }
    return true;
}

HANDLE null_input()
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

CheckerRun not_started(const std::string& why)
{
    CheckerRun run;
    run.end.how = RunEnd::How::not_started;
    run.failure = why;
    return run;
}

void take_end(HANDLE process, CheckerRun& run)
{
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    // An exception the kit leaves to the system ends the process with its code.
    bool exception = code >= 0xC0000000u;
    run.end.how = exception ? RunEnd::How::signalled : RunEnd::How::exited;
    run.end.code = code;
}

}  // namespace

void enter_checker_if_asked(int argc, char** argv)
{
    char value[2];
    if (GetEnvironmentVariableA(marker, value, sizeof value) != 1 || value[0] != '1')
        return;
    SetEnvironmentVariableA(marker, nullptr);
    program_start(argc, argv);
}

void bridge_signals() {}

namespace {

// kill_on_close_job: a job whose processes end when its last handle closes,
// which is when the bridge ends, however it ends: the checker never
// outlives it. The handle is held for the life of the process.
HANDLE kill_on_close_job()
{
    static HANDLE job = [] {
        HANDLE made = CreateJobObjectA(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made != nullptr && !SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(made);
            made = nullptr;
        }
        return made;
    }();
    return job;
}

// start_in_job: the child joins the job before it runs a single
// instruction. A bridge already in a job that refuses a nested one still
// runs the checker, without the tie.
BOOL start_in_job(std::wstring& line, STARTUPINFOW& start, PROCESS_INFORMATION& child)
{
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &start,
                        &child))
        return FALSE;
    if (HANDLE job = kill_on_close_job())
        AssignProcessToJobObject(job, child.hProcess);
    ResumeThread(child.hThread);
    return TRUE;
}

}  // namespace

CheckerRun run_checker(const std::string& input, const std::string& answer, const RunLimits& limits)
{
    std::wstring line;
    if (!command_line(input, answer, line))
        return not_started("a file name that cannot be passed on the command line");
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end, write_end;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0))
        return not_started("no pipe for the checker's output");
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    HANDLE none = null_input();

    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = none;
    start.hStdOutput = write_end;
    start.hStdError = write_end;
    PROCESS_INFORMATION child{};
    SetEnvironmentVariableA(marker, "1");
    BOOL started = start_in_job(line, start, child);
    if (!started) {
        // Creation can fail for a moment on a loaded machine (seen under
        // Wine): one more try before the run is a judge error.
        Sleep(100);
        started = start_in_job(line, start, child);
    }
    SetEnvironmentVariableA(marker, nullptr);
    CloseHandle(write_end);
    if (none != INVALID_HANDLE_VALUE)
        CloseHandle(none);
    if (!started) {
        DWORD error = GetLastError();
        CloseHandle(read_end);
        return not_started("the checker process could not be created (system error " + std::to_string(error) + ")");
    }

    CheckerRun run;
    Reader reader{read_end, child.hProcess, limits.output_bound, &run};
    HANDLE thread = CreateThread(nullptr, 0, read_output, &reader, 0, nullptr);
    auto millis = static_cast<DWORD>(limits.time_limit * 1000);
    bool timed_out = WaitForSingleObject(child.hProcess, millis) == WAIT_TIMEOUT;
    if (timed_out) {
        TerminateProcess(child.hProcess, 1);
        WaitForSingleObject(child.hProcess, INFINITE);
    }
    if (thread != nullptr) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    take_end(child.hProcess, run);
    if (timed_out)
        run.end.how = RunEnd::How::timed_out;
    CloseHandle(read_end);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return run;
}

}  // namespace judge
