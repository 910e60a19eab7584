#include "platform/print/PageThread.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <unordered_map>

namespace corvalis::print {

namespace {

// Pages handed over and not yet painted, at most: the program runs ahead by no more.
constexpr size_t MostWaiting = 3;

using Pictures = std::unordered_map<const canvas::Object*, QImage>;

// The picture `choose` gives each pattern-filled object of the page, groups' too.
void choosePictures(const std::vector<canvas::Object>& objects, const std::function<QImage(const canvas::Object&)>& choose,
                    Pictures& out)
{
    for (const canvas::Object& o : objects) {
        if (o.fillStyle == canvas::FillPattern)
            out.emplace(&o, choose(o));
        choosePictures(o.children, choose, out);
    }
}

} // namespace

// What the thread works with: the writer and painter of the open job, and the texts it
// shaped, kept from job to job.
struct PageThread::Job {
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool failed = false;
    canvas::TextLayoutCache texts;

    // Ends the open job: true when every page was written out whole.
    bool close()
    {
        const bool done = painter.isActive() && painter.end() && !failed;
        writer.reset();
        failed = false;
        return done;
    }
};

PageThread::PageThread(bool threaded)
{
    if (threaded)
        thread_ = std::thread([this] { run(); });
    else
        here_ = std::make_unique<Job>();
}

PageThread::~PageThread()
{
    abort();
    if (!threaded())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PageThread::perform(const Task& task, Job& job)
{
    try {
        task(job);
    } catch (...) {
        job.failed = true;
    }
}

void PageThread::post(Task task)
{
    if (here_) {
        perform(task, *here_);
        return;
    }
    std::vector<Task> done;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return tasks_.size() < MostWaiting; });
    tasks_.push_back(std::move(task));
    done.swap(done_);
    lock.unlock();
    changed_.notify_all();
}

void PageThread::drain()
{
    std::vector<Task> done;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return tasks_.empty() && !busy_; });
    done.swap(done_);
}

void PageThread::run()
{
    // Made, used and gone on this thread: the fonts of its texts are its own.
    Job job;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty())
            break;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        lock.unlock();
        changed_.notify_all();
        perform(task, job);
        lock.lock();
        busy_ = false;
        // The page's copy goes where it was made: this thread has the pages to paint.
        done_.push_back(std::move(task));
        changed_.notify_all();
    }
    job.close();
}

void PageThread::begin(QIODevice* file, const QString& title, int dpi, const QPageLayout& layout)
{
    post([file, title, dpi, layout](Job& job) {
        job.close();
        job.writer = std::make_unique<QPdfWriter>(file);
        job.writer->setResolution(dpi);
        job.writer->setTitle(title);
        job.writer->setPageLayout(layout);
        job.failed = !job.painter.begin(job.writer.get());
    });
}

void PageThread::newPage(const QPageLayout& layout)
{
    post([layout](Job& job) {
        if (!job.painter.isActive())
            return;
        job.writer->setPageLayout(layout);
        if (!job.writer->newPage())
            job.failed = true;
    });
}

void PageThread::paint(const canvas::Drawing& page, const canvas::RenderOptions& options)
{
    if (here_) {
        perform([&](Job& job) {
            if (job.painter.isActive())
                canvas::render(page, job.painter, options);
        }, *here_);
        return;
    }
    // The page as it stands now: the program goes on to build the next on the canvas.
    auto copy = std::make_shared<const canvas::Drawing>(page);
    auto pictures = std::make_shared<Pictures>();
    if (options.fillImage)
        choosePictures(copy->objects(), options.fillImage, *pictures);
    canvas::RenderOptions opts = options;
    opts.fillImage = nullptr;
    if (options.fillImage)
        opts.fillImage = [pictures](const canvas::Object& o) {
            const auto found = pictures->find(&o);
            return found != pictures->end() ? found->second : QImage();
        };
    opts.patternDetail = nullptr;
    opts.textLayouts = nullptr;
    post([copy, pictures, opts](Job& job) mutable {
        if (!job.painter.isActive())
            return;
        opts.textLayouts = &job.texts;
        canvas::render(*copy, job.painter, opts);
    });
}

bool PageThread::end()
{
    post([this](Job& job) { written_ = job.close(); });
    drain();
    return written_;
}

void PageThread::abort()
{
    {
        std::lock_guard lock(mutex_);
        tasks_.clear();
    }
    post([](Job& job) { job.close(); });
    drain();
}

} // namespace corvalis::print
