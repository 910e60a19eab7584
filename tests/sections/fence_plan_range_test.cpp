// Fences of a long narrow site set up with a square plan range around its first holes
// (narrow_fence.h), on letter and tabloid pages, labels at the top and at the bottom,
// printed to PDF and read back: every boring of the list is drawn whole (its column
// uncut inside the frame, its name printed there, each line of a wrapped name on its
// own baseline) or named in the note with the plan range that holds every boring;
// with that range entered, every boring is drawn whole and nothing is said of the
// range. No text overprints another; nothing stands beyond the frame.
#include "sections/FenceDiagram.h"
#include "tests/sections/narrow_fence.h"
#include "tests/sections/page_checks.h"

#include <QStandardPaths>

#include <iostream>
#include <regex>

namespace corvalis::test {
namespace {

using canvas::Object;
using canvas::ObjectType;

class FencePlanRangeTest : public SiteTest {
protected:
    struct Figures {
        int borings = 0, whole = 0, named = 0, neither = 0, collapsed = 0, overprints = 0;
    };

    // The column line of fence row i as drawn: from its top down to its plan point.
    static bool columnWhole(int i)
    {
        const SectionState& s = sectionstate();
        const double x = (s.SectionColumnLeft[i] + s.SectionColumnRight[i]) / 2;
        for (const Object& o : mainCanvas().objects()) {
            if (o.type != ObjectType::Line || o.attribute("groupname") != "fenceinfo")
                continue;
            const auto p = o.placedPoints();
            if (std::abs(p.front().x - x) <= 1 && std::abs(p.back().x - x) <= 1 &&
                std::abs(std::min(p.front().y, p.back().y) - s.SectionColumnTop[i]) <= 2 &&
                std::abs(std::max(p.front().y, p.back().y) - s.SectionColumnBottom[i]) <= 2)
                return true;
        }
        return false;
    }

    // Draws the fence into a PDF and checks every boring; returns the note.
    std::string draw(const std::string& name, const std::vector<SiteBoring>& borings, const std::string& paper, bool below,
                     const FenceRange& range, Figures& f)
    {
        EXPECT_TRUE(writeSiteBorings(folder, borings));
        fillNarrowFence(borings, paper, below, range);
        ui->messages.clear();
        resetCanvases();
        const std::string pdf = testOutputFolder() + "/" + name + ".pdf";
        page::drawToPdf(tpanelstart, pdf);
        const PlotState& ps = plotstate();
        std::cout << "[ page ] " << page::writePng(name, ps.PageWidth, ps.PageHeight) << " " << pdf << "\n";
        EXPECT_LE(ui->messages.size(), 1u);
        const std::string note = ui->messages.empty() ? "" : ui->messages.front();
        std::cout << "[ note ] " << note << "\n";
        EXPECT_FALSE(std::regex_search(note, std::regex("Error [0-9]"))) << note;

        const size_t at = note.find("outside the fence's plan range");
        const std::string outsideLine = at == std::string::npos ? "" : note.substr(at, note.find('\n', at) - at);
        std::vector<std::string> names;
        for (const SiteBoring& b : borings)
            names.push_back(b.name);
        const auto shown = page::namesOnCanvas(names, "fenceinfo");
        const bool pdfWords = !QStandardPaths::findExecutable("pdftotext").isEmpty();
        const std::vector<WordBox> words = pdfWords ? pdfWordBoxes(pdf) : std::vector<WordBox>{};
        const QRectF frame = page::frame(ps.PageWidth, ps.PageHeight);
        for (size_t n = 0; n < borings.size(); ++n) {
            const std::string& bname = names[n];
            SCOPED_TRACE(bname);
            ++f.borings;
            const int i = static_cast<int>(n + 1);
            const auto d = std::find_if(shown.begin(), shown.end(), [&](const page::DrawnName& d) { return d.name == bname; });
            const bool said = outsideLine.find("\"" + bname + "\" at X ") != std::string::npos;
            const bool column = sectionstate().SectionColumnBottom[i] > 0 && columnWhole(i);
            if (said) {
                ++f.named;
                EXPECT_TRUE(d == shown.end() && !column) << bname << " is drawn and said to stand outside the plan range";
                continue;
            }
            if (d == shown.end() || !column) {
                ++f.neither;
                ADD_FAILURE() << bname << " is neither drawn whole (name " << (d != shown.end()) << ", column " << column
                              << ") nor named";
                continue;
            }
            ++f.whole;
            // Its column inside the frame; each line of its name printed where it stands,
            // inside the frame, a line under the one before.
            EXPECT_GE(sectionstate().SectionColumnTop[i], frame.top()) << bname << "'s column is cut at the frame";
            QRectF previous;
            for (const Object* line : d->lines) {
                const QRectF c = canvas::textExtent(*line);
                EXPECT_TRUE(frame.contains(c)) << "\"" << line->text << "\" of " << bname << " beyond the frame";
                if (!previous.isNull() && c.top() < previous.top() + 0.6 * std::fabs(line->textHeight)) {
                    ++f.collapsed;
                    ADD_FAILURE() << "\"" << line->text << "\" of " << bname << " is not under the line before it";
                }
                previous = c;
                if (!pdfWords)
                    continue;
                EXPECT_FALSE(page::printedAt(*line, words).isNull()) << "\"" << line->text << "\" is not printed where it stands";
            }
        }
        const auto over = page::overprints();
        f.overprints += static_cast<int>(over.size());
        EXPECT_TRUE(over.empty()) << over.size() << " texts overprint:" << page::joined(over);
        const auto out = page::outside(frame);
        EXPECT_TRUE(out.empty()) << out.size() << " objects outside the frame:" << page::joined(out);
        EXPECT_EQ(note.find("reach above the frame"), std::string::npos) << note;
        EXPECT_EQ(note.find("reaches above the frame"), std::string::npos) << note;
        return note;
    }
};

TEST_F(FencePlanRangeTest, EveryBoringDrawnWholeOrNamedWithTheRangeThatHoldsThem)
{
    Figures all;
    for (int count : {5, 8})
        for (const char* paper : {"L", "T"})
            for (bool below : {false, true}) {
                const std::string name = "narrow_fence_" + std::to_string(count) + (paper[0] == 'L' ? "_letter" : "_tabloid") +
                                         (below ? "_bottom" : "_top");
                SCOPED_TRACE(name);
                const std::vector<SiteBoring> borings = narrowSiteBorings(count);
                Figures f;
                const std::string note = draw(name, borings, paper, below, squareRange(), f);
                // The square range leaves the northern holes behind the plan: they are
                // named, with the range that holds them all.
                EXPECT_GE(f.named, 1) << note;
                std::smatch m;
                const std::string line = note.substr(std::min(note.size(), note.find("An X start of ")));
                ASSERT_TRUE(std::regex_search(line, m,
                                              std::regex(R"(An X start of ([0-9.]+), an X end of ([0-9.]+) and a Y start of ([0-9.]+) hold every boring\.)")))
                    << note;
                // Entered, that range draws every boring whole.
                Figures g;
                const std::string second = draw(name + "_held", borings, paper, below,
                                                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3])}, g);
                EXPECT_EQ(g.whole, count) << second;
                EXPECT_EQ(second.find("plan range"), std::string::npos) << second;
                std::cout << "[ figures ] " << name << ": drawn whole " << f.whole << ", named outside the plan " << f.named
                          << ", neither " << f.neither << " of " << f.borings << "; with the range the note gives: drawn whole "
                          << g.whole << " of " << g.borings << "\n";
                all.borings += f.borings + g.borings, all.whole += f.whole + g.whole, all.named += f.named + g.named;
                all.neither += f.neither + g.neither, all.collapsed += f.collapsed + g.collapsed;
                all.overprints += f.overprints + g.overprints;
            }
    std::cout << "[ figures ] narrow-site fences: borings " << all.borings << ", drawn whole " << all.whole
              << ", named outside the plan " << all.named << ", neither " << all.neither << "; wrapped lines on one baseline "
              << all.collapsed << "; texts overprinting " << all.overprints << "\n";
}

} // namespace
} // namespace corvalis::test
