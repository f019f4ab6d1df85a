// What the user of the desktop window waits for, measured on the real widgets (offscreen):
// opening the big text until its first view is drawn on screen, the memory of the window
// while it is paged through, a change of zoom or of single/double display, moving to the next
// view, the longest time the UI thread leaves its event loop while paging, and a change made
// in the 版式參數 window until the pages show it. A plain report,
// one line per figure with its goal: each step runs once, as the user meets it, so there is
// nothing to repeat the way Google Benchmark repeats a function.
//
// "On screen" means a paint of the page view that found the images of all the visible views
// (not their empty frames). Wall time is what the user waits for; the CPU times (the whole
// process, and the UI thread alone) tell a loaded machine from slow code.
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gui/layout_window.h"
#include "gui/main_window.h"
#include "gui/page_view_widget.h"
#include "gui/param_windows.h"
#include "shell/command_table.h"
#include "shell/navigation.h"

namespace moshu {
namespace {

double Milliseconds(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    return -1;
}

// Wall time with the CPU time of the process and of the UI thread over the same stretch.
struct Span {
    QElapsedTimer wall;
    double process = 0, thread = 0;
    void Start() {
        process = CpuSeconds(RUSAGE_SELF);
        thread = CpuSeconds(RUSAGE_THREAD);
        wall.start();
    }
    struct Result {
        double wallMs = 0, processMs = 0, threadMs = 0;
    };
    Result Stop() const {
        return {Milliseconds(wall.nsecsElapsed()), (CpuSeconds(RUSAGE_SELF) - process) * 1e3,
                (CpuSeconds(RUSAGE_THREAD) - thread) * 1e3};
    }
};

int g_missed = 0;

void Report(const char* what, double value, const char* unit, double goal) {
    const bool met = value >= 0 && value < goal;
    if (!met) ++g_missed;
    std::printf("%-58s %9.1f %-2s  goal < %6.0f %-2s  %s\n", what, value, unit, goal, unit,
                met ? "met" : "MISSED");
}

void ReportSpan(const char* what, const Span::Result& r, double goalMs) {
    Report(what, r.wallMs, "ms", goalMs);
    std::printf("%-58s cpu: process %.1f ms, UI thread %.1f ms\n", "", r.processMs, r.threadMs);
}

struct Summary {
    double median = -1, worst = -1;
    size_t count = 0;
};

Summary Summarize(std::vector<double> values) {
    Summary s;
    s.count = values.size();
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.median = values[values.size() / 2];
    s.worst = values.back();
    return s;
}

// Watches the page view's paints and the drawings arriving from its worker.
class ScreenWatch {
  public:
    explicit ScreenWatch(PageViewWidget& view) : view_(view) {
        QObject::connect(&view, &PageViewWidget::viewsPainted, [this](int visible, int drawn) {
            if (visible > 0 && drawn == visible) shown_ = true;
            if (visible > 0 && drawn < visible) framesPainted_ = true;
            if (loop_ && shown_) loop_->quit();
        });
        QObject::connect(&view, &PageViewWidget::viewDrawn, [this](int) { ++drawings_; });
        if (qEnvironmentVariableIsSet("MOSHU_BENCH_TRACE")) {
            QObject::connect(&view, &PageViewWidget::viewsPainted, [this](int visible, int drawn) {
                std::printf("  paint: %d of %d visible views drawn, scroll %d\n", drawn, visible,
                            view_.horizontalScrollBar()->value());
            });
            QObject::connect(&view, &PageViewWidget::viewDrawn,
                             [](int view) { std::printf("  drawn: view %d\n", view); });
        }
    }

    // Forgets what was on screen: the next figure starts here.
    void Mark() {
        shown_ = false;
        framesPainted_ = false;
        drawings_ = 0;
    }
    // Runs the event loop until the visible views are on screen with their images, or
    // `timeoutMs` passed. True when they are.
    bool WaitShown(int timeoutMs = 60000) {
        if (shown_) return true;
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
        return shown_;
    }
    bool shown() const { return shown_; }
    bool framesPainted() const { return framesPainted_; }
    int drawings() const { return drawings_; }

  private:
    PageViewWidget& view_;
    QEventLoop* loop_ = nullptr;
    bool shown_ = false;
    bool framesPainted_ = false;
    int drawings_ = 0;
};

// The longest gap between the ticks of a 1 ms timer: how long the UI thread stayed away from
// its event loop.
class StallMeter {
  public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void Start() {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    double StopMs() {
        timer_.stop();
        longest_ = std::max(longest_, clock_.nsecsElapsed() - last_);
        return Milliseconds(longest_);
    }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

int Run(const QString& bigText) {
    QElapsedTimer startup;
    startup.start();
    MainWindow window(nullptr, {}, false);
    window.SetMessageSink([](const QString& message) {
        std::printf("window says: %s\n", message.toLocal8Bit().constData());
    });
    window.show();
    PageViewWidget& view = *window.pageView();
    ScreenWatch watch(view);
    // The empty window on screen before anything is opened.
    {
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double windowMs = Milliseconds(startup.nsecsElapsed()) - 200;  // less the wait
    std::printf("window (%dx%d, page view %dx%d, device pixel ratio %.2g) ready in %.0f ms\n\n",
                window.width(), window.height(), view.viewport()->width(),
                view.viewport()->height(), view.DrawingRatio(), windowMs);

    // 1. Opening until the first view is on screen.
    watch.Mark();
    Span open;
    open.Start();
    if (!window.OpenText(bigText)) {
        std::printf("cannot open %s\n", bigText.toLocal8Bit().constData());
        return 2;
    }
    const Span::Result opened = open.Stop();
    const bool firstShown = watch.WaitShown();
    const Span::Result firstView = open.Stop();
    const int viewCount = window.box(ID_PAGE_BOX)->count();
    std::printf("big.txt: %d views; OpenText returned after %.1f ms (cpu: UI thread %.1f ms)\n",
                viewCount, opened.wallMs, opened.threadMs);
    ReportSpan("open big.txt until its first view is on screen",
               firstShown ? firstView : Span::Result{-1, 0, 0}, 1000);
    // `moshu big.txt`: the window is made before the text opens (without starting the process).
    Report("the same with making the window first", firstShown ? windowMs + firstView.wallMs : -1,
           "ms", 1000);

    // 2 and 3. Paging on through 200 views, each step as soon as the last one is on screen;
    // the peak memory after the first hundred.
    std::vector<double> fromCache, drawnFirst;
    StallMeter stall;
    double peakAfter100 = -1;
    int paged = 0;
    bool pagingFailed = false;
    stall.Start();
    for (int step = 0; step < 200 && window.session().state.currentView + 1 < viewCount; ++step) {
        // Let the step start from the event loop, as a key press would.
        QEventLoop idle;
        QTimer::singleShot(0, &idle, &QEventLoop::quit);
        idle.exec();
        watch.Mark();
        QElapsedTimer clock;
        clock.start();
        window.RunCommand(ID_NEXT_PAGE);
        if (!watch.WaitShown()) {
            pagingFailed = true;
            break;
        }
        const double ms = Milliseconds(clock.nsecsElapsed());
        (watch.framesPainted() ? drawnFirst : fromCache).push_back(ms);
        if (++paged == 100) peakAfter100 = StatusMegabytes("VmHWM");
    }
    const double longestStall = stall.StopMs();
    std::printf("\npaged through %d views%s\n", paged, pagingFailed ? " (a view never came)" : "");
    const Summary cached = Summarize(fromCache), drawn = Summarize(drawnFirst);
    std::printf("  next view from the cache: %zu steps, median %.1f ms\n", cached.count,
                cached.median);
    std::printf("  next view drawn first:    %zu steps, median %.1f ms\n", drawn.count,
                drawn.median);
    // When the drawing ahead never finishes before the step (each step starts as soon as the
    // last view is on screen), no step finds its view in the cache: the steps that drew first
    // then answer for both goals.
    if (cached.count > 0)
        Report("next view from the cache, worst", cached.worst, "ms", 50);
    else
        std::printf("%-58s no step found its view drawn ahead\n", "next view from the cache");
    Report("next view that must be drawn, worst", drawn.worst, "ms", 100);
    Report("longest UI thread stall while paging 200 views", longestStall, "ms", 50);
    Report("peak memory (VmHWM), big.txt open, 100 views visited", peakAfter100, "MB", 600);

    // The next view right after a jump, while its drawing ahead is not done yet: what the
    // user meets paging quickly.
    {
        std::vector<double> quick, quickCached;
        for (int i = 0; i < 20; ++i) {
            const int target = std::min(window.session().state.currentView + 7, viewCount - 2);
            watch.Mark();
            window.box(ID_PAGE_BOX)->activated(target);
            if (!watch.WaitShown()) break;
            watch.Mark();
            QElapsedTimer clock;
            clock.start();
            window.RunCommand(ID_NEXT_PAGE);
            if (!watch.WaitShown()) break;
            (watch.framesPainted() ? quick : quickCached)
                .push_back(Milliseconds(clock.nsecsElapsed()));
        }
        const Summary s = Summarize(quick);
        std::printf(
            "\nnext view at once after a jump: %zu steps drawn first (median %.1f ms), "
            "%zu from the cache\n",
            s.count, s.median, quickCached.size());
        Report("next view that must be drawn (after a jump), worst", s.worst, "ms", 100);
    }

    // A view far away: all the visible views must be drawn.
    {
        const int target = std::min(window.session().state.currentView + 40, viewCount - 1);
        QEventLoop idle;
        QTimer::singleShot(0, &idle, &QEventLoop::quit);
        idle.exec();
        watch.Mark();
        Span jump;
        jump.Start();
        window.box(ID_PAGE_BOX)->activated(target);
        const bool shown = watch.WaitShown();
        std::printf("\n%d drawings for the jump:\n", watch.drawings());
        ReportSpan("jump to a view not drawn yet (page box)",
                   shown ? jump.Stop() : Span::Result{-1, 0, 0}, 100);
    }

    // 2. Zoom and display mode: the visible views on screen again.
    auto timed = [&](const char* what, const std::function<void()>& change) {
        QEventLoop idle;
        QTimer::singleShot(50, &idle, &QEventLoop::quit);
        idle.exec();
        watch.Mark();
        stall.Start();
        Span span;
        span.Start();
        change();
        const bool shown = watch.WaitShown();
        const Span::Result r = shown ? span.Stop() : Span::Result{-1, 0, 0};
        const double longest = stall.StopMs();
        ReportSpan(what, r, 150);
        std::printf("%-58s %d drawings, longest UI stall %.1f ms\n", "", watch.drawings(), longest);
    };
    std::printf("\n");
    timed("zoom in (toolbar)", [&] { window.RunCommand(ID_ZOOM_IN); });
    timed("zoom out (toolbar)", [&] { window.RunCommand(ID_ZOOM_OUT); });
    timed("zoom box: smallest entry", [&] { window.box(ID_ZOOM_BOX)->activated(0); });
    timed("zoom box: back to the default entry", [&] { window.box(ID_ZOOM_BOX)->activated(3); });
    timed("zoom box: 400%", [&] {
        QComboBox* zoom = window.box(ID_ZOOM_BOX);
        zoom->activated(std::max(zoom->findText(QStringLiteral("400%")), 0));
    });
    timed("zoom box: back to the default entry", [&] { window.box(ID_ZOOM_BOX)->activated(3); });
    timed("double display on", [&] { window.RunCommand(ID_DOUBLE_PAGE); });
    timed("double display off", [&] { window.RunCommand(ID_DOUBLE_PAGE); });

    // 4. A change in the 版式參數 window: the book typeset again on the UI thread, then the
    // visible views drawn and on screen.
    window.RunCommand(ID_LAYOUT_PARAMS);
    LayoutWindowWidget* params = window.paramWindows()->layoutWindow();
    QLineEdit* outerRule = params ? params->findChild<QLineEdit*>(QStringLiteral("1087")) : nullptr;
    if (!outerRule) {
        std::printf("\nthe 版式參數 window did not open\n");
        ++g_missed;
    } else {
        std::printf("\n");
        for (const char* value : {"6", "5", "7"}) {
            QEventLoop idle;
            QTimer::singleShot(50, &idle, &QEventLoop::quit);
            idle.exec();
            watch.Mark();
            stall.Start();
            Span span;
            span.Start();
            outerRule->setText(QString::fromLatin1(value));
            emit outerRule->editingFinished();
            const Span::Result applied = span.Stop();
            const bool shown = watch.WaitShown();
            const Span::Result r = shown ? span.Stop() : Span::Result{-1, 0, 0};
            const double longest = stall.StopMs();
            ReportSpan("parameter change (外框橫綫) until the views are repainted", r, 250);
            std::printf("%-58s typeset again in %.1f ms, %d drawings, longest UI stall %.1f ms\n",
                        "", applied.wallMs, watch.drawings(), longest);
        }
    }

    std::printf("\npeak memory at the end: %.0f MB (now %.0f MB)\n", StatusMegabytes("VmHWM"),
                StatusMegabytes("VmRSS"));
    std::printf("%s\n", g_missed ? "some goals were MISSED" : "every goal met");
    return 0;
}

}  // namespace
}  // namespace moshu

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MOSHU_DATA_DIR"))
        qputenv("MOSHU_DATA_DIR", MOSHU_SOURCE_DATA_DIR);
    // Settings and recent files go to a folder of the run, never the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("moshu"));
    QApplication::setApplicationName(QStringLiteral("moshu-bench"));
    const QString bigText =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MOSHU_CORPUS_DIR "/big.txt");
    return moshu::Run(bigText);
}
