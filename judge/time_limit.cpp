// The checker's time limit comes from the environment, never from an
// argument: every judge system fixes the arguments itself.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "checker_run.h"

namespace judge {

bool time_limit_setting(double& seconds, std::string& error)
{
    seconds = 10.0;
    const char* text = std::getenv("KIT_CHECK_TIME_LIMIT");
    if (text == nullptr || *text == 0)
        return true;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text, &end);
    // strtod also takes "inf", "nan" and hexadecimal: only plain decimals pass.
    bool plain = std::strspn(text, "0123456789.") == std::strlen(text);
    if (!plain || errno != 0 || *end != 0 || !(value > 0) || value > 3600) {
        error = "KIT_CHECK_TIME_LIMIT must be a number of seconds above 0 and at most 3600";
        return false;
    }
    seconds = value;
    return true;
}

}  // namespace judge
