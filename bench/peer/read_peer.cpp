// stones_read_peer / components_read_peer INPUT OUTPUT ANSWER: a testlib
// checker that reads every number of both files of its task with inf and
// ouf, and computes nothing: what testlib's reading alone costs, the floor
// of any testlib checker.
#include "testlib.h"

int main(int argc, char* argv[])
{
    registerTestlibCmd(argc, argv);
#ifdef COMPONENTS_TASK
    constexpr int per_record = 4, per_point = 2;
#else
    constexpr int per_record = 3, per_point = 1;
#endif
    int n = inf.readInt(0, 1000, "n");
    for (int i = 0; i < n * per_record; ++i)
        inf.readInt();
    int k = ouf.readInt();
    for (int i = 0; i < k * per_point; ++i)
        ouf.readInt();
    while (!ouf.seekEof())
        ouf.readToken();
    quitf(_ok, "%d records read", n);
}
