#pragma once
// The Qt implementation of the user-interface seam.
#include "base/Ui.h"

#include <QPointer>

class QWidget;

namespace corvalis::ui {

class HelpWindow;
class ProgressWindow;

class QtUi : public UserInterface {
public:
    // How long a task or a program runs, on the steady clock, before its window comes
    // up: a short one shows nothing.
    static constexpr std::chrono::milliseconds Moment{300};

    QtUi();
    ~QtUi() override;

    // Dialogs and message boxes are shown over this window (may be null).
    void setParentWindow(QWidget* window) { parent_ = window; }

    Answer message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    int choose(const std::string& text, const std::vector<std::string>& buttons, int defaultButton, Icon icon,
               const std::string& title) override;
    void report(const std::string& headline, const std::vector<std::string>& details,
                const std::string& title) override;
    int chooseWithDetails(const std::string& headline, const std::vector<std::string>& details,
                          const std::vector<std::string>& buttons, int defaultButton,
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
    int runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workingFolder, bool wait) override;
    ProgramRun runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workingFolder, int timeLimitMs,
                                const std::string& waiting) override;

    // The windows, made on first use (tests look at them).
    ProgressWindow* progressWindow();
    // The progress window while a task that can be stopped runs, shown or not yet
    // (nullptr otherwise).
    ProgressWindow* cancellableProgress() const;
    HelpWindow* helpWindow();
    // Closes the help window (shutdown).
    void closeHelp();

private:
    QPointer<QWidget> parent_;
    QPointer<ProgressWindow> progress_;
    bool task_ = false;          // a task that can be stopped runs
    // When the task whose window comes up after a moment began; empty once it is up.
    std::optional<std::chrono::milliseconds> taskStarted_;
    QPointer<HelpWindow> help_;
};

// Makes a QtUi the installed seam for the lifetime of the process.
QtUi& installQtUi();

} // namespace corvalis::ui
