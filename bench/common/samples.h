#pragma once

#include <functional>
#include <vector>

namespace bench {

// Timings of one piece of work, taken so that two runs of a benchmark can be compared:
// the work runs once unmeasured first (start-up, first use of fonts and caches), then is
// timed in several samples; a short piece of work is repeated inside each sample until
// the sample lasts long enough for the clock and the scheduler not to dominate it.
class Samples
{
public:
    // Each value in milliseconds for one run of the work.
    explicit Samples(std::vector<double> valuesMs = {});

    // Times work: one unmeasured run, then sampleCount samples of enough repetitions to
    // last about minSampleMs each.
    static Samples of(const std::function<void()> &work, int sampleCount = 7, double minSampleMs = 250);
    // Where the samples run: on one processor at a time, in turn (CpuRotation), or on every
    // processor the benchmark may use, as a program that works on several threads runs
    // for its user.
    enum class Placement { ProcessorsInTurn, AllProcessors };

    // Several pieces of work timed in turn within each sample, so that a moment when the
    // machine is busy weighs on all of them alike (their ratios stay comparable).
    static std::vector<Samples> interleaved(const std::vector<std::function<void()>> &works, int sampleCount = 7,
                                            double minSampleMs = 250, Placement placement = Placement::ProcessorsInTurn);
    // Readings that the work takes itself (milliseconds): one unused, then sampleCount
    // samples, each the mean of readingsPerSample readings.
    static Samples ofReadings(const std::function<double()> &reading, int sampleCount = 7, int readingsPerSample = 5);

    const std::vector<double> &values() const { return m_values; }
    double median() const;
    // The fastest sample: the work as the machine does it when nothing else disturbs it
    // (a disturbance only ever adds time).
    double best() const;
    // Half the distance between the largest and the smallest sample, as a percentage of
    // the median: the figure's "±".
    double spreadPercent() const;

private:
    std::vector<double> m_values;
};

// Samples of a ratio: the i-th sample of each numerator over the i-th of the denominator.
Samples ratioOf(const std::vector<const Samples *> &numerators, const Samples &denominator);

// "target NAME: VALUE (goal GOAL, ±S % over N samples)", the line the benchmarks end with:
// the value taken from the samples (their median, or their best), with their spread;
// "samples" is another word when each value comes from one process.
void printTarget(const char *name, double value, const Samples &samples, double goal, const char *format = "%.2f",
                 const char *samplesWord = "samples");

} // namespace bench
