// The whole typesetting run on the corpus: what the user waits for after every edit, since
// the whole text is typeset again each time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "files/messages.h"
#include "files/text_line_file.h"
#include "files/utf.h"
#include "params/layout_params.h"
#include "typeset/typeset_run.h"

namespace moshu {
namespace {

const std::vector<std::u16string>& Corpus(const std::string& name) {
    static std::vector<std::u16string> big, mid;
    std::vector<std::u16string>& lines = name == "big.txt" ? big : mid;
    if (lines.empty()) ReadTextLines(U16(std::string(MOSHU_CORPUS_DIR) + "/" + name), lines);
    return lines;
}

// Arguments: the book type, and 0 for mid.txt (100,000 characters) or 1 for big.txt
// (1,000,000); punctuation mode 3.
void BM_Typeset(benchmark::State& state) {
    const auto& lines = Corpus(state.range(1) ? "big.txt" : "mid.txt");
    if (lines.empty()) {
        state.SkipWithError("corpus text not found");
        return;
    }
    int64_t characters = 0;
    for (const auto& line : lines)
        characters += static_cast<int64_t>(line.size());
    size_t pages = 0;
    for (auto _ : state) {
        LayoutParams params;
        ResetParams(params, static_cast<int32_t>(state.range(0)));
        params.styles[0].punctuation.BIAODIAN_TYPE = BIAODIAN_PUTONG;
        TypesetBook book;
        Typeset(params, lines, book);
        pages = book.pages.size();
        benchmark::DoNotOptimize(book.pages.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.SetItemsProcessed(state.iterations() * characters);
}

BENCHMARK(BM_Typeset)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"type", "big"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moshu
