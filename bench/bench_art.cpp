// Drawing every image list from scratch, as the program does once at start-up: all nine lists
// together must take at most 0.3 s (Release). The single lists show where the time goes.
// FirstLargestPicture is what the map's first paint asks before it paints a picture: how far the
// largest map picture reaches, first asked in a process; no picture need be drawn for it.

#include "art/ImageLists.h"
#include "art/WindowPictures.h"
#include "map/MapPictures.h"

#include <benchmark/benchmark.h>

using namespace ulv;

namespace {

// The program's map pictures asked for their largest size the first time in the process (one
// iteration only: the answer is kept). Registered first, before anything draws the cached lists.
void BM_FirstLargestPicture(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MapPictures().LargestPicture());
}

BENCHMARK(BM_FirstLargestPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllImageLists(benchmark::State& state) {
    for (auto _ : state) {
        int pictures = 0;
        for (const TImageList& list : BuildImageLists())
            pictures += list.Count();
        benchmark::DoNotOptimize(pictures);
    }
}
BENCHMARK(BM_AllImageLists)->Unit(benchmark::kMillisecond);

void BM_ImageList(benchmark::State& state) {
    const auto id = static_cast<TImageListId>(state.range(0));
    state.SetLabel(ImageListEntry(id).Name);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildImageList(id).Count());
}
BENCHMARK(BM_ImageList)->DenseRange(0, ImageListIdCount - 1)->Unit(benchmark::kMillisecond);

// The cached lists and the window's pictures, first use in a process (one iteration only: the
// second use is a lookup).
void BM_FirstUseOfEveryPicture(benchmark::State& state) {
    for (auto _ : state) {
        int pictures = 0;
        for (int id = 0; id < ImageListIdCount; ++id)
            pictures += ImageList(static_cast<TImageListId>(id)).Count();
        pictures += static_cast<int>(WindowPictureNames().size());
        pictures += SplashPicture().width() + WindowIcon().width();
        benchmark::DoNotOptimize(pictures);
    }
}
BENCHMARK(BM_FirstUseOfEveryPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
