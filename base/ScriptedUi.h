#pragma once
// A UserInterface for tests and headless runs: records every text shown and answers
// from scripted queues (defaults when a queue is empty).
#include "base/Ui.h"

#include <deque>
#include <functional>

namespace corvalis::ui {

class ScriptedUi : public UserInterface {
public:
    // What was shown, in order.
    std::vector<std::string> messages;      // message box texts (and choose() questions)
    std::vector<std::vector<std::string>> choiceButtons;   // the buttons of each choose()
    std::vector<std::string> waits;         // what runProgramWithin showed while it waited
    std::vector<std::string> prompts;       // input box prompts
    std::vector<std::string> dialogTitles;  // file, folder and colour dialog titles
    std::vector<FileDialogRequest> fileRequests; // file dialogs, as asked
    std::vector<int> helpContexts;
    std::vector<std::pair<int, std::string>> progress; // percent, label
    std::vector<std::string> progressNotes;
    std::vector<std::pair<std::string, std::vector<std::string>>> programsRun;
    int progressShown = 0;
    bool progressVisible = false;
    bool progressCancellable = false;        // the window up has Cancel
    // The progress windows with Cancel shown: label and when it comes up.
    std::vector<std::pair<std::string, ProgressStart>> cancellable;
    std::vector<int> steps;                  // progressStep's shares, in order
    // progressStep answers false (Cancel pressed) from this step on (counted from 1),
    // while a window with Cancel is up; 0: never.
    int cancelAtStep = 0;
    // Run at each progressStep (tests look at the state mid-way).
    std::function<void(int percent)> onStep;

    // Answers, taken from the front.
    std::deque<Answer> answers;                          // default: Ok for Ok boxes, else Cancel... see message()
    std::deque<int> choices;                             // choose(): default: its default button
    std::deque<std::optional<std::string>> inputs;       // default: nullopt (cancel)
    std::deque<std::vector<std::string>> openAnswers;    // default: {} (cancel)
    std::deque<std::optional<std::string>> saveAnswers;  // default: nullopt
    std::deque<int> filterAnswers;                       // filter chosen; default: the one proposed
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<long>> colorAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<int> programResults;                      // default: 0
    // How runProgramWithin's programs end; when empty it runs runProgram (above).
    std::deque<ProgramRun> programRuns;
    DateTime clock{2026, 12, 14, 9, 30, 0};
    // The steady clock: it reads steadyNow, then moves on by steadyStep; it stands
    // still unless a test moves it.
    std::chrono::milliseconds steadyNow{0};
    std::chrono::milliseconds steadyStep{0};

    Answer message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    int choose(const std::string& text, const std::vector<std::string>& buttons, int defaultButton, Icon icon,
               const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::vector<std::string> openFiles(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& start) override;
    std::optional<long> chooseColor(long initialRgb, const std::string& title = {}) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    void showHelp(int context) override;
    void progressShow() override;
    void progressHide() override;
    void progressSet(int percent, const std::string& label) override;
    void progressNote(const std::string& label) override;
    void progressShowCancellable(const std::string& label, ProgressStart start) override;
    bool progressStep(int percent) override;
    DateTime now() override;
    std::chrono::milliseconds steady() override;
    int runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workingFolder, bool wait) override;
    ProgramRun runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workingFolder, int timeLimitMs,
                                const std::string& waiting) override;
};

// Installs a fresh ScriptedUi for the lifetime of the guard (tests).
class ScopedScriptedUi {
public:
    ScopedScriptedUi() { setUi(&ui_); }
    ~ScopedScriptedUi() { setUi(nullptr); }
    ScriptedUi* operator->() { return &ui_; }
    ScriptedUi& operator*() { return ui_; }

private:
    ScriptedUi ui_;
};

} // namespace corvalis::ui
