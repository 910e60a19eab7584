/*
 * Keeps one process-wide print job: a lazily made static pairs a default RecordingPrintJob with an
 * optional installed job, and printJob() prefers the installed one whenever it is set.
 */
#include "platform/print/PrintJob.h"

#include "platform/print/RecordingPrintJob.h"

namespace corvalis::print {

namespace {

struct PrintSeam {
    RecordingPrintJob recording;
    PrintJob* installed = nullptr;
};

PrintSeam& seam()
{
    static PrintSeam s;
    return s;
}

} // namespace

PdfFileError::PdfFileError(std::string path, std::string reason)
    : CorvalisError(ErrPathAccess, "cannot write " + path + ": " + reason)
    , path_(std::move(path))
    , reason_(std::move(reason))
{
}

// A picture is kept by key until an implementation calls dropJobPictures at a job's begin or end;
// without an open job, make runs on every call and nothing is stored.
QImage PrintJob::jobPicture(const std::string& key, const std::function<QImage()>& make)
{
    if (!jobOpen())
        return make();
    if (auto it = jobPictures_.find(key); it != jobPictures_.end())
        return it->second;
    return jobPictures_.emplace(key, make()).first->second;
}

PrintJob& printJob()
{
    auto& s = seam();
    return s.installed ? *s.installed : s.recording;
}

void setPrintJob(PrintJob* implementation)
{
    seam().installed = implementation;
}

RecordingPrintJob& defaultPrintJob()
{
    return seam().recording;
}

} // namespace corvalis::print
