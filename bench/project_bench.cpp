// Opening a folder of ten thousand texts as a project: the walk and the items of the 列表
// pane, what the user waits for between choosing the folder and seeing its tree.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/utf.h"
#include "shell/project_tree.h"
#include "shell/project_walk.h"

namespace moshu {
namespace {

namespace fs = std::filesystem;

// A folder of `texts` small texts, half at the top and half spread over twenty subfolders,
// with a few files of other kinds among them; removed at exit.
class TextFolder {
  public:
    explicit TextFolder(int texts) {
        path_ = fs::temp_directory_path() / ("moshu-project-bench-" + std::to_string(getpid()));
        fs::create_directories(path_);
        for (int i = 0; i < texts; ++i) {
            const fs::path folder = i % 2 ? path_ : path_ / ("卷" + std::to_string(i % 20));
            fs::create_directories(folder);
            const std::string name = "篇" + std::to_string(i) + (i % 50 ? ".txt" : ".png");
            if (std::FILE* f = std::fopen((folder / name).c_str(), "w")) {
                std::fputs("子曰", f);
                std::fclose(f);
            }
        }
    }
    ~TextFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::u16string path() const { return U16(path_.string()); }

  private:
    fs::path path_;
};

void BM_ProjectBuild(benchmark::State& state) {
    static const TextFolder folder(10000);
    size_t files = 0, items = 0;
    for (auto _ : state) {
        TextProject project;
        project.Build(folder.path());
        const auto tree = ProjectTreeItems(&project);
        files = project.files.size();
        items = tree.empty() ? 0 : tree[0].children.size();
        benchmark::DoNotOptimize(tree);
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["top_items"] = static_cast<double>(items);
}
BENCHMARK(BM_ProjectBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moshu
