#pragma once
// What the benchmark measured, row by row, and the few statistics it reports: medians with their ranges.

#include <QString>

#include <algorithm>
#include <vector>

namespace pellimor::bench {

struct Figure {
    QString what;
    QString measured;
    QString goal;
    bool met = false;
    // False when the figure could not be measured, or only in part: a key that never came, a hold that was
    // never answered. Not a matter of speed, so it counts as a fault even on a noisy machine.
    bool complete = true;
};

inline Figure Missing(const QString& what, const QString& why) {
    return {what, QStringLiteral("not measured: ") + why, QString(), false, false};
}

struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
};

inline Spread SpreadOf(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double median = samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    return {median, samples.front(), samples.back()};
}

// "0.231 (0.210–0.260)", in the unit the caller chose.
inline QString Text(const Spread& spread, int decimals) {
    return QStringLiteral("%1 (%2–%3)")
        .arg(spread.median, 0, 'f', decimals)
        .arg(spread.low, 0, 'f', decimals)
        .arg(spread.high, 0, 'f', decimals);
}

}  // namespace pellimor::bench
