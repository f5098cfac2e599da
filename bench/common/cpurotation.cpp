#include "cpurotation.h"

#include <dirent.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace bench {

namespace {

struct Rotation
{
    Rotation()
    {
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &allowed))
                    processors.push_back(cpu);
        }
    }

    cpu_set_t allowed;
    std::vector<int> processors;
    std::vector<pid_t> followers;
    bool followerWarned = false;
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

// Moves one follower; one that may not be moved (another user's process without the
// right to move it) is said once and left where the system puts it.
void place(Rotation &r, pid_t pid, const cpu_set_t &set)
{
    if (sched_setaffinity(pid, sizeof set, &set) == 0)
        return;
    if (!r.followerWarned) {
        r.followerWarned = true;
        std::printf("note: the server's process %d cannot be placed with the benchmark: %s; "
                    "its figures may move more between runs\n",
                    int(pid), std::strerror(errno));
    }
}

} // namespace

void CpuRotation::placeSample(int sample)
{
    Rotation &r = rotation();
    if (r.processors.size() < 2)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(r.processors[size_t(sample) % r.processors.size()], &one);
    std::lock_guard lock(r.mutex);
    placeThisProcess(one);
    for (const pid_t follower : r.followers)
        place(r, follower, one);
}

void CpuRotation::release()
{
    Rotation &r = rotation();
    std::lock_guard lock(r.mutex);
    placeThisProcess(r.allowed);
    for (const pid_t follower : r.followers)
        place(r, follower, r.allowed);
}

CpuRotation::Follower::Follower(pid_t pid)
    : m_pid(pid)
{
    Rotation &r = rotation();
    std::lock_guard lock(r.mutex);
    r.followers.push_back(pid);
}

CpuRotation::Follower::~Follower()
{
    Rotation &r = rotation();
    std::lock_guard lock(r.mutex);
    r.followers.erase(std::remove(r.followers.begin(), r.followers.end(), m_pid), r.followers.end());
    sched_setaffinity(m_pid, sizeof r.allowed, &r.allowed);
}

} // namespace bench
