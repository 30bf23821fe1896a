// The jury's input, checked against the task's own input rules before the
// checker runs: the checker reads what it can (a number at the end of the
// file reads as 0), so a broken test would otherwise become a contestant's
// verdict.
//
// Contract: jury_input_fault returns "" for an input the task allows, read
// as leniently as the checker reads it (lenient_numbers.h), else the reason
// for the jury: which rule and which line. It never fails otherwise.
#pragma once
#include <string>

#include "verdict.h"

namespace judge {

std::string jury_input_fault(Task task, const std::string& path);

}  // namespace judge
