// Documents opened and drawn as the Open command does, support files read while
// drawing, and the drawing files the canvas reads; each drawing is then painted.
#include "tests/fuzz/FuzzHarness.h"

#include "base/Runtime.h"
#include "boringlog/IntroPage.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "document/FenceFile.h"
#include "document/IntroFile.h"
#include "document/MetricConversion.h"
#include "document/SoilFile.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfReadBack.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Metafile.h"
#include "platform/canvas/NativeFile.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "sections/SoilTable.h"
#include "tools/kvdxf/Replay.h"

namespace corvalis::fuzz {
namespace {

// A fuzzed log may run to thousands of pages; this many meet every column on pages
// after the first and keep a run within its time.
constexpr int MaxLogPages = 60;

// Every page of the log, built one after another as Next Page builds them, each painted.
void drawLogPages()
{
    DocumentState& doc = docstate();
    doc.CurrentPage = 1;
    tborstart();
    paintMainCanvas();
    while (doc.CurrentPage < logpage().PageCount && doc.CurrentPage < MaxLogPages) {
        doc.CurrentPage += 1;
        tborstart();
        paintMainCanvas();
    }
}

// The Open command's road: read the file as the open document, then draw it.
void openAndDraw(const std::string& name, const std::string& bytes, bool (*open)(), void (*draw)())
{
    docstate().DataFilePath = place(name, bytes);
    docstate().CurrentPage = 1;
    if (!open())
        return;
    draw();
    paintMainCanvas();
}

void bor(const std::string& bytes)
{
    ClearBoringArrays();
    docstate().DataFilePath = place("fuzz.bor", bytes);
    if (OpenBoringFile2())
        drawLogPages();
}

// Convert Feet to Meters on the document read, written back and drawn on every page.
void metric(const std::string& bytes)
{
    ClearBoringArrays();
    docstate().DataFilePath = place("fuzz-metric.bor", bytes);
    if (!OpenBoringFile2())
        return;
    convertfeet2meters();
    docstate().DataFilePath = programFolder() + "written-metric.bor";
    SaveBoringFile();
    drawLogPages();
}

void cro(const std::string& bytes) { openAndDraw("fuzz.cro", bytes, OpenCrossFile, tsectstart); }
void fen(const std::string& bytes) { openAndDraw("fuzz.fen", bytes, OpenFenceFile, tpanelstart); }
void soi(const std::string& bytes) { openAndDraw("fuzz.soi", bytes, OpenSoilFile, tloamstart); }
void intro(const std::string& bytes) { openAndDraw("fuzz.int", bytes, OpenIntroFile, tborintrostart); }

// logo.txt, read when the introduction page draws its logo.
void logo(const std::string& bytes)
{
    place("logo.txt", bytes);
    docstate().DataFilePath = programFolder() + "_intro1.int";
    if (OpenIntroFile()) {
        tborintrostart();
        paintMainCanvas();
    }
}

void palette(const std::string& bytes)
{
    place("fillpalette.txt", bytes);
    createFillPalette(300);
    canvas::renderImage(paletteCanvas(), 40, 400);
}

void vdf(const std::string& bytes)
{
    if (!canvas::loadNativeFile(mainCanvas(), place("fuzz.vdf", bytes)))
        return;
    paintMainCanvas();
    canvas::saveNativeFile(mainCanvas(), programFolder() + "written.vdf");
    canvas::saveDxfFile(mainCanvas(), programFolder() + "written.dxf");
    canvas::saveMetafile(mainCanvas(), programFolder() + "written.wmf", canvas::MetafileKind::Wmf);
    canvas::saveMetafile(mainCanvas(), programFolder() + "written.emf", canvas::MetafileKind::Emf);
}

void dxf(const std::string& bytes)
{
    if (!canvas::loadDxfFile(mainCanvas(), place("fuzz.dxf", bytes)))
        return;
    paintMainCanvas();
    canvas::saveDxfFile(mainCanvas(), programFolder() + "written.dxf");
    // Written back with an object of the file moved, the last one mirrored, a copy of
    // the first pasted and one drawn, read back as the question before a save does, then
    // held as the file written and written once more.
    canvas::Drawing& d = mainCanvas();
    if (d.count() > 0 && d.setCurrent(d.objects().front().id)) {
        d.current()->moveBy(60, 0);
        d.setSelected(true);
        d.copySelection();
        d.pasteClipboard();
    }
    if (d.count() > 0 && d.setCurrent(d.objects().back().id) && d.current()->points.size() > 1) {
        std::vector<canvas::Point> pts = d.current()->placedPoints();
        for (canvas::Point& p : pts)
            p.x = -p.x;
        d.setObjectPoints(pts);
    }
    d.addObject(canvas::ObjectType::Rectangle, 600, 600, 1200, 900);
    for (int pass = 0; pass < 2; ++pass)
        if (const auto& source = d.dxfSource(); source && source->usable) {
            std::vector<canvas::DxfWritten> ledger;
            canvas::DxfExportOptions options;
            options.written = &ledger;
            const std::string written = canvas::dxfText(d, options);
            canvas::dxfWriteBackChanges(*source, written, ledger, d);
            canvas::holdWrittenFile(d, written, ledger);
        }
}

// The converter: replays a drawing command file and writes the DXF file.
void commandFile(const std::string& bytes)
{
    if (!kvdxf::replayFile(place("tempdxf.txt", bytes)))
        return;
    paintMainCanvas();
    std::string error;
    kvdxf::writeDxf(programFolder() + "written.dxf", &error);
}

} // namespace

void addDrawnKinds(std::vector<Kind>& kinds)
{
    kinds.push_back({"bor", ".BOR opened and every page drawn", bor, true});
    kinds.push_back({"metric", ".BOR opened, converted to metres, written and every page drawn", metric, true});
    kinds.push_back({"cro", ".CRO opened and the cross section drawn", cro, true});
    kinds.push_back({"fen", ".FEN opened and the fence diagram drawn", fen, true});
    kinds.push_back({"soi", ".SOI opened and the soil table drawn", soi, true});
    kinds.push_back({"int", ".INT opened and the introduction page drawn", intro, true});
    kinds.push_back({"logo", "logo.txt, drawn on the introduction page", logo, true});
    kinds.push_back({"palette", "fillpalette.txt, the palette strip drawn", palette, true});
    kinds.push_back({"vdf", "native drawing file read, painted, written and saved as DXF and metafiles", vdf, true});
    kinds.push_back({"dxf", "DXF drawing file read, painted and written", dxf, true});
    kinds.push_back({"cmd", "the converter's drawing command file to DXF", commandFile, true});
}

} // namespace corvalis::fuzz
