/*
 * Stands in for real dialogs with a script: each ScriptedUi call records what it was shown, then
 * takes the next answer from the front of its queue, or a fixed default once that queue is empty.
 * Answers must therefore be queued in the order the calls will happen. The UserInterface defaults
 * here build progress steps, reports, detailed choices and timed runs from the basic message,
 * choose, progress and runProgram calls. ui() hands out the installed implementation, or a shared
 * ScriptedUi while none is set.
 */
#include "base/ScriptedUi.h"

namespace corvalis::ui {

namespace {
// An empty queue yields fallback and is left unchanged; otherwise the front element is removed and
// returned.
template <typename T>
T pop(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

Answer ScriptedUi::message(const std::string& text, Buttons buttons, Icon, const std::string&)
{
    messages.push_back(text);
    // With no scripted answer: OK boxes say Ok, questions say No (changes nothing).
    Answer fallback = Answer::Ok;
    // Every Yes/No variant, with or without Cancel or a default-No, falls back to No; all other
    // button sets get Ok.
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel || buttons == Buttons::YesNoDefaultNo ||
        buttons == Buttons::YesNoCancelDefaultNo)
        fallback = Answer::No;
    return pop(answers, fallback);
}

int ScriptedUi::choose(const std::string& text, const std::vector<std::string>& buttons, int defaultButton, Icon,
                       const std::string&)
{
    messages.push_back(text);
    choiceButtons.push_back(buttons);
    // Without a scripted choice the caller's defaultButton index comes back unchanged.
    return pop(choices, defaultButton);
}

std::optional<std::string> ScriptedUi::inputBox(const std::string& prompt, const std::string&,
                                                const std::string&)
{
    prompts.push_back(prompt);
    return pop(inputs, std::optional<std::string>{});
}

std::vector<std::string> ScriptedUi::openFiles(const FileDialogRequest& request)
{
    dialogTitles.push_back(request.title);
    fileRequests.push_back(request);
    // The stored copy keeps no pointer into the caller's memory.
    fileRequests.back().selectedFilterIndex = nullptr;
    std::vector<std::string> out = pop(openAnswers, std::vector<std::string>{});
    if (!out.empty()) {
        // filterAnswers is one queue shared with saveFile, read only when files were chosen, so a
        // cancelled dialog (empty list) leaves both it and *selectedFilterIndex untouched; with no
        // queued filter the request's own filterIndex is reported.
        const int filter = pop(filterAnswers, request.filterIndex);
        if (request.selectedFilterIndex)
            *request.selectedFilterIndex = filter;
    }
    return out;
}

std::optional<std::string> ScriptedUi::saveFile(const FileDialogRequest& request)
{
    dialogTitles.push_back(request.title);
    fileRequests.push_back(request);
    fileRequests.back().selectedFilterIndex = nullptr;
    // An empty optional stands for a cancelled save; as in openFiles, the filter queue is read
    // only when a name comes back.
    std::optional<std::string> out = pop(saveAnswers, std::optional<std::string>{});
    if (out) {
        const int filter = pop(filterAnswers, request.filterIndex);
        if (request.selectedFilterIndex)
            *request.selectedFilterIndex = filter;
    }
    return out;
}

std::optional<std::string> ScriptedUi::chooseFolder(const std::string& title, const std::string&)
{
    dialogTitles.push_back(title);
    return pop(folderAnswers, std::optional<std::string>{});
}

std::optional<long> ScriptedUi::chooseColor(long, const std::string& title)
{
    dialogTitles.push_back(title);
    return pop(colorAnswers, std::optional<long>{});
}

std::optional<FontChoice> ScriptedUi::chooseFont(const FontChoice&)
{
    return pop(fontAnswers, std::optional<FontChoice>{});
}

void ScriptedUi::showHelp(int context) { helpContexts.push_back(context); }

void ScriptedUi::progressShow()
{
    ++progressShown;
    progressVisible = true;
}

void ScriptedUi::progressHide()
{
    progressVisible = false;
    // Clearing the cancellable flag means a later plain progressShow has no Cancel, so
    // progressStep cannot report a press.
    progressCancellable = false;
}

void ScriptedUi::progressSet(int percent, const std::string& label) { progress.emplace_back(percent, label); }

void ScriptedUi::progressNote(const std::string& label) { progressNotes.push_back(label); }

void ScriptedUi::progressShowCancellable(const std::string& label, ProgressStart start)
{
    cancellable.emplace_back(label, start);
    progressShow();
    progressCancellable = true;
}

bool ScriptedUi::progressStep(int percent)
{
    steps.push_back(percent);
    if (onStep)
        onStep(percent);
    // Cancel can be pressed only in a window that has it.
    const bool pressed = progressVisible && progressCancellable && cancelAtStep > 0
                         && static_cast<int>(steps.size()) >= cancelAtStep;
    return !pressed;
}

DateTime ScriptedUi::now() { return clock; }

std::chrono::milliseconds ScriptedUi::steady()
{
    // Each read returns the current value and then advances it, so with steadyNow 0 and steadyStep
    // 100 ms, reads give 0, 100, 200.
    const std::chrono::milliseconds read = steadyNow;
    steadyNow += steadyStep;
    return read;
}

std::chrono::milliseconds UserInterface::steady()
{
    // The steady clock's epoch is unspecified, so only differences between reads mean anything.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

int ScriptedUi::runProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::string&, bool)
{
    programsRun.emplace_back(program, args);
    // Unscripted programs report exit code 0.
    return pop(programResults, 0);
}

void UserInterface::progressShowCancellable(const std::string& label, ProgressStart)
{
    progressShow();
    // The base window has no Cancel, so the base progressStep always returns true.
    progressSet(0, "% Complete: 0");
    progressNote(label);
}

bool UserInterface::progressStep(int percent)
{
    progressSet(percent, "% Complete: " + std::to_string(percent));
    return true;
}

void UserInterface::report(const std::string& headline, const std::vector<std::string>& details,
                           const std::string& title)
{
    std::string text = headline;
    // Each detail goes on its own line: headline "Saved" with details {"a","b"} gives
    // "Saved\na\nb".
    for (const std::string& line : details)
        text += "\n" + line;
    message(text, Buttons::Ok, Icon::None, title);
}

int UserInterface::chooseWithDetails(const std::string& headline, const std::vector<std::string>& details,
                                     const std::vector<std::string>& buttons, int defaultButton,
                                     const std::string& title)
{
    std::string text = headline;
    for (const std::string& line : details)
        text += "\n" + line;
    return choose(text, buttons, defaultButton, Icon::Question, title);
}

ProgramRun UserInterface::runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                           const std::string& workingFolder, int, const std::string&)
{
    const int code = runProgram(program, args, workingFolder, true);
    ProgramRun run;
    // A negative code means the program did not start; the run is returned with only this reason
    // set.
    if (code < 0) {
        run.reason = "it could not be started";
        return run;
    }
    run.end = ProgramRun::End::Exited;
    run.exitCode = code;
    return run;
}

ProgramRun ScriptedUi::runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& workingFolder, int timeLimitMs,
                                        const std::string& waiting)
{
    waits.push_back(waiting);
    // With no scripted ProgramRun, the base version goes through runProgram, which records the
    // call and consumes programResults. Otherwise the queued run is returned as is. waits is
    // recorded either way.
    if (programRuns.empty())
        return UserInterface::runProgramWithin(program, args, workingFolder, timeLimitMs, waiting);
    programsRun.emplace_back(program, args);
    ProgramRun run = programRuns.front();
    programRuns.pop_front();
    return run;
}

namespace {
ScriptedUi fallbackUi;
UserInterface* installed = nullptr;
} // namespace

// fallbackUi is one static object, so its records and queues persist across every call made while
// nothing is installed; setUi(nullptr) returns to it.
UserInterface& ui() { return installed ? *installed : fallbackUi; }

// Only the pointer is kept, so the implementation must outlive its use through ui().
void setUi(UserInterface* implementation) { installed = implementation; }

} // namespace corvalis::ui
