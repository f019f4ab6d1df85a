// Building a project from a folder: order of children, file indexes, the folders and files
// that are left out, link cycles, unreadable and too deep folders; and the 列表 pane's items
// and the file an item opens.
#include "shell/project_walk.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/paths.h"
#include "files/utf.h"
#include "shell/project_tree.h"
#include "test_support.h"

namespace moshu {
namespace {

namespace fs = std::filesystem;

// Creates the files (paths ending in '/' are folders) under the scratch folder.
void Make(const test::ScratchDir& dir, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        if (entry.back() == '/') {
            fs::create_directories(dir.File(entry));
        } else {
            fs::create_directories(fs::path(dir.File(entry)).parent_path());
            test::WriteBytes(dir.File(entry), "text");
        }
    }
}

// The tree as one line: folders as "name[...]", files by their path below the project.
std::string Outline(const TextProject& project, const ElementBase& element) {
    std::string out;
    for (const ProjectItem& item : element.children) {
        if (!out.empty()) out += ' ';
        if (item.kind == kElementFile) {
            std::string name = Utf16ToUtf8(item.element->name);
            out += name.substr(Utf16ToUtf8(project.path).size() + 1);
        } else {
            out += Utf16ToUtf8(item.element->name) + "[" + Outline(project, *item.element) + "]";
        }
    }
    return out;
}

std::string Outline(const TextProject& project) {
    return Utf16ToUtf8(project.root()->name) + "[" + Outline(project, *project.root()) + "]";
}

TEST(ProjectWalk, SubfoldersFirstAndFilesNumberedDepthFirst) {
    test::ScratchDir dir;
    Make(dir, {"A/b.txt", "A/a.txt", "A/S/c.txt"});
    TextProject project;
    ASSERT_TRUE(project.Build(U16(dir.File("A"))));

    EXPECT_EQ(Outline(project), "A[S[S/c.txt] a.txt b.txt]");
    ASSERT_EQ(project.fileCount(), 3);
    EXPECT_EQ(BaseNameOf(project.File(0)->name), u"c");
    EXPECT_EQ(BaseNameOf(project.File(1)->name), u"a");
    EXPECT_EQ(BaseNameOf(project.File(2)->name), u"b");
    EXPECT_EQ(project.File(0)->name, U16(dir.File("A/S/c.txt")));  // a file's name is its path
    EXPECT_EQ(project.File(3), nullptr);
    EXPECT_EQ(project.pageInfos.size(), 3u);

    // Each element knows its place; the entries copy kind and index.
    ASSERT_EQ(project.folders.size(), 2u);
    const TFolder& root = *project.root();
    const TFolder& s = *project.folders[1];
    EXPECT_EQ(root.index, 0);
    EXPECT_EQ(root.parent, nullptr);
    EXPECT_EQ(root.project, &project);
    EXPECT_EQ(s.index, 1);
    EXPECT_EQ(s.kind, kElementFolder);
    EXPECT_EQ(s.parent, &root);
    EXPECT_EQ(s.project, &project);
    EXPECT_EQ(project.File(0)->parent, &s);
    EXPECT_EQ(project.File(0)->kind, kElementFile);
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].element, &s);
    EXPECT_EQ(root.children[0].kind, kElementFolder);
    EXPECT_EQ(root.children[2].index, 2);
    EXPECT_EQ(root.children[2].kind, kElementFile);
    EXPECT_FALSE(root.Predicate());
    EXPECT_FALSE(project.File(0)->Predicate());
}

TEST(ProjectWalk, LeavesOutWhatHoldsNoVisibleText) {
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::string outline;
        size_t folders;
    };
    const Case cases[] = {
        {"a subfolder of other files",
         {"P/x.txt", "P/pics/a.png", "P/pics/notes.text"},
         "P[x.txt]",
         1},
        {"hidden folders and files",
         {"P/x.txt", "P/.git/y.txt", "P/.#x.txt", "P/.sub/deep/z.txt"},
         "P[x.txt]",
         1},
        {"extensions in any case",
         {"P/X.TXT", "P/y.Txt", "P/z.txt.bak", "P/txt"},
         "P[X.TXT y.Txt]",
         1},
        {"empty folders between full ones",
         {"P/a/1.txt", "P/b/", "P/b/c/d/", "P/e/2.txt"},
         "P[a[a/1.txt] e[e/2.txt]]",
         3},
        {"no text at all", {"P/a/", "P/b.doc"}, "P[]", 1},
        // A folder's display name is its trimmed base name: the text after the last dot goes.
        {"names",
         {"P/ 卷一.上/1.txt", "P/卷二/ 2 .txt"},
         "P[卷一[ 卷一.上/1.txt] 卷二[卷二/ 2 .txt]]",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir dir;
        Make(dir, c.entries);
        TextProject project;
        project.Build(U16(dir.File("P")));
        EXPECT_EQ(Outline(project), c.outline);
        EXPECT_EQ(project.folders.size(), c.folders);
        for (size_t i = 0; i < project.folders.size(); ++i)
            EXPECT_EQ(project.folders[i]->index, static_cast<int32_t>(i));
    }
}

TEST(ProjectWalk, RebuildingReplacesTheOldLists) {
    test::ScratchDir dir;
    Make(dir, {"P/s/1.txt", "P/2.txt", "Q/3.txt"});
    TextProject project;
    project.Build(U16(dir.File("P")) + u"//");  // trailing separators do not count
    EXPECT_EQ(project.path, U16(dir.File("P")));
    EXPECT_EQ(project.root()->name, u"P");
    EXPECT_TRUE(IsOpenProjectFolder(&project, U16(dir.File("P"))));
    EXPECT_TRUE(IsOpenProjectFolder(&project, U16(dir.File("P/"))));
    EXPECT_FALSE(IsOpenProjectFolder(&project, U16(dir.File("Q"))));
    EXPECT_FALSE(IsOpenProjectFolder(nullptr, U16(dir.File("P"))));
    project.Build(U16(dir.File("Q")));
    EXPECT_EQ(Outline(project), "Q[3.txt]");
    EXPECT_EQ(project.folders.size(), 1u);
    EXPECT_EQ(project.pageInfos.size(), 1u);
}

TEST(ProjectWalk, FollowsLinksButWalksEachFolderOnce) {
    test::ScratchDir dir;
    Make(dir, {"P/a/1.txt", "Other/o.txt"});
    fs::create_directory_symlink("..", dir.File("P/a/up"));          // a cycle through the parent
    fs::create_directory_symlink(".", dir.File("P/a/self"));         // a cycle on itself
    fs::create_directory_symlink("../../Other", dir.File("P/a/x"));  // outside, twice
    fs::create_directory_symlink("../Other", dir.File("P/y"));
    fs::create_symlink("missing.txt", dir.File("P/dangling.txt"));
    TextProject project;
    ASSERT_TRUE(project.Build(U16(dir.File("P"))));
    // The dangling link is a text as far as a listing knows; opening it reports the error.
    EXPECT_EQ(Outline(project), "P[a[x[a/x/o.txt] a/1.txt] dangling.txt]");
}

TEST(ProjectWalk, StopsBelowTheDepthLimit) {
    test::ScratchDir dir;
    std::string deep = "P";
    for (int i = 0; i < kMaxProjectDepth + 5; ++i) {
        deep += "/d";
        if (i == 3) Make(dir, {deep + "/shallow.txt"});
    }
    Make(dir, {deep + "/deep.txt"});
    TextProject project;
    project.Build(U16(dir.File("P")));
    ASSERT_EQ(project.fileCount(), 1);
    EXPECT_EQ(FileNameOf(project.File(0)->name), u"shallow.txt");
}

// The outline of the project built from `folder`; as root, built in a child process that
// runs as an unprivileged user, since permissions do not hold for root.
std::string OutlineAsUser(const std::string& folder) {
    if (geteuid() != 0) {
        TextProject project;
        if (!project.Build(U16(folder))) return "unreadable";
        return Outline(project);
    }
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string out = "no user";
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            TextProject project;
            // A temporary folder inside a private one cannot be reached at all.
            if (access(fs::path(folder).parent_path().c_str(), R_OK | X_OK) != 0) {
                out = "unreachable";
            } else {
                out = project.Build(U16(folder)) ? Outline(project) : "unreadable";
            }
        }
        (void)!write(fds[1], out.data(), out.size());
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return out;
}

TEST(ProjectWalk, UnreadableFolders) {
    test::ScratchDir dir;
    TextProject project;
    EXPECT_FALSE(project.Build(U16(dir.File("missing"))));
    ASSERT_NE(project.root(), nullptr);
    EXPECT_EQ(project.fileCount(), 0);
    Make(dir, {"file.txt"});
    EXPECT_FALSE(project.Build(U16(dir.File("file.txt"))));

    Make(dir, {"P/open/1.txt", "P/shut/2.txt", "P/blind/3.txt", "P/4.txt"});
    chmod(dir.path().c_str(), 0755);
    chmod(dir.File("P/shut").c_str(), 0);      // cannot be listed
    chmod(dir.File("P/blind").c_str(), 0333);  // entered, but not listed
    if (OutlineAsUser(dir.File("P")) == "unreachable") GTEST_SKIP() << "no folder a user can reach";
    EXPECT_EQ(OutlineAsUser(dir.File("P")), "P[open[open/1.txt] 4.txt]");
    chmod(dir.File("P").c_str(), 0);
    EXPECT_EQ(OutlineAsUser(dir.File("P")), "unreadable");
    chmod(dir.File("P").c_str(), 0755);
    chmod(dir.File("P/shut").c_str(), 0755);
    chmod(dir.File("P/blind").c_str(), 0755);
}

ContentsNode Heading(const char* title, int32_t page, std::vector<ContentsNode> children = {}) {
    return ContentsNode{U16(title), page, std::move(children)};
}

TEST(ProjectTree, ItemsCarryTheirValues) {
    test::ScratchDir dir;
    Make(dir, {"A/b.txt", "A/a.txt", "A/S/c.txt"});
    TextProject project;
    project.Build(U16(dir.File("A")));
    project.File(1)->headings = {Heading("序", 0, {Heading("一", 3)}), Heading("跋", 70000)};

    const std::vector<ProjectTreeItem> items = ProjectTreeItems(&project);
    ASSERT_EQ(items.size(), 1u);
    const ProjectTreeItem& root = items[0];
    EXPECT_EQ(root.text, u"A");
    EXPECT_TRUE(root.bold);
    EXPECT_EQ(root.value, 0u);
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].text, u"S");
    EXPECT_EQ(root.children[0].value, 0u);
    EXPECT_FALSE(root.children[0].bold);
    EXPECT_EQ(root.children[0].children.at(0).text, u"c");
    EXPECT_EQ(root.children[0].children.at(0).value, 65536u);
    const ProjectTreeItem& a = root.children[1];
    EXPECT_EQ(a.text, u"a");
    EXPECT_EQ(a.value, 2u * 65536);
    ASSERT_EQ(a.children.size(), 2u);
    EXPECT_EQ(a.children[0].text, u"序");
    EXPECT_EQ(a.children[0].value, 2u * 65536);
    EXPECT_EQ(a.children[0].children.at(0).value, 2u * 65536 + 3);
    // A page past what the value can hold stays within its own file.
    EXPECT_EQ(a.children[1].value, 2u * 65536 + 65535);
    EXPECT_EQ(root.children[2].value, 3u * 65536);

    EXPECT_TRUE(ProjectTreeItems(nullptr).empty());
}

TEST(ProjectTree, SelectionOpensTheFileOfAnItem) {
    struct Case {
        uint32_t value;
        bool rootItem;
        std::optional<int32_t> file;
    };
    const Case cases[] = {
        {0, false, std::nullopt},           // a folder
        {65535, false, std::nullopt},       // below the first file
        {65536, false, 0},                  // file 0
        {65536 + 12, false, 0},             // a heading of file 0
        {3 * 65536, false, 2},              // the last file
        {4 * 65536, false, std::nullopt},   // past the list
        {0xFFFFFFFF, false, std::nullopt},  // past the list
        {65536, true, std::nullopt},        // root items never open anything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FileOfTreeValue(c.value, c.rootItem, 3), c.file);
    }
}

}  // namespace
}  // namespace moshu
