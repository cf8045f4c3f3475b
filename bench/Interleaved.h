#pragma once
// Interleaved(state, ours, anchor[, reset]): runs ours and its anchor alternately, each first
// every other time, so that both meet the same caches and the same load; reset, when given,
// runs untimed after ours. The iteration time is ours (use UseManualTime()); the counters give
// both in microseconds and the ratio ours / anchor.

#include <benchmark/benchmark.h>

#include <chrono>

namespace vux {

template <typename Ours, typename Anchor, typename Reset = void (*)()>
void Interleaved(benchmark::State& state, Ours ours, Anchor anchor, Reset reset = [] {}) {
    using Clock = std::chrono::steady_clock;
    const auto time = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double oursTotal = 0, anchorTotal = 0;
    bool anchorFirst = true;
    for (auto _ : state) {
        const double anchorBefore = anchorFirst ? time(anchor) : 0;
        const double oursTime = time(ours);
        reset();
        anchorTotal += anchorFirst ? anchorBefore : time(anchor);
        anchorFirst = !anchorFirst;
        oursTotal += oursTime;
        state.SetIterationTime(oursTime);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursTotal / runs * 1e6;
    state.counters["anchor_us"] = anchorTotal / runs * 1e6;
    state.counters["ratio"] = anchorTotal > 0 ? oursTotal / anchorTotal : 0;
}

} // namespace vux
