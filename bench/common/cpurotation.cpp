/*
 * Pins every thread of this process to one processor per sample, then returns it to the processors
 * it started with. A single Rotation, built on first use, records the starting affinity mask and
 * the processors it contains. placeSample picks processor `sample` modulo their count. release
 * restores the recorded mask. Both apply the mask to each task under /proc/self/task while holding
 * the shared mutex.
 */
#include "cpurotation.h"

#include <dirent.h>
#include <sched.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace bench {

namespace {

struct Rotation
{
    Rotation()
    {
        CPU_ZERO(&allowed);
        // If reading the mask fails, processors stays empty and placeSample never moves anything.
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &allowed))
                    processors.push_back(cpu);
        }
    }

    cpu_set_t allowed;
    std::vector<int> processors;
    std::mutex mutex;
};

Rotation &rotation()
{
    static Rotation instance;
    return instance;
}

// Every thread of this process, those the libraries started for themselves included
// (a thread starts where the one that made it stands, and would stay there).
void placeThisProcess(const cpu_set_t &set)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> tasks(opendir("/proc/self/task"), closedir);
    if (!tasks) {
        sched_setaffinity(0, sizeof set, &set);
        return;
    }
    while (const dirent *task = readdir(tasks.get())) {
        if (task->d_name[0] != '.')
            sched_setaffinity(pid_t(std::atoi(task->d_name)), sizeof set, &set);
    }
}

} // namespace

void CpuRotation::placeSample(int sample)
{
    Rotation &r = rotation();
    // With fewer than two processors there is nothing to rotate over, so the process stays where
    // the system puts it.
    if (r.processors.size() < 2)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    // Example: with processors {0, 2, 5}, sample 4 gives 4 % 3 = 1, so the process runs on
    // processor 2.
    CPU_SET(r.processors[size_t(sample) % r.processors.size()], &one);
    std::lock_guard lock(r.mutex);
    placeThisProcess(one);
}

void CpuRotation::release()
{
    Rotation &r = rotation();
    std::lock_guard lock(r.mutex);
    placeThisProcess(r.allowed);
}

} // namespace bench
