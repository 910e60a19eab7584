/*
 * Counts the page's text objects that end in the cut mark and lists, as they show, those whose
 * remaining text appears in no message.
 */
#include "tests/support/CutTexts.h"

#include "base/Encoding.h"
#include "platform/canvas/Drawing.h"

namespace corvalis::test {

CutTexts cutTextsOf(const canvas::Drawing& page, const std::vector<std::string>& messages)
{
    // As a person reads them: document text and the system's names alike.
    std::string said;
    for (const std::string& m : messages)
        said += shownText(m) + "\n";
    CutTexts found;
    for (const canvas::Object& o : page.objects()) {
        if (o.type != canvas::ObjectType::Text || o.text.size() < 2 || o.text.back() != '\x85')
            continue;
        ++found.printedCut;
        // The mark is cut off before the search, and messages and page text both pass through
        // shownText, so each side is compared in the same form.
        const std::string kept = shownText(o.text.substr(0, o.text.size() - 1));
        if (said.find(kept) == std::string::npos)
            found.unnamed.push_back(kept);
    }
    return found;
}

} // namespace corvalis::test
