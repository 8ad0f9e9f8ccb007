// The record list walked as the catalogue search and the recording loops walk it.

#include <benchmark/benchmark.h>

#include "foundation/record_list.h"

namespace {

struct CatalogueSizedRecord {
    char bytes[96];
};

// Appending in order, as every loader does.
void BM_AppendInOrder(benchmark::State& state) {
    const CatalogueSizedRecord record{};
    for (auto _ : state) {
        lab::RecordList<CatalogueSizedRecord> list;
        list.Reset();
        for (int i = 0; i < state.range(0); ++i) list.InsertAfter(&record);
        benchmark::DoNotOptimize(list.LastIndex());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendInOrder)->Arg(1600)->Arg(3000);

// Reading by increasing index, which must be linear overall.
void BM_ItemAtSequential(benchmark::State& state) {
    const CatalogueSizedRecord record{};
    lab::RecordList<CatalogueSizedRecord> list;
    for (int i = 0; i < state.range(0); ++i) list.InsertAfter(&record);
    for (auto _ : state) {
        for (int i = 0; i <= list.LastIndex(); ++i) benchmark::DoNotOptimize(list.ItemAt(i));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ItemAtSequential)->Arg(1600)->Arg(3000);

}  // namespace
