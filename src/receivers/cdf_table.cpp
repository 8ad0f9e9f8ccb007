/*
 * Tabulates the standard normal integral from -5 at evenly spaced points and answers queries by
 * linear interpolation between neighbouring entries. Build must run before Value, and it leaves
 * Values[0] at 0, the integral over an empty range. Each entry is integrated afresh from -5, so no
 * entry inherits the error of its neighbour.
 */
#include "receivers/cdf_table.h"

#include <cmath>

#include "foundation/angles.h"

namespace lab {
namespace {

long double NormalDensity(long double u) {
    return std::exp(-u * u / 2) / std::sqrt(TwoPi);
}

// The trapezoid sum over [a, b] after `level` refinements (level 1: one interval); `sum` holds
// the sum of the previous level and is updated.
void RefineTrapezoid(long double a, long double b, int level, long double& sum) {
    if (level == 1) {
        sum = (b - a) / 2 * (NormalDensity(a) + NormalDensity(b));
        return;
    }
    long double newPoints = 1;
    // Level 2 adds 1 midpoint and level 3 adds 2, so a level adds 2^(level - 2) new points.
    for (int j = 2; j < level; ++j) newPoints *= 2;
    const long double spacing = (b - a) / newPoints;
    long double x = a + spacing / 2;
    long double total = 0;
    for (long double j = 0; j < newPoints; j += 1, x += spacing) total += NormalDensity(x);
    // Averaging the old sum with the midpoint sum halves the spacing without evaluating the old
    // points again.
    sum = (sum + (b - a) * total / newPoints) / 2;
}

// Simpson's rule from successive trapezoid refinements.
long double SimpsonIntegral(long double a, long double b, long double tolerance) {
    constexpr int kMaxRefinements = 10;
    long double trapezoid = 0;
    long double oldTrapezoid = -1e30L;
    long double oldEstimate = -1e30L;
    long double estimate = oldEstimate;
    for (int level = 1; level <= kMaxRefinements; ++level) {
        RefineTrapezoid(a, b, level, trapezoid);
        // (4 T2n - Tn) / 3 cancels the trapezoid's leading error term and equals Simpson's rule.
        estimate = (4 * trapezoid - oldTrapezoid) / 3;
        if (std::fabs(estimate - oldEstimate) < tolerance * std::fabs(oldEstimate)) break;
        oldEstimate = estimate;
        oldTrapezoid = trapezoid;
    }
    return estimate;
}

}  // namespace

void CdfTable::Build(int pointsPerUnit, long double tolerance) {
    Count = 10 * pointsPerUnit;
    Values.assign(Count + 1, 0);
    const long double step = 10.0L / Count;
    long double x = -5;
    for (int i = 1; i <= Count; ++i) {
        x += step;
        Values[i] = SimpsonIntegral(-5, x, tolerance);
    }
}

long double CdfTable::Value(long double x) const {
    if (x < -5) return 0;
    if (x > 5) return 1;
    // This is the position in table intervals: with Count 100, x = 0.25 gives a = 52.5, halfway
    // between Values[52] and Values[53].
    const long double a = (x + 5) * Count / 10;
    const int i = static_cast<int>(a);
    // x = 5 gives i = Count, where Values[i + 1] lies past the end of the table.
    if (i >= Count) return Values[Count];
    return Values[i] + (Values[i + 1] - Values[i]) * (a - i);
}

}  // namespace lab
