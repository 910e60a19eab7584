#include "sections/SectionNote.h"

#include "base/Ui.h"
#include "sections/SectionState.h"

namespace corvalis::sections {

void clearnote() { sectionstate().SectionNotes.clear(); }

void addnote(const std::string& sentence)
{
    if (!sentence.empty())
        sectionstate().SectionNotes.push_back(sentence);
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
    clearnote();
    if (!text.empty())
        ui::msgbox(text);
}

} // namespace corvalis::sections
