// Windows: the team output is always copied (a name for a handle would need
// a wide path the checker cannot open), bounded by size; the copy is removed
// when the object ends. A read on a pipe cannot wait with a deadline here,
// so the copy is not timed: the judge's own limit ends a pipe that never
// closes.
#include "team_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

#include "private_file.h"

namespace judge {

TeamOutput::~TeamOutput()
{
    if (!named_.empty())
        std::remove(named_.c_str());
}

TeamOutput::Taken TeamOutput::take_standard_input(unsigned long long max_bytes, double seconds, std::string& error)
{
    // Tested first: a closed descriptor 0 would be reused by the copy itself.
    if (_get_osfhandle(0) == -1) {
        error = "standard input (the team output) is closed";
        return Taken::failed;
    }
    int fd = create_private(named_);
    if (fd < 0) {
        error = std::string("no temporary file for the team output: ") + std::strerror(errno);
        return Taken::failed;
    }
    path_ = named_;
    _setmode(0, _O_BINARY);
    Taken taken = copy(fd, max_bytes, seconds, error);
    if (_close(fd) != 0 && taken == Taken::ready) {
        error = std::string("cannot keep the team output: ") + std::strerror(errno);
        taken = Taken::failed;
    }
    return taken;
}

TeamOutput::Taken TeamOutput::copy(int to, unsigned long long max_bytes, double, std::string& error)
{
    static char buffer[1 << 16];
    unsigned long long total = 0;
    for (;;) {
        int n = _read(0, buffer, sizeof buffer);
        if (n < 0) {
            error = std::string("cannot read the team output: ") + std::strerror(errno);
            return Taken::failed;
        }
        if (n == 0)
            return Taken::ready;
        total += static_cast<unsigned long long>(n);
        if (total > max_bytes)
            return Taken::too_large;
        if (!write_all(to, buffer, static_cast<std::size_t>(n))) {
            error = std::string("cannot keep the team output: ") + std::strerror(errno);
            return Taken::failed;
        }
    }
}

}  // namespace judge
