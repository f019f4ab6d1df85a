// Rendering a whole book: the PDF of a text, and PNG images of its views at zoom 1. Views are
// drawn and written one at a time, so memory stays flat whatever the length of the book.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "files/utf.h"
#include "shell/book_render.h"
#include "shell/document.h"

namespace moshu {
namespace {

void BM_RenderPdf(benchmark::State& state) {
    const std::string name = state.range(0) ? "big.txt" : "mid.txt";
    Document document;
    std::u16string error;
    if (!document.Open(U16(std::string(MOSHU_CORPUS_DIR) + "/" + name), {}, error)) {
        state.SkipWithError("corpus text not found");
        return;
    }
    const std::string out = "/tmp/moshu-bench-" + std::to_string(getpid()) + ".pdf";
    for (auto _ : state) {
        BookRenderer renderer(document);
        std::string message;
        if (!renderer.WritePdf(out, {}, message)) state.SkipWithError(message.c_str());
    }
    std::remove(out.c_str());
    state.counters["views"] = document.composition.ViewCount();
}
BENCHMARK(BM_RenderPdf)->Arg(0)->Arg(1)->ArgName("big")->Unit(benchmark::kSecond)->Iterations(1);

void BM_RenderPngs(benchmark::State& state) {
    Document document;
    std::u16string error;
    if (!document.Open(U16(std::string(MOSHU_CORPUS_DIR) + "/mid.txt"), {}, error)) {
        state.SkipWithError("corpus text not found");
        return;
    }
    const std::string out = "/tmp/moshu-bench-" + std::to_string(getpid()) + ".png";
    const int32_t views = 100;
    for (auto _ : state) {
        BookRenderer renderer(document);
        std::string message;
        if (!renderer.WritePngs(out, 1.0, {0, 0}, message)) state.SkipWithError(message.c_str());
        for (int32_t v = 1; v < views; ++v)
            renderer.WritePngs(out, 1.0, {v, v}, message);
    }
    std::remove(out.c_str());
    state.SetItemsProcessed(state.iterations() * views);
}
BENCHMARK(BM_RenderPngs)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace moshu
