// speed_test: times a fixed integer workload and shows how many seconds this
// computer needs for what a 2.6 GHz Pentium does in one second.
#include <cstdint>
#include <string_view>

#include "clock.h"
#include "program.h"
#include "random.h"
#include "real_text.h"
#include "text_file.h"

namespace {

constexpr int16_t passes = 10000;
constexpr int16_t table_size = 100;

// The tables are the measured work, yet nothing reads them afterwards:
// volatile makes every load and store of every pass happen, in order,
// whatever the optimiser could prove about the results. Entry k of the
// tables is element k - 1.
volatile int16_t random_values[table_size];
volatile int16_t prefix_sums[table_size];

double start_time;
double end_time;

void write_line(std::string_view text)
{
    write_str(std_output, text, 0);
    write_line_end(std_output);
    check_io();
}

// run_workload: per pass, 100 draws, then every prefix sum formed afresh by
// one 32-bit addition per term, stored back into its 16-bit entry.
void run_workload()
{
    for (int16_t pass = 1; pass <= passes; ++pass) {
        for (int16_t i = 1; i <= table_size; ++i)
            random_values[i - 1] = static_cast<int16_t>(random_below(100));
        for (int16_t i = 1; i <= table_size; ++i) {
            prefix_sums[i - 1] = 0;
            for (int16_t j = 1; j <= i; ++j)
                prefix_sums[i - 1] = static_cast<int16_t>(prefix_sums[i - 1] + random_values[j - 1]);
        }
    }
}

}  // namespace

void main_body()
{
    write_line("2.6 GHz Pentiumil t\x94\x94tab see programm 1 sekundi");
    start_time = clock_seconds();

    // Flushed on its own, so the line shows while the workload runs.
    write_str(std_output, "Testin... ", 0);
    statement_end(std_output);
    check_io();
    run_workload();
    write_line("valmis");
    end_time = clock_seconds();

    write_str(std_output, "Sellel arvutil t\x94\x94tab see programm ", 0);
    write_real(std_output, elapsed_seconds(start_time, end_time), 0, time_decimals, time_kind);
    write_str(std_output, " sekundit", 0);
    write_line_end(std_output);
    check_io();

    write_str(std_output, "L\xE4petamiseks vajutage ENTER...", 0);
    statement_end(std_output);
    check_io();
    read_line_end(std_input);
    check_io();
}
