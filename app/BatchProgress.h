#pragma once
// The progress window during a batch print. The drivers show, step and hide it for
// every page they build; repainting it at each step of hundreds of pages costs a good
// part of the batch. For the batch the window stays up, shows the first step of each
// document and after that at most one step every 100 ms, and goes at the end.
#include "base/Ui.h"

#include <chrono>

namespace corvalis::app {

class BatchProgress : public ui::UserInterface {
public:
    static constexpr std::chrono::milliseconds Interval{100};

    // Stands in for the installed seam until destroyed.
    BatchProgress();
    ~BatchProgress() override;
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    // The next step shown is the first of a new document.
    void beginDocument() { due_ = true; }

    void progressShow() override;
    void progressHide() override {}
    void progressSet(int percent, const std::string& label) override;
    void progressNote(const std::string& label) override;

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
    // True when a step may be shown now (and from now on counts as shown).
    bool take();

    ui::UserInterface& inner_;
    bool shown_ = false;
    bool due_ = true;
    std::chrono::steady_clock::time_point last_{};
};

} // namespace corvalis::app
