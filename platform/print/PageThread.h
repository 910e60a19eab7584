#pragma once
// The pages of a PDF print job painted and written on a thread of their own, in the
// order they come, while the program reads and builds the next: painting a page into
// the PDF writer and writing it out (its compression) take most of a batch's time.
// The thread is given a copy of each page with its fill pictures chosen beforehand,
// and keeps its own shaped texts and text measures, which it alone uses; it lives as
// long as this object, so that they serve every job. A few pages at most wait for it.
// A process that may run on one core only gains nothing from the thread but the cost
// of the copies and the hand-over: there the pages are painted and written at once on
// the calling thread, with the texts its caller shaped.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <QPageLayout>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

namespace corvalis::print {

class PageThread {
public:
    // `threaded`: the pages go to a thread of their own; else they are painted and
    // written on the calling thread.
    explicit PageThread(bool threaded);
    ~PageThread();   // an open job is dropped
    bool threaded() const { return thread_.joinable(); }
    PageThread(const PageThread&) = delete;
    PageThread& operator=(const PageThread&) = delete;

    // A job written into `file` (open for writing; it must outlive the job), titled
    // `title`, at `dpi`, its first page laid out as `layout`.
    void begin(QIODevice* file, const QString& title, int dpi, const QPageLayout& layout);
    // The next page, laid out as `layout`.
    void newPage(const QPageLayout& layout);
    // Paints `page` onto the open page with `options`; a pattern fill's picture is the
    // one `fillImage` gave for that object here, before the copy was handed over.
    void paint(const canvas::Drawing& page, const canvas::RenderOptions& options);
    // Waits for every page; true when the whole file was written out.
    bool end();
    // Drops the job: its pages not painted yet are left out; returns once the thread
    // has let go of the file.
    void abort();

private:
    struct Job;
    using Task = std::function<void(Job&)>;
    // Does a task on the job; its failure leaves the job unwritten.
    static void perform(const Task& task, Job& job);
    // Hands a task to the thread, waiting while too many wait for it (does it at once
    // on the calling thread when there is none).
    void post(Task task);
    // Waits until the thread has done every task given.
    void drain();
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task> tasks_;
    std::vector<Task> done_;   // done, with their pages: let go of by the program's thread
    bool busy_ = false;        // the thread is doing a task
    bool stopping_ = false;
    bool dropping_ = false;    // abort: tasks left are passed over
    bool written_ = false;     // the last job's end: the file written whole
    std::unique_ptr<Job> here_;   // the job of pages painted on the calling thread
    std::thread thread_;
};

} // namespace corvalis::print
