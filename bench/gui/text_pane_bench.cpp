// The text pane's figures on the real widgets (offscreen): the big text loaded into the pane
// with its markup colours, a keystroke echoed on screen, and the live preview from the end of
// typing to the repainted pages (the delay itself not counted) on a text of 100,000
// characters and on big.txt. A plain report, one line per figure with its goal.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui/main_window.h"
#include "gui/page_view_widget.h"
#include "gui/text_pane.h"

namespace moshu {
namespace {

int g_missed = 0;

void Report(const char* what, double ms, double goal) {
    const bool met = ms >= 0 && ms < goal;
    if (!met) ++g_missed;
    std::printf("%-58s %9.1f ms  goal < %6.0f ms  %s\n", what, ms, goal, met ? "met" : "MISSED");
}

// The CPU time of the whole process so far (the UI thread and the workers): on a loaded
// machine it tells slow code from a late scheduler.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double Ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Runs the event loop until the page view painted every visible view with its image.
bool WaitPagesShown(PageViewWidget& view, int timeoutMs = 30000) {
    bool shown = false;
    QEventLoop loop;
    const auto c =
        QObject::connect(&view, &PageViewWidget::viewsPainted, [&](int visible, int drawn) {
            if (visible > 0 && drawn == visible) {
                shown = true;
                loop.quit();
            }
        });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return shown;
}

void Type(QPlainTextEdit& edit, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
}

// One text: opened, typed into, previewed.
void Measure(const QString& name, const QString& path, double previewGoal, bool loadFigures) {
    MainWindow window(nullptr, {}, false);
    window.SetMessageSink(
        [](const QString& m) { std::printf("window says: %s\n", qPrintable(m)); });
    window.resize(1400, 900);
    window.show();
    QApplication::processEvents();
    TextPane& pane = *window.textPaneWidget();
    QPlainTextEdit& edit = *window.textPane();
    pane.SetLivePreview(true, 300);

    QElapsedTimer open;
    open.start();
    if (!window.OpenText(path)) {
        std::printf("cannot open %s\n", qPrintable(path));
        ++g_missed;
        return;
    }
    const double openMs = Ms(open);
    WaitPagesShown(*window.pageView());
    std::printf("%s: %lld characters, %d views, opened in %.1f ms\n", qPrintable(name),
                static_cast<long long>(edit.document()->characterCount()),
                window.pageView()->viewCount(), openMs);
    if (loadFigures) {
        // The pane alone: the whole text set into the editor and coloured, then painted.
        const std::u16string text = pane.port().Text();
        QElapsedTimer load;
        load.start();
        pane.port().SetText(text);
        edit.viewport()->repaint();
        Report("big.txt loaded into the pane (with colours)", Ms(load), 1000);

        // Keystrokes in the middle of the text, each echoed by a repaint.
        QTextCursor c = edit.textCursor();
        c.setPosition(static_cast<int>(text.size() / 2));
        edit.setTextCursor(c);
        edit.viewport()->repaint();
        std::vector<double> keys;
        for (int i = 0; i < 30; ++i) {
            QElapsedTimer key;
            key.start();
            Type(edit, QStringLiteral("字"));
            edit.viewport()->repaint();
            keys.push_back(Ms(key));
        }
        pane.previewTimer().stop();
        std::sort(keys.begin(), keys.end());
        Report("a keystroke echoed, median of 30", keys[keys.size() / 2], 16);
        Report("a keystroke echoed, worst of 30", keys.back(), 16);
    }

    // Live preview: the timer's end to the pages on screen.
    Type(edit, QStringLiteral("新"));
    pane.previewTimer().stop();
    QElapsedTimer preview;
    const double cpu = CpuMs();
    preview.start();
    emit pane.previewDue();  // what the timer signals when typing stopped
    const double runMs = Ms(preview);
    WaitPagesShown(*window.pageView());
    const double wallMs = Ms(preview);
    std::printf("%-58s UI thread busy %.1f ms before the worker took over; cpu %.1f ms\n", "",
                runMs, CpuMs() - cpu);
    Report(
        qPrintable(QStringLiteral("live preview, %1: typing stopped to pages repainted").arg(name)),
        wallMs, previewGoal);
}

}  // namespace
}  // namespace moshu

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());  // recovery files stay here
    QApplication app(argc, argv);
    const QString big = QStringLiteral(MOSHU_CORPUS_DIR "/big.txt");
    // The first 100,000 characters of big.txt, at a line break.
    QFile file(big);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("cannot read %s\n", qPrintable(big));
        return 1;
    }
    QString text = QString::fromUtf8(file.readAll());
    text.truncate(std::max<qsizetype>(text.lastIndexOf(u'\n', 100000), 1));
    const QString small = state.filePath(QStringLiteral("100k.txt"));
    QFile out(small);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0) return 1;
    out.close();

    moshu::Measure(QStringLiteral("100,000 characters"), small, 100, false);
    moshu::Measure(QStringLiteral("big.txt"), big, 250, true);
    return moshu::g_missed == 0 ? 0 : 1;
}
