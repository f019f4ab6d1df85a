// The page view bound to its model (zoom box, fit entries, double display) and the printing
// path: sheets printed to a PDF file through QPrinter, the screen's view and zoom restored,
// and the vector PDF export.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "fonts/pinned_fonts.h"
#include "gui/book_printing.h"
#include "gui/cancellable_progress.h"
#include "gui/main_window.h"
#include "gui/page_view_widget.h"
#include "gui/pdf_export.h"
#include "gui/print_commands.h"
#include "shell/command_table.h"
#include "shell/zoom_rules.h"
#include "test_support.h"

namespace moshu {
namespace {

const QString kSample = QStringLiteral(MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt");

class ViewPrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(nullptr, test::PinnedFontConfig());
        window_->SetMessageSink([this](const QString& message) { messages_ << message; });
        window_->resize(1400, 900);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(window_->OpenText(kSample));
    }

    PageViewWidget& view() { return *window_->pageView(); }

    // The fit entries for the page view's client area now.
    FitFactors Fit() {
        const PageExtent largest = LargestPage(view().book()->params);
        const bool threadBound = view().book()->params.styles.front().BOOK_TYPE == BOOK_XIAN_ZHUANG;
        return ComputeFitFactors(view().viewport()->width(), view().viewport()->height(),
                                 largest.width, largest.height, threadBound);
    }

    void WaitForCurrentImage() {
        QElapsedTimer clock;
        clock.start();
        while (view().CachedImage(view().currentView()).isNull() && clock.elapsed() < 60000)
            QTest::qWait(20);
    }

    // Saves a picture of the window when MOSHU_SCREENSHOT_DIR names a folder (to look at it).
    void Screenshot(QWidget* widget, const QString& name) {
        const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
    }

    std::unique_ptr<MainWindow> window_;
    QStringList messages_;
};

int PdfPages(const std::string& path) {
    std::string output;
    if (test::RunCommand("pdfinfo '" + path + "'", &output) != 0) return -1;
    const size_t at = output.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 6));
}

TEST_F(ViewPrintTest, TheZoomBoxEntriesSetTheZoomAndTheFitEntriesFollowTheWindow) {
    const double fixed[] = {0.25, 0.5, 0.75, 1.0, 2.0, 3.0, 4.0};
    // A view far enough from the strip's end to be the left-most one at every zoom.
    view().goToView(8);
    QSignalSpy zoomed(&view(), &PageViewWidget::zoomChanged);
    for (int index = 0; index < 7; ++index) {
        view().setZoomIndex(index);
        EXPECT_EQ(view().zoomIndex(), index);
        EXPECT_EQ(view().zoomFactor(), fixed[index]);
        // The view stays current at every zoom.
        EXPECT_EQ(view().currentView(), 8) << index;
    }
    EXPECT_EQ(zoomed.count(), 7);
    view().setZoomIndex(42);  // clamped to the last entry
    EXPECT_EQ(view().zoomIndex(), kFitPageIndex);
    EXPECT_DOUBLE_EQ(view().zoomFactor(), Fit().page);

    view().setZoomIndex(kFitWidthIndex);
    const double before = view().zoomFactor();
    EXPECT_DOUBLE_EQ(before, Fit().width);
    zoomed.clear();
    window_->resize(900, 700);
    QTest::qWait(50);
    EXPECT_DOUBLE_EQ(view().zoomFactor(), Fit().width);
    EXPECT_LT(view().zoomFactor(), before);
    EXPECT_GE(zoomed.count(), 1);
    EXPECT_EQ(view().zoomIndex(), kFitWidthIndex);

    // A fixed entry does not follow the window.
    view().setZoomIndex(3);
    window_->resize(1300, 800);
    QTest::qWait(50);
    EXPECT_EQ(view().zoomFactor(), 1.0);

    // Zooming in and out takes the nearest entry of the whole table, fit entries included.
    view().zoomIn();
    EXPECT_EQ(view().zoomIndex(), ZoomInIndex(3, MakeZoomTable(Fit())));
    view().setZoomIndex(0);
    view().zoomOut();
    EXPECT_EQ(view().zoomIndex(), 0);  // nothing below 25 %
}

TEST_F(ViewPrintTest, DoubleDisplayShowsLeavesAndKeepsThePageInView) {
    const int singleViews = view().viewCount();
    const bool hasCover = view().book()->composition.HasCover != 0;
    view().goToView(5);
    const QString singleStatus = view().statusText();
    // The window's 單/雙頁 command goes through the session, which typesets the book again.
    window_->RunCommand(ID_DOUBLE_PAGE);
    EXPECT_TRUE(view().doublePage());
    EXPECT_TRUE(window_->document()->doublePage());
    EXPECT_LT(view().viewCount(), singleViews);
    EXPECT_GE(2 * view().viewCount(), singleViews - 2);
    EXPECT_EQ(view().currentView(), (5 + (hasCover ? 1 : 0)) / 2);
    // The view now holds two pages: "第a-b頁".
    EXPECT_TRUE(view().statusText().contains(QLatin1Char('-')))
        << view().statusText().toStdString();
    EXPECT_FALSE(view().setDoublePage(true));  // nothing changes
    WaitForCurrentImage();
    Screenshot(window_.get(), QStringLiteral("double-100"));

    window_->RunCommand(ID_DOUBLE_PAGE);
    EXPECT_FALSE(view().doublePage());
    EXPECT_EQ(view().viewCount(), singleViews);
    EXPECT_FALSE(window_->document()->doublePage());
}

// The zoom's two ends in both displays: the views on screen are drawn at that zoom.
TEST_F(ViewPrintTest, TheViewsAreDrawnAtTheSmallestAndTheLargestZoom) {
    view().goToView(6);
    for (bool doublePage : {false, true}) {
        view().setDoublePage(doublePage);
        for (int index : {0, 6}) {
            view().setZoomIndex(index);
            WaitForCurrentImage();
            const QImage image = view().CachedImage(view().currentView());
            ASSERT_FALSE(image.isNull());
            const StripRect r =
                const_cast<PageViewModel&>(view().model()).ViewRect(view().currentView());
            // On a high-density screen the view is drawn at twice the factor, where frame lines
            // round to whole device pixels: a pixel or two more or less at the smallest zoom.
            EXPECT_NEAR(image.width() / image.devicePixelRatio(), r.width, 1 + r.width / 50);
            QTest::qWait(100);
            Screenshot(window_.get(), QStringLiteral("%1-%2")
                                          .arg(doublePage ? "double" : "single")
                                          .arg(index == 0 ? 25 : 400));
        }
    }
}

TEST_F(ViewPrintTest, PrintingWritesOneSheetPerViewAndGivesTheScreenItsViewBack) {
    test::ScratchDir dir;
    view().setZoomIndex(2);
    for (bool doublePage : {false, true}) {
        view().setDoublePage(doublePage);
        view().goToView(4);
        const int scroll = view().horizontalScrollBar()->value();
        const QString status = view().statusText();
        const int views = view().viewCount();
        const std::string path = dir.File(doublePage ? "double.pdf" : "single.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        PreparePrinter(printer, window_->printSetup());
        printer.setResolution(72);
        EXPECT_EQ(PrintSheets(printer, view(), window_->printSetup(), std::nullopt, nullptr),
                  PrintOutcome::Printed);
        EXPECT_EQ(PdfPages(path), views);
        EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 1000);
        EXPECT_FALSE(view().layout().printing());
        // The screen shows the view and zoom it had.
        EXPECT_EQ(view().zoomFactor(), 0.75);
        EXPECT_EQ(view().currentView(), 4);
        EXPECT_EQ(view().horizontalScrollBar()->value(), scroll);
        EXPECT_EQ(view().statusText(), status);
    }
    view().setDoublePage(false);
    view().goToView(4);

    // A range prints its sheets only; a range beyond the views prints nothing.
    const std::string part = dir.File("part.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(part));
    PreparePrinter(printer, window_->printSetup());
    printer.setResolution(72);
    EXPECT_EQ(PrintSheets(printer, view(), window_->printSetup(), SheetRange{2, 4}, nullptr),
              PrintOutcome::Printed);
    EXPECT_EQ(PdfPages(part), 3);
    // Pages "1-2,5" of the print dialog: three sheets.
    EXPECT_EQ(PrintSheets(printer, view(), window_->printSetup(), SheetRange{1, 5}, {},
                          QPageRanges::fromString(QStringLiteral("1-2,5"))),
              PrintOutcome::Printed);
    EXPECT_EQ(PdfPages(part), 3);
    EXPECT_EQ(PrintSheets(printer, view(), window_->printSetup(),
                          SheetRange{view().viewCount() + 1, view().viewCount() + 5}, nullptr),
              PrintOutcome::Nothing);
    EXPECT_EQ(view().currentView(), 4);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ViewPrintTest, ASheetPutsThePageBetweenTheMargins) {
    // Landscape A4 at 72 dpi, margins of 20 mm: the page is inked inside the margins only.
    test::ScratchDir dir;
    PrintSetup setup;
    setup.margins = {2000, 2000, 2000, 2000};
    const std::string path = dir.File("margins.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    PreparePrinter(printer, setup);
    printer.setResolution(72);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    view().goToView(3);  // a text page
    EXPECT_EQ(PrintSheets(printer, view(), setup, SheetRange{4, 4}, nullptr),
              PrintOutcome::Printed);
    std::string output;
    ASSERT_EQ(
        test::RunCommand(
            "pdftoppm -r 72 -png -singlefile '" + path + "' '" + dir.File("sheet") + "'", &output),
        0);
    const QImage sheet(QString::fromStdString(dir.File("sheet.png")));
    ASSERT_FALSE(sheet.isNull());
    if (!qEnvironmentVariableIsEmpty("MOSHU_SCREENSHOT_DIR"))
        sheet.save(QDir(qEnvironmentVariable("MOSHU_SCREENSHOT_DIR")).filePath("sheet.png"));
    EXPECT_GT(sheet.width(), sheet.height());
    const int margin = 72 * 20 / 25.4;  // 56 pixels
    bool inkInMargin = false;
    bool inkInside = false;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            if (qGray(sheet.pixel(x, y)) > 128) continue;
            if (x < margin - 2 || y < margin - 2)
                inkInMargin = true;
            else
                inkInside = true;
        }
    EXPECT_TRUE(inkInside);
    EXPECT_FALSE(inkInMargin);
}

// Runs `answer` on the first top-level dialog of type T once it shows (a modal dialog runs
// its own event loop, so the answer comes from a timer).
template <typename T, typename F>
void AnswerDialog(F answer) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer] {
        // A dialog that never shows fails the test by what the answer did not do.
        if (clock.elapsed() > 30000) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                answer(dialog);
                return;
            }
    });
    timer->start();
}

TEST_F(ViewPrintTest, ThePrintCommandPrintsTheRangeChosenInTheDialog) {
    test::ScratchDir dir;
    const std::string path = dir.File("printed.pdf");
    QPrinter& printer = window_->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setResolution(72);
    view().goToView(2);
    AnswerDialog<QPrintDialog>([this](QPrintDialog* dialog) {
        // The dialog offers the views as its pages; the user asks for sheets 3 to 5.
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), view().viewCount());
        auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
        ASSERT_TRUE(range && from && to);
        range->setChecked(true);
        to->setValue(5);
        from->setValue(3);
        dialog->accept();
    });
    PrintBookCommand(*window_);
    EXPECT_EQ(PdfPages(path), 3);
    EXPECT_EQ(view().currentView(), 2);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ViewPrintTest, PageSetupKeepsMarginsAndOrientation) {
    window_->printSetup() = PrintSetup{{1000, 1500, 500, 700}, kPrintPortrait};
    // The system's dialog where there is a system printer, else the form of its own.
    bool asked = false;
    if (window_->printer().outputFormat() == QPrinter::NativeFormat) {
        AnswerDialog<QPageSetupDialog>([&asked](QPageSetupDialog* dialog) {
            EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Portrait);
            EXPECT_NEAR(dialog->printer()->pageLayout().margins(QPageLayout::Millimeter).top(), 15,
                        0.01);
            dialog->printer()->setPageOrientation(QPageLayout::Landscape);
            dialog->accept();
            asked = true;
        });
    } else {
        AnswerDialog<PageSetupForm>([&asked](PageSetupForm* form) {
            EXPECT_EQ(form->orientationBox()->currentIndex(), 0);
            EXPECT_EQ(form->marginBox(1)->value(), 15.0);
            form->orientationBox()->setCurrentIndex(1);
            form->marginBox(0)->setValue(12.5);
            form->accept();
            asked = true;
        });
    }
    PageSetupCommand(*window_);
    ASSERT_TRUE(asked);
    EXPECT_EQ(window_->printSetup().orientation, kPrintLandscape);
    const PrintMargins m = window_->printSetup().margins;
    if (window_->printer().outputFormat() != QPrinter::NativeFormat) {
        EXPECT_EQ(m, (PrintMargins{1250, 1500, 500, 700}));
    }

    // Cancelled: nothing changes.
    const PrintSetup before = window_->printSetup();
    AnswerDialog<QDialog>([](QDialog* dialog) { dialog->reject(); });
    PageSetupCommand(*window_);
    EXPECT_EQ(window_->printSetup(), before);

    // The settings keep them.
    AppSettings settings;
    StorePrintSetup(window_->printSetup(), settings);
    EXPECT_EQ(PrintSetupFromSettings(settings), window_->printSetup());
    settings.printMarginLeft = -5;
    settings.printMarginBottom = INT32_MAX;
    settings.printOrientation = 77;
    const PrintSetup hostile = PrintSetupFromSettings(settings);
    EXPECT_EQ(hostile.margins.left, 0);
    EXPECT_EQ(hostile.margins.bottom, kMaxPrintMargin);
    EXPECT_EQ(hostile.orientation, kPrintLandscape);

    // Printing uses them: the sheets turn with the orientation.
    EXPECT_EQ(window_->printSetup().orientation, kPrintLandscape);
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, window_->printSetup());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    PreparePrinter(printer, PrintSetup{{}, kPrintPortrait});
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(ViewPrintTest, ThePrintPreviewShowsOneSheetPerView) {
    view().goToView(3);
    int pages = -1;
    AnswerDialog<QPrintPreviewDialog>([this, &pages](QPrintPreviewDialog* preview) {
        preview->resize(1000, 750);
        QTest::qWait(300);
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
        Screenshot(preview, QStringLiteral("print-preview"));
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
            widget->setCurrentPage(4);
            QTest::qWait(200);
            Screenshot(preview, QStringLiteral("print-preview-4"));
        }
        preview->reject();
    });
    PrintPreviewCommand(*window_);
    EXPECT_EQ(pages, view().viewCount());
    EXPECT_EQ(view().currentView(), 3);
}

TEST_F(ViewPrintTest, TheExportCommandWritesThePdfChosen) {
    test::ScratchDir dir;
    AnswerDialog<QFileDialog>([&dir](QFileDialog* dialog) {
        // The dialog suggests the book's title beside the text; the user picks another folder.
        // (The dialog may still be reading a folder and keep the suggested name: either is
        // what the user chose.)
        EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith(QStringLiteral(".pdf")));
        dialog->selectFile(QString::fromStdString(dir.File("chosen.pdf")));
        static_cast<QDialog*>(dialog)->accept();
    });
    ExportPdfCommand(*window_);
    const QStringList written =
        QDir(QString::fromStdString(dir.path())).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(PdfPages(dir.File(written.front().toStdString())), view().viewCount());
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ViewPrintTest, PdfExportWritesTheVectorBookWithItsOutline) {
    test::ScratchDir dir;
    const std::string path = dir.File("book.pdf");
    QString error;
    ASSERT_EQ(ExportBookPdf(*view().book(), QString::fromStdString(path), test::PinnedFontConfig(),
                            nullptr, &error),
              PdfExportOutcome::Written)
        << error.toStdString();
    EXPECT_EQ(PdfPages(path), view().viewCount());
    std::string json;
    ASSERT_EQ(test::RunCommand("qpdf --json --json-key=outlines '" + path + "'", &json), 0);
    EXPECT_NE(json.find("\"title\""), std::string::npos) << json.substr(0, 400);
    std::string text;
    ASSERT_EQ(test::RunCommand("pdftotext -l 3 '" + path + "' -", &text), 0);
    EXPECT_FALSE(text.empty());

    // A target that cannot be written fails with a message and leaves nothing behind.
    EXPECT_EQ(ExportBookPdf(*view().book(), QString::fromStdString(dir.File("no/such/x.pdf")),
                            test::PinnedFontConfig(), nullptr, &error),
              PdfExportOutcome::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ViewPrintTest, CancellingLeavesNoHalfFile) {
    test::ScratchDir dir;
    // The export: the old file stays as it was, no temporary file is left.
    const std::string path = dir.File("book.pdf");
    test::WriteBytes(path, "old");
    int told = 0;
    const auto cancelAtThree = [&told](int32_t done, int32_t total) {
        ++told;
        EXPECT_GT(total, 3);
        return done < 3;
    };
    QString error;
    EXPECT_EQ(ExportBookPdf(*view().book(), QString::fromStdString(path), test::PinnedFontConfig(),
                            cancelAtThree, &error),
              PdfExportOutcome::Cancelled);
    EXPECT_EQ(told, 3);
    EXPECT_EQ(test::ReadBytes(path), "old");
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 1);

    // Printing to a PDF file: the half-printed file goes, the screen has its view back.
    view().goToView(5);
    const std::string printed = dir.File("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed));
    PreparePrinter(printer, window_->printSetup());
    printer.setResolution(72);
    told = 0;
    EXPECT_EQ(PrintSheets(printer, view(), window_->printSetup(), std::nullopt, cancelAtThree),
              PrintOutcome::Cancelled);
    EXPECT_EQ(told, 3);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(printed)));
    EXPECT_EQ(view().currentView(), 5);
    EXPECT_FALSE(view().layout().printing());

    // Printing to a FIFO (a program reading the PDF) and cancelling: the FIFO is not removed.
    const std::string fifo = dir.File("reader.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::atomic<bool> printingDone{false};
    std::thread drain([&] {
        char buffer[65536];
        while (!printingDone) {
            pollfd p{reader, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && read(reader, buffer, sizeof buffer) <= 0) usleep(1000);
        }
    });
    printer.setOutputFileName(QString::fromStdString(fifo));
    told = 0;
    EXPECT_EQ(PrintSheets(printer, view(), window_->printSetup(), std::nullopt, cancelAtThree),
              PrintOutcome::Cancelled);
    printingDone = true;
    drain.join();
    close(reader);
    struct stat st;
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // The dialog's progress: cancelling it stops the work at the next step.
    CancellableProgress progress(window_.get(), QStringLiteral("…"), 10);
    EXPECT_TRUE(progress(1, 10));
    progress.dialog().cancel();
    EXPECT_FALSE(progress(2, 10));
}

}  // namespace
}  // namespace moshu
