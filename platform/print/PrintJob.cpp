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
