#pragma once
// Tuning a receiver the way a student does it: from 600 MHz with the 100 MHz increment to within
// 100 MHz, then the increment down twice to 1 MHz and step by step to the frequency. Shared by
// the tests and the benchmarks.

#include "receivers/rcvr_form.h"

namespace lab::testing {

inline void TurnFrequencyKnobs(TRcvr_Form1* rx, long double freqMHz) {
    while (rx->Freq() - freqMHz >= 100) rx->FreqSpin1Click(false);
    while (freqMHz - rx->Freq() >= 100) rx->FreqSpin1Click(true);
    rx->FreqSpin2Click(false);
    rx->FreqSpin2Click(false);  // 1 MHz
    while (rx->Freq() < freqMHz) rx->FreqSpin1Click(true);
    while (rx->Freq() > freqMHz) rx->FreqSpin1Click(false);
}

}  // namespace lab::testing
