// Cross sections built through the section driver and rendered onto a letter landscape
// page at 150 dpi, beside the raw-QPainter baseline: the same page's primitives,
// recorded once, painted onto the same picture (raw_replay.h). Inputs: generated
// sections of 10, 25 and 50 borings (4 in a smoke run; 20 layers each, fills between
// borings, parameter boxes on), and a section through the first 50 .BOR files of --bor-dir, 100 feet apart.
// First sight: for the generated sections, the borings written anew before the round,
// each side in a process of its own that meets the section (saved as a cross-section
// document, opened untimed) or the recorded page with Qt's font and glyph caches cold;
// repeat: the same section drawn again in this process. A boring of the folder that
// does not open ends the benchmark, named.
// Run: bench_cross_section [--bor-dir=DIR] (QT_QPA_PLATFORM=offscreen).
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/raw_replay.h"
#include "bench/sample_boring.h"
#include "document/CrossFile.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "sections/CrossSection.h"
#include "tests/sections/cross_generated.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

namespace {

using namespace corvalis;

constexpr int Dpi = 150;

QTemporaryDir* scratch = nullptr;
std::string programFolder;

// A section through the folder's logs, in the order of their names; false (with the
// file that did not open in *unopened) when one is no boring log.
bool fillFolderCross(const std::vector<std::string>& files, std::string* unopened)
{
    resetSectionDocuments();
    SectionDocuments& d = sectiondocs();
    double top = -1e9, low = 1e9;
    int n = 0;
    for (const std::string& file : files) {
        if (n == SectionDocuments::CrossBoringCapacity)
            break;
        *unopened = file;
        if (!bench::openLog(file))
            return false;
        const double surface = Val(bor().ScaleSettings[8]);
        top = std::max(top, surface);
        low = std::min(low, surface - Val(bor().ScaleSettings[1]));
        ++n;
        auto& r = d.CrossBorTable[static_cast<size_t>(n)];
        r[CrossField::Distance] = std::to_string(100 * n);
        r[CrossField::BoringFile] = std::filesystem::path(file).filename().string();
        r[CrossField::LabelKind] = "B";
        r[CrossField::LabelPlace] = "T";
        d.CrossBorCount = static_cast<int16_t>(n);
        try {
            if (!getcrossborfile(file, n))
                return false;
        } catch (const CorvalisError&) {
            return false;
        }
    }
    unopened->clear();
    if (n == 0)
        return false;
    settings().LastFolder = std::filesystem::path(files.front()).parent_path().string() + "/";
    d.CrossScales = {"", "0", std::to_string(100 * (n + 1)), "100", "Distance (feet)",
                     std::to_string(static_cast<int>(top) + 10), std::to_string(static_cast<int>(low) - 10), "10",
                     "Elevation (feet)"};
    d.CrossTitles[1] = "Section through the folder";
    d.CrossTitles[6] = "A";
    d.CrossTitles[7] = "A'";
    d.CrossOptions = {"", "Y", "L", "", "", "", "", "", "", "10", ""};
    return true;
}

// A generated section of `borings` borings in a folder of its own for each round.
bool fillGenerated(int borings, int round)
{
    const std::string folder =
        scratch->path().toStdString() + "/gen" + std::to_string(borings) + "-" + std::to_string(round) + "/";
    std::filesystem::create_directories(folder);
    settings().LastFolder = folder;
    test::GeneratedCross g;
    g.borings = borings;
    return test::fillGeneratedCross(folder, g);
}

QImage& picture()
{
    // Letter landscape at 150 dpi.
    static QImage page(1650, 1275, QImage::Format_RGB32);
    return page;
}

// The program's side of a first-sight round: section PROGRAM-FOLDER CRO BORINGS. The
// section saved in CRO (its borings in the folder BORINGS), opened untimed, built
// through the driver and rendered.
bench::SideResult sectionSide(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return {};
    ui::ScriptedUi ui;
    ui::setUi(&ui);
    bench::useProgramFolderAt(args[0]);
    settings().LastFolder = args[2];
    docstate().DataFilePath = args[1];
    if (!OpenCrossFile()) {
        ui::setUi(nullptr);
        return {};
    }
    const bench::Times t = bench::measure([] {
        tsectstart();
        bench::renderPage(mainCanvas(), picture(), 600.0 / Dpi, 0);
    });
    ui::setUi(nullptr);
    return {{t}, ui.messages};
}

// The baseline's side: picture PAGES, the page saved in PAGES painted onto the picture.
bench::SideResult pictureSide(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return {};
    const std::vector<bench::PrimitivePage> pages = bench::loadPages(QString::fromStdString(args[0]));
    if (pages.size() != 1)
        return {};
    return {{bench::measure([&] {
                picture().fill(Qt::white);
                QPainter painter(&picture());
                bench::replayPage(pages.front(), painter);
            })},
            {}};
}

void BM_CrossSection(benchmark::State& state, const std::function<bool(int, std::string*)>& fill,
                     const std::string& label)
{
    ui::ScopedScriptedUi ui;
    int round = 0;
    std::string why;
    const auto made = [&](int r) {
        if (fill(r, &why))
            return true;
        bench::fail(state, why.empty() ? "cannot make the section " + label : why + " could not be opened");
        return false;
    };
    if (!made(round))
        return;
    tsectstart();
    bench::PictureStore pictures;
    bench::PrimitivePage recorded = bench::recordPage(mainCanvas(), {}, Dpi, pictures);
    bench::Comparison c("section", "raw", label + " (" + std::to_string(sectiondocs().CrossBorCount) + " borings)");
    const std::string stem = scratch->path().toStdString() + "/first-" + label + "-"
                             + std::to_string(sectiondocs().CrossBorCount);
    const std::string cro = stem + ".cro", saved = stem + ".bin";
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            if (sight == bench::Sight::Repeat) {
                c.round(
                    [&] {
                        tsectstart();
                        bench::renderPage(mainCanvas(), picture(), 600.0 / Dpi, 0);
                    },
                    [&] {
                        picture().fill(Qt::white);
                        QPainter painter(&picture());
                        bench::replayPage(recorded, painter);
                    },
                    sight);
                return;
            }
            // The round's section saved (its borings stay where they are), and its page
            // recorded.
            if (!made(++round))
                return;
            const std::string borings = settings().LastFolder;
            docstate().DataFilePath = cro;
            if (!SaveCrossFile())
                return bench::fail(state, "cannot save the section " + cro);
            tsectstart();
            pictures.clear();
            recorded = bench::recordPage(mainCanvas(), {}, Dpi, pictures);
            if (!bench::savePages({recorded}, QString::fromStdString(saved)))
                return bench::fail(state, "cannot write the page of " + label + " into " + saved);
            bench::SideResult p, r;
            c.inTurn(
                sight, [&] { p = bench::runSide("section", {programFolder, cro, borings}); },
                [&] { r = bench::runSide("picture", {saved}); });
            if (p.times.empty() || r.times.empty())
                return bench::fail(state, std::string(p.times.empty() ? "the program" : "the baseline") + " failed on "
                                              + label);
            c.add(p.total(), r.total(), sight);
        });
        state.SetIterationTime(c.seconds());
    }
    c.finish(state);
    state.counters["objects"] = mainCanvas().count();
    state.counters["messages"] = static_cast<double>(ui->messages.size());
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    scratch = &dir;
    bench::sides()["section"] = sectionSide;
    bench::sides()["picture"] = pictureSide;
    return bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        bench::requireProgramFolder(*scratch);
        programFolder = scratch->path().toStdString() + "/program/";
        const std::vector<int> sizes = bench::options().smoke ? std::vector<int>{4} : std::vector<int>{10, 25, 50};
        for (int n : sizes)
            benchmark::RegisterBenchmark(("BM_CrossSection/" + std::to_string(n)).c_str(), BM_CrossSection,
                                         [n](int round, std::string*) { return fillGenerated(n, round); },
                                         "generated")
                ->Apply(bench::asComparison);
        if (!bench::options().borDir.empty()) {
            const std::vector<std::string> files = bench::borDirFiles();
            benchmark::RegisterBenchmark("BM_CrossSection/bor-dir", BM_CrossSection,
                                         [files](int, std::string* unopened) { return fillFolderCross(files, unopened); },
                                         "bor-dir")
                ->Apply(bench::asComparison);
        }
    });
}
