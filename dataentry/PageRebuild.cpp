#include "dataentry/PageRebuild.h"

#include "base/Ui.h"
#include "boringlog/IntroPage.h"
#include "boringlog/LogPage.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/Renderer.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "sections/SoilTable.h"

#include <QByteArray>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace corvalis::dataentry {

namespace {

using canvas::Drawing;
using canvas::KeptObject;
using canvas::Object;

// The user's own objects on a page the program built: neither they nor anything in
// them made by a drawing procedure, not removed (Cut and Delete leave an object off
// the page, marked), and no node marker (the node list a new page starts without).
bool usersOwn(const Drawing& d, const Object& o)
{
    return !d.drawnByProgram(o) && o.attribute("Change") != "T" && o.attribute("nodeselected").empty();
}

std::size_t mixed(std::size_t h, std::size_t v)
{
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// What the program drew under an object: a print of each of its objects whose painted
// box meets the object's (its kind, place, points and text; not its id, which a page
// with one more tick mark above gives anew).
std::size_t groundUnder(const Drawing& d, const Object& addition)
{
    const QRectF box = canvas::paintedBox(addition).adjusted(-6, -6, 6, 6);
    std::vector<std::size_t> under;
    for (const Object& o : d.objects()) {
        if (!d.drawnByProgram(o) || !canvas::paintedBox(o).intersects(box))
            continue;
        std::size_t h = std::hash<int>{}(static_cast<int>(o.type));
        for (std::int32_t v : {o.bounds.x1, o.bounds.y1, o.bounds.x2, o.bounds.y2})
            h = mixed(h, std::hash<std::int32_t>{}(v));
        for (const canvas::Point& p : o.points)
            h = mixed(h, std::hash<std::int64_t>{}(std::int64_t(p.x) * 4294967296LL + p.y));
        h = mixed(h, std::hash<std::string>{}(o.text));
        h = mixed(h, std::hash<double>{}(o.angle));
        under.push_back(h);
    }
    std::sort(under.begin(), under.end());
    std::size_t print = under.size();
    for (std::size_t h : under)
        print = mixed(print, h);
    return print;
}

// The user's objects on the page, each with its place among the program's and what
// stands under it.
std::vector<KeptObject> keptFrom(const Drawing& d)
{
    std::vector<KeptObject> kept;
    if (!d.holdsDrawnObjects())
        return kept;
    bool drawnBefore = false;
    for (const Object& o : d.objects()) {
        if (d.drawnByProgram(o)) {
            drawnBefore = true;
            continue;
        }
        if (!usersOwn(d, o))
            continue;
        KeptObject k{o, !drawnBefore, groundUnder(d, o)};
        k.object.selected = false;
        kept.push_back(std::move(k));
    }
    return kept;
}

// An addition as the question names it.
std::string named(const Object& o)
{
    using canvas::ObjectType;
    switch (o.type) {
    case ObjectType::Text: {
        std::string t = o.text.substr(0, std::min(o.text.find_first_of("\r\n"), o.text.size()));
        if (t.size() > 40)
            t = t.substr(0, 40) + "...";
        return "the text \"" + t + "\"";
    }
    case ObjectType::Picture: {
        const std::string& name = o.picture.name;
        const size_t slash = name.find_last_of("/\\");
        return name.empty() ? std::string("a picture") : "the picture " + name.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    case ObjectType::Line: return "a line";
    case ObjectType::Rectangle: return "a rectangle";
    case ObjectType::RoundRect: return "a rounded rectangle";
    case ObjectType::Ellipse: return "an ellipse";
    case ObjectType::Arc: return "an arc";
    case ObjectType::Polyline: return "a polyline";
    case ObjectType::Polygon: return "a polygon";
    case ObjectType::Group: return "a group of " + std::to_string(o.children.size()) + " objects";
    }
    return "an object";
}

// Asked once for the additions whose ground moved: true to keep them where they are.
bool keepMoved(const std::vector<const KeptObject*>& moved)
{
    std::string list;
    for (const KeptObject* k : moved)
        list += (list.empty() ? "" : ", ") + named(k->object);
    const bool one = moved.size() == 1;
    const std::string question =
        "The page was drawn again from the data, and what stands under " + std::string(one ? "this addition" : "these additions")
        + " of yours moved: " + list + ".\n\nKeep " + (one ? "it where it is" : "them where they are")
        + " on the page? (No takes " + (one ? "it" : "them") + " off; Edit > Undo puts " + (one ? "it" : "them") + " back.)";
    return ui::ui().message(question, ui::Buttons::YesNo, ui::Icon::Question, "") != ui::Answer::No;
}

// The addition in the command file of the enhanced DXF, at its place on the page; a
// picture in it also as the picture line the export names what it leaves out by.
void capture(const Object& o)
{
    if (!cmdfile::capturing())
        return;
    const std::string text = canvas::objectText(o);
    cmdfile::write("UO", {cmdfile::single(plotstate().DrawHeightIn),
                          QByteArray::fromStdString(text).toBase64().toStdString()});
    const std::function<void(const Object&)> pictures = [&](const Object& p) {
        if (p.type == canvas::ObjectType::Picture && !p.picture.name.empty())
            cmdfile::write("DrawBMP", {cmdfile::text(p.picture.name), cmdfile::single(p.bounds.width() / 600.0),
                                       cmdfile::single(p.bounds.height() / 600.0)});
        for (const Object& c : p.children)
            pictures(c);
    };
    pictures(o);
}

// The additions put back on the new page: those that stood behind the page behind it
// again, the others on top, each in the order it had.
void putBack(Drawing& d, const std::vector<KeptObject>& kept)
{
    std::vector<int> behind;
    for (const KeptObject& k : kept) {
        d.appendLoaded(k.object);
        const Object& back = d.objects().back();
        capture(back);
        if (k.behind)
            behind.push_back(back.id);
    }
    if (!behind.empty())
        d.placeAtDepth(behind, 0);
}

} // namespace

std::function<bool()>& replacedDrawingQuestion()
{
    static std::function<bool()> question;
    return question;
}

void redrawOpenDocument()
{
    switch (settings().DataFileKind) {
    case 1: tborstart(); break;
    case 2: tsectstart(); break;
    case 3: tpanelstart(); break;
    case 4: tloamstart(); break;
    case 5: tborintrostart(); break;
    default: break;
    }
}

void rebuildPage(const std::function<void()>& driver)
{
    Drawing& d = mainCanvas();
    // A drawing the program did not build holds nothing it can tell as the user's:
    // asked first (Cancel leaves it on the canvas).
    if (!d.holdsDrawnObjects() && d.count() > 0)
        if (const std::function<bool()>& ask = replacedDrawingQuestion(); ask && !ask())
            return;
    const int pageBefore = docstate().CurrentPage;
    std::vector<KeptObject> own = keptFrom(d);
    auto otherPages = std::move(d.otherPages);
    const std::uint64_t clears = d.clears();
    if (driver)
        driver();
    // A driver that stopped before it started the new page left the old one, with the
    // user's objects on it.
    if (d.clears() == clears) {
        d.otherPages = std::move(otherPages);
        return;
    }
    // Another page of the log: the old page's additions wait for it, the new page's
    // come back.
    const int page = docstate().CurrentPage;
    if (page != pageBefore) {
        if (!own.empty())
            otherPages[pageBefore] = std::move(own);
        own.clear();
        if (const auto it = otherPages.find(page); it != otherPages.end()) {
            own = std::move(it->second);
            otherPages.erase(it);
        }
    }
    d.otherPages = std::move(otherPages);

    std::vector<KeptObject> stay, taken;
    std::vector<const KeptObject*> moved;
    for (const KeptObject& k : own)
        if (groundUnder(d, k.object) != k.ground)
            moved.push_back(&k);
    const bool keepAll = moved.empty() || keepMoved(moved);
    for (KeptObject& k : own) {
        const bool off = !keepAll && std::find(moved.begin(), moved.end(), &k) != moved.end();
        (off ? taken : stay).push_back(std::move(k));
    }
    putBack(d, stay);
    d.deselectAll();
    // What was taken off comes back with Edit > Undo.
    if (!taken.empty()) {
        d.undo.takenOff.clear();
        for (KeptObject& k : taken)
            d.undo.takenOff.push_back(std::move(k.object));
        d.undo.UndoKind = 1;
    }
    // The user's drawing lives on the canvas alone: leaving asks to save it.
    if (!stay.empty() || !d.otherPages.empty())
        docstate().DrawingChanged = 1;
}

} // namespace corvalis::dataentry
