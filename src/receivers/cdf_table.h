#pragma once
// The standard normal distribution tabulated over -5..+5 standard deviations, so that the
// fraction of a Gaussian pulse falling into one sample costs two table look-ups.

#include <vector>

namespace lab {

struct CdfTable {
    int Count = 0;  // intervals over -5..+5: 10 x points per unit
    std::vector<long double>
        Values;  // Count + 1 values; Values[i] = integral -5 .. -5 + i*10/Count

    // Tabulates with `pointsPerUnit` intervals per standard deviation; each entry is a Simpson
    // integral from -5, refined until successive estimates agree to `tolerance` (relative) or
    // after 10 refinements.
    void Build(int pointsPerUnit, long double tolerance);

    // Integral of the standard normal density from -5 to x, interpolated linearly in the table;
    // 0 below -5, 1 above +5.
    long double Value(long double x) const;

    // The probability between x1 and x2: Value(x2) - Value(x1).
    long double Difference(long double x1, long double x2) const { return Value(x2) - Value(x1); }
};

}  // namespace lab
