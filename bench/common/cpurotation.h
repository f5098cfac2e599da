#pragma once

#include <sys/types.h>

#include <vector>

namespace bench {

// Takes the samples of a benchmark on each of the machine's processors in turn.
//
// On a virtual machine one processor can run a good part slower than the other for tens
// of seconds (the host's load under it moves), and a process tends to stay where it
// started: left alone, a whole run of a benchmark could land on the slow one, and its
// figures with it. Sample by sample, this process (and so every program it starts during
// the sample) and the server processes that work for it are placed on one processor,
// the next sample on the next: the parts of a ratio, timed within one sample, run on
// the same processor at the same moment, and the best samples come from the faster one.
class CpuRotation
{
public:
    // Places this process (every thread), and the processes that follow it, on the
    // processor of the given sample (the allowed processors in turn).
    static void placeSample(int sample);
    // Puts this process back on every processor it was allowed at the start.
    static void release();

    // A process that does this benchmark's work (a database server's session for one of
    // its connections): while the object lives, it is placed with every sample.
    class Follower
    {
    public:
        explicit Follower(pid_t pid);
        ~Follower();
        Follower(const Follower &) = delete;
        Follower &operator=(const Follower &) = delete;

    private:
        pid_t m_pid;
    };
};

} // namespace bench
