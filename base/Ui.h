#pragma once
// The one seam through which code below the windows reaches the user: message
// boxes and questions, the input box, file and folder dialogs, colour and font
// dialogs, help, the progress window, the clock and starting another program.
// Texts are model text (Windows-1252); the Qt implementation converts at its edge.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvalis::ui {

// YesNoDefaultNo, YesNoCancelDefaultNo: with No the answer of Enter (a question whose
// Yes replaces files).
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo, YesNoCancelDefaultNo };
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };
// When a progress window that can be cancelled comes up.
enum class ProgressStart { AtOnce, AfterAMoment };

struct FileDialogRequest {
    std::string title;          // "Open", "Save As", ...
    std::string folder;         // initial folder
    // Proposed name; a name with a folder opens that folder instead. A save dialog never
    // opens in a folder that cannot take new files: it proposes the name in `folder`
    // when that takes them, else in the home folder.
    std::string fileName;
    // Names the open dialog of several files shows in its name box (a list typed before,
    // given back when the command went back to it); each a whole path.
    std::vector<std::string> fileNames;
    std::string filter;         // "Boring Files (*.bor)|*.bor|All Files (*.*)|*.*"
    int filterIndex = 1;
    bool multiSelect = false;
    std::string defaultExtension; // "bor": added to a typed name without extension
    bool overwritePrompt = false; // the save dialog asks before replacing a file
    // When set, a dialog that was not cancelled stores there the filter entry
    // (1-based) the user had chosen.
    int* selectedFilterIndex = nullptr;
};

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct FontChoice {
    std::string name;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// How a program started with a time limit ended.
struct ProgramRun {
    enum class End { NotStarted, Exited, Signalled, TimedOut, Cancelled };
    End end = End::NotStarted;
    int exitCode = 0;       // Exited: the program's own exit status
    int signal = 0;         // Signalled: the signal that ended it
    std::string reason;     // NotStarted: why, in plain words
    std::string lastError;  // the last line the program wrote to its error output
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A message box; the default is a plain OK box with no title.
    virtual Answer message(const std::string& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const std::string& title = {}) = 0;
    // A question with buttons of its own ("Save As...", "Replace", "Cancel"): the index
    // of the button chosen. Enter presses defaultButton; the close box answers as the
    // last button.
    virtual int choose(const std::string& text, const std::vector<std::string>& buttons, int defaultButton,
                       Icon icon = Icon::Question, const std::string& title = {}) = 0;
    // A long account at the end of a run over many files: a short headline, and the
    // details one to a line, which the user scrolls through. The default shows both
    // in one message box.
    virtual void report(const std::string& headline, const std::vector<std::string>& details,
                        const std::string& title = {});
    // A question over a long list (the names a command cannot take): the headline, the
    // details one to a line in a box that scrolls, and buttons of its own; the index of
    // the button chosen, as choose() answers. The default asks choose() with both.
    virtual int chooseWithDetails(const std::string& headline, const std::vector<std::string>& details,
                                  const std::vector<std::string>& buttons, int defaultButton,
                                  const std::string& title = {});
    // The input box: nullopt when cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText = {}) = 0;
    // File dialogs: empty when cancelled.
    virtual std::vector<std::string> openFiles(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& start) = 0;
    // The colour dialog, titled `title` ("" leaves the dialog's own title).
    virtual std::optional<long> chooseColor(long initialRgb, const std::string& title = {}) = 0;
    // The font dialog, opened on `initial`. What the user left as the dialog showed it
    // comes back as it was in `initial` (the dialog may show a family or size of its
    // own for one it does not have), so OK without a change changes nothing.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;

    // Help by context number (0 = contents).
    virtual void showHelp(int context) = 0;

    // The progress window: shown while a drawing is built.
    virtual void progressShow() = 0;
    virtual void progressHide() = 0;
    virtual void progressSet(int percent, const std::string& label) = 0; // Label2 and the gauge
    virtual void progressNote(const std::string& label) = 0;            // Label3
    // A long task the user may stop (a batch print, opening a large drawing file): the
    // progress window with `label` beside its bar and a Cancel button; the other windows
    // take no input while it is up. A batch's is shown at once and stays up for the
    // batch; a file's comes up once the task has taken a moment, so a short one shows
    // nothing. progressHide takes it down.
    // Meanwhile progressStep sets the share done (0-100) and lets the window answer (it
    // is drawn, Cancel and the window's other events are taken); false once the user
    // pressed Cancel. The defaults show the plain progress window, which cannot be
    // cancelled.
    virtual void progressShowCancellable(const std::string& label, ProgressStart start);
    virtual bool progressStep(int percent);

    virtual DateTime now() = 0;
    // A clock that only goes forward, from any start: what waits on time below the
    // windows counts on it (the moment before a task's progress window comes up, the
    // interval between redraws of a batch's bar, a program's time limit). Tests give a
    // clock of their own, so that no verdict depends on the machine's speed.
    virtual std::chrono::milliseconds steady();

    // Width of the screen in twips (1/1440 inch); the memo width limits depend on it.
    virtual int screenWidthTwips() { return 1920 * 15; }

    // Starts program with an argument list (never through a shell); with wait,
    // returns its exit code once it ended, else 0 when it started; -1 on failure.
    virtual int runProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workingFolder, bool wait) = 0;
    // Starts program as runProgram does and waits at most timeLimitMs for it, the
    // window answering meanwhile: the wait shows `waiting` ("Writing the enhanced DXF
    // file...") with a Cancel button. A program still running at the time limit or
    // cancelled is stopped with every process it started. Tells whether it started, and
    // how it ended: its exit status, the signal that ended it, the time limit or the
    // Cancel button. The default waits through runProgram, which cannot tell a crash
    // from a failed start.
    virtual ProgramRun runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& workingFolder, int timeLimitMs,
                                        const std::string& waiting);
};

// The installed implementation; a scripted one answering defaults until the
// application installs its own.
UserInterface& ui();
void setUi(UserInterface* implementation); // nullptr restores the default

// Shorthand for the plain OK message box.
inline void msgbox(const std::string& text) { ui().message(text); }

} // namespace corvalis::ui
