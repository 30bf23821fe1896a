/*
 * Composes a run-time stop report by itself, but leaves judging output and converting OEM text to
 * the judge library's functions.
 */
#include "bridge_words.h"

#include "message_text.h"
#include "outcome.h"

std::string stop_report(unsigned number)
{
    const char* address = "0x00401000";
    return "Runtime error " + std::to_string(number) + " at " + address + "\r\n  " + address + "\r\n  " + address +
           "\r\n\r\n";
}

std::string bridge_reason(judge::Task task, std::string_view output, unsigned exit_code)
{
    // Any task other than stones is read by the components rules.
    judge::Outcome o = task == judge::Task::stones ? judge::stones_outcome(output, exit_code)
                                                   : judge::components_outcome(output, exit_code);
    return o.reason;
}

std::string shown_text(std::string_view oem)
{
    std::string text = judge::oem_to_utf8(oem, judge::max_message_bytes);
    // Only LFs at the end go: "a\n\nb\n\n" becomes "a\n\nb".
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
