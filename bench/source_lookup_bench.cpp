// Between text and page on big.txt: from a position of the text to the view and cell of its
// character (caret to page), and from a point of a view to the character's position (page to
// caret). Each lookup draws the view it needs once; the goal is under 50 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "files/utf.h"
#include "shell/document.h"
#include "shell/source_lookup.h"

namespace moshu {
namespace {

struct BigBook {
    Document document;
    FaceCache faces;
    std::unique_ptr<SourceLookup> lookup;
    bool ok = false;
    BigBook() {
        std::u16string error;
        ok = document.Open(U16(std::string(MOSHU_CORPUS_DIR) + "/big.txt"), {}, error);
        if (ok) lookup = std::make_unique<SourceLookup>(document, faces);
    }
};

BigBook& Big() {
    static BigBook book;
    return book;
}

void BM_CaretToPage(benchmark::State& state) {
    BigBook& big = Big();
    if (!big.ok) {
        state.SkipWithError("corpus text not found");
        return;
    }
    const int64_t size = static_cast<int64_t>(big.document.text.FullText().size());
    int64_t k = 0;
    for (auto _ : state) {
        // A new place each time, far from the last: every lookup draws another view.
        const int64_t offset = (k++ * 7919 * 131) % size;
        benchmark::DoNotOptimize(big.lookup->Locate(offset, 1.0));
    }
    state.counters["glyphs/view"] = static_cast<double>(big.lookup->HitsOfView(10, 1.0).size());
}
BENCHMARK(BM_CaretToPage)->Unit(benchmark::kMillisecond);

void BM_PageToCaret(benchmark::State& state) {
    BigBook& big = Big();
    if (!big.ok) {
        state.SkipWithError("corpus text not found");
        return;
    }
    const int32_t views = big.document.composition.ViewCount();
    int32_t k = 0;
    for (auto _ : state) {
        const int32_t view = (k++ * 97) % views;
        benchmark::DoNotOptimize(big.lookup->SourceAt(view, 1.0, Point{300, 300}));
    }
}
BENCHMARK(BM_PageToCaret)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moshu
