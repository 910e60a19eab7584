#pragma once
// Printing a real-shaped log to PDF and reading it back text by text. Every page is
// kept as built (its objects, depth range and the places of its columns and boxes);
// the PDF's words are read per column or box in reading order and matched in order
// against each text of the document. Also the placement of each description against
// its layer, on the page's objects.
#include "boringlog/LogHooks.h"
#include "boringlog/LogPage.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "platform/canvas/Renderer.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/boringlog/real_shaped_figures.h"
#include "tests/boringlog/whole_page_fixture.h"
#include "tests/support/RealShapedLog.h"

#include <QRectF>
#include <QStandardPaths>

#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace corvalis::test {

class RealShapedPagesTest : public WholePageTest {
protected:
    void SetUp() override
    {
        WholePageTest::SetUp();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
    }

    // Holes per scale: a few in CI; CORVALIS_REAL_LOGS asks for more.
    static int holesPerScale()
    {
        const char* env = std::getenv("CORVALIS_REAL_LOGS");
        return env && std::atoi(env) > 0 ? std::atoi(env) : 10;
    }

    // A page as it was built.
    struct PageShot {
        PageSpan span;
        float vertScale = 0;
        std::vector<canvas::Object> objects;
        std::map<Owner, std::vector<QRectF>> regions;   // canvas units
        double descLeft = 0, descRight = 0, bodyTop = 0, bodyBottom = 0;
        QRectF frame;
        double remarksLeft = 0, remarksTop = 0;   // the remarks column's data origin
        bool runOn = false;                       // below the boring, carrying its text on
        QRectF scale;                             // the depth scale column
    };

    static const std::string& ellipsis()
    {
        static const std::string e = "\xE2\x80\xA6";
        return e;
    }

    static std::vector<std::string> wordsOf(const std::string& modelText)
    {
        std::istringstream in(cp1252ToUtf8(modelText));
        std::vector<std::string> out;
        for (std::string w; in >> w;)
            out.push_back(w);
        return out;
    }

    // Stored memo lines back into their text: the blanks of the breaks are in the lines;
    // a paragraph mark ends a word.
    template <typename Lines>
    static std::string joinedLines(const Lines& lines, int from, int to)
    {
        std::string text;
        for (int i = from; i <= to; ++i) {
            std::string line = lines[static_cast<size_t>(i)];
            const bool paragraph = !line.empty() && line.back() == Pilcrow;
            std::erase(line, Pilcrow);
            text += line + (paragraph ? " " : "");
        }
        return text;
    }

    static int partStarting(const char* prefix)
    {
        const BoringTables& b = bor();
        for (int i = 1; i <= b.ReportPartCount; ++i)
            if (UCase(b.ReportParts[static_cast<size_t>(i)][ReportPartField::Keyword]).rfind(prefix, 0) == 0)
                return i;
        return 0;
    }

    // The texts of the open boring by owner, in the order they are printed.
    static std::vector<TextUnit> textUnits()
    {
        const BoringTables& b = bor();
        std::vector<TextUnit> units;
        for (int i = 1; i <= b.LithLayerCount; ++i) {
            TextUnit u{Owner::Description, "", static_cast<float>(Val(b.LithLayers[i][LithField::Top])), i, {}, false};
            u.name = "description of layer " + std::to_string(i) + " at " + Trim(StrSingle(u.depth));
            u.words = wordsOf(b.LithLayers[i][LithField::Description]);
            if (i < b.LithLayerCount)
                u.bottom = static_cast<float>(Val(b.LithLayers[i + 1][LithField::Top]));
            units.push_back(u);
        }
        for (int i = 1; i <= b.RemarkLineCount;) {
            const std::string& marker = b.RemarkLines[static_cast<size_t>(i)];
            int end = i + 1;
            while (end <= b.RemarkLineCount && (b.RemarkLines[static_cast<size_t>(end)].empty() ||
                                                b.RemarkLines[static_cast<size_t>(end)][0] != '-'))
                ++end;
            if (!marker.empty() && marker[0] == '-') {
                TextUnit u{Owner::Remarks, "", -static_cast<float>(Val(marker)), 0, {}, false};
                u.name = "remark at " + Trim(StrSingle(u.depth));
                u.words = wordsOf(joinedLines(b.RemarkLines, i + 1, end - 1));
                units.push_back(u);
            }
            i = end;
        }
        // A log without a well column keeps its notes unprinted (its dialog says so).
        if (partStarting("WELL C"))
            units.push_back({Owner::WellNotes, "well construction notes", -1, 0,
                             wordsOf(joinedLines(b.WellConNotes, 1, b.WellConNoteCount)), false});
        std::string notes;
        for (int i = 1; i <= 10; ++i) {
            const std::string& n = b.GenNotes[static_cast<size_t>(i)];
            notes += n.substr(0, n.find(Pilcrow)) + (n.find(Pilcrow) != std::string::npos ? " " : "");
        }
        units.push_back({Owner::GeneralNotes, "general notes", -1, 0, wordsOf(notes), false});
        units.push_back({Owner::Title, "log title", -1, 0, wordsOf(logTitleText()), false});
        return units;
    }

    // Which texts the message names as not printed whole, and how many words of each:
    // a sentence "The descriptions of the layers at 9.1 m (the last 12 of its 40 words)
    // and 9.6 m (all 18 words) are not printed" names two; a remark sentence likewise.
    static void markNamed(std::vector<TextUnit>& units, const std::string& message)
    {
        // depth text -> words said to be left out, of the sentences beginning with head.
        // depth text -> (words left out, words) of each text named at that depth (two
        // remarks at one layer top are told apart by their words).
        auto namedBy = [&message](std::initializer_list<const char*> heads) {
            std::map<std::string, std::vector<std::pair<int, int>>> out;
            for (const char* head : heads)
                for (size_t at = message.find(head); at != std::string::npos; at = message.find(head, at + 1)) {
                    const size_t end = message.find(" not printed", at);
                    const std::string sentence = message.substr(at, end == std::string::npos ? std::string::npos : end - at);
                    static const std::regex item(
                        R"re(([0-9.-]+)(?: m| ft)? \((?:the last (\d+) of its (\d+) words?|all (\d+) words?)\))re");
                    for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), item);
                         it != std::sregex_iterator(); ++it)
                        out[(*it)[1]].emplace_back(std::stoi((*it)[2].matched ? (*it)[2].str() : (*it)[4].str()),
                                                   std::stoi((*it)[3].matched ? (*it)[3].str() : (*it)[4].str()));
                }
            return out;
        };
        auto descriptions = namedBy({"descriptions of the layers at ", "description of the layer at "});
        auto remarks = namedBy({"for the remarks at ", "for the remark at "});
        // The named text at depth d with this many words; taken, so that it names one text.
        // What a column leaves out is the end of its flow: of two texts at one depth with
        // as many words, the later one is named first (the units are taken last first).
        auto take = [](std::map<std::string, std::vector<std::pair<int, int>>>& named, const std::string& d,
                       const TextUnit& u) {
            const auto it = named.find(d);
            if (it == named.end())
                return -1;
            auto& texts = it->second;
            for (auto t = texts.rbegin(); t != texts.rend(); ++t)
                if (t->second == static_cast<int>(u.words.size())) {
                    const int left = t->first;
                    texts.erase(std::next(t).base());
                    return left;
                }
            return texts.empty() ? -1 : -2;   // named there, with another count
        };
        for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
            TextUnit& u = *unit;
            // Depths as messages write them: with the zero before the point.
            std::string d = Trim(StrSingle(u.depth));
            if (d.rfind(".", 0) == 0)
                d.insert(0, "0");
            switch (u.owner) {
            case Owner::Description:
                if (const int left = take(descriptions, d, u); left != -1) {
                    u.named = true;
                    u.namedWords = std::max(left, 0);
                } else {
                    // A description longer than a layer keeps: said by its lines.
                    u.named = message.find("layer at " + d + " is longer") != std::string::npos ||
                              message.find("layer at " + d + " m is longer") != std::string::npos;
                }
                break;
            case Owner::Remarks:
                if (const int left = take(remarks, d, u); left != -1) {
                    u.named = true;
                    u.namedWords = std::max(left, 0);
                }
                break;
            case Owner::WellNotes: u.named = message.find("well construction notes") != std::string::npos; break;
            case Owner::GeneralNotes: u.named = message.find("general notes") != std::string::npos; break;
            case Owner::Title: u.named = message.find("log title") != std::string::npos; break;
            }
        }
    }

    // The column of report part n: its width, from the body's top to the column's bottom.
    static QRectF columnRegion(int part, double bodyBottom)
    {
        const LogPageState& lp = logpage();
        const double left = lp.ColumnOriginX[static_cast<size_t>(part)];
        const double width = Val(bor().ReportParts[static_cast<size_t>(part)][ReportPartField::Width]) * 600;
        const double top = lp.ColumnOriginY[static_cast<size_t>(part)];
        return QRectF(left, top - 0.05 * 600, width, bodyBottom - top + 0.05 * 600);
    }

    // The box of the header slot holding item code, slots wide.
    static std::vector<QRectF> slotBoxes(std::initializer_list<int> codes, double slotsWide)
    {
        const LogPageState& lp = logpage();
        std::vector<QRectF> out;
        for (int i = 1; i <= 12; ++i)
            for (const int code : codes)
                if (lp.HeaderSlotItems[static_cast<size_t>(i)] == code) {
                    const double x = lp.ColumnOriginX[LogPageState::FrameSlot] + lp.HeaderSlotX[static_cast<size_t>(i)] * 600;
                    const double y = lp.ColumnOriginY[LogPageState::FrameSlot] - lp.HeaderSlotY[static_cast<size_t>(i)] * 600;
                    const double w = (code == 12 ? 2.4 : slotsWide) * 600;
                    out.emplace_back(x, y, w, 0.75 * 600);
                }
        return out;
    }

    static PageShot shootPage()
    {
        const LogPageState& lp = logpage();
        PageShot s;
        s.span = {lp.PageTopDepth, lp.PageBotDepth};
        s.vertScale = lp.VertScale;
        s.objects = mainCanvas().objects();
        s.runOn = lp.isRunOnPage(docstate().CurrentPage);
        const double frameTop = lp.ColumnOriginY[LogPageState::FrameSlot];
        const double frameLeft = lp.ColumnOriginX[LogPageState::FrameSlot];
        s.frame = QRectF(frameLeft, frameTop, 7.2 * 600, 9.6 * 600);
        s.bodyBottom = frameTop + (lp.HeaderHeight + lp.BodyHeight) * 600;
        if (const int des = partStarting("DES")) {
            const QRectF r = columnRegion(des, s.bodyBottom);
            s.regions[Owner::Description] = {r};
            s.descLeft = r.left();
            s.descRight = r.right();
            s.bodyTop = lp.ColumnOriginY[static_cast<size_t>(des)];
        }
        if (const int scale = partStarting("DEP"))
            s.scale = columnRegion(scale, s.bodyBottom);
        if (const int rem = partStarting("REM")) {
            s.regions[Owner::Remarks] = {columnRegion(rem, s.bodyBottom)};
            s.remarksLeft = lp.ColumnOriginX[static_cast<size_t>(rem)];
            s.remarksTop = lp.ColumnOriginY[static_cast<size_t>(rem)];
        }
        if (const int well = partStarting("WELL C"))
            s.regions[Owner::WellNotes] = {columnRegion(well, s.bodyBottom)};
        s.regions[Owner::GeneralNotes] = slotBoxes({10, 11}, 4.8);
        s.regions[Owner::Title] = slotBoxes({3, 12}, 4.8);
        return s;
    }

    // The words of a page inside a region (canvas units), in reading order: by lines
    // from the top, each line from the left.
    static std::vector<std::string> wordsIn(const std::vector<WordBox>& page, const QRectF& region)
    {
        std::vector<std::string> out;
        for (const WordBox& w : boxesIn(page, region))
            out.push_back(w.word);
        return out;
    }
    static std::vector<WordBox> boxesIn(const std::vector<WordBox>& page, const QRectF& region)
    {
        const double left = canvasToPoints(region.left()), right = canvasToPoints(region.right());
        const double top = canvasToPoints(region.top()), bottom = canvasToPoints(region.bottom());
        std::vector<const WordBox*> inside;
        for (const WordBox& w : page) {
            const double x = (w.xMin + w.xMax) / 2, y = (w.yMin + w.yMax) / 2;
            if (x >= left && x <= right && y >= top && y <= bottom)
                inside.push_back(&w);
        }
        // Lines: words whose middles lie within 2 pt of each other.
        std::stable_sort(inside.begin(), inside.end(),
                         [](const WordBox* a, const WordBox* b) { return a->yMin + a->yMax < b->yMin + b->yMax; });
        std::vector<std::vector<const WordBox*>> lines;
        for (const WordBox* w : inside) {
            const double y = (w->yMin + w->yMax) / 2;
            if (lines.empty() || y - (lines.back().front()->yMin + lines.back().front()->yMax) / 2 > 2)
                lines.emplace_back();
            lines.back().push_back(w);
        }
        std::vector<WordBox> out;
        for (auto& line : lines) {
            std::stable_sort(line.begin(), line.end(), [](const WordBox* a, const WordBox* b) { return a->xMin < b->xMin; });
            for (const WordBox* w : line)
                out.push_back(*w);
        }
        return out;
    }

    struct StreamWord {
        std::string word;
        int page = 0;
        double y = 0;   // the middle of its box, points from the paper's top
        // A word broken over two lines with a hyphen is read as one: as printed
        // ("medium-dense,", its own hyphen) and without the hyphen of the break.
        std::string unbroken;
    };

    static bool sameWord(std::string printed, const std::string& word)
    {
        while (printed.size() > ellipsis().size() &&
               printed.compare(printed.size() - ellipsis().size(), ellipsis().size(), ellipsis()) == 0)
            printed.erase(printed.size() - ellipsis().size());
        return printed == word;
    }
    static bool sameWord(const StreamWord& printed, const std::string& word)
    {
        return sameWord(printed.word, word) || (!printed.unbroken.empty() && sameWord(printed.unbroken, word));
    }

    // The words of a column's page in reading order, a word that ends a line in a
    // hyphen joined with the first of the next line.
    static void joinBrokenWords(std::vector<StreamWord>& words)
    {
        std::vector<StreamWord> out;
        for (size_t i = 0; i < words.size(); ++i) {
            StreamWord w = words[i];
            if (w.word.size() > 1 && w.word.back() == '-' && i + 1 < words.size() && words[i + 1].page == w.page &&
                words[i + 1].y > w.y + 3) {
                w.unbroken = w.word.substr(0, w.word.size() - 1) + words[i + 1].word;
                w.word += words[++i].word;
            }
            out.push_back(std::move(w));
        }
        words = std::move(out);
    }

    // Matches a text's words in order from the cursor of a stream. A word not found
    // where it is due counts as named or lost; stream words standing in between (a
    // text out of place) are passed over only where the text goes on right after
    // them, and counted as strays.
    struct Match {
        int printed = 0, named = 0, lost = 0, strays = 0;
        int firstPage = -1;
        double firstY = 0;   // of the first word printed
        bool led = false;    // begun with its depth (range) before its words
        int contMarked = 0;     // parts on a later page begun with the depth (range) and "(cont.):"
        int contUnmarked = 0;   // ... begun without them
        std::vector<std::string> lostWords;
        std::string context;   // the printed words where the first one went missing
    };
    // Whether the words at the cursor are the depth a text begins with where it cannot
    // stand at it: "9.6 m:" for a remark, "0.3-0.4 m:" for a description, the numbers
    // those of its own depth (range).
    static bool depthLeadAt(const std::vector<StreamWord>& stream, size_t cursor, const TextUnit& t)
    {
        if (cursor + 1 >= stream.size() || stream[cursor + 1].word != "m:")
            return false;
        const std::string& w = stream[cursor].word;
        auto near = [](const std::string& text, float depth) {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            return end != text.c_str() && *end == 0 && std::abs(v - depth) < 0.006;
        };
        if (t.owner == Owner::Remarks || (t.owner == Owner::Description && t.bottom < 0))
            return near(w, t.depth);
        const size_t dash = w.find('-', 1);
        return t.bottom >= 0 && dash != std::string::npos && near(w.substr(0, dash), t.depth) &&
               near(w.substr(dash + 1), t.bottom);
    }

    // Whether the words at the cursor are the lead a text's part on a later page begins
    // with: its depth (range), "m" and "(cont.):"; 3 words, else 0.
    static size_t contLeadAt(const std::vector<StreamWord>& stream, size_t cursor, const TextUnit& t)
    {
        if (cursor + 2 >= stream.size() || stream[cursor + 1].word != "m" || stream[cursor + 2].word != "(cont.):")
            return 0;
        const std::vector<StreamWord> lead = {stream[cursor], {"m:", stream[cursor].page, stream[cursor].y}};
        return depthLeadAt(lead, 0, t) ? 3 : 0;
    }

    // Skips a continuation lead at the cursor; counts a text's part on a later page by
    // whether it was begun with one (page: of the text's word matched last).
    static void passContinuation(const std::vector<StreamWord>& stream, size_t& cursor, const TextUnit& t, Match& m,
                                 int lastPage)
    {
        while (cursor < stream.size() && stream[cursor].word == ellipsis())
            ++cursor;
        const size_t lead = contLeadAt(stream, cursor, t);
        const int page = cursor < stream.size() ? stream[cursor].page : -1;
        if (lead > 0) {
            ++m.contMarked;
            cursor += lead;
        } else if (lastPage >= 0 && page > lastPage) {
            ++m.contUnmarked;
        }
    }

    static Match matchText(const std::vector<StreamWord>& stream, size_t& cursor, const TextUnit& t)
    {
        Match m;
        int lastPage = -1;   // of the text's word matched last
        if (depthLeadAt(stream, cursor, t)) {
            m.led = true;
            m.firstPage = stream[cursor].page;
            m.firstY = stream[cursor].y;
            cursor += 2;
        }
        // A text the message names may not be printed at all: its first words alone
        // may stand for another text's (the same soil group) only when more follow.
        // A text the message names with its count: the words before those must be
        // printed in order, and nothing of it after them.
        if (t.named && t.namedWords >= 0) {
            const size_t printed = t.words.size() - std::min(t.words.size(), static_cast<size_t>(t.namedWords));
            for (size_t k = 0; k < t.words.size(); ++k) {
                while (k < printed && cursor < stream.size() && stream[cursor].word == ellipsis())
                    ++cursor;
                if (k < printed && k > 0)
                    passContinuation(stream, cursor, t, m, lastPage);
                if (k < printed && cursor < stream.size() && sameWord(stream[cursor], t.words[k])) {
                    if (m.firstPage < 0) {
                        m.firstPage = stream[cursor].page;
                        m.firstY = stream[cursor].y;
                    }
                    lastPage = stream[cursor].page;
                    ++m.printed;
                    ++cursor;
                } else if (k < printed) {
                    ++m.lost;
                    m.lostWords.push_back(t.words[k]);
                } else {
                    ++m.named;
                }
            }
            if (m.lost > 0)
                m.context = " the message names " + std::to_string(t.namedWords) + " words, fewer are printed";
            return m;
        }
        if (t.named) {
            size_t c = cursor;
            for (size_t k = 0; k < std::min<size_t>(6, t.words.size()); ++k, ++c)
                if (c >= stream.size() || !sameWord(stream[c], t.words[k])) {
                    m.named = static_cast<int>(t.words.size());
                    return m;
                }
        }
        for (size_t k = 0; k < t.words.size(); ++k) {
            while (cursor < stream.size() && stream[cursor].word == ellipsis())
                ++cursor;
            if (k > 0)
                passContinuation(stream, cursor, t, m, lastPage);
            if (cursor < stream.size() && sameWord(stream[cursor], t.words[k])) {
                if (m.firstPage < 0) {
                    m.firstPage = stream[cursor].page;
                    m.firstY = stream[cursor].y;
                }
                lastPage = stream[cursor].page;
                ++m.printed;
                ++cursor;
                continue;
            }
            // Stray words before it: the text goes on a little further on (a text the
            // message names may simply stop).
            bool found = false;
            for (size_t skip = 1; !t.named && skip <= 3 && cursor + skip < stream.size() && !found; ++skip)
                if (sameWord(stream[cursor + skip], t.words[k]) &&
                    (k + 1 == t.words.size() ||
                     (cursor + skip + 1 < stream.size() && sameWord(stream[cursor + skip + 1], t.words[k + 1])))) {
                    m.strays += static_cast<int>(skip);
                    cursor += skip;
                    found = true;
                }
            if (found) {
                --k;
                continue;
            }
            if (t.named) {
                ++m.named;
                if (m.lostWords.size() < 3)
                    m.lostWords.push_back(t.words[k]);
            } else {
                ++m.lost;
                m.lostWords.push_back(t.words[k]);
                if (m.context.empty())
                    for (size_t c = cursor >= 5 ? cursor - 5 : 0; c < stream.size() && c < cursor + 8; ++c)
                        m.context += (c == cursor ? " [" : " ") + stream[c].word + (c == cursor ? "]" : "");
            }
        }
        if (m.named > 0)
            m.lostWords.clear();
        return m;
    }

    // A description's first line and its layer: in the band, or below it under its
    // own contact line joined to the layer's top. Contacts closer than 1 pt. Counts into f.
    static void checkPlacement(const PageShot& s, Figures& f, std::vector<bool>& started, const std::string& label)
    {
        const BoringTables& b = bor();
        const double pt = 600.0 / 72;
        auto y = [&s](float depth) { return s.bodyTop + (depth - s.span.top) / s.vertScale * 600; };
        auto rowOf = [](const canvas::Object& o) {
            const std::string g = o.attribute("groupname");
            return g.rfind("USCS-graphic", 0) == 0 && g.size() > 12 ? std::atoi(g.c_str() + 12) : 0;
        };
        struct Seg {
            double x1, y1, x2, y2;
            int row;
        };
        std::vector<Seg> segs;
        for (const canvas::Object& o : s.objects)
            if (o.type == canvas::ObjectType::Line && o.attribute("objname") == "USCS-graphic") {
                const std::vector<canvas::Point> p = o.placedPoints();
                // The lithology columns beside it draw their contacts under the same name.
                if (p.size() == 2 && std::min(p[0].x, p[1].x) >= s.descLeft - 1 && std::max(p[0].x, p[1].x) <= s.descRight + 1)
                    segs.push_back({double(p[0].x), double(p[0].y), double(p[1].x), double(p[1].y), rowOf(o)});
            }
        // Contact lines across the column (not its edges): the horizontal lines of a
        // layer at one height, a short-dash line's dashes taken together.
        std::vector<Seg> across;
        for (const Seg& g : segs) {
            if (std::abs(g.y1 - g.y2) >= 1 || g.row == 0)
                continue;
            auto same = std::find_if(across.begin(), across.end(),
                                     [&g](const Seg& a) { return a.row == g.row && std::abs(a.y1 - g.y1) < 1; });
            if (same == across.end()) {
                across.push_back({std::min(g.x1, g.x2), g.y1, std::max(g.x1, g.x2), g.y1, g.row});
            } else {
                same->x1 = std::min({same->x1, g.x1, g.x2});
                same->x2 = std::max({same->x2, g.x1, g.x2});
            }
        }
        std::erase_if(across, [&s](const Seg& a) { return a.x2 - a.x1 < (s.descRight - s.descLeft) / 2; });
        // Lines of different layers (contact lines and their connectors) closer than
        // 1 pt anywhere.
        auto pointToSeg = [](double px, double py, const Seg& g) {
            const double dx = g.x2 - g.x1, dy = g.y2 - g.y1, len = dx * dx + dy * dy;
            const double t = len > 0 ? std::clamp(((px - g.x1) * dx + (py - g.y1) * dy) / len, 0.0, 1.0) : 0.0;
            return std::hypot(px - (g.x1 + t * dx), py - (g.y1 + t * dy));
        };
        auto gap = [&](const Seg& a, const Seg& c) {
            return std::min({pointToSeg(a.x1, a.y1, c), pointToSeg(a.x2, a.y2, c), pointToSeg(c.x1, c.y1, a),
                             pointToSeg(c.x2, c.y2, a)});
        };
        std::set<std::pair<int, int>> close;
        for (size_t i = 0; i < segs.size(); ++i)
            for (size_t j = i + 1; j < segs.size(); ++j) {
                const Seg& a = segs[i];
                const Seg& c = segs[j];
                if (a.row == 0 || c.row == 0 || a.row == c.row || gap(a, c) >= pt - 0.5)
                    continue;
                if (close.insert({std::min(a.row, c.row), std::max(a.row, c.row)}).second) {
                    ++f.closeContacts;
                    ADD_FAILURE() << label << ": the contact lines of rows " << a.row << " and " << c.row << " run "
                                  << gap(a, c) / pt << " pt apart: (" << a.x1 << "," << a.y1 << ")-(" << a.x2 << ","
                                  << a.y2 << ") and (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
                }
            }

        for (const canvas::Object& o : s.objects) {
            if (o.type != canvas::ObjectType::Text || o.attribute("objname") != "USCS-graphic" || Trim(o.text).empty() ||
                o.textAnchor().x < s.descLeft || o.textAnchor().x > s.descRight)
                continue;
            const int row = rowOf(o);
            if (row <= 0 || row >= b.LithLayerCount || started[static_cast<size_t>(row)])
                continue;
            started[static_cast<size_t>(row)] = true;
            ++f.descriptions;
            const QRectF ink = canvas::textExtent(o);
            const float top = static_cast<float>(Val(b.LithLayers[row][LithField::Top]));
            const float next = static_cast<float>(Val(b.LithLayers[row + 1][LithField::Top]));
            // Begun on a page that does not show its layer's top (a later page, or one
            // below the boring): it must begin with its depth range.
            if (s.runOn || top < s.span.top - 1e-3f || top > s.span.bottom + 1e-3f) {
                const std::vector<std::string> first = wordsOf(o.text);
                TextUnit u;
                u.owner = Owner::Description;
                u.depth = top;
                u.bottom = next;
                if (first.size() < 2 || !depthLeadAt({{first[0], 0, 0}, {first[1], 0, 0}}, 0, u)) {
                    ++f.awayUnranged;
                    ADD_FAILURE() << label << ": the description of row " << row << " (" << top << "-" << next
                                  << ") begins on a page of " << s.span.top << "-" << s.span.bottom
                                  << (s.runOn ? " below the boring" : "") << " without its depth range: '" << o.text
                                  << "'";
                }
            }
            // A first line whose middle stands outside its layer's band (on this page:
            // above its top or below its bottom) begins with its depth range.
            {
                const std::vector<std::string> first = wordsOf(o.text);
                TextUnit u;
                u.owner = Owner::Description;
                u.depth = top;
                u.bottom = next;
                const double middle = (ink.top() + ink.bottom()) / 2;
                const bool outside = middle < y(std::max(top, s.span.top)) - 1 || middle > y(next) + 1;
                if (outside && !(first.size() >= 2 && depthLeadAt({{first[0], 0, 0}, {first[1], 0, 0}}, 0, u))) {
                    ++f.outsideUnranged;
                    ADD_FAILURE() << label << ": the description of row " << row << " (" << top << "-" << next
                                  << ") begins outside its band, " << (middle - y(top)) / 600 * s.vertScale
                                  << " depth units below its top, without its depth range: '" << o.text << "'";
                }
            }
            // Its band, as far as it lies on this page (a layer crossing the page's top
            // goes on below it).
            if (next > s.span.top && ink.top() >= y(std::max(top, s.span.top)) - 2 && ink.bottom() <= y(next) + 2)
                continue;
            // Its own contact line just above it, at the layer's top or joined to it
            // (to the page's top when the layer lies on the page before) at both edges.
            const double from = y(std::max(top, s.span.top));
            bool joined = false;
            for (const Seg& g : across) {
                if (g.row != row || g.y1 > ink.top() + 2 || g.y1 < ink.top() - 0.16 * 600)
                    continue;
                if (std::abs(g.y1 - from) < 2) {
                    joined = true;
                    break;
                }
                // A connector from the layer's depth (in the gutter: at the page's top
                // it comes in part way across) to the line's end at this edge.
                auto reaches = [&](double edge) {
                    const double lineEnd = std::abs(g.x1 - edge) < std::abs(g.x2 - edge) ? g.x1 : g.x2;
                    auto near = [&](double x, double y, double tx, double ty) {
                        return std::abs(x - tx) < 3 && std::abs(y - ty) < 3;
                    };
                    auto atDepth = [&](double x, double y) {
                        return std::abs(y - from) < 3 && std::abs(x - edge) <= std::abs(lineEnd - edge) + 1;
                    };
                    return std::any_of(segs.begin(), segs.end(), [&](const Seg& c) {
                        return c.row == row && ((near(c.x2, c.y2, lineEnd, g.y1) && atDepth(c.x1, c.y1)) ||
                                                (near(c.x1, c.y1, lineEnd, g.y1) && atDepth(c.x2, c.y2)));
                    });
                };
                joined = reaches(s.descLeft) && reaches(s.descRight);
                if (joined)
                    break;
            }
            const bool noLine = UCase(b.LithLayers[row][LithField::LineType]).rfind("N", 0) == 0;
            // Or it begins with its own depth range.
            TextUnit u;
            u.owner = Owner::Description;
            u.depth = top;
            u.bottom = next;
            const std::vector<std::string> first = wordsOf(o.text);
            const bool ranged = first.size() >= 2 && depthLeadAt({{first[0], 0, 0}, {first[1], 0, 0}}, 0, u);
            f.rangedDescriptions += ranged && !joined ? 1 : 0;
            if (!joined && !noLine && !ranged) {
                ++f.strayDescriptions;
                ADD_FAILURE() << label << ": the description of row " << row << " (at " << top
                              << ") starts outside its band with no contact line of its own: '" << o.text << "'";
            }
        }
    }

    // Texts of a box that every page shows (notes, titles): whole on each page.
    static void checkEveryPage(const std::vector<std::vector<WordBox>>& pdfPages, const std::vector<PageShot>& shots,
                               const TextUnit& t, Figures& f, const std::string& label)
    {
        for (size_t p = 0; p < shots.size() && p < pdfPages.size(); ++p) {
            for (const QRectF& box : shots[p].regions.at(t.owner)) {
                std::vector<StreamWord> stream;
                for (const std::string& w : wordsIn(pdfPages[p], box))
                    stream.push_back({w, static_cast<int>(p)});
                size_t cursor = 0;
                const Match m = matchText(stream, cursor, t);
                auto& w = f.words[t.owner];
                w[0] += m.printed;
                w[1] += m.named;
                w[2] += m.lost;
                if (m.lost > 0)
                    ADD_FAILURE() << label << " page " << p + 1 << ": the " << t.name << " lost "
                                  << ::testing::PrintToString(m.lostWords);
            }
        }
    }

    // The words of the line a page below the boring begins with ("Descriptions continued
    // from page 2", "Descriptions and remarks continued from page 2"), page p (0 the
    // first); 0 when it does not begin so.
    static size_t runOnHeadWords(const std::vector<WordBox>& boxes, size_t p)
    {
        if (boxes.empty())
            return 0;
        const double y = (boxes.front().yMin + boxes.front().yMax) / 2;
        size_t n = 0;
        std::string line;
        for (; n < boxes.size() && std::abs((boxes[n].yMin + boxes[n].yMax) / 2 - y) < 2; ++n)
            line += (n == 0 ? "" : " ") + boxes[n].word;
        const std::string tail = " continued from page " + std::to_string(p);
        const bool says = (line.rfind("Descriptions", 0) == 0) && line.size() > tail.size() &&
                          line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
        return says ? n : 0;
    }

    // The well-construction column's words without the items at its top (every page
    // shows them); the notes follow.
    static std::vector<std::string> withoutWellItems(std::vector<std::string> words)
    {
        size_t cut = 0;
        const BoringTables& b = bor();
        for (int i = 1; i <= b.WellConItemCount; ++i) {
            const std::string& text = b.WellConItems[i][WellConField::Text];
            std::string item = b.WellConItems[i][WellConField::Prompt];
            if (UCase(text) != "HEADING")
                item += " : " + text;
            for (const std::string& w : wordsOf(item))
                for (size_t k = cut; k < words.size() && k < cut + 4; ++k)
                    if (sameWord(words[k], w) || (w == ":" && words[k].rfind(":", 0) == 0)) {
                        cut = k + 1;
                        break;
                    }
        }
        words.erase(words.begin(), words.begin() + static_cast<long>(cut));
        return words;
    }

    // The words of a column's texts page after page, in reading order: one stream that
    // runs on from page to page, or one a page where every page shows the same text
    // (well-construction notes that each page's box holds).
    static std::vector<std::vector<StreamWord>> columnStreams(Owner owner, const std::vector<PageShot>& shots,
                                                              const std::vector<std::vector<WordBox>>& pdfPages,
                                                              const std::vector<TextUnit>& units, Figures* f = nullptr)
    {
        std::vector<StreamWord> all;
        for (size_t p = 0; p < shots.size() && p < pdfPages.size(); ++p) {
            if (!shots[p].regions.count(owner))
                continue;
            std::vector<WordBox> boxes = boxesIn(pdfPages[p], shots[p].regions.at(owner).front());
            // A page below the boring begins with the line that says what it continues.
            if (owner == Owner::Description && shots[p].runOn)
                boxes.erase(boxes.begin(), boxes.begin() + static_cast<long>(runOnHeadWords(boxes, p)));
            if (owner == Owner::WellNotes) {
                std::vector<std::string> words;
                for (const WordBox& w : boxes)
                    words.push_back(w.word);
                boxes.erase(boxes.begin(), boxes.begin() + static_cast<long>(words.size() - withoutWellItems(words).size()));
            }
            std::vector<StreamWord> page;
            for (const WordBox& w : boxes)
                page.push_back({w.word, static_cast<int>(p), (w.yMin + w.yMax) / 2, {}});
            joinBrokenWords(page);
            all.insert(all.end(), page.begin(), page.end());
        }
        if (owner == Owner::WellNotes && !all.empty())
            return wellNoteRounds(all, units, f, std::min(shots.size(), pdfPages.size()));
        return {all};
    }

    // The well-construction notes are on every page: all of them where each box holds
    // them (a stream a page); else in parts that run on page after page, each ending in
    // "(continued on page N)" where N is the next page, which holds the next part; a
    // part without it ends a round of parts, which together hold the notes (a stream a
    // round). The last page's part ends a round.
    static std::vector<std::vector<StreamWord>> wellNoteRounds(const std::vector<StreamWord>& all,
                                                               const std::vector<TextUnit>& units, Figures* f,
                                                               size_t pageCount)
    {
        std::vector<std::vector<StreamWord>> pages(std::max(pageCount, static_cast<size_t>(all.back().page) + 1));
        for (const StreamWord& w : all)
            pages[static_cast<size_t>(w.page)].push_back(w);
        std::vector<int> continuedOn(pages.size(), 0);
        for (size_t p = 0; p < pages.size(); ++p) {
            std::vector<StreamWord>& words = pages[p];
            const size_t n = words.size();
            if (n >= 4 && words[n - 4].word == "(continued" && words[n - 3].word == "on" && words[n - 2].word == "page") {
                continuedOn[p] = std::atoi(words[n - 1].word.c_str());
                words.resize(n - 4);
                if (f)
                    ++f->continuations;
                if (continuedOn[p] != static_cast<int>(p) + 2 || p + 1 >= pages.size()) {
                    if (f)
                        ++f->backwardContinuations;
                    ADD_FAILURE() << "the well notes' part on page " << p + 1 << " goes on on page " << continuedOn[p];
                }
            }
        }
        const auto notes = std::find_if(units.begin(), units.end(), [](const TextUnit& t) {
            return t.owner == Owner::WellNotes;
        });
        size_t cursor = 0;
        // Whole on the first page (words named as not printed do not count as shown).
        const Match first = notes == units.end() ? Match{} : matchText(pages[0], cursor, *notes);
        if (notes == units.end() || (first.lost == 0 && first.named == 0 && cursor == pages[0].size()))
            return pages;
        std::vector<std::vector<StreamWord>> streams;
        for (size_t p = 0; p < pages.size();) {
            std::vector<StreamWord>& stream = streams.emplace_back();
            size_t q = p;
            for (; q < pages.size(); ++q) {
                stream.insert(stream.end(), pages[q].begin(), pages[q].end());
                if (continuedOn[q] != static_cast<int>(q) + 2)
                    break;
            }
            p = q + 1;
        }
        return streams;
    }

    // A remark block's first line stands within a line of its depth, or begins with its
    // depth and (on its depth's page) a leader runs from the depth to it.
    static void checkRemarkPlace(const TextUnit& t, const Match& m, const std::vector<PageShot>& shots, Figures& f,
                                 const std::string& label)
    {
        ++f.remarkBlocks;
        int own = -1;
        // Pages share their boundary depth: the later page holds a text there, but for
        // the last page that shows the boring.
        for (size_t q = 0; q < shots.size() && own < 0; ++q)
            if (shots[q].span.top <= t.depth + 1e-3f &&
                (t.depth < shots[q].span.bottom - 1e-3f || q + 1 == shots.size() || shots[q + 1].runOn))
                own = static_cast<int>(q);
        const PageShot& s = shots[static_cast<size_t>(m.firstPage)];
        const double depthY = s.remarksTop + (t.depth - s.span.top) / s.vertScale * 600;   // canvas units
        if (m.firstPage == own && std::abs(m.firstY - canvasToPoints(depthY)) <= 0.12 * 72 + 1.5)
            return;
        bool leader = m.firstPage != own;   // from another page no leader can reach it
        for (const canvas::Object& o : s.objects) {
            if (leader)
                break;
            if (o.type != canvas::ObjectType::Line || o.attribute("objname") != "remarks")
                continue;
            const std::vector<canvas::Point> p = o.placedPoints();
            if (p.size() != 2)
                continue;
            for (int e = 0; e < 2 && !leader; ++e) {
                const canvas::Point a = p[static_cast<size_t>(e)], b = p[static_cast<size_t>(1 - e)];
                leader = std::abs(a.x - s.remarksLeft) < 3 && std::abs(a.y - depthY) < 3 &&
                         std::abs(canvasToPoints(b.y) - m.firstY) < 0.06 * 72 && b.x - a.x > 0.02 * 600 &&
                         b.x - a.x < 0.06 * 600;
            }
        }
        if (m.led && leader) {
            ++f.remarksLed;
            return;
        }
        ++f.remarksAway;
        ADD_FAILURE() << label << ": the " << t.name << " starts on page " << m.firstPage + 1 << " "
                      << m.firstY - canvasToPoints(depthY) << " pt from its depth"
                      << (m.led ? "" : " without its depth") << (leader ? "" : " and without a leader");
    }

    // The free column of a page's remarks, inches: above the first line, between lines
    // beyond a line and a block's gap, and below the last line down to the paper's end
    // (0.1 in above the body's bottom, as the depth columns end).
    static double remarksFreeInches(const PageShot& s)
    {
        std::vector<double> ys;
        for (const canvas::Object& o : s.objects)
            if (o.type == canvas::ObjectType::Text && o.attribute("objname") == "remarks" && !Trim(o.text).empty() &&
                o.textAnchor().x >= s.remarksLeft)
                ys.push_back((o.textAnchor().y - s.remarksTop) / 600);
        const double height = (s.bodyBottom - s.remarksTop) / 600 - 0.1;
        if (ys.empty())
            return height;
        std::sort(ys.begin(), ys.end());
        double free = std::max(0.0, ys.front() - 0.07);
        for (size_t i = 1; i < ys.size(); ++i)
            free += std::max(0.0, ys[i] - ys[i - 1] - 0.12 - 0.05);
        free += std::max(0.0, height - 0.06 - ys.back());
        return free;
    }

    // Matches the owner's texts in order against a stream; each must start on the page
    // whose range holds its depth or on the next, and nothing may be left over.
    static void matchColumn(Owner owner, const std::vector<StreamWord>& stream, const std::vector<TextUnit>& units,
                            const std::vector<PageShot>& shots, Figures& f, const std::string& label)
    {
        size_t cursor = 0;
        for (const TextUnit& t : units) {
            if (t.owner != owner)
                continue;
            const Match m = matchText(stream, cursor, t);
            auto& w = f.words[owner];
            w[0] += m.printed;
            w[1] += m.named;
            w[2] += m.lost + m.strays;
            if (owner != Owner::WellNotes) {
                f.continuedMarked += m.contMarked;
                f.continuedUnmarked += m.contUnmarked;
                if (m.contUnmarked > 0)
                    ADD_FAILURE() << label << ": the " << t.name << " goes on on a later page without its depth and "
                                  << "the mark that it goes on";
            }
            if (m.lost > 0 || m.strays > 0)
                ADD_FAILURE() << label << ": the " << t.name << " lost " << ::testing::PrintToString(m.lostWords)
                              << (m.strays > 0 ? " with stray words before it" : "") << "; printed:" << m.context;
            if (owner == Owner::Remarks && m.firstPage >= 0)
                checkRemarkPlace(t, m, shots, f, label);
            if (owner == Owner::Remarks && m.named > 0) {
                ++f.remarksNamed;
                // Named only where the last page's column is full: its free stretches
                // (above the first line, between blocks beyond their gap, below the
                // last line) do not hold one more line of a block of its own.
                const double free = remarksFreeInches(shots.back());
                if (free > 0.12 + 0.05 + 0.01) {
                    ++f.remarksNamedWithRoom;
                    ADD_FAILURE() << label << ": the " << t.name << " is named while the last page's remarks column has "
                                  << free << " in free";
                }
            }
            if (owner == Owner::Description && m.named > 0) {
                ++f.describedLeftOut;
                // Left out only where the last page's paper is used: its text reaches
                // within two lines of the frame.
                const PageShot& last = shots.back();
                double lowest = 0;
                for (const canvas::Object& o : last.objects)
                    if (o.type == canvas::ObjectType::Text && o.attribute("objname") == "USCS-graphic" &&
                        o.textAnchor().x >= last.descLeft && o.textAnchor().x <= last.descRight)
                        lowest = std::max(lowest, canvas::textExtent(o).bottom());
                if (last.bodyBottom - lowest > 2 * 0.12 * 600) {
                    ++f.leftOutWithPaper;
                    ADD_FAILURE() << label << ": the " << t.name << " is left out while the last page has "
                                  << (last.bodyBottom - lowest) / 600 << " in of paper below the descriptions";
                }
            }
            if (t.depth >= 0 && m.firstPage >= 0) {
                const PageSpan& span = shots[static_cast<size_t>(m.firstPage)].span;
                const bool here = span.top <= t.depth + 1e-3f && t.depth <= span.bottom + 1e-3f;
                const bool before =
                    m.firstPage > 0 && shots[static_cast<size_t>(m.firstPage - 1)].span.top <= t.depth + 1e-3f;
                // Further on, a text run on that far begins with its depth (range).
                const bool later = m.led && shots[static_cast<size_t>(m.firstPage)].span.top >= t.depth;
                EXPECT_TRUE(here || before || later)
                    << label << ": the " << t.name << " starts on page " << m.firstPage + 1;
            }
        }
        std::string rest;
        for (size_t k = cursor; k < stream.size(); ++k)
            if (stream[k].word != ellipsis())
                rest += " " + stream[k].word;
        EXPECT_EQ(rest, "") << label << ": words after the last text in the column";
    }

    // The laboratory numbers the pages print (the LAB NUMBER column's texts, by sample):
    // no two different numbers alike on the log; each number not printed whole anywhere
    // named in the message.
    static void checkLabNumbers(const std::vector<PageShot>& shots, const std::string& message, Figures& f,
                                const std::string& label)
    {
        if (!partStarting("LAB"))
            return;
        const BoringTables& b = bor();
        std::map<int, std::set<std::string>> printedBySample;
        std::map<std::string, std::set<std::string>> typedByPrinted;
        for (const PageShot& shot : shots) {
            std::map<int, std::vector<std::pair<double, std::string>>> lines;
            for (const canvas::Object& o : shot.objects)
                if (o.type == canvas::ObjectType::Text && o.attribute("objname") == "labno" &&
                    !o.attribute("sample").empty())
                    lines[std::atoi(o.attribute("sample").c_str())].emplace_back(o.textAnchor().y, o.text);
            for (auto& [sample, texts] : lines) {
                std::sort(texts.begin(), texts.end());
                std::string printed;
                for (const auto& [y, text] : texts)
                    printed += text;
                printedBySample[sample].insert(printed);
                typedByPrinted[printed].insert(b.SampleTable[sample][SampleField::LabNo]);
            }
        }
        for (const auto& [printed, typed] : typedByPrinted)
            if (typed.size() > 1) {
                f.labAlike += static_cast<int>(typed.size()) - 1;
                ADD_FAILURE() << label << ": " << typed.size() << " laboratory numbers print as '" << printed << "'";
            }
        for (int i = 1; i <= b.SampleCount; ++i) {
            const std::string& typed = b.SampleTable[i][SampleField::LabNo];
            if (Trim(typed).empty() || Val(b.SampleTable[i][SampleField::Top]) >= deepestDepth(b))
                continue;
            ++f.labLabels;
            const auto it = printedBySample.find(i);
            if (it != printedBySample.end() && it->second.count(typed) > 0) {
                ++f.labWhole;
                continue;
            }
            ++f.labCut;
            if (message.find("\"" + cp1252ToUtf8(typed) + "\"") == std::string::npos) {
                ++f.labUnnamed;
                ADD_FAILURE() << label << ": the laboratory number of sample " << i << " ('" << cp1252ToUtf8(typed)
                              << "') is not printed whole and not named";
            }
        }
    }

    // Prints the hole (its tables changed by edit, as a user would in a dialog), reads
    // it back, counts. What the log said is left in said.
    Figures checkHole(const RealShapedHole& hole, const std::string& label,
                      const std::function<void(BoringTables&)>& edit = {})
    {
        Figures f;
        forgetTextNotPrintedTold();
        fillRealShapedBoring(hole);
        if (edit)
            edit(bor());
        if (!reopen(label + ".bor")) {
            ADD_FAILURE() << "cannot reopen " << label;
            return f;
        }
        ui->messages.clear();
        std::vector<PageShot> shots;
        logHooks().afterDraw = [&shots] { shots.push_back(shootPage()); };
        const std::string pdf = testOutputFolder() + "/" + label + ".pdf";
        std::filesystem::remove(pdf);
        printLogToPdf(pdf);
        std::string message;
        for (const std::string& m : ui->messages)
            message += (message.empty() ? "" : "\n") + m;
        EXPECT_LE(ui->messages.size(), 1u) << message;
        const std::vector<std::vector<WordBox>> pdfPages = pdfPageWords(pdf);
        EXPECT_EQ(pdfPages.size(), shots.size()) << pdf;
        f.pages = static_cast<int>(shots.size());
        f.logs = 1;
        f.messages = message.empty() ? 0 : 1;
        // No page lies below the boring's data, but for one that carries on its
        // descriptions.
        const double deepest = deepestDepth(bor());
        // No depth on a page's scale past the deepest data and a page; a page below the
        // boring says at its top what it continues.
        for (size_t p = 0; p < shots.size() && p < pdfPages.size(); ++p) {
            double deepestShown = -1;
            for (const std::string& w : wordsIn(pdfPages[p], shots[p].scale)) {
                char* end = nullptr;
                const double v = std::strtod(w.c_str(), &end);
                if (end != w.c_str() && *end == 0)
                    deepestShown = std::max(deepestShown, v);
            }
            // No page draws a depth past the boring's data.
            if (deepestShown > deepest + 1e-3) {
                ++f.scaleTooDeep;
                ADD_FAILURE() << label << ": page " << p + 1 << "'s depth scale shows " << deepestShown
                              << " below the deepest data (" << deepest << ")";
            }
            if (shots[p].runOn && shots[p].regions.count(Owner::Description) &&
                runOnHeadWords(boxesIn(pdfPages[p], shots[p].regions.at(Owner::Description).front()), p) == 0) {
                ++f.runOnUnsaid;
                ADD_FAILURE() << label << ": page " << p + 1 << " below the boring does not say what it continues";
            }
        }
        for (size_t p = 1; p < shots.size() && p < pdfPages.size(); ++p) {
            if (shots[p].span.top < deepest - 1e-3)
                continue;
            if (shots[p].regions.count(Owner::Description) &&
                !wordsIn(pdfPages[p], shots[p].regions.at(Owner::Description).front()).empty()) {
                ++f.runOnPages;
            } else {
                ++f.blankPages;
                ADD_FAILURE() << label << ": page " << p + 1 << " (" << shots[p].span.top << "-" << shots[p].span.bottom
                              << ") lies below the boring's data (" << deepest << ")";
            }
        }

        std::vector<TextUnit> units = textUnits();
        markNamed(units, message);
        for (const Owner owner : {Owner::Description, Owner::Remarks, Owner::WellNotes})
            for (const std::vector<StreamWord>& stream : columnStreams(owner, shots, pdfPages, units, &f))
                matchColumn(owner, stream, units, shots, f, label);
        for (const TextUnit& t : units)
            if (t.owner == Owner::GeneralNotes || t.owner == Owner::Title)
                checkEveryPage(pdfPages, shots, t, f, label);

        checkLabNumbers(shots, message, f, label);
        // Well data without a well column is said.
        if (!partStarting("WELL C") && (bor().WellConItemCount > 0 || bor().WellConNoteCount > 0)) {
            ++f.unshownLogs;
            if (message.find("well construction items and the well construction notes: no WELL CONSTRUCTION column") ==
                std::string::npos) {
                ++f.unshownUnsaid;
                ADD_FAILURE() << label << ": the well data without a well column is not said: " << message;
            }
        }

        std::vector<bool> started(static_cast<size_t>(bor().LithLayerCount) + 1, false);
        for (size_t p = 0; p < shots.size(); ++p)
            checkPlacement(shots[p], f, started, label + " page " + std::to_string(p + 1));
        // Titles stay in their boxes.
        for (size_t p = 0; p < shots.size(); ++p)
            for (const canvas::Object& o : shots[p].objects)
                if (o.type == canvas::ObjectType::Text && o.attribute("objname") == "logtitle") {
                    const QRectF ink = canvas::textExtent(o);
                    bool inside = false;
                    for (const QRectF& box : shots[p].regions.at(Owner::Title))
                        inside = inside || box.adjusted(-1, -1, 1, 1).contains(ink);
                    if (!inside) {
                        ++f.titlesOutside;
                        ADD_FAILURE() << label << " page " << p + 1 << ": the title '" << o.text
                                      << "' crosses its box";
                    }
                }
        std::cout << "[ log  ] " << label << ": " << f.summary() << "\n";
        if (!message.empty())
            std::cout << "[ said ] " << message << "\n";
        said = message;
        lastShots = std::move(shots);
        lastPdf = pdfPages;
        return f;
    }

    std::string said;
    // The pages of the log checked last, as built and as the PDF shows them.
    std::vector<PageShot> lastShots;
    std::vector<std::vector<WordBox>> lastPdf;
};

} // namespace corvalis::test
