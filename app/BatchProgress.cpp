#include "app/BatchProgress.h"

namespace corvalis::app {

BatchProgress::BatchProgress() : inner_(ui::ui()) { ui::setUi(this); }

BatchProgress::~BatchProgress()
{
    ui::setUi(&inner_);
    if (shown_)
        inner_.progressHide();
}

bool BatchProgress::take()
{
    const auto now = std::chrono::steady_clock::now();
    if (!due_ && now - last_ < Interval)
        return false;
    due_ = false;
    last_ = now;
    return true;
}

void BatchProgress::progressShow()
{
    if (shown_)
        return;
    shown_ = true;
    inner_.progressShow();
}

void BatchProgress::progressSet(int percent, const std::string& label)
{
    if (take())
        inner_.progressSet(percent, label);
}

void BatchProgress::progressNote(const std::string& label)
{
    if (take())
        inner_.progressNote(label);
}

} // namespace corvalis::app
