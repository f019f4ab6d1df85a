// What the fuzz targets share: the messages a run would show the user are dropped, and the
// folder they name pictures in holds one wide, one tall and one corrupt picture ("a", "t",
// "c"), in a folder of the process's own, removed at exit.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/messages.h"

namespace moshu::fuzz {

// Drops the user-facing messages of every later run (once per process).
inline void QuietMessages() {
    static const bool quiet = [] {
        SetMessageSink([](const std::u16string&) {});
        return true;
    }();
    (void)quiet;
}

class PictureFolder {
  public:
    explicit PictureFolder(const std::string& prefix) {
        std::error_code ec;
        path_ =
            std::filesystem::temp_directory_path(ec) / (prefix + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_, ec);
        Save("a.png", 30, 20);
        Save("t.png", 4, 50);
        std::ofstream((path_ / "c.png").string(), std::ios::binary) << "\x89PNG\r\n\x1a\nbroken";
    }
    ~PictureFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    void Save(const char* name, int w, int h) {
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
        if (!pixbuf) return;
        gdk_pixbuf_fill(pixbuf, 0x808080ff);
        gdk_pixbuf_save(pixbuf, (path_ / name).c_str(), "png", nullptr, nullptr);
        g_object_unref(pixbuf);
    }
    std::filesystem::path path_;
};

}  // namespace moshu::fuzz
