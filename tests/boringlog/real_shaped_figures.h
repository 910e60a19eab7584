#pragma once
// What the real-shaped logs' check counts: the texts of a document by owner, and the
// figures of a log, a scale or a whole run (words printed, named and lost; placements
// that fail; pages below the boring).
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace corvalis::test {

// A text of the document and the words it must show.
enum class Owner { Description, Remarks, WellNotes, GeneralNotes, Title };

struct TextUnit {
    Owner owner = Owner::Description;
    std::string name;
    float depth = -1;                 // where it belongs, for texts by depth
    int row = 0;                      // lithology row of a description
    std::vector<std::string> words;   // UTF-8
    bool named = false;               // the message says it is not printed whole
    int namedWords = -1;              // ... and how many of its words it leaves out (-1: not said)
    float bottom = -1;                // a description's layer bottom: its depth range is top-bottom
};

// Counts by text kind: words printed in order, not printed but named, lost.
struct Figures {
    std::map<Owner, std::array<int, 3>> words;
    int descriptions = 0;
    int strayDescriptions = 0;   // first line outside its band, not joined by its contact line
    int rangedDescriptions = 0;  // ... begun with its depth range instead
    int closeContacts = 0;       // pairs of contact lines closer than 1 pt
    int titlesOutside = 0;       // title texts crossing their box or the frame
    int pages = 0;
    int logs = 0;
    int leftOutWithPaper = 0;    // descriptions named while the last page had paper below the text
    int describedLeftOut = 0;    // descriptions with words named
    int blankPages = 0;          // pages below the boring's deepest data
    int runOnPages = 0;          // ... that carry descriptions on
    int remarkBlocks = 0;        // remark blocks whose first line is printed
    int remarksLed = 0;          // ... begun with their depth and led to it
    int remarksAway = 0;         // ... more than a line from their depth without both
    int remarksNamed = 0;        // remark blocks named as not printed whole
    int remarksNamedWithRoom = 0;  // ... while the last page's remarks column had room for a line
    int awayUnranged = 0;        // descriptions begun on a page without their layer's top, without their range
    int scaleTooDeep = 0;        // pages whose depth scale shows a depth past the deepest data and a page
    int runOnUnsaid = 0;         // pages below the boring that do not say what they continue
    int messages = 0;            // logs with a message
    int outsideUnranged = 0;     // descriptions whose first line stands outside their layer's band, without their range
    int continuedMarked = 0;     // texts going on from one page to the next, begun there with their depth and the mark
    int continuedUnmarked = 0;   // ... without them
    int continuations = 0;       // well-note parts ending "(continued on page N)"
    int backwardContinuations = 0;   // ... whose N is not the next page
    int labLabels = 0;           // laboratory numbers of the logs' samples
    int labWhole = 0;            // ... printed whole
    int labCut = 0;              // ... printed cut or not printed (named or not)
    int labAlike = 0;            // different numbers printed alike on one log
    int labUnnamed = 0;          // numbers cut or not printed that the message does not name
    int unshownLogs = 0;         // logs whose file holds well data the log has no column for
    int unshownUnsaid = 0;       // ... whose message does not say so

    int lost() const
    {
        int n = 0;
        for (const auto& [owner, w] : words)
            n += w[2];
        return n;
    }
    Figures& operator+=(const Figures& o)
    {
        for (const auto& [owner, w] : o.words)
            for (size_t k = 0; k < 3; ++k)
                words[owner][k] += w[k];
        descriptions += o.descriptions;
        strayDescriptions += o.strayDescriptions;
        rangedDescriptions += o.rangedDescriptions;
        closeContacts += o.closeContacts;
        titlesOutside += o.titlesOutside;
        pages += o.pages;
        logs += o.logs;
        leftOutWithPaper += o.leftOutWithPaper;
        describedLeftOut += o.describedLeftOut;
        blankPages += o.blankPages;
        runOnPages += o.runOnPages;
        remarkBlocks += o.remarkBlocks;
        remarksLed += o.remarksLed;
        remarksAway += o.remarksAway;
        remarksNamed += o.remarksNamed;
        remarksNamedWithRoom += o.remarksNamedWithRoom;
        awayUnranged += o.awayUnranged;
        scaleTooDeep += o.scaleTooDeep;
        runOnUnsaid += o.runOnUnsaid;
        messages += o.messages;
        outsideUnranged += o.outsideUnranged;
        continuedMarked += o.continuedMarked;
        continuedUnmarked += o.continuedUnmarked;
        continuations += o.continuations;
        backwardContinuations += o.backwardContinuations;
        labLabels += o.labLabels;
        labWhole += o.labWhole;
        labCut += o.labCut;
        labAlike += o.labAlike;
        labUnnamed += o.labUnnamed;
        unshownLogs += o.unshownLogs;
        unshownUnsaid += o.unshownUnsaid;
        return *this;
    }
    std::string summary() const
    {
        static const char* const names[] = {"descriptions", "remarks", "well notes", "general notes", "titles"};
        std::ostringstream out;
        out << logs << " logs, " << pages << " pages;";
        for (const auto& [owner, w] : words)
            out << " " << names[static_cast<int>(owner)] << " " << w[0] << " in order / " << w[1] << " named / " << w[2]
                << " lost;";
        out << " " << strayDescriptions << " of " << descriptions << " descriptions not traceable (" << rangedDescriptions
            << " begun with their depth range), " << closeContacts
            << " contact lines closer than 1 pt, " << titlesOutside << " titles outside their box; " << describedLeftOut
            << " descriptions left out (" << leftOutWithPaper << " where the last page had paper); remark blocks "
            << remarkBlocks << " (" << remarksLed << " begun with their depth and led, " << remarksAway
            << " away from their depth unmarked; " << remarksNamed << " named, " << remarksNamedWithRoom
            << " of them while the column had room); " << awayUnranged
            << " descriptions begun on a page without their layer's top and without their range; " << blankPages
            << " pages without data, " << runOnPages << " carrying descriptions on below the boring ("
            << runOnUnsaid << " not saying what they continue), " << scaleTooDeep
            << " with a depth scale past the data; " << messages << " logs with a message; " << outsideUnranged
            << " descriptions outside their layer's band without their range; continued texts " << continuedMarked
            << " marked / " << continuedUnmarked << " unmarked; well-note continuations " << continuations << " ("
            << backwardContinuations << " not naming the next page)";
        if (labLabels > 0)
            out << "; laboratory numbers " << labLabels << " (" << labWhole << " whole, " << labCut << " cut or left out, "
                << labAlike << " printed alike, " << labUnnamed << " cut and not named)";
        if (unshownLogs > 0)
            out << "; " << unshownLogs << " logs with well data and no well column (" << unshownUnsaid << " not said)";
        return out.str();
    }
    // Of the description words, the share named in the message.
    double namedShare() const
    {
        const auto it = words.find(Owner::Description);
        if (it == words.end())
            return 0;
        const int all = it->second[0] + it->second[1] + it->second[2];
        return all > 0 ? double(it->second[1]) / all : 0;
    }
};

} // namespace corvalis::test
