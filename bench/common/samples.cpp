/*
 * Takes timed samples of work and summarises them. interleaved does the timing. One warm-up per
 * piece of work fixes its repetition count. Then each sample runs every piece in turn, optionally
 * pinned to that sample's processor by a RotatedSamples guard whose destructor releases the
 * pinning. of wraps a single piece, ofReadings averages values the work measures itself, and
 * ratioOf pairs samples index by index for printTarget.
 */
#include "samples.h"

#include "cpurotation.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace bench {

namespace {

// While it lives, the samples are taken on the processors in turn; afterwards the
// benchmark runs where the system puts it again.
struct RotatedSamples
{
    // Placing sample 0 at construction puts the warm-up on the first processor as well. The
    // destructor undoes the pinning on every exit path, exceptions included.
    explicit RotatedSamples(bool rotating = true)
        : m_rotating(rotating)
    {
        if (m_rotating)
            CpuRotation::placeSample(0);
    }
    ~RotatedSamples()
    {
        if (m_rotating)
            CpuRotation::release();
    }
    RotatedSamples(const RotatedSamples &) = delete;
    RotatedSamples &operator=(const RotatedSamples &) = delete;

    void placeSample(int sample) const
    {
        if (m_rotating)
            CpuRotation::placeSample(sample);
    }

private:
    const bool m_rotating;
};

} // namespace

Samples::Samples(std::vector<double> valuesMs)
    : m_values(std::move(valuesMs))
{
}

Samples Samples::of(const std::function<void()> &work, int sampleCount, double minSampleMs)
{
    return interleaved({work}, sampleCount, minSampleMs).front();
}

std::vector<Samples> Samples::interleaved(const std::vector<std::function<void()>> &works, int sampleCount, double minSampleMs,
                                         Placement placement)
{
    const RotatedSamples rotated(placement == Placement::ProcessorsInTurn);
    QElapsedTimer clock;
    std::vector<int> repetitions;
    for (const auto &work : works) {
        // Warm-up, unmeasured, as long as one sample: the first runs after a database was
        // made pay for its pages coming into the server's buffers and for the plans, and
        // the repetitions of a sample are counted from the warm runs' time, not the first.
        clock.restart();
        int runs = 0;
        // The do-while runs the work at least once, even when minSampleMs is zero or negative.
        do {
            work();
            ++runs;
        } while (clock.nsecsElapsed() / 1e6 < minSampleMs);
        // The 0.001 ms floor keeps work too fast for the clock from dividing by zero below.
        // Example: 40 warm runs in 252 ms give 6.3 ms each, so a 250 ms sample takes ceil(250 /
        // 6.3) = 40 repetitions, never fewer than one.
        const double onceMs = std::max(clock.nsecsElapsed() / 1e6 / runs, 0.001);
        repetitions.push_back(std::max(1, int(std::ceil(minSampleMs / onceMs))));
    }
    std::vector<std::vector<double>> values(works.size());
    for (int sample = 0; sample < sampleCount; ++sample) {
        // Every piece of work in one sample runs on the same processor, so their ratios compare
        // like with like.
        rotated.placeSample(sample);
        for (size_t w = 0; w < works.size(); ++w) {
            clock.restart();
            for (int repetition = 0; repetition < repetitions[w]; ++repetition)
                works[w]();
            // Each value is the mean time of one run, in milliseconds.
            values[w].push_back(clock.nsecsElapsed() / 1e6 / repetitions[w]);
        }
    }
    std::vector<Samples> samples;
    for (auto &v : values)
        samples.emplace_back(std::move(v));
    return samples;
}

Samples Samples::ofReadings(const std::function<double()> &reading, int sampleCount, int readingsPerSample)
{
    const RotatedSamples rotated;
    // The warm-up reading is discarded.
    reading(); // warm-up, unused
    std::vector<double> values;
    for (int sample = 0; sample < sampleCount; ++sample) {
        rotated.placeSample(sample);
        double sum = 0;
        for (int r = 0; r < readingsPerSample; ++r)
            sum += reading();
        values.push_back(sum / readingsPerSample);
    }
    return Samples(std::move(values));
}

double Samples::median() const
{
    if (m_values.empty())
        return 0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    // An even count averages the two middle values. Example: {1, 3, 4, 9} gives (3 + 4) / 2 = 3.5.
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::best() const
{
    return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end());
}

double Samples::spreadPercent() const
{
    const double middle = median();
    // Returns zero when there are no samples or the median is not positive, so there is no
    // division by zero.
    if (m_values.empty() || middle <= 0)
        return 0;
    const auto [smallest, largest] = std::minmax_element(m_values.begin(), m_values.end());
    // Example: samples 90, 100 and 110 give (110 - 90) / 2 / 100 * 100 = 10 %.
    return (*largest - *smallest) / 2 / middle * 100;
}

Samples ratioOf(const std::vector<const Samples *> &numerators, const Samples &denominator)
{
    std::vector<double> ratios;
    // The length follows the denominator. A numerator with fewer values makes at() throw
    // std::out_of_range.
    for (size_t i = 0; i < denominator.values().size(); ++i) {
        double sum = 0;
        for (const Samples *numerator : numerators)
            sum += numerator->values().at(i);
        ratios.push_back(sum / denominator.values()[i]);
    }
    return Samples(std::move(ratios));
}

void printTarget(const char *name, double value, const Samples &samples, double goal, const char *format, const char *samplesWord)
{
    // The caller's format is spliced into the printf format and prints value, so it must consume
    // exactly one double.
    const std::string line = std::string("target %s: ") + format + " (goal %g, ±%.1f %% over %zu %s)\n";
    std::printf(line.c_str(), name, value, goal, samples.spreadPercent(), samples.values().size(), samplesWord);
}

} // namespace bench
