// Rendering a whole book: the PDF of a text, and PNG images of its views at zoom 1. Views are
// drawn and written one at a time, so memory stays flat whatever the length of the book.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/utf.h"
#include "render/output_documents.h"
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

// A book that switches between two styles at every leaf (5,000 switches), drawn with a set of
// state.range(0) attached text fonts: each style is scaled once, not at every switch, so the
// length of the attached sets barely shows.
void BM_RenderStyleSwitches(benchmark::State& state) {
    const std::string text = "/tmp/moshu-bench-" + std::to_string(getpid()) + ".txt";
    {
        std::string lines;
        for (int i = 0; i < 2500; ++i)
            lines += "【BS甲】天地玄黃\n【BS乙】宇宙洪荒\n";
        std::FILE* file = std::fopen(text.c_str(), "wb");
        if (!file) {
            state.SkipWithError("cannot write the text");
            return;
        }
        std::fwrite(lines.data(), 1, lines.size(), file);
        std::fclose(file);
    }
    Document document;
    std::u16string error;
    const bool opened = document.Open(U16(text), {}, error);
    std::remove(text.c_str());
    if (!opened) {
        state.SkipWithError("cannot open the text");
        return;
    }
    std::vector<TFontPara>& fonts = document.params.attached->ATTATCH_TEXT_FONT_ARRAY;
    for (int64_t i = 0; i < state.range(0); ++i) {
        TFontPara font = document.params.styles[0].textBox.TEXT_FONT;
        font.MARK_STRING = U16(std::to_string(i + 100));
        font.index = static_cast<int32_t>(i);
        fonts.push_back(std::move(font));
    }
    document.Typeset();
    const int32_t views = document.composition.ViewCount();
    for (auto _ : state) {
        BookRenderer renderer(document);
        for (int32_t v = 0; v < views; ++v) {
            const PixelSize size = renderer.ViewSize(v, 0.1);
            PngWriter png(size.width, size.height);
            renderer.DrawViewOn(png.canvas(), v, 0.1);
        }
    }
    state.SetItemsProcessed(state.iterations() * views);
    state.counters["views"] = views;
}
BENCHMARK(BM_RenderStyleSwitches)
    ->Arg(0)
    ->Arg(50000)
    ->ArgName("attached")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace moshu
