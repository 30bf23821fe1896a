// bridge_words: the judge bridge's own reading of a checker's output, so
// that a picture glosses each checker message in the bridge's words and
// shows it as the bridge converts it. A picture rebuilds the bytes the
// checker would write for what it worked out and asks the bridge's reading
// for its reason; the bridge itself is not changed by this.
#pragma once
#include <string>
#include <string_view>

#include "verdict.h"

// checker_line: one line as the checkers end it, CR LF.
inline std::string checker_line(std::string_view oem) { return std::string(oem) + "\r\n"; }

// stop_report: a run-time error stop's report as the library writes it,
// with a place-holder address (the bridge reads only its number).
std::string stop_report(unsigned number);

// bridge_reason: the reason the bridge gives the jury for this output and
// exit code.
std::string bridge_reason(judge::Task task, std::string_view output, unsigned exit_code);

// shown_text: the checker's OEM text as the bridge shows it, UTF-8.
std::string shown_text(std::string_view oem);
