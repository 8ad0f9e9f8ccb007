#pragma once
// Timing helpers for the window benchmarks.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>

namespace lab::bench {

// Lets the event loop deliver what the last step asked for: the repaints of the windows (on the
// offscreen platform, into their backing stores) and deferred deletions.
inline void DeliverEvents() {
    QCoreApplication::processEvents();
}

// Times only `step` in each iteration; `between` runs untimed after it. Benchmarks that use it
// are registered with UseManualTime(). A handler's own cost is taken this way, with the repaints
// it asked for delivered between the iterations, as the event loop delivers them between ticks,
// so that no dirty region piles up across iterations.
template <class Step, class Between>
void TimeEachStep(benchmark::State& state, Step step, Between between) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        step();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        between();
    }
}

}  // namespace lab::bench
