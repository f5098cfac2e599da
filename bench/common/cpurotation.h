#pragma once

namespace bench {

// Takes the samples of a benchmark on each of the machine's processors in turn.
//
// On a virtual machine one processor can run a good part slower than the other for tens
// of seconds (the host's load under it moves), and a process tends to stay where it
// started: left alone, a whole run of a benchmark could land on the slow one, and its
// figures with it. Sample by sample, this process (and so every program it starts during
// the sample) is placed on one processor, the next sample on the next: the parts of a
// ratio, timed within one sample, run on the same processor at the same moment. Only the
// benchmark's own processes are placed: a database server's processes are the server's,
// and the system schedules them.
class CpuRotation
{
public:
    // Places this process (every thread), and the processes that follow it, on the
    // processor of the given sample (the allowed processors in turn).
    static void placeSample(int sample);
    // Puts this process back on every processor it was allowed at the start.
    static void release();
};

} // namespace bench
