#include "dataentry/StoredTexts.h"

#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "boringlog/LogPageState.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringCheck.h"
#include "document/BoringTables.h"
#include "document/ReportParts.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"

#include <algorithm>
#include <cmath>

namespace corvalis::dataentry {

namespace {

// TextAdjust entries of the memos.
constexpr int DescriptionAdjust = 1;
constexpr int WellConAdjust = 2;
constexpr int RemarksAdjust = 3;
constexpr int NotesAdjust = 4;
constexpr int SoilNotesAdjust = 5;

bool hasDescriptionColumn()
{
    const BoringTables& b = bor();
    const int count = std::clamp<int>(b.ReportPartCount, 0, BoringTables::ReportPartCapacity);
    for (int n = 1; n <= count; ++n)
        if (UCase(b.ReportParts[n][ReportPartField::Keyword]).rfind("DES", 0) == 0)
            return true;
    return false;
}

// Memo width of a well-construction box w inches wide with the current adjustment.
int wellConBoxTwips(double inches)
{
    const double twips = (inches - 0.1) * 1750 + settings().TextAdjust[WellConAdjust] + MemoFrameTwips;
    return CInt(std::clamp(twips, -32768.0, 32767.0));
}

// Stored lines 1..count of a list.
template <typename List>
std::vector<std::string> storedLines(const List& list, int count)
{
    const int n = std::clamp<int>(count, 0, static_cast<int>(list.size()) - 1);
    return {list.begin() + 1, list.begin() + 1 + n};
}

// A notes text kept as lines 1..capacity of a list: broken again at width. Lines that
// do not fit the list leave it as it was and are named in `refused`.
template <typename List>
bool rewrapList(List& list, int& count, int capacity, int width, const std::string& what,
                std::vector<std::string>& refused, StoredLines kind = StoredLines::Notes)
{
    const std::vector<std::string> old = storedLines(list, count);
    const std::vector<std::string> lines = wrapNoteLines(joinStoredLines(old, kind), width);
    if (static_cast<int>(lines.size()) > capacity) {
        refused.push_back(what + " need " + IntText(static_cast<long long>(lines.size())) + " lines at the new width; " +
                          IntText(capacity) + " fit.");
        return false;
    }
    if (lines == old)
        return false;
    for (int i = 1; i < static_cast<int>(list.size()); ++i)
        list[static_cast<size_t>(i)] = i <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i - 1)]
                                                                           : std::string();
    count = static_cast<int>(lines.size());
    return true;
}

// Lists without a count of their own (general and soil-table notes): every used line.
template <typename List>
int usedLines(const List& list)
{
    int n = static_cast<int>(list.size()) - 1;
    while (n > 0 && list[static_cast<size_t>(n)].empty())
        --n;
    return n;
}

} // namespace

int descriptionMemoWidth()
{
    if (hasDescriptionColumn())
        return bor().DescBoxWidth;
    return static_cast<int>(std::lround((3 - 0.1) * 1470 + 240)) + settings().TextAdjust[DescriptionAdjust];
}

int remarksMemoWidth()
{
    const int width = bor().RemarksBoxWidth;
    if (width > MemoFrameTwips)
        return width;
    return static_cast<int>(std::lround((2.0 - 0.1) * 1750 + settings().TextAdjust[RemarksAdjust] + MemoFrameTwips));
}

int genNotesMemoWidth()
{
    const int adjust = settings().TextAdjust[NotesAdjust];
    return logpage().NotesBoxTall == 1 ? std::min(6200 + adjust, 6700) : std::min(8010 + adjust, 9000);
}

int wellConMemoWidth()
{
    if (settings().DataFileKind == 5)
        return wellConBoxTwips(sectiondocs().IntroLayout != 0 ? 2.0 : 2.5);
    // A log without a WELL C column leaves the width unset; the memo then takes the
    // width of a 2.5-inch box rather than breaking after every character.
    const int width = bor().WellConBoxWidth;
    return width > 0 ? width : wellConBoxTwips(2.5);
}

int soilNotesMemoWidth()
{
    return std::min(6800 + settings().TextAdjust[SoilNotesAdjust], 10000);
}

std::vector<std::string> wrapNoteLines(const std::string& text, int widthTwips)
{
    Text2Wrap32(text, widthTwips);
    const SharedTextLines& wrapped = sharedText();
    int n = wrapped.TextLineCount;
    while (n > 0) {
        const std::string last = LTrim(wrapped.TextLines[static_cast<size_t>(n)]);
        if (!last.empty() && last != std::string(1, Pilcrow))
            break;
        --n;
    }
    return {wrapped.TextLines.begin() + 1, wrapped.TextLines.begin() + 1 + n};
}

bool rewrapStoredTexts()
{
    std::vector<std::string> refused;
    bool changed = false;
    BoringTables& b = bor();
    // Before any document kind is known the boring tables are the boring log's.
    const int kind = std::max(settings().DataFileKind, 1);
    if (kind == 1) {
        con2desc(); // the widths of the columns first, then every description
        int remarks = b.RemarkLineCount;
        changed |= rewrapList(b.RemarkLines, remarks, BoringTables::RemarkCapacity, remarksMemoWidth(),
                              "The remarks", refused, StoredLines::Remarks);
        b.RemarkLineCount = static_cast<int16_t>(remarks);
        int notes = usedLines(b.GenNotes);
        changed |= rewrapList(b.GenNotes, notes, 10, genNotesMemoWidth(), "The general notes", refused);
    }
    if (kind == 1 || kind == 5) {
        int notes = b.WellConNoteCount;
        changed |= rewrapList(b.WellConNotes, notes, BoringTables::WellConNoteCapacity, wellConMemoWidth(),
                              "The well construction notes", refused);
        b.WellConNoteCount = static_cast<int16_t>(notes);
    }
    if (kind == 4) {
        SectionDocuments& d = sectiondocs();
        int notes = usedLines(d.SoilNotes);
        changed |= rewrapList(d.SoilNotes, notes, 10, soilNotesMemoWidth(), "The soil table notes", refused);
    }
    if (!refused.empty()) {
        std::string text;
        for (const std::string& line : refused)
            text += line + std::string(CrLf);
        ui::ui().message(text + "They keep their old line breaks until they are shortened in their dialogs.",
                         ui::Buttons::Ok, ui::Icon::Exclamation, "");
    }
    return changed;
}

} // namespace corvalis::dataentry
