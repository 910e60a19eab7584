#include "app/BatchProgress.h"

#include "base/Runtime.h"

#include <algorithm>

namespace corvalis::app {

BatchProgress::BatchProgress(int documents) : inner_(ui::ui()), documents_(std::max(1, documents))
{
    ui::setUi(this);
}

BatchProgress::~BatchProgress()
{
    ui::setUi(&inner_);
    if (shown_)
        inner_.progressHide();
}

bool BatchProgress::beginDocument(int k)
{
    document_ = std::clamp(k, 1, documents_);
    page_ = 1;
    pages_ = 0;
    share_ = std::max(share_, static_cast<double>(document_ - 1) / documents_);
    if (document_ == 1)
        progressShow();
    return poll();
}

bool BatchProgress::beginPage(int page, int pages)
{
    pages_ = std::max(2, pages);
    page_ = std::clamp(page, 2, pages_);
    return poll();
}

bool BatchProgress::poll()
{
    // The bar as it stands, when due, before the window is drawn.
    if (shown_)
        show();
    if (!cancelled_ && !inner_.progressStep(std::max(0, shownPercent_)))
        cancelled_ = true;
    return !cancelled_;
}

void BatchProgress::progressShow()
{
    if (shown_)
        return;
    shown_ = true;
    inner_.progressShowCancellable("Document 1 of " + IntText(documents_), ui::ProgressStart::AtOnce);
}

void BatchProgress::progressSet(int percent, const std::string&)
{
    const double ofPage = std::clamp(percent, 0, 100) / 100.0;
    // A document's first page is built before its page count is known: it takes the
    // first half of the document's share, the further pages of a log the second.
    const double ofDocument = pages_ == 0 ? ofPage / 2 : 0.5 + (page_ - 2 + ofPage) / (pages_ - 1) / 2;
    share_ = std::max(share_, (document_ - 1 + ofDocument) / documents_);
    show();
}

void BatchProgress::show()
{
    const std::chrono::milliseconds now = inner_.steady();
    if (!shownNote_.empty() && now - last_ < Interval)
        return;
    last_ = now;
    const int percent = static_cast<int>(share_ * 100);
    const std::string note = "Document " + IntText(document_) + " of " + IntText(documents_);
    if (note != shownNote_) {
        shownNote_ = note;
        inner_.progressNote(note);
    }
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        inner_.progressSet(percent, "% Complete: " + IntText(percent));
    }
}

} // namespace corvalis::app
