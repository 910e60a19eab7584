/*
 * Keeps one sentence for each kind of page text saying what the log could not print, and decides
 * when the user sees it. The setters write logpage().TextNotPrinted. The tell functions show only
 * a sentence that is non-empty and differs from TextNotPrintedTold, then record it as told along
 * with the serial at that moment. show() either opens a message box or, while a NotPrintedNotes
 * scope lives, files the text under the current document path for one report from tell().
 * TextFitWarning stores the serial when it is made, so warn() can skip a sentence that a message
 * has shown since. The remaining functions format numbers, depths, inches and counts for these
 * sentences.
 */
#include "boringlog/TextNotPrinted.h"

#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "base/Ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace corvalis {

namespace {

size_t slot(PageText kind) { return static_cast<size_t>(kind); }

void show(const std::string& text)
{
    LogPageState& lp = logpage();
    // Every show bumps the serial, whether it is collected or displayed; TextFitWarning and
    // markTold compare against it.
    ++lp.TextNotPrintedSerial;
    if (lp.CollectingNotPrinted > 0) {
        const std::string& path = docstate().DataFilePath;
        auto& notes = lp.NotPrintedByDocument;
        // A new entry starts only when the document path differs from the last entry's. Text
        // already inside that entry is skipped, and other text is appended after a blank line,
        // which tell() later splits on.
        if (notes.empty() || notes.back().first != path)
            notes.emplace_back(path, text);
        else if (notes.back().second.find(text) == std::string::npos)
            notes.back().second += std::string(CrLf) + std::string(CrLf) + text;
        return;
    }
    ui::ui().message(text, ui::Buttons::Ok, ui::Icon::Exclamation, "");
}

void markTold(PageText kind)
{
    LogPageState& lp = logpage();
    lp.TextNotPrintedTold[slot(kind)] = lp.TextNotPrinted[slot(kind)];
    // The serial stored here is the one the preceding show() just raised.
    lp.TextNotPrintedToldAt[slot(kind)] = lp.TextNotPrintedSerial;
}

} // namespace

void setTextNotPrinted(PageText kind, std::string sentence)
{
    logpage().TextNotPrinted[slot(kind)] = std::move(sentence);
}

void setLabelsNotPrinted(int part, const std::string& sentence)
{
    LogPageState& lp = logpage();
    if (sentence.empty())
        lp.LabelsNotPrinted.erase(part);
    else
        lp.LabelsNotPrinted[part] = sentence;
    std::string all;
    // Parts are joined with two spaces in the order the container yields them. Because the
    // sentence is rebuilt from scratch, a part erased above drops out of it.
    for (const auto& [p, said] : lp.LabelsNotPrinted)
        all += (all.empty() ? "" : "  ") + said;
    // Replaces the whole Labels sentence rather than adding to it.
    lp.TextNotPrinted[slot(PageText::Labels)] = all;
}

void addTextNotPrinted(PageText kind, const std::string& sentence)
{
    std::string& said = logpage().TextNotPrinted[slot(kind)];
    // The check is by substring, so a sentence already contained in a longer one is not added
    // again.
    if (said.find(sentence) == std::string::npos)
        said += (said.empty() ? "" : "  ") + sentence;
}

void sayTextCut(const std::string& what, const std::string& text, const std::string& shown, float room)
{
    std::string w = what;
    if (!w.empty())
        w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    // Named as it prints: without its style prefix.
    const auto plain = [](const std::string& t) { return shownText(t.substr(columns::linePrefix(t).size())); };
    // A negative room is reported as 0 in. The texts are stripped of their style prefix and passed
    // through shownText before quoting.
    addTextNotPrinted(PageText::Headings,
                      w + " \"" + plain(text) + "\" does not fit its " + inchesText(std::max(room, 0.0f)) +
                          " in of room even at " + std::to_string(static_cast<int>(columns::LegiblePt)) +
                          " pt and is printed as \"" + plain(shown) + "\".  Widen the column.");
}

void sayTextCutOnLog(const CutText& cut)
{
    // Named as it prints: without its style prefix.
    const auto plain = [](const std::string& t) { return t.substr(columns::linePrefix(t).size()); };
    // Unlike sayTextCut, the stripped texts are not passed through shownText here.
    addTextNotPrinted(PageText::Titles, cutSentence({cut.what, plain(cut.typed), plain(cut.shown)}));
}

void tellTextNotPrinted()
{
    LogPageState& lp = logpage();
    std::string text;
    std::vector<PageText> told;
    for (int k = 0; k < LogPageState::PageTextKinds; ++k) {
        const auto kind = static_cast<PageText>(k);
        const std::string& now = lp.TextNotPrinted[slot(kind)];
        // Printed whole again: a later cut is news.
        if (now.empty()) {
            // Clearing the told copy on empty means the same cut is shown again if it comes back
            // later.
            lp.TextNotPrintedTold[slot(kind)].clear();
            continue;
        }
        if (now == lp.TextNotPrintedTold[slot(kind)])
            continue;
        // A batch lists what is not printed, and the advice that keeps a page from
        // holding only a log's last few centimetres.
        if (kind == PageText::RunOn && lp.CollectingNotPrinted > 0)
            continue;
        if (!text.empty())
            text += std::string(CrLf) + std::string(CrLf);
        text += now;
        told.push_back(kind);
    }
    if (text.empty())
        return;
    // The combined text is shown first, then each included kind is marked, so all of them share
    // this show's serial.
    show(text);
    for (const PageText kind : told)
        markTold(kind);
}

void tellTextNotPrinted(PageText kind)
{
    LogPageState& lp = logpage();
    const std::string& now = lp.TextNotPrinted[slot(kind)];
    if (now.empty()) {
        lp.TextNotPrintedTold[slot(kind)].clear();
        return;
    }
    if (now == lp.TextNotPrintedTold[slot(kind)])
        return;
    show(now);
    markTold(kind);
}

void toldTextNotPrinted(PageText kind, const std::string& sentence)
{
    LogPageState& lp = logpage();
    lp.TextNotPrinted[slot(kind)] = sentence;
    // Stores the sentence and marks it told without showing it, so the serial is not raised.
    markTold(kind);
}

void forgetTextNotPrintedTold()
{
    LogPageState& lp = logpage();
    lp.TextNotPrinted = {};
    lp.TextNotPrintedTold = {};
    lp.LabelsNotPrinted.clear();
}

void tellNotPrinted(const std::string& text)
{
    show(text);
}

NotPrintedNotes::NotPrintedNotes()
{
    LogPageState& lp = logpage();
    // Scopes nest through a counter; only the outermost one empties the list.
    if (lp.CollectingNotPrinted++ == 0)
        lp.NotPrintedByDocument.clear();
}

NotPrintedNotes::~NotPrintedNotes()
{
    --logpage().CollectingNotPrinted;
}

void NotPrintedNotes::tell() const
{
    LogPageState& lp = logpage();
    if (lp.NotPrintedByDocument.empty())
        return;
    // One line for each kind of text a document leaves out, under the document's file.
    const std::string gap = std::string(CrLf) + std::string(CrLf);
    std::vector<std::string> details;
    for (const auto& [path, notes] : lp.NotPrintedByDocument) {
        const std::string file = path.empty() ? std::string("(a document without a file)") : path;
        // Example: notes "A", blank line, "B" give "file: A" and "file: B". When find fails, min
        // yields size(), and the next start passes the end, which stops the loop.
        for (size_t from = 0; from < notes.size();) {
            const size_t end = std::min(notes.find(gap, from), notes.size());
            details.push_back(file + ": " + notes.substr(from, end - from));
            from = end + gap.size();
        }
    }
    // The list is emptied before the report opens.
    lp.NotPrintedByDocument.clear();
    ui::ui().report("Some text of the printed documents is not printed:", details);
}

TextFitWarning::TextFitWarning() : serial_(logpage().TextNotPrintedSerial) {}

void TextFitWarning::warn(PageText kind) const
{
    LogPageState& lp = logpage();
    const std::string& now = lp.TextNotPrinted[slot(kind)];
    if (now.empty())
        return;
    // Skipped only when this exact sentence was shown after the warning was made, which needs a
    // strictly greater serial.
    if (lp.TextNotPrintedTold[slot(kind)] == now && lp.TextNotPrintedToldAt[slot(kind)] > serial_)
        return;
    show(now);
    markTold(kind);
}

namespace {

// " m" or " ft" after the depth scale's title ("Depth in Meters", "Depth In Feet"); "".
std::string depthUnit()
{
    // The unit is guessed from the upper-cased scale title. "MET" is tested first, so a title
    // containing both gets " m".
    const std::string title = UCase(bor().ScaleSettings[6]);
    if (title.find("MET") != std::string::npos)
        return " m";
    if (title.find("FEET") != std::string::npos || title.find("FT") != std::string::npos)
        return " ft";
    return "";
}

// The decimals (0 to 2) a depth needs.
int decimalsOf(float depth)
{
    const double hundredths = std::round(std::fabs(double(depth)) * 100);
    // Example: 2.5 gives 250 hundredths, 250 mod 100 is 50 and 250 mod 10 is 0, so 1 decimal. 3.0
    // gives 0 decimals and 1.25 gives 2.
    return std::fmod(hundredths, 100) == 0 ? 0 : std::fmod(hundredths, 10) == 0 ? 1 : 2;
}

std::string fixed(float depth, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, double(depth));
    return text;
}

} // namespace

std::string numberWords(float value)
{
    std::string t = Trim(StrSingle(value));
    // ".5" becomes "0.5" and "-.5" becomes "-0.5"; other texts are left as they are.
    if (t.rfind(".", 0) == 0)
        t.insert(0, "0");
    else if (t.rfind("-.", 0) == 0)
        t.insert(1, "0");
    return t;
}

std::string depthWords(float depth)
{
    return numberWords(depth) + depthUnit();
}

std::string depthOnPaper(float depth)
{
    return depthOnPaper(depth, depthUnit());
}

std::string depthOnPaper(float depth, const std::string& unit)
{
    return fixed(depth, decimalsOf(depth)) + unit;
}

std::string depthRangeOnPaper(float top, float bottom)
{
    // Both ends share the larger decimal count: 0.3 and 0.35 print as "0.30-0.35".
    const int decimals = std::max(decimalsOf(top), decimalsOf(bottom));
    return fixed(top, decimals) + "-" + fixed(bottom, decimals) + depthUnit();
}

std::string inchesText(double inches)
{
    std::string t = Trim(Format(inches, "#####.##"));
    // "3." becomes "3", ".25" becomes "0.25", and an empty result becomes "0".
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    return t.empty() || t[0] == '.' ? "0" + t : t;
}

std::string countWords(int n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular: 0 gives "0 lines".
    return IntText(n) + " " + (n == 1 ? one : many);
}

} // namespace corvalis
