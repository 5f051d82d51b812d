#pragma once

#include <chrono>
#include <ctime>

namespace orvella::bench {

// Wall-clock time and the processor time of this process, together. On a machine shared with other jobs
// the wall clock counts the time they take the processor away; the processor time does not, while it
// still counts every thread of ours. Neither counts waiting for the disk.
class Stopwatch
{
public:
    Stopwatch() : m_wall(std::chrono::steady_clock::now()), m_cpu(processorSeconds()) {}

    double wallMs() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wall).count();
    }
    double cpuMs() const { return (processorSeconds() - m_cpu) * 1000.0; }

    static double processorSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }

private:
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu;
};

} // namespace orvella::bench
