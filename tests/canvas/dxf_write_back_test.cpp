// A drawing opened from a CAD program's DXF and saved back over it: every entity the user
// left unedited and every header variable read back by ezdxf, group code by group code,
// as the file held it; what the user drew written in the file's own coordinates; what an
// edit still loses named, found by reading the written bytes back.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfReadBack.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/TestSupport.h"

namespace corvalis::canvas {
namespace {

std::string fixture(const std::string& name)
{
    return std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name;
}

// Reads two DXF files with ezdxf's tag loader and sets them side by side, tag by tag as
// the files hold them: every header variable of the first (its tags in the second;
// $HANDSEED may only grow), and every entity of the first's ENTITIES section, by its
// handle (by its place in a file without handles), with its parts (vertices,
// attributes, end). (A document ezdxf loads whole takes the time of loading as its
// $TDCREATE, so the header is not read that way.) Prints "header N differ D",
// "entities N tags T differ D", "new K" and one line per new entity: "new KIND LAYER
// x0 y0 x1 y1" (its points' box), then "difference: ..." for each difference.
const char* const Compare = R"PY(
import sys
from ezdxf.lldxf.tagger import ascii_tags_loader

def sections(path):
    """The header's variables (name: their tags) and the entities (each with its parts),
    tag by tag as the file holds them."""
    tags = list(ascii_tags_loader(open(path, encoding="latin-1", newline=None)))
    header, entities, section, want_name, variable = {}, [], None, False, None
    for t in tags:
        value = t.value.strip() if isinstance(t.value, str) else t.value
        if t.code == 0:
            want_name = t.value == "SECTION"
            if t.value == "ENDSEC":
                section = None
            if section == "ENTITIES" and t.value not in ("VERTEX", "SEQEND", "ATTRIB"):
                entities.append([])
        elif want_name and t.code == 2:
            section, want_name = t.value, False
            continue
        if section == "HEADER" and t.code == 9:
            variable = value
            header[variable] = []
        elif section == "HEADER" and variable and t.code != 0:
            header[variable].append((t.code, value))
        if section == "ENTITIES" and entities:
            entities[-1].append((t.code, value))
    return header, entities

def key(unit, place):
    for code, value in unit:
        if code == 5:
            return value.upper()
    return "#%d" % place

(a, was), (b, now) = sections(sys.argv[1]), sections(sys.argv[2])
differ = []
for name, value in a.items():
    if name not in b:
        differ.append("header %s left out" % name)
    elif name == "$HANDSEED":
        if int(b[name][0][1], 16) < int(value[0][1], 16):
            differ.append("header $HANDSEED went down")
    elif b[name] != value:
        differ.append("header %s: %r -> %r" % (name, value, b[name]))
print("header", len(a), "differ", len(differ))
before = {key(u, i): u for i, u in enumerate(was)}
after = {key(u, i): u for i, u in enumerate(now)}
tags, entity_differ = 0, 0
edited = set(sys.argv[3].split(",")) if len(sys.argv) > 3 and sys.argv[3] else set()
for k, u in before.items():
    if k in edited:
        continue
    tags += len(u)
    if after.get(k) != u:
        entity_differ += 1
        differ.append("entity %s %s: %s" % (k, u[0][1], "left out" if k not in after else "changed"))
print("entities", len(before) - len(edited & set(before)), "tags", tags, "differ", entity_differ)
new = [u for k, u in after.items() if k not in before]
print("new", len(new))
for u in new:
    xs = [float(v) for c, v in u if c == 10]
    ys = [float(v) for c, v in u if c == 20]
    layer = next((v for c, v in u if c == 8), "0")
    print("new", u[0][1], layer, min(xs), min(ys), max(xs), max(ys))
for d in differ:
    print("difference:", d)
)PY";

struct Compared {
    int headerVariables = -1, headerDiffer = -1;
    int entities = -1, tags = -1, entitiesDiffer = -1;
    int added = -1;
    struct New {
        std::string kind, layer;
        double x0, y0, x1, y1;
    };
    std::vector<New> news;
    std::string output;
};

Compared compareWithEzdxf(const std::string& before, const std::string& after, const std::string& edited = "")
{
    Compared c;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(Compare), QString::fromStdString(before),
             QString::fromStdString(after), QString::fromStdString(edited)});
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return c;
    }
    c.output = p.readAllStandardOutput().toStdString();
    std::istringstream in(c.output);
    std::string word;
    while (in >> word) {
        if (word == "header") {
            std::string differ;
            in >> c.headerVariables >> differ >> c.headerDiffer;
        } else if (word == "entities") {
            std::string t, d;
            in >> c.entities >> t >> c.tags >> d >> c.entitiesDiffer;
        } else if (word == "new" && c.added < 0) {
            in >> c.added;
        } else if (word == "new") {
            Compared::New n;
            in >> n.kind >> n.layer >> n.x0 >> n.y0 >> n.x1 >> n.y1;
            c.news.push_back(n);
        }
        std::string rest;
        std::getline(in, rest);
    }
    return c;
}

bool ezdxfInstalled()
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")})
           == 0;
}

class DxfWriteBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGuiApplication("test_canvas");
        ASSERT_TRUE(dir_.isValid());
    }
    std::string out(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    QTemporaryDir dir_;
};

// Every CAD file of the fixtures, one rectangle drawn on it and saved: ezdxf reads back
// every header variable and every entity the file held, tag by tag, as it was, and the
// one new entity, a closed polyline on layer 0 where the rectangle was drawn, in the
// file's own coordinates (metres at a survey's real eastings and northings).
TEST_F(DxfWriteBackTest, EveryUneditedEntityAndHeaderVariableReadsBackAsItWas)
{
    if (!ezdxfInstalled())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const char* const files[] = {"survey_base_2000.dxf", "layers_plain_2000.dxf", "layers_blocks_2018.dxf",
                                 "blocks_attribs.dxf",   "mtext_2018.dxf",        "mtext_codes.dxf",
                                 "hatch_patterns.dxf",   "hatch_seeds.dxf",       "hatch_islands.dxf",
                                 "wide_polylines.dxf",   "meshes.dxf",            "polyface_hidden_edges.dxf",
                                 "text_alignment.dxf",   "default_limits_m.dxf",  "extrusion.dxf",
                                 "bulges.dxf",           "curtain_wall_sheet.dxf"};
    std::printf("%-28s %8s %9s %9s %7s\n", "file", "header", "entities", "tags", "differ");
    for (const char* name : files) {
        SCOPED_TRACE(name);
        Drawing d;
        std::string error;
        ASSERT_TRUE(loadDxfFile(d, fixture(name), &error)) << error;
        ASSERT_TRUE(d.dxfSource() && d.dxfSource()->usable);
        // A rectangle a fifth of the page in from its top-left corner.
        const int x1 = d.pageExtentX() / 5, y1 = d.pageExtentY() / 5;
        const int x2 = x1 + d.pageExtentX() / 4, y2 = y1 + d.pageExtentY() / 4;
        d.addObject(ObjectType::Rectangle, x1, y1, x2, y2);
        const std::string saved = out(name);
        ASSERT_TRUE(saveDxfFile(d, saved, &error)) << error;

        const Compared c = compareWithEzdxf(fixture(name), saved);
        std::printf("%-28s %8d %9d %9d %7d\n", name, c.headerVariables, c.entities, c.tags,
                    c.headerDiffer + c.entitiesDiffer);
        EXPECT_GT(c.headerVariables, 50);
        EXPECT_EQ(c.headerDiffer, 0) << c.output;
        EXPECT_GT(c.entities, 0);
        EXPECT_EQ(c.entitiesDiffer, 0) << c.output;
        ASSERT_EQ(c.added, 1) << c.output;
        ASSERT_EQ(c.news.size(), 1u);
        EXPECT_EQ(c.news[0].kind, "LWPOLYLINE");
        EXPECT_EQ(c.news[0].layer, "0");
        // Where it was drawn, in the file's coordinates.
        const DxfSource& src = *d.dxfSource();
        const auto fileX = [&](int x) { return src.originX + x / src.unitsPerFileUnit; };
        const auto fileY = [&](int y) { return src.originY + (src.pageY - y) / src.unitsPerFileUnit; };
        const double tol = 1.0 / src.unitsPerFileUnit;
        EXPECT_NEAR(c.news[0].x0, fileX(x1), tol);
        EXPECT_NEAR(c.news[0].x1, fileX(x2), tol);
        EXPECT_NEAR(c.news[0].y0, fileY(y2), tol);
        EXPECT_NEAR(c.news[0].y1, fileY(y1), tol);

        // Read again, the drawing is what it was with the rectangle where it was drawn,
        // and a save with nothing to name asks nothing.
        Drawing back;
        ASSERT_TRUE(loadDxfFile(back, saved, &error)) << error;
        EXPECT_EQ(back.count(), d.count());
        const Rect was = d.objects().back().bounds, now = back.objects().back().bounds;
        EXPECT_NEAR(now.x1, was.x1, 1);
        EXPECT_NEAR(now.y1, was.y1, 1);
        EXPECT_NEAR(now.x2, was.x2, 1);
        EXPECT_NEAR(now.y2, was.y2, 1);
        std::vector<DxfWritten> ledger;
        DxfExportOptions options;
        options.written = &ledger;
        const std::string bytes = dxfText(d, options);
        EXPECT_EQ(bytes, test::readFileBytes(saved));
        EXPECT_EQ(dxfWriteBackChanges(src, bytes, ledger, d), std::vector<std::string>{});
    }
}

// The survey base with its entities edited: a contour (elevation 250), a traverse line
// (z = 100, with the survey program's XDATA) and the oblique manhole label, each moved,
// are written in their own codes: nothing to ask, every code kept but their places.
// Given another line width or text height instead (what no code of theirs can follow),
// each is written anew and keeps its handle; what it loses is named in words, read back
// from the bytes; every other entity reads back as it was.
TEST_F(DxfWriteBackTest, WhatAnEditLosesIsNamedAndTheRestStays)
{
    if (!ezdxfInstalled())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    for (const bool restyled : {false, true}) {
        SCOPED_TRACE(restyled ? "restyled" : "moved");
        Drawing d;
        std::string error;
        ASSERT_TRUE(loadDxfFile(d, fixture("survey_base_2000.dxf"), &error)) << error;
        const DxfSource& src = *d.dxfSource();
        // The objects made of the entities of these handles.
        const auto handleOf = [&](int entity) {
            DxfGroupReader g(src.entityBytes(entity));
            while (g.next())
                if (g.code() == 5)
                    return std::string(g.value());
            return std::string();
        };
        const auto kindOf = [&](int entity) {
            DxfGroupReader g(src.entityBytes(entity));
            return g.next() ? std::string(g.value()) : std::string();
        };
        std::vector<std::string> edited;
        bool contour = false, traverse = false, label = false;
        for (const auto& [id, origin] : d.dxfOrigins()) {
            if (origin.entities.size() != 1)
                continue;
            const int e = origin.entities[0];
            const std::string kind = kindOf(e);
            const std::string_view bytes = src.entityBytes(e);
            bool take = false;
            if (kind == "LWPOLYLINE" && !contour && bytes.find("\n 38\n250.0") != std::string_view::npos)
                take = contour = true;
            else if (kind == "LINE" && !traverse && bytes.find("SURVEY_PT") != std::string_view::npos)
                take = traverse = true;
            else if (kind == "TEXT" && !label && bytes.find("MH-3") != std::string_view::npos)
                take = label = true;
            if (!take)
                continue;
            ASSERT_TRUE(d.setCurrent(id));
            Object& o = *d.current();
            if (!restyled)
                o.moveBy(120, 60);
            else if (o.type == ObjectType::Text)
                o.setTextHeight(o.textHeight * 1.5);
            else
                o.lineWidth += 6;
            edited.push_back(handleOf(e));
        }
        ASSERT_EQ(edited.size(), 3u);

        std::vector<DxfWritten> ledger;
        DxfExportOptions options;
        options.written = &ledger;
        const std::string bytes = dxfText(d, options);
        std::vector<std::string> said = dxfWriteBackChanges(src, bytes, ledger, d);
        std::sort(said.begin(), said.end());
        if (!restyled)
            EXPECT_EQ(said, std::vector<std::string>{});
        else
            EXPECT_EQ(said, (std::vector<std::string>{
                                "1 line you changed would lose its XDATA of SURVEY_PT",
                                "1 line you changed would lose its extension dictionary",
                                "1 line you changed would lose its z values (100)",
                                "1 polyline you changed would lose its elevation (250)",
                                "1 text you changed would be written in the text style STANDARD instead of SURVEY",
                                "1 text you changed would lose its oblique angle (15 degrees)",
                            }));

        const std::string saved = out("survey_edited.dxf");
        test::writeFileBytes(saved, bytes);
        std::string list;
        for (const std::string& h : edited)
            list += (list.empty() ? "" : ",") + h;
        const Compared c = compareWithEzdxf(fixture("survey_base_2000.dxf"), saved, list);
        EXPECT_EQ(c.headerDiffer, 0) << c.output;
        EXPECT_EQ(c.entitiesDiffer, 0) << c.output;
        // The three edited entities keep their handles: nothing new beside them.
        EXPECT_EQ(c.added, 0) << c.output;
    }
}

// What the user deletes is gone, what no object shows (a ray, a paper-space note) stays
// where it stood, an object brought to the front is written last, and an object on a
// layer the file does not have brings that layer into its table.
TEST_F(DxfWriteBackTest, DeletedObjectsGoOrderIsKeptAndNewLayersJoinTheTable)
{
    const std::string path = out("plan.dxf");
    test::writeFileBytes(path, "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n0000FF\n"
                         "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n"
                         "100\nAcDbSymbolTable\n 70\n1\n  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n"
                         "100\nAcDbLayerTableRecord\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nENDTAB\n"
                         "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                         "  0\nLINE\n  5\n20\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
                         "  0\nRAY\n  5\n21\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
                         "  0\nLINE\n  5\n22\n  8\n0\n 10\n0\n 20\n1\n 11\n1\n 21\n1\n"
                         "  0\nLINE\n  5\n23\n  8\n0\n 10\n0\n 20\n2\n 11\n1\n 21\n2\n"
                         "  0\nENDSEC\n  0\nEOF\n");
    Drawing d;
    std::string error;
    ASSERT_TRUE(loadDxfFile(d, path, &error)) << error;
    ASSERT_EQ(d.count(), 3);
    const int first = d.objects()[0].id, second = d.objects()[1].id;
    d.setCurrent(first);
    d.deleteCurrent();
    d.setCurrent(second);
    d.deselectAll();
    d.setCurrent(second);
    d.setSelected(true);
    d.toFront();
    d.deselectAll();
    d.addObject(ObjectType::Line, 0, 0, 600, 600);
    d.current()->setAttribute("groupname", "MARKUP");
    const std::string bytes = dxfText(d);
    // The ray (handle 21), then the third line (23), the second (22) brought to the front,
    // the new line on MARKUP with the next handle; MARKUP in the layer table.
    std::vector<std::string> handles;
    DxfGroupReader g(bytes);
    std::string section, last;
    while (g.next()) {
        if (g.code() == 2 && last == "SECTION")
            section = std::string(g.value());
        if (g.code() == 0)
            last = std::string(g.value());
        if (section == "ENTITIES" && g.code() == 5)
            handles.push_back(std::string(g.value()));
    }
    EXPECT_EQ(handles, (std::vector<std::string>{"21", "23", "22", "FF"}));
    EXPECT_NE(bytes.find("$HANDSEED\n  5\n000101\n"), std::string::npos);
    EXPECT_NE(bytes.find(" 70\n2\n  0\nLAYER"), std::string::npos);   // the table now holds two
    EXPECT_NE(bytes.find("  2\nMARKUP\n"), std::string::npos);
    EXPECT_NE(bytes.find("  5\n100\n330\n2\n"), std::string::npos);   // owned by the layer table
}

} // namespace
} // namespace corvalis::canvas
