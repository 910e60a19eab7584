/*
 * Edits the soil sample parameter definitions and the boring's sample table in two grids, then
 * redraws what the edits touched. Each cell edit sets FileChanged and marks in marks_ the kinds of
 * column it affects (samples, blow counts, lab numbers, parameters), except that a parameter name
 * is copied into the table and the sample grid's headings at once. OK checks the sample rows and
 * copies both grids into the table. It then calls redraw, which either rebuilds the whole page or
 * refreshes the log page's drawing copies and redraws only the marked columns in place, one
 * progress step at a time.
 */
#include "dataentry/SampleParDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/ParameterKeywords.h"
#include "document/BlowCounts.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/Progress.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <vector>

namespace corvalis::dataentry {

namespace {

// Headings of the definition grid's row 0, column j taking entry j-1; column 1 holds the name
// copied to the sample grid, column 4 the colour chooseColor writes, and columns 2 to 10 mark the
// parameter columns for redraw.
constexpr std::array<const char*, 13> SetupHeadings = {
    "Name", "Lg. Graph Heading", "Graph St,End,Inc,Con", "Ln Color", "Hdg, Pt. 1", "Hdg, Pt. 2", "Hdg, Pt. 3",
    "Rot. Hdg?", "Rot. Data?", "Lines?", "Stnd. 1", "Stnd. 2", "Units"};
// Headings of the sample grid's first five columns; the columns from 6 on hold one value per
// parameter and are headed by the parameter names.
constexpr std::array<const char*, 5> SampleHeadings = {"Start", "End", "Cond/Type", "Blow Count", "Lab No."};

bool blank(const std::string& text) { return Trim(text).empty(); }

// Object name that the column procedure of a keyword (upper case) deletes before it
// draws again in place: the sample, blow-count and laboratory-number columns.
std::string selfDeletedName(const std::string& k)
{
    if (k.compare(0, 4, "SAMP") == 0)
        return "samples";
    if (k == "BLOW COUNT")
        return "blow count";
    if (k == "BLOW COUNT GRAPH")
        return "blow graph";
    if (k == "BLOW COUNT GRAPH-WIDE")
        return "blow graph2";
    if (k.compare(0, 3, "LAB") == 0)
        return "labno";
    return {};
}

// Upper-cased so that the comparisons with capital keywords below match however the keyword was
// typed.
std::string upperKeyword(int part) { return UCase(bor().ReportParts[part][ReportPartField::Keyword]); }
// Width text read as a number, for the column procedures that take a float; drawsamp is given the
// text itself.
float numericWidth(int part) { return static_cast<float>(Val(bor().ReportParts[part][ReportPartField::Width])); }

} // namespace

// Builds the definition grid, its colour button, the sample grid with the blow-count hint and a
// button row, then fills the grids; lastClicked_ starts on the sample grid, so Insert and Delete
// Row act there until the definition grid is clicked.
frmSamplePar::frmSamplePar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSamplePar"));
    setWindowTitle(QStringLiteral("Soil Sample Parameters"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    EditMenu menu = addEditMenu(this, layout);

    auto* lblDefine = new QLabel(QStringLiteral("Define Soil Sample Parameters"), this);
    lblDefine->setObjectName(QStringLiteral("lblDefine"));
    layout->addWidget(lblDefine);
    setup_ = new grid::SpreadGrid(ParameterColumns, ParameterRows, this);
    setup_->setObjectName(QStringLiteral("SSP1Setup"));
    layout->addWidget(setup_, 1);

    auto* colorRow = new QHBoxLayout;
    auto* btnChooseColor = new QPushButton(QStringLiteral("Choose Color"), this);
    btnChooseColor->setObjectName(QStringLiteral("btnChooseColor"));
    btnChooseColor->setAutoDefault(false);
    colorRow->addWidget(btnChooseColor);
    colorRow->addStretch(1);
    layout->addLayout(colorRow);

    auto* lblEnterData = new QLabel(QStringLiteral("Enter Soil Sample Data"), this);
    lblEnterData->setObjectName(QStringLiteral("lblEnterData"));
    layout->addWidget(lblEnterData);
    samples_ = new grid::SpreadGrid(SampleColumns, SampleRows, this);
    samples_->setObjectName(QStringLiteral("SSSamp"));
    layout->addWidget(samples_, 1);
    // How the log reads what is typed in the Blow Count column.
    auto* lblBlowCounts = new QLabel(QString::fromLatin1(BlowCountsHint), this);
    lblBlowCounts->setObjectName(QStringLiteral("lblBlowCounts"));
    lblBlowCounts->setWordWrap(true);
    layout->addWidget(lblBlowCounts);

    const StandardButtons buttons = addCentredButtonRow(this, layout, HelpContext, {setup_, samples_},
                                                        QStringLiteral("Edit Condition Fill Patterns"));

    connect(buttons.ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cells marked the document as they changed; Cancel stores none of them.
    restoreChangedMarkOnCancel(this);
    // Names reach the table as they are typed (copyNames), not at OK, so Cancel cannot take them
    // back; the callback reads the stored name of parameter n.
    sayNamesKeptOnCancel(
        this, BoringTables::SampleParCount, [](int n) { return bor().SampleParSetup[n][ParDefField::Name]; }, "Soil sample parameter");
    connect(buttons.followOn, &QPushButton::clicked, this, [this] { editConditionFills(); });
    connect(btnChooseColor, &QPushButton::clicked, this, [this] { chooseColor(); });
    // The row limit follows the grid clicked last; the marks are set only when a row was really
    // inserted.
    connect(menu.insertRow, &QAction::triggered, this, [this] {
        if (insertRowAtActive(lastClicked_, lastClicked_ == setup_ ? ParameterRows : SampleRows))
            rowsMoved();
    });
    connect(menu.deleteRow, &QAction::triggered, this, [this] {
        if (deleteRowAtActive(lastClicked_))
            rowsMoved();
    });
    connect(setup_, &grid::SpreadGrid::cellChanged, this, &frmSamplePar::setupChanged);
    connect(samples_, &grid::SpreadGrid::cellChanged, this, &frmSamplePar::sampleChanged);
    connect(setup_, &grid::SpreadGrid::cellClicked, this, [this] { lastClicked_ = setup_; });
    connect(samples_, &grid::SpreadGrid::cellClicked, this, [this] { lastClicked_ = samples_; });
    lastClicked_ = samples_;

    load();
    sizeForScreen(this, 11670, 8445);
    placeDialog(this);
}

// Row 0 of each grid takes its headings and rows 1 on take the stored 1-based table rows; the
// sample count is clamped to the table's capacity before it indexes anything, and the marks are
// cleared last so the dialog opens with nothing to redraw.
void frmSamplePar::load()
{
    const BoringTables& b = bor();
    for (int j = 1; j <= ParameterColumns; ++j)
        setup_->setCellText(j, 0, SetupHeadings[static_cast<size_t>(j - 1)]);
    for (int i = 1; i <= ParameterRows; ++i)
        for (int j = 1; j <= ParameterColumns; ++j)
            setup_->setCellText(j, i, b.SampleParSetup[i][j]);
    // The texts printed on the log: graph heading, heading parts, standards, units.
    applyDefaultFont(setup_, 2, 2, ParameterRows);
    applyDefaultFont(setup_, 5, 7, ParameterRows);
    applyDefaultFont(setup_, 11, 13, ParameterRows);

    for (int j = 1; j <= 5; ++j)
        samples_->setCellText(j, 0, SampleHeadings[static_cast<size_t>(j - 1)]);
    const int count = std::clamp<int>(b.SampleCount, 0, BoringTables::SampleCapacity);
    for (int i = 1; i <= count; ++i) {
        for (int j = 1; j <= 5; ++j)
            samples_->setCellText(j, i, b.SampleTable[i][j]);
        for (int n = 1; n <= BoringTables::SampleParCount; ++n)
            samples_->setCellText(5 + n, i, b.SampleParValues[i][n]);
    }
    for (int n = 1; n <= BoringTables::SampleParCount; ++n)
        samples_->setCellText(5 + n, 0, b.SampleParSetup[n][ParDefField::Name]);
    applyDefaultFont(samples_, 5, SampleColumns, SampleRows);

    applyReplaceOnEdit(setup_);
    applyReplaceOnEdit(samples_);
    marks_ = Marks{};
}

// A new name reaches the table and the sample grid's headings at once.
void frmSamplePar::copyNames()
{
    for (int n = 1; n <= ParameterRows; ++n) {
        const std::string name = setup_->cellText(1, n);
        bor().SampleParSetup[n][ParDefField::Name] = name;
        samples_->setCellText(5 + n, 0, name);
    }
}

// Moved rows reach the document only on OK: moved definitions renumber the
// parameters, moved samples move every kind of sample column.
void frmSamplePar::rowsMoved()
{
    if (lastClicked_ == setup_)
        copyNames();
    marks_.samples = marks_.blows = marks_.labNos = marks_.parameters = 1;
}

// Column 1 (the name) only renames; columns 11 to 13 change the document but mark no column for
// redraw.
void frmSamplePar::setupChanged(int column, int /*row*/)
{
    if (column == 1)
        copyNames();
    else if (column >= 2 && column <= 10)
        marks_.parameters = 1;
    docstate().FileChanged = 1;
}

// Start or end depths affect every kind of sample column, so all four kinds are marked; each other
// column marks only the one kind it feeds.
void frmSamplePar::sampleChanged(int column, int /*row*/)
{
    if (column == 1 || column == 2) {
        marks_.samples = marks_.blows = marks_.labNos = marks_.parameters = 1;
    } else if (column == 3) {
        marks_.samples = 1;
    } else if (column == 4) {
        marks_.blows = 1;
    } else if (column == 5) {
        marks_.labNos = 1;
    } else if (column >= 6 && column <= SampleColumns) {
        marks_.parameters = 1;
    }
    docstate().FileChanged = 1;
}

// An empty name means no colour was chosen; the name goes into column 4 (Ln Color) of the current
// definition row.
void frmSamplePar::chooseColor()
{
    const std::string name = askColorName();
    if (name.empty())
        return;
    // Without a current cell the first row is meant, never the heading row.
    const int row = std::clamp(setup_->activeRow(), 1, ParameterRows);
    setup_->setCellText(4, row, name);
    marks_.parameters = 1;
    docstate().FileChanged = 1;
}

// Each sample from its start to its end, the samples in order down the boring, two
// never starting at one depth (their boxes would print over each other).
bool frmSamplePar::refusesFields(int used) const
{
    DepthColumns depths;
    depths.start = 1;
    depths.end = 2;
    depths.lastColumn = SampleColumns;
    return refusesDepthRows(samples_, "Samples", "samples", depths, used);
}

bool frmSamplePar::ok()
{
    // Nothing is stored unless the rows fit the table and every sample's depths pass the checks.
    if (!rowsFit(samples_, BoringTables::SampleCapacity, "samples"))
        return false;
    const int used = samples_->usedRowCount();
    if (refusesFields(used))
        return false;
    OutsideLog outside;
    const BoringTables& before = bor();
    // Compares the grid with the stored table, so it must run before the copy below overwrites the
    // table; a sample is reported when its row is new or its start or end text changed, e.g. row 3
    // going from 10-12 to 10-13.
    for (int r = 1; r <= used; ++r)
        if (rowUsed(samples_, r, SampleColumns) &&
            (r > before.SampleCount || samples_->cellText(1, r) != before.SampleTable[r][SampleField::Top] ||
             samples_->cellText(2, r) != before.SampleTable[r][SampleField::Bottom]))
            outside.add("Sample " + IntText(r), fieldValue(samples_->cellText(1, r)),
                        fieldValue(samples_->cellText(2, r)));

    BoringTables& b = bor();
    bool warned = false;
    for (int a = 1; a <= ParameterRows; ++a) {
        for (int j = 1; j <= ParameterColumns; ++j)
            setup_->getCellText(j, a, b.SampleParSetup[a][j]);
        // Warned once for all rows, and only warned: the definition is stored as typed.
        if (!warned && lacksLogExponents(b.SampleParSetup[a][ParDefField::GraphScale])) {
            ui::msgbox("If you use a LOG scale, you must specify the start and end exponents.");
            warned = true;
        }
    }

    b.SampleCount = static_cast<int16_t>(used);
    for (int r = 1; r <= used; ++r) {
        for (int j = 1; j <= 5; ++j)
            samples_->getCellText(j, r, b.SampleTable[r][j]);
        for (int n = 1; n <= BoringTables::SampleParCount; ++n)
            samples_->getCellText(5 + n, r, b.SampleParValues[r][n]);
    }

    accept();
    if (marks_.any())
        docstate().FileChanged = 1;
    const TextFitWarning fit;
    redraw();
    // Counts the Blow Count column cannot print whole are said at once.
    if (marks_.blows) {
        fit.warn(PageText::BlowCounts);
        fit.warn(PageText::CountsAsTyped);
    }
    outside.tell();
    return true;
}

void frmSamplePar::redraw()
{
    const BoringTables& b = bor();
    LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    const int parts = drawnPartCount();

    if (marks_.any() && sharedColumnNames(parts)) {
        // Redrawing one of two columns of a kind in place would erase the other.
        rebuildPage(tborstart);
    } else if (marks_.any()) {
        // The drawing copies, made as the page builder makes them.
        lp.SampleDepths = {};
        lp.SampleTypes = {};
        lp.SampleBlows = {};
        lp.SampleLabNos = {};
        lp.DrawSampleCount = std::clamp<int>(b.SampleCount, 0, LogPageState::MaxSamples);
        for (int i = 1; i <= lp.DrawSampleCount; ++i) {
            const auto& row = b.SampleTable[i];
            lp.SampleDepths[i][1] = static_cast<float>(Val(row[SampleField::Top]));
            lp.SampleDepths[i][2] = static_cast<float>(Val(row[SampleField::Bottom]));
            lp.SampleTypes[i] = row[SampleField::Type];
            lp.SampleBlows[i] = blank(row[SampleField::Blows]) ? "-1" : row[SampleField::Blows];
            lp.SampleLabNos[i] = row[SampleField::LabNo];
        }
        // Clipped to the page at once, as after a page build, so that every column
        // redrawn below sees the depths the page was built with.
        process_sam_con_form();

        ps.ProgressDone = 0;
        // One step for each marked sample, blow or lab kind and one per drawn part for parameters,
        // matching the incseg calls below: with samples and parameters marked over 8 parts the
        // total is 1 + 8 = 9.
        ps.ProgressTotal = marks_.samples + marks_.blows + marks_.labNos + marks_.parameters * parts;
        ui::ui().progressShow();

        if (marks_.samples) {
            for (int p = 1; p <= parts; ++p) {
                // The column takes its box style from its own keyword, as at page build.
                if (upperKeyword(p).compare(0, 4, "SAMP") == 0)
                    drawsamp(b.ReportParts[p][ReportPartField::Width], p);
            }
            incseg();
        }
        if (marks_.blows) {
            for (int p = 1; p <= parts; ++p) {
                const std::string k = upperKeyword(p);
                // BLOW COUNT GRAPH and its -WIDE form delete different object names, so both can
                // be redrawn here without one erasing the other.
                if (k == "BLOW COUNT")
                    drawblows(numericWidth(p), p);
                else if (k == "BLOW COUNT GRAPH")
                    drawblowgraph(p);
                else if (k == "BLOW COUNT GRAPH-WIDE")
                    drawblowgraph2(p);
            }
            incseg();
        }
        if (marks_.labNos) {
            for (int p = 1; p <= parts; ++p)
                if (upperKeyword(p).compare(0, 3, "LAB") == 0)
                    drawlabno(numericWidth(p), p);
            incseg();
        }
        if (marks_.parameters) {
            // The parameter column procedures have no name of their own to delete (selfDeletedName
            // gives none), so every parameter drawing is removed once here, before any is drawn
            // again.
            deleteobjname("par");
            for (int p = 1; p <= parts; ++p) {
                const std::string k = upperKeyword(p);
                // Exact keywords are tried before the prefixes, and PG before P, since every one
                // of them also begins with P: PG3 goes to drawpargraph for parameter 3, P3 to
                // drawpar.
                if (k == "P12G") {
                    // The two-parameter graph reads which pair to draw from the log page state, so
                    // the pair is set right before each call.
                    lp.GraphParFirst = 1;
                    lp.GraphParLast = 2;
                    draw2pargraph(p);
                } else if (k == "P34G") {
                    lp.GraphParFirst = 3;
                    lp.GraphParLast = 4;
                    draw2pargraph(p);
                } else if (k == "P1-4G") {
                    draw4pargraph(p);
                } else if (k.compare(0, 2, "PG") == 0) {
                    const int n = keywordParameter(k, 2);
                    // A number outside 1..SampleParCount draws nothing, but the part still takes
                    // its progress step.
                    if (n >= 1 && n <= BoringTables::SampleParCount) {
                        lp.GraphParIndex = n;
                        drawpargraph(numericWidth(p), p);
                    }
                } else if (k.compare(0, 1, "P") == 0) {
                    const int n = keywordParameter(k, 1);
                    if (n >= 1 && n <= BoringTables::SampleParCount) {
                        lp.GraphParIndex = n;
                        drawpar(numericWidth(p), p);
                    }
                }
                incseg();
            }
        }
    }
    ui::ui().progressHide();
}

// True when two parts of a marked kind map to one deleted name, e.g. keywords SAMP and SAMPLES
// both giving "samples"; redrawing the second in place would delete the first. Unmarked kinds and
// keywords with no name never count.
bool frmSamplePar::sharedColumnNames(int parts) const
{
    std::vector<std::string> names;
    for (int p = 1; p <= parts; ++p) {
        const std::string name = selfDeletedName(upperKeyword(p));
        const bool marked = (name == "samples" && marks_.samples) || (name == "labno" && marks_.labNos) ||
                            (name.compare(0, 5, "blow ") == 0 && marks_.blows);
        if (!marked)
            continue;
        if (std::find(names.begin(), names.end(), name) != names.end())
            return true;
        names.push_back(name);
    }
    return false;
}

// Stores and closes through OK first; if OK refuses, the dialog stays open and the legend is not
// shown, and an unset legend hook shows nothing.
void frmSamplePar::editConditionFills()
{
    if (!ok())
        return;
    if (followOnDialogs().showColumnLegend)
        followOnDialogs().showColumnLegend();
}

void showSamplePar(QWidget* parent)
{
    frmSamplePar dialog(parent);
    execDialog(dialog);
}

// Binds the mnuSampPar command to opening this dialog over dialogParent().
void registerSampleParCommands(const corvalis::ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuSampPar"), [] { showSamplePar(dialogParent()); });
}

} // namespace corvalis::dataentry
