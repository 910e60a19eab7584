/*
 * Gathers the sentences of a section drawing's note in sectionstate().SectionNotes and tells them
 * once. addnote appends, dropnote takes sentences back by how they begin, and shownote joins the
 * rest, showing them in a message box or passing each one to a collecting batch; the note ends
 * empty either way.
 */
#include "sections/SectionNote.h"

#include <algorithm>

#include "base/Ui.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "sections/SectionState.h"

namespace corvalis::sections {

void clearnote() { sectionstate().SectionNotes.clear(); }

void addnote(const std::string& sentence)
{
    if (!sentence.empty())
        sectionstate().SectionNotes.push_back(sentence);
}

void dropnote(const std::string& start)
{
    auto& notes = sectionstate().SectionNotes;
    // Matched by prefix; an empty start removes every sentence.
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [&](const std::string& n) { return n.compare(0, start.size(), start) == 0; }),
                notes.end());
}

std::string notetext()
{
    std::string out;
    for (const std::string& s : sectionstate().SectionNotes)
        out += (out.empty() ? "" : "\n") + s;
    return out;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

void shownote()
{
    const std::string text = notetext();
    // The text is joined before the list is taken, so the list is emptied even when nothing is
    // shown.
    const std::vector<std::string> sentences = std::move(sectionstate().SectionNotes);
    clearnote();
    if (text.empty())
        return;
    // A batch print lists them at its end, under the document, as it does a log's.
    if (logpage().CollectingNotPrinted > 0) {
        for (const std::string& s : sentences)
            tellNotPrinted(s);
        return;
    }
    ui::msgbox(text);
}

} // namespace corvalis::sections
