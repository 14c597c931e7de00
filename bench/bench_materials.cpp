// DeleteFolderTree and the program folder copy on a tree of 2,000 small files.

#include "bench/materials_tree_maker.h"
#include "core/materials/delete_material.h"
#include "core/materials/folder_copy.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

namespace fs = std::filesystem;

// Each call names a fresh folder under the system's temporary folder, so concurrent or repeated
// runs do not collide; the folder is only created when the tree is made inside it.
fs::path ScratchFolder() {
    std::random_device rd;
    return fs::temp_directory_path() / ("guide-bench-" + std::to_string(rd()));
}

void BM_DeleteFolderTree(benchmark::State& state) {
    const fs::path scratch = ScratchFolder();
    core::DeletionSink sink{[](const std::string&) {}, [](const fs::path&) {}};
    for (auto _ : state) {
        // Deleting consumes the tree, so it is rebuilt before every iteration with timing paused.
        state.PauseTiming();
        bench_support::MakeMaterialsTree(scratch / "tree", 100, 20, 512);
        state.ResumeTiming();
        benchmark::DoNotOptimize(core::DeleteFolderTree(scratch / "tree", sink));
    }
    fs::remove_all(scratch);
    // Each iteration handles the 2,000 files of one tree.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DeleteFolderTree)->Unit(benchmark::kMillisecond);

void BM_CopyFolderInto(benchmark::State& state) {
    const fs::path scratch = ScratchFolder();
    bench_support::MakeMaterialsTree(scratch / "tree", 100, 20, 512);
    fs::create_directories(scratch / "target");
    for (auto _ : state) {
        // The progress callback always returns true, so the copy is never asked to stop.
        benchmark::DoNotOptimize(core::CopyFolderInto(
            scratch / "tree", scratch / "target", [](std::size_t, std::size_t) { return true; }));
        state.PauseTiming();
        // The copy lands in target/tree; removing it untimed gives every iteration the same empty
        // target.
        fs::remove_all(scratch / "target/tree");
        state.ResumeTiming();
    }
    fs::remove_all(scratch);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_CopyFolderInto)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
