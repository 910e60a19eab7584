#pragma once
// The progress window during a batch print: one bar for the whole batch ("Document k of
// n"; the main window's title names the document). The drivers show, step and hide it
// for every page they build; here their steps become the batch's: each document an
// equal share of the bar, never going back. The window stays up for the batch, with
// Cancel, and is redrawn at most once every 100 ms on the seam's steady clock (and at
// the first step), since repainting it at each step of hundreds of pages costs a good
// part of the batch.
// Between documents and pages the window takes a step at the bar as last drawn: it is
// given the events waiting (it is mapped and drawn, Cancel answers) and the batch
// learns whether the user cancelled.
#include "base/Ui.h"

#include <chrono>
#include <string>

namespace corvalis::app {

class BatchProgress : public ui::UserInterface {
public:
    static constexpr std::chrono::milliseconds Interval{100};

    // Stands in for the installed seam until destroyed, for a batch of `documents`.
    explicit BatchProgress(int documents);
    ~BatchProgress() override;
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    // The steps that follow are document k's (from 1). False when the user cancelled
    // the batch: nothing more is to be printed.
    bool beginDocument(int k);
    // The steps that follow build page `page` (from 2) of a log of `pages`. False when
    // the user cancelled the batch.
    bool beginPage(int page, int pages);
    // The user pressed Cancel.
    bool cancelled() const { return cancelled_; }

    // The share of the batch done, in percent (what the bar shows when next drawn).
    int percent() const { return static_cast<int>(share_ * 100); }

    void progressShow() override;
    void progressHide() override {}
    // A driver's step: percent of its page.
    void progressSet(int percent, const std::string& label) override;
    // The drivers' own marks give way to the batch's "Document k of n".
    void progressNote(const std::string&) override {}

    // Everything else goes to the seam that was installed.
    ui::Answer message(const std::string& text, ui::Buttons buttons, ui::Icon icon, const std::string& title) override
    {
        return inner_.message(text, buttons, icon, title);
    }
    int choose(const std::string& text, const std::vector<std::string>& buttons, int defaultButton, ui::Icon icon,
               const std::string& title) override
    {
        return inner_.choose(text, buttons, defaultButton, icon, title);
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override
    {
        return inner_.inputBox(prompt, title, defaultText);
    }
    std::vector<std::string> openFiles(const ui::FileDialogRequest& request) override { return inner_.openFiles(request); }
    std::optional<std::string> saveFile(const ui::FileDialogRequest& request) override { return inner_.saveFile(request); }
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& start) override
    {
        return inner_.chooseFolder(title, start);
    }
    std::optional<long> chooseColor(long initialRgb, const std::string& title) override
    {
        return inner_.chooseColor(initialRgb, title);
    }
    std::optional<ui::FontChoice> chooseFont(const ui::FontChoice& initial) override { return inner_.chooseFont(initial); }
    void showHelp(int context) override { inner_.showHelp(context); }
    ui::DateTime now() override { return inner_.now(); }
    std::chrono::milliseconds steady() override { return inner_.steady(); }
    int screenWidthTwips() override { return inner_.screenWidthTwips(); }
    int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder,
                   bool wait) override
    {
        return inner_.runProgram(program, args, workingFolder, wait);
    }
    ui::ProgramRun runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& workingFolder, int timeLimitMs,
                                    const std::string& waiting) override
    {
        return inner_.runProgramWithin(program, args, workingFolder, timeLimitMs, waiting);
    }

private:
    // Shows the batch's share and document when due (the first document, or the
    // interval passed since the last time).
    void show();
    // The window up and given its events; false once the user cancelled.
    bool poll();

    ui::UserInterface& inner_;
    int documents_;
    int document_ = 0;
    int page_ = 1;
    int pages_ = 0;             // 0: not known yet (the first page)
    double share_ = 0;          // of the batch done, 0..1, never going back
    int shownPercent_ = -1;
    std::string shownNote_;
    bool shown_ = false;
    bool cancelled_ = false;
    std::chrono::milliseconds last_{};  // when the window was last drawn
};

} // namespace corvalis::app
