// Printing through Qt's printing: a batch of pages into a PDF file.
#include "tests/boringlog/print_fixture.h"

#include "platform/print/QtPrintJob.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/support/TestSupport.h"

#include <QPrinterInfo>

#include <csignal>
#include <regex>
#include <sched.h>
#include <sys/resource.h>

namespace corvalis::test {
namespace {

int count(const std::string& text, const std::regex& re)
{
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST_F(PrintTest, BatchPrintsIntoOnePdfFile)
{
    const std::string pdf = folder + "out/batch.pdf";
    std::filesystem::create_directories(folder + "out");
    print::QtPrintJob pdfJob(pdf);
    print::setPrintJob(&pdfJob);

    page(8.5f, 11);
    filledRect(600, 600, 3000, 3000, "GW.bmp", "16777215");
    filledRect(600, 3600, 3000, 6000, "SP.bmp", "255");
    auto& d = mainCanvas();
    d.addObject(canvas::ObjectType::Text, 600, 300, 600, 300);
    d.current()->text = "Boring B-1";
    marker(4000, 4000);
    docstate().BatchNotFirst = 0;
    PrintDrawArea();
    EXPECT_TRUE(pdfJob.jobOpen());
    EXPECT_FALSE(std::filesystem::exists(pdf)); // nothing in place before the job ends

    page(11, 8.5f);
    filledRect(600, 600, 3000, 3000, "GW.bmp", "16777215");
    docstate().BatchNotFirst = 1;
    PrintDrawArea();
    pdfJob.endPrintJob();
    print::setPrintJob(&job);

    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
    const std::string bytes = readFileBytes(pdf);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_EQ(count(bytes, std::regex("/Type\\s*/Page[^s]")), 2);
    // Each print picture is in the file once, however many pages show it: the plain
    // GW pattern of both pages and the recoloured SP pattern.
    EXPECT_EQ(count(bytes, std::regex("/Subtype\\s*/Image")), 2);
    // The second page is landscape: its media box is wider than high.
    const std::regex mediaBox("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)");
    std::vector<std::pair<double, double>> boxes;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), mediaBox); it != std::sregex_iterator(); ++it)
        boxes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_LT(boxes[0].first, boxes[0].second);
    EXPECT_GT(boxes[1].first, boxes[1].second);
}

// While it lives, the calling thread (and the threads it starts) may run on one core
// only, as a process confined by taskset or a container's share is; `on` false: as
// allowed before.
class OneCore {
public:
    explicit OneCore(bool on)
    {
        sched_getaffinity(0, sizeof allowed_, &allowed_);
        if (!on)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &allowed_)) {
                CPU_SET(c, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof allowed_, &allowed_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t allowed_;
};

// The threads of this process now.
size_t threadsNow()
{
    return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                std::filesystem::directory_iterator()));
}

// The pages are written while the program builds the next on the canvas: each page
// printed is the page as it stood when it was printed, though the canvas changes at
// once (its texts rewritten, its objects cleared and drawn anew), the pages in order.
// A process allowed one core prints the same pages without a thread for them.
TEST_F(PrintTest, EachPageIsPrintedAsItStoodWhenPrinted)
{
    for (const bool oneCore : {false, true}) {
        SCOPED_TRACE(oneCore ? "one core" : "every core allowed");
        const OneCore cores(oneCore);
        const std::string pdf = folder + "out/pages.pdf";
        std::filesystem::create_directories(folder + "out");
        print::QtPrintJob pdfJob(pdf);
        print::setPrintJob(&pdfJob);
        auto& d = mainCanvas();
        constexpr int Pages = 12;
        const size_t threadsBefore = threadsNow();
        size_t threadsPrinting = 0;
        for (int n = 1; n <= Pages; ++n) {
            page(8.5f, 11);
            filledRect(600, 600, 3000, 3000, "GW.bmp", "16777215");
            for (int line = 0; line < 40; ++line) {
                d.addObject(canvas::ObjectType::Text, 600, 3200 + 60 * line, 600, 3200 + 60 * line);
                d.current()->text = "Page" + std::to_string(n) + "-line" + std::to_string(line);
            }
            docstate().BatchNotFirst = n == 1 ? 0 : 1;
            PrintDrawArea();
            threadsPrinting = std::max(threadsPrinting, threadsNow());
            // What the program does next, before the page is written.
            for (const canvas::Object& o : d.objects())
                if (o.type == canvas::ObjectType::Text)
                    d.find(o.id)->text = "Changed";
            d.clear();
        }
        pdfJob.endPrintJob();
        print::setPrintJob(&job);

        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        if (oneCore)
            EXPECT_EQ(threadsPrinting, threadsBefore);
        const std::vector<std::vector<WordBox>> pages = pdfPageWords(pdf);
        ASSERT_EQ(pages.size(), size_t(Pages));
        for (int n = 1; n <= Pages; ++n) {
            std::vector<std::string> words;
            for (const WordBox& w : pages[size_t(n - 1)])
                words.push_back(w.word);
            EXPECT_EQ(words.size(), 40u) << "page " << n;
            for (size_t line = 0; line < words.size(); ++line)
                EXPECT_EQ(words[line], "Page" + std::to_string(n) + "-line" + std::to_string(line)) << "page " << n;
        }
    }
}

// Names in the folder, to see that no temporary file stays behind.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A PDF that cannot be written whole leaves the old file as it was and is reported:
// a read-only target is refused as the job begins; a write that fails on the way (the
// file may grow no further) is found when the job ends, its pages painted on a thread
// of their own or, on one core, at once.
TEST_F(PrintTest, PdfNotWrittenWholeKeepsTheOldFile)
{
    const std::string out = folder + "out/";
    std::filesystem::create_directories(out);
    const std::string pdf = out + "batch.pdf";
    const std::string old = "%PDF-1.4 the old batch\n";
    for (const auto& [readOnly, oneCore] : {std::pair{true, false}, std::pair{false, false}, std::pair{false, true}}) {
        SCOPED_TRACE(readOnly ? "read-only target" : oneCore ? "write fails, one core" : "write fails");
        const OneCore cores(oneCore);
        ui->messages.clear();
        std::filesystem::remove(pdf);
        writeFileBytes(pdf, old);
        if (readOnly)
            std::filesystem::permissions(pdf, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        print::QtPrintJob pdfJob(pdf);
        print::setPrintJob(&pdfJob);
        page(8.5f, 11);
        filledRect(600, 600, 3000, 3000, "GW.bmp", "16777215");
        mainCanvas().addObject(canvas::ObjectType::Text, 600, 300, 600, 300);
        mainCanvas().current()->text = "Boring B-1";

        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (!readOnly) {
            rlimit small = before;
            small.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        docstate().BatchNotFirst = 0;
        PrintDrawArea();
        int raised = 0;
        try {
            pdfJob.endPrintJob();
        } catch (const CorvalisError& e) {
            raised = e.number();
        }
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);
        print::setPrintJob(&job);

        if (readOnly) {
            // What was not written, then the file and why.
            EXPECT_EQ(ui->messages,
                      (std::vector<std::string>{"The PDF was not written.\n" + pdf + ": the file is read-only."}));
            EXPECT_EQ(raised, 0);
        } else {
            EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
            EXPECT_EQ(raised, ErrPathAccess);
        }
        EXPECT_FALSE(pdfJob.jobOpen());
        EXPECT_EQ(readFileBytes(pdf), old);
        EXPECT_EQ(namesIn(out), std::vector<std::string>{"batch.pdf"});
        std::filesystem::permissions(pdf, std::filesystem::perms::owner_all);
    }
}

TEST_F(PrintTest, PrinterJobWithoutPrinterRaisesNoPrinter)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    print::QtPrintJob native;
    print::setPrintJob(&native);
    page(8.5f, 11);
    PrintDrawArea();
    print::setPrintJob(&job);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{NoPrinterMessage}));
    EXPECT_FALSE(native.jobOpen());
}

} // namespace
} // namespace corvalis::test
