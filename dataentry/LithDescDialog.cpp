#include "dataentry/LithDescDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DesItemsDialog.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "boringlog/LogPage.h"
#include "dataentry/StoredTexts.h"
#include "document/BoringCheck.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/FileMessages.h"
#include "base/MemoLines.h"
#include "document/ReportParts.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "document/WorkFolders.h"
#include "base/TextHelpers.h"
#include "drawing/PageStamp.h"
#include "platform/memo/Memo.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <cmath>

namespace corvalis::dataentry {

LithDescState& lithDescState()
{
    static LithDescState state;
    return state;
}

void resetLithDescState()
{
    lithDescState() = LithDescState{};
}

std::string askColorName()
{
    const auto& choose = lithDescState().chooseColorName;
    return choose ? choose() : std::string();
}

std::string askChosenFill()
{
    const auto& choose = lithDescState().chooseFill;
    return choose ? choose() : std::string();
}

namespace {

constexpr double TwipsPerPixel = 15.0;
constexpr int WideMemoTwips = 6615;  // memos wider than this widen the window
constexpr int MaxTextAdjust = 900;
constexpr int MemoHeightTwips = 3600;
constexpr int MarkerOffsetTwips = 90;
constexpr int KeptLinesPerLayer = BoringTables::DescLinesPerLayer;

const char* const MaxAdjustMessage =
    "Maximum text adjustment reached.  Note: clicking these arrows does not change the width of the "
    "description box on the printed diagram.  These arrows adjust the amount of text placed on each line in the "
    "description box.  "
    "After printing a test diagram, examine the text in the description box.  If the text falls short "
    "of the right side of the box, increase this text box size.  "
    "Decrease this text box if the text runs over the right side of the box.  "
    "To change the width of the description box, edit the width of the 'descriptions' item under 'Column Setup.'";

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

// Field numbers of the boxes Text1(1..4) and Text1(7).
constexpr std::array<int, 5> TextFields = {LithField::Top, LithField::Fill, LithField::FillLabel,
                                           LithField::FillColor, LithField::LineOffset};

// Wraps text at the memo width into DescLines / DescLineCounts of layer k: at most
// 100 lines, trailing blank lines not counted.
void wrapDescription(int k, const std::string& text, int widthTwips)
{
    BoringTables& b = bor();
    const auto row = static_cast<size_t>(k);
    const std::vector<std::string> lines = memoDisplayLines(text, widthTwips);
    int n = std::min<int>(static_cast<int>(lines.size()), KeptLinesPerLayer);
    for (int i = 1; i <= n; ++i)
        b.DescLines[row][static_cast<size_t>(i)] = lines[static_cast<size_t>(i - 1)];
    while (n > 0 && LTrim(b.DescLines[row][static_cast<size_t>(n)]).empty())
        --n;
    b.DescLineCounts[row] = static_cast<int16_t>(n);
}

void copyLayer(int to, int from)
{
    BoringTables& b = bor();
    b.LithLayers[static_cast<size_t>(to)] = b.LithLayers[static_cast<size_t>(from)];
    b.DescLines[static_cast<size_t>(to)] = b.DescLines[static_cast<size_t>(from)];
    b.DescLineCounts[static_cast<size_t>(to)] = b.DescLineCounts[static_cast<size_t>(from)];
}

void emptyLayer(int k)
{
    BoringTables& b = bor();
    for (int f = 1; f <= 8; ++f)
        b.LithLayers[static_cast<size_t>(k)][static_cast<size_t>(f)].clear();
    // The description column draws from the wrapped lines: an emptied layer has none.
    b.DescLineCounts[static_cast<size_t>(k)] = 0;
}

// The unit of the boring's depths as its scale names it ("Depth in Meters"), "" when
// the scale does not say.
std::string depthUnit()
{
    const std::string label = UCase(bor().ScaleSettings[6]);
    if (label.find("METER") != std::string::npos || label.find("METRE") != std::string::npos)
        return " m";
    if (label.find("FEET") != std::string::npos || label.find("FOOT") != std::string::npos)
        return " ft";
    return {};
}

std::string depthText(const std::string& typed)
{
    return Trim(typed).empty() ? std::string() : Format(Val(typed), "0.00");
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

std::string lithLayerCaption(int n, const std::string& typedTop)
{
    const BoringTables& b = bor();
    // The rows as the tables hold them now (an insertion or deletion moved them): the
    // last one with a top depth marks the bottom, the rows above it are the layers.
    int rows = 0;
    for (int k = frmLithDesc::MaxLayers; k >= 1 && rows == 0; --k)
        if (Val(b.LithLayers[static_cast<size_t>(k)][LithField::Top]) > 0)
            rows = k;
    if (rows == 0)
        rows = std::clamp<int>(b.LithLayerCount, 0, frmLithDesc::MaxLayers);
    const int layers = std::max(rows - 1, 0);
    // The row past the bottom row tops the next layer below the last one.
    if (n > rows)
        return "Layer " + IntText(rows > 0 ? n - 1 : n) + " (new layer)";
    const std::string top = depthText(typedTop);
    if (n == rows) {
        std::string caption = top.empty() ? std::string("Bottom of the boring, no depth")
                                          : "Bottom of the boring at " + top + depthUnit();
        return layers > 0 ? caption + ", below layer " + IntText(layers) : caption;
    }
    const std::string caption = "Layer " + IntText(n) + " of " + IntText(layers);
    if (top.empty())
        return caption + ", no top depth";
    const std::string bottom = depthText(b.LithLayers[static_cast<size_t>(n + 1)][LithField::Top]);
    return caption + ", " + top + (bottom.empty() ? std::string() : "-" + bottom) + depthUnit();
}

struct frmLithDesc::KeptLayers {
    decltype(BoringTables::LithLayers) layers;
    int16_t count = 0;
    decltype(BoringTables::DescLines) lines;
    decltype(BoringTables::DescLineCounts) lineCounts{};
    int fileChanged = 0;
};

void frmLithDesc::keepLayers()
{
    const BoringTables& b = bor();
    if (!kept_)
        kept_ = std::make_unique<KeptLayers>();
    kept_->layers = b.LithLayers;
    kept_->count = b.LithLayerCount;
    kept_->lines = b.DescLines;
    kept_->lineCounts = b.DescLineCounts;
    kept_->fileChanged = docstate().FileChanged;
}

frmLithDesc::~frmLithDesc() = default;

frmLithDesc::frmLithDesc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLithDesc"));
    setWindowTitle(QStringLiteral("Lithology & Descriptions"));
    setModal(true);

    layersEdited_ = false;
    keepLayers();
    BorTextChange(0);
    loadedAdjust_ = settings().TextAdjust[1];
    buildControls();

    int& current = docstate().CurrentLithLayer;
    if (current < 1 || current > MaxLayers)
        current = 1;
    showlayer(current);

    loaddeslists();
    fillDesLists();
    applyDefaultFont(memo_);
    for (int k = 1; k <= 4; ++k)
        applyDefaultFont(lists_[static_cast<size_t>(k)]);
    applyDefaultFont(text1_[3]);

    adjustSize();
    placeDialog(this);
    changed_ = false;
}

void frmLithDesc::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    // Which layer the fields below show.
    layerLabel_ = new QLabel(this);
    layerLabel_->setObjectName(QStringLiteral("lblLayer"));
    QFont bold = layerLabel_->font();
    bold.setBold(true);
    layerLabel_->setFont(bold);
    layout->addWidget(layerLabel_);

    // Layer fields.
    auto* fields = new QGridLayout;
    auto addText = [&](int index, const QString& label, int row, int column) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Text1(%1)").arg(index));
        fields->addWidget(new QLabel(label, this), row, column);
        fields->addWidget(edit, row, column + 1);
        text1_[static_cast<size_t>(index)] = edit;
        connect(edit, &QLineEdit::textChanged, this, [this] { markChanged(); });
        return edit;
    };
    addText(1, QStringLiteral("Top Depth"), 0, 0);
    addText(2, QStringLiteral("Fill/USCS"), 1, 0);
    auto* fillButton = makeButton(this, "btnChooseFill", QStringLiteral("..."));
    fields->addWidget(fillButton, 1, 2);
    addText(3, QStringLiteral("Fill Label"), 2, 0);
    addText(4, QStringLiteral("Fill Color"), 3, 0);
    auto* colorButton = makeButton(this, "btnColorChoose", QStringLiteral("..."));
    fields->addWidget(colorButton, 3, 2);

    auto addCombo = [&](int index, const QString& label, const QStringList& items, int row) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo1(%1)").arg(index));
        combo->setEditable(true);
        combo->addItems(items);
        combo->setCurrentIndex(-1);
        fields->addWidget(new QLabel(label, this), row, 3);
        fields->addWidget(combo, row, 4);
        combo1_[static_cast<size_t>(index)] = combo;
        connect(combo, &QComboBox::editTextChanged, this, [this] { markChanged(); });
        connect(combo, &QComboBox::activated, this, [this] { markChanged(); });
    };
    addCombo(1, QStringLiteral("Line Type"),
             {QStringLiteral("solid"), QStringLiteral("dash-long"), QStringLiteral("dash-short"), QStringLiteral("none")},
             0);
    addCombo(2, QStringLiteral("Contact T."), {QStringLiteral("flat"), QStringLiteral("curved")}, 1);
    // Text1(7) sits with the line settings.
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Text1(7)"));
        fields->addWidget(new QLabel(QStringLiteral("Line Offset"), this), 2, 3);
        fields->addWidget(edit, 2, 4);
        text1_[7] = edit;
        connect(edit, &QLineEdit::textChanged, this, [this] { markChanged(); });
    }
    layout->addLayout(fields);

    // A USCS code labels itself; a pattern name (F...) leaves the label alone.
    connect(text1_[2], &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.startsWith(QLatin1Char('F')))
            text1_[3]->setText(text);
    });
    connect(text1_[1], &QLineEdit::textChanged, this, [this] { showLayerCaption(); });
    connect(fillButton, &QPushButton::clicked, this, [this] { chooseFill(); });
    connect(colorButton, &QPushButton::clicked, this, [this] { chooseColor(); });

    // Layer moves.
    auto* moves = new QHBoxLayout;
    auto addMove = [&](const char* name, const QString& caption, void (frmLithDesc::*action)()) {
        QPushButton* b = makeButton(this, name, caption);
        moves->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    };
    addMove("btnfirstlayer", QStringLiteral("|<"), &frmLithDesc::firstLayer);
    addMove("btnuplayer", QStringLiteral("<"), &frmLithDesc::previousLayer);
    addMove("btndownlayer", QStringLiteral(">"), &frmLithDesc::nextLayer);
    addMove("btnlastlayer", QStringLiteral(">|"), &frmLithDesc::lastLayer);
    moves->addSpacing(20);
    addMove("btninsertlayer", QStringLiteral("Insert Layer"), &frmLithDesc::insertLayer);
    addMove("btndeletelayer", QStringLiteral("Delete Layer"), &frmLithDesc::deleteLayer);
    moves->addStretch();
    layout->addLayout(moves);

    // The marker of the unadjusted text width above the memo, then the memo.
    memo_ = new memo::Memo(this);
    memo_->setObjectName(QStringLiteral("MemoDes"));
    const int width = descriptionMemoWidth();
    memo_->setWidthTwips(width);
    memo_->setHeightTwips(MemoHeightTwips);
    // The text width is the printed column's; the height grows with the dialog.
    memo_->setMaximumHeight(QWIDGETSIZE_MAX);
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });

    auto* markerBar = new QWidget(this);
    markerBar->setFixedHeight(10);
    marker_ = new QLabel(markerBar);
    marker_->setObjectName(QStringLiteral("imgTextAdj"));
    marker_->setFixedSize(3, 10);
    marker_->setStyleSheet(QStringLiteral("background: black"));
    marker_->move(std::max(0, toPixels(width - settings().TextAdjust[1] - MarkerOffsetTwips)), 0);
    auto* memoColumn = new QVBoxLayout;
    memoColumn->setSpacing(0);
    memoColumn->addWidget(markerBar);
    memoColumn->addWidget(memo_, 1);
    auto* margins = new QHBoxLayout;
    addMarginButtons(this, margins, memo_, 1, [this] { markChanged(); }, [this] { return allowWiden(); });
    margins->addStretch();
    memoColumn->addLayout(margins);

    // The four description-item lists beside the memo.
    auto* listGrid = new QGridLayout;
    for (int k = 1; k <= 4; ++k) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("List%1").arg(k));
        list->setMinimumWidth(140);
        listGrid->addWidget(list, (k - 1) / 2, (k - 1) % 2);
        lists_[static_cast<size_t>(k)] = list;
        connect(list, &QListWidget::itemClicked, this,
                [this, k, list](QListWidgetItem* item) { insertItem(k, list->row(item)); });
    }
    auto* body = new QHBoxLayout;
    body->addLayout(memoColumn);
    body->addLayout(listGrid, 1);
    layout->addLayout(body, 1);

    // The bottom row: OK, Cancel, Help, Edit Items, import and save.
    auto* buttons = new QHBoxLayout;
    const StandardButtons standard = addStandardButtons(this, buttons, HelpContext, QStringLiteral("Edit Items"));
    QPushButton* import = makeButton(this, "btnImportDesc", QStringLiteral("Import Desc. Text..."));
    QPushButton* save = makeButton(this, "Command6", QStringLiteral("Save"));
    buttons->addWidget(import);
    buttons->addWidget(save);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(standard.ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(standard.cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(standard.followOn, &QPushButton::clicked, this, [this] { editItems(); });
    connect(import, &QPushButton::clicked, this, [this] { importDescriptions(); });
    connect(save, &QPushButton::clicked, this, [this] { saveDocument(); });
    // The margin ">" widens the window once its own handler has widened the memo.
    if (auto* wider = findChild<QPushButton*>(QStringLiteral("cmdAdj2")))
        connect(wider, &QPushButton::clicked, this, [this] { afterWiden(); });
}

void frmLithDesc::fillDesLists()
{
    const Settings& s = settings();
    for (size_t k = 1; k <= 4; ++k) {
        QListWidget* list = lists_[k];
        list->clear();
        const int count = std::clamp(s.DesItemCounts[k], 0, Settings::DesItemCapacity);
        for (int i = 1; i <= count; ++i)
            list->addItem(ui::fromModel(s.DesItems[k][static_cast<size_t>(i)]));
    }
}

void frmLithDesc::showlayer(int n)
{
    const auto& layer = bor().LithLayers[static_cast<size_t>(std::clamp(n, 0, BoringTables::LithCapacity))];
    for (size_t i = 1; i <= 4; ++i)
        text1_[i]->setText(ui::fromModel(layer[static_cast<size_t>(TextFields[i - 1])]));
    combo1_[1]->setEditText(ui::fromModel(layer[LithField::LineType]));
    combo1_[2]->setEditText(ui::fromModel(layer[LithField::ContactType]));
    text1_[7]->setText(ui::fromModel(layer[LithField::LineOffset]));
    memo_->setText(layer[LithField::Description]);
    showLayerCaption();
    changed_ = false;
}

void frmLithDesc::showLayerCaption()
{
    const int n = std::clamp(docstate().CurrentLithLayer, 1, MaxLayers);
    layerLabel_->setText(ui::fromModel(lithLayerCaption(n, ui::toModel(text1_[1]->text()))));
}

void frmLithDesc::storelayer()
{
    BoringTables& b = bor();
    const int k = std::clamp(docstate().CurrentLithLayer, 1, MaxLayers);
    auto& layer = b.LithLayers[static_cast<size_t>(k)];
    for (size_t i = 1; i <= 4; ++i)
        layer[static_cast<size_t>(TextFields[i - 1])] = ui::toModel(text1_[i]->text());
    layer[LithField::LineType] = ui::toModel(combo1_[1]->currentText());
    layer[LithField::ContactType] = ui::toModel(combo1_[2]->currentText());
    layer[LithField::LineOffset] = ui::toModel(text1_[7]->text());
    layer[LithField::Description] = memo_->text();
    wrapDescription(k, layer[LithField::Description], memo_->widthTwips());
    if (b.LithLayerCount < k)
        b.LithLayerCount = static_cast<int16_t>(k);
}

void frmLithDesc::storeIfChanged()
{
    if (!changed_)
        return;
    tablesEdited();
    storelayer();
}

// The layer tables changed: the document is changed whatever closes the dialog, and
// the page is brought up to date with them.
void frmLithDesc::tablesEdited()
{
    layersEdited_ = true;
    docstate().FileChanged = 1;
}

void frmLithDesc::recountLayers()
{
    BoringTables& b = bor();
    for (int k = MaxLayers; k >= 1; --k) {
        if (Val(b.LithLayers[static_cast<size_t>(k)][LithField::Top]) > 0) {
            b.LithLayerCount = static_cast<int16_t>(k);
            return;
        }
    }
}

void frmLithDesc::firstLayer()
{
    storeIfChanged();
    docstate().CurrentLithLayer = 1;
    showlayer(1);
}

void frmLithDesc::previousLayer()
{
    storeIfChanged();
    int& current = docstate().CurrentLithLayer;
    current = std::max(1, current - 1);
    showlayer(current);
}

void frmLithDesc::nextLayer()
{
    storeIfChanged();
    int& current = docstate().CurrentLithLayer;
    if (current + 1 > MaxLayers) {
        ui::msgbox("The maximum layers is 100");
        current = MaxLayers;
    } else {
        ++current;
    }
    showlayer(current);
}

void frmLithDesc::lastLayer()
{
    storeIfChanged();
    int last = 1;
    for (int k = MaxLayers; k >= 1; --k) {
        if (!bor().LithLayers[static_cast<size_t>(k)][LithField::Top].empty()) {
            last = k;
            break;
        }
    }
    docstate().CurrentLithLayer = last;
    showlayer(last);
}

void frmLithDesc::insertLayer()
{
    BoringTables& b = bor();
    recountLayers();
    const char* const full = "Cannot Insert New Layer: 100 layer maximum has been reached";
    if (b.LithLayerCount >= MaxLayers) {
        ui::msgbox(full);
        return;
    }
    storeIfChanged();
    // Storing the shown layer may have filled the last place: shifting would push
    // layer 100 out of the layers that count.
    if (b.LithLayerCount >= MaxLayers) {
        ui::msgbox(full);
        showlayer(docstate().CurrentLithLayer);
        return;
    }
    const int current = std::clamp(docstate().CurrentLithLayer, 1, MaxLayers);
    if (current <= b.LithLayerCount)
        tablesEdited();
    for (int k = b.LithLayerCount; k >= current; --k)
        copyLayer(k + 1, k);
    emptyLayer(current);
    showlayer(current);
}

void frmLithDesc::deleteLayer()
{
    BoringTables& b = bor();
    recountLayers();
    if (b.LithLayerCount <= 0) {
        ui::msgbox("There are no layers to delete");
        return;
    }
    tablesEdited();
    const int current = std::clamp(docstate().CurrentLithLayer, 1, MaxLayers);
    const int count = std::min<int>(b.LithLayerCount, MaxLayers);
    if (current < count) {
        for (int k = current; k <= count - 1; ++k)
            copyLayer(k, k + 1);
        emptyLayer(count);
    } else {
        emptyLayer(current);
    }
    showlayer(current);
}

void frmLithDesc::chooseFill()
{
    const std::string chosen = askChosenFill();
    const size_t underscore = chosen.find('_');
    if (chosen.empty() || underscore == std::string::npos)
        return;
    text1_[2]->setText(ui::fromModel(chosen.substr(0, underscore)));
}

void frmLithDesc::chooseColor()
{
    const std::string chosen = askColorName();
    // A cancelled chooser (or its colour picker, which names no colour) keeps the colour typed.
    if (chosen.empty())
        return;
    text1_[4]->setText(ui::fromModel(chosen));
    markChanged();
}

void frmLithDesc::insertItem(int list, int row)
{
    const Settings& s = settings();
    const int item = row + 1;
    if (list < 1 || list > 4 || item < 1 || item > std::min(s.DesItemCounts[static_cast<size_t>(list)],
                                                            Settings::DesItemCapacity))
        return;
    memo_->insertText(s.DesItems[static_cast<size_t>(list)][static_cast<size_t>(item)]);
    memo_->setFocus();
}

void frmLithDesc::editItems()
{
    showDesItems(this);
    // The editor reloads the lists after it opened or saved a file.
    fillDesLists();
}

void frmLithDesc::importDescriptions()
{
    BoringTables& b = bor();
    try {
        ui::FileDialogRequest request;
        request.title = "Select Description Text File";
        request.filter = "Description Text Files (*.txt)|*.txt";
        request.defaultExtension = "txt";
        request.folder = dialogFolder();
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        if (chosen.empty() || chosen.front().empty())
            return;
        const std::string path = chosen.front();
        LineReader in(path, FileKind::DescriptionText);
        if (!in.isOpen())
            throw FileError(openErrorNumber(in), path, in.problem());
        if (in.isEmpty())
            throw FileError(ErrPastEnd, path, readReason(ErrPastEnd, in));
        // What was typed into the shown layer is stored before the import reloads it.
        storeIfChanged();

        std::array<bool, MaxLayers + 1> received{};
        int layer = 0;
        std::string collected;
        auto storeBlock = [&] {
            if (layer >= 1 && layer <= MaxLayers) {
                b.LithLayers[static_cast<size_t>(layer)][LithField::Description] = collected;
                received[static_cast<size_t>(layer)] = true;
            }
        };
        do {
            const std::string line = in.next();
            if (!line.empty() && line[0] == '@') {
                storeBlock();
                // A number too large for a layer number drops its block like any other out of range.
                const double number = Val(std::string_view(line).substr(1));
                layer = (number >= -32768.0 && number <= 32767.0) ? CInt(number) : -1;
                collected.clear();
            } else {
                collected += line;
                collected += CrLf;
            }
        } while (!in.atEnd());
        storeBlock();

        for (int k = 1; k <= MaxLayers; ++k) {
            if (!received[static_cast<size_t>(k)])
                continue;
            tablesEdited();
            wrapDescription(k, b.LithLayers[static_cast<size_t>(k)][LithField::Description], memo_->widthTwips());
        }
        showlayer(docstate().CurrentLithLayer);
        ui::msgbox("Description Text Imported");
        markChanged();
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "Import Desc Button"));
    }
}

void frmLithDesc::saveDocument()
{
    // Save stores what OK stores: it refuses what OK refuses, with the same message.
    if (refusesLayers())
        return;
    storeIfChanged();
    recountLayers();
    boringcheck();
    // A save that failed leaves the document marked changed. What was saved is what
    // Cancel keeps from now on: the file holds it.
    if (SaveBoringFile()) {
        docstate().FileChanged = 0;
        keepLayers();
        savedHere_ = true;
    }
}

// The layers' tops follow each other down the boring, two never at one depth (they
// would merge); the first top may be left empty (the ground). The shown layer is
// checked as typed, before it is stored. A refusal shows its layer with the box made
// current.
bool frmLithDesc::refusesLayers()
{
    const BoringTables& b = bor();
    const int shown = std::clamp(docstate().CurrentLithLayer, 1, MaxLayers);
    const auto field = [&](int k, int f) {
        if (k == shown && changed_)
            return ui::toModel(text1_[static_cast<size_t>(f == LithField::Top ? 1 : 7)]->text());
        return b.LithLayers[static_cast<size_t>(k)][static_cast<size_t>(f)];
    };
    int rows = 0;
    for (int k = MaxLayers; k >= 1 && rows == 0; --k)
        if (!Trim(field(k, LithField::Top)).empty())
            rows = k;
    DepthSequence sequence("layers", false);
    const auto refuseIn = [this, shown](int k, const std::string& refusal, QLineEdit* box) {
        if (refusal.empty())
            return false;
        if (k != shown) {
            storeIfChanged();
            docstate().CurrentLithLayer = k;
            showlayer(k);
        }
        return refuse(refusal, box);
    };
    for (int k = 1; k <= rows; ++k) {
        const std::string name = "Layer " + IntText(k);
        NumberRange top = depthRange();
        top.emptyAllowed = k == 1;
        const std::string typed = field(k, LithField::Top);
        // The layer typed into is refused itself when it reaches the top of the next.
        std::string belowNext;
        if (k == shown && changed_ && k < rows && !Trim(typed).empty() &&
            numberRefusal({}, typed, top).empty()) {
            const std::string& next = b.LithLayers[static_cast<size_t>(k + 1)][LithField::Top];
            if (numberRefusal({}, next, top).empty() && !Trim(next).empty() && fieldValue(next) <= fieldValue(typed))
                belowNext = name + ", Top Depth: " + Trim(typed) + " does not lie above Layer " + IntText(k + 1) +
                            ", Top Depth (" + numberWords(fieldValue(next)) +
                            ").  Enter the layers in order of depth, each above the one after.";
        }
        if (refuseIn(k, numberRefusal(name + ", Top Depth", typed, top), text1_[1]) ||
            refuseIn(k, sequence.next(name + ", Top Depth", fieldValue(typed), typed), text1_[1]) ||
            refuseIn(k, belowNext, text1_[1]) ||
            refuseIn(k, numberRefusal(name + ", Line Offset", field(k, LithField::LineOffset), depthOrHeightRange()),
                     text1_[7]))
            return true;
    }
    return false;
}

// Layers whose top this opening changed that the log does not show.
void frmLithDesc::noteLayersOutsideLog(OutsideLog& outside) const
{
    const BoringTables& b = bor();
    const int rows = std::clamp<int>(b.LithLayerCount, 0, MaxLayers);
    for (int k = 1; k <= rows; ++k) {
        const auto row = static_cast<size_t>(k);
        const std::string& top = b.LithLayers[row][LithField::Top];
        if (top == kept_->layers[row][LithField::Top] &&
            (k == rows || b.LithLayers[row + 1][LithField::Top] == kept_->layers[row + 1][LithField::Top]))
            continue;
        if (k == rows)
            outside.add("Bottom of the boring", fieldValue(top));
        else
            outside.add("Layer " + IntText(k), fieldValue(top), fieldValue(b.LithLayers[row + 1][LithField::Top]));
    }
}

void frmLithDesc::sayBottomMovedUp() const
{
    const BoringTables& b = bor();
    const int was = std::clamp<int>(kept_->count, 0, MaxLayers);
    const int now = std::clamp<int>(b.LithLayerCount, 0, MaxLayers);
    if (was < 1 || now < 1)
        return;
    const float before = static_cast<float>(Val(kept_->layers[static_cast<size_t>(was)][LithField::Top]));
    const float after = static_cast<float>(Val(b.LithLayers[static_cast<size_t>(now)][LithField::Top]));
    if (!(after < before))
        return;
    std::string said = "The bottom of the boring moves up from " + corvalis::depthWords(before) + " to " +
                       corvalis::depthWords(after);
    const auto& old = b.LithLayers[static_cast<size_t>(was)];
    if (was > now && Trim(old[LithField::Top]).empty()) {
        std::string text = withoutPilcrow(old[LithField::Description]);
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        said += ": row " + IntText(was) + " has no top depth and no longer counts as a layer";
        if (!Trim(text).empty())
            said += ", and its description (\"" + Trim(text) + "\") is not printed";
    }
    ui::msgbox(said + ".");
}

void frmLithDesc::accept()
{
    if (refusesLayers())
        return;
    storeIfChanged();
    chooseRedraw();
    // Layers the log does not show are said at once, and a bottom that moved up (what
    // now lies below it is named as the dialog closes, with what else the log leaves out).
    OutsideLog outside;
    noteLayersOutsideLog(outside);
    outside.tell();
    sayBottomMovedUp();
    QDialog::accept();
}

// Cancel puts the layers back as they were when the dialog opened: what the layer
// moves, insertions, deletions and imports stored is undone, and the document's
// changed mark is as it was. Layers that Save wrote to the file stay (the file holds
// them), and are drawn, as are the breaks the margin buttons moved, so the page never
// shows other layers than the document holds.
void frmLithDesc::reject()
{
    BoringTables& b = bor();
    b.LithLayers = kept_->layers;
    b.LithLayerCount = kept_->count;
    b.DescLines = kept_->lines;
    b.DescLineCounts = kept_->lineCounts;
    docstate().FileChanged = kept_->fileChanged;
    layersEdited_ = savedHere_;
    if (layersEdited_ || marginMoved())
        chooseRedraw();
    else
        redraw_ = Redraw::None;
    QDialog::reject();
}

bool frmLithDesc::marginMoved() const
{
    return settings().TextAdjust[1] != loadedAdjust_;
}

void frmLithDesc::chooseRedraw()
{
    // The margin buttons moved the breaks of every description, not only of the
    // layers stored: all are broken again at the new width (the adjustment stays, also
    // after Cancel).
    if (marginMoved())
        con2desc();
    recountLayers();
    const BoringTables& b = bor();
    const int last = std::clamp<int>(b.LithLayerCount, 0, BoringTables::LithCapacity);
    const float bottom = static_cast<float>(Val(b.LithLayers[static_cast<size_t>(last)][LithField::Top]));
    if (bottom != logpage().BoringBottomDepth)
        redraw_ = Redraw::Page;
    else if (layersEdited_ || marginMoved())
        redraw_ = Redraw::Columns;
    else
        redraw_ = Redraw::None;
}

bool frmLithDesc::allowWiden()
{
    widening_ = false;
    if (settings().TextAdjust[1] >= MaxTextAdjust) {
        ui::msgbox(MaxAdjustMessage);
        return false;
    }
    widening_ = true;
    return true;
}

void frmLithDesc::afterWiden()
{
    if (!widening_)
        return;
    widening_ = false;
    if (memo_->widthTwips() > WideMemoTwips) {
        resize(width() + toPixels(50), height());
        move(x() - toPixels(25), y());
    }
}

namespace {

// The lithology, USCS and description columns drawn again at their saved places.
void redrawLithologyColumns()
{
    deleteobjname("USCS-graphic");
    const BoringTables& b = bor();
    // Parts after a blank keyword were not drawn and have no saved place.
    const int count = drawnPartCount();
    for (int n = 1; n <= count; ++n) {
        const std::string keyword = UCase(b.ReportParts[n][ReportPartField::Keyword]);
        const auto width = static_cast<float>(Val(b.ReportParts[n][ReportPartField::Width]));
        if (keyword == "USCS")
            drawuscs(width, n);
        else if (keyword == "GRAPHIC")
            drawgraphic(width, n);
        else if (keyword.rfind("DES", 0) == 0)
            drawdes(width / 2, n);
    }
}

} // namespace

void showLithDesc(QWidget* parent)
{
    auto dialog = std::make_unique<frmLithDesc>(parent);
    // Cancel redraws too when Save or the margin buttons changed what the page shows.
    execDialog(*dialog, [&dialog](int result) {
        const TextFitWarning fit;
        const frmLithDesc::Redraw redraw = dialog->redrawRequested();
        // Cancel set the changed mark itself: the layers it put back are as they were.
        const bool edited = result == QDialog::Accepted &&
                            (dialog->layersEdited() || redraw == frmLithDesc::Redraw::Page);
        dialog.reset(); // gone before anything is drawn
        if (redraw != frmLithDesc::Redraw::None) {
            // New breaks from the margin alone change no stored text.
            if (edited)
                docstate().FileChanged = 1;
            if (redraw == frmLithDesc::Redraw::Page)
                rebuildPage(tborstart);
            else
                redrawLithologyColumns();
        }
        // What of the descriptions the log cannot print is said at OK.
        if (result == QDialog::Accepted)
            fit.warn(PageText::Descriptions);
    });
}

void registerLithDescCommands(const corvalis::ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuLithDesc"), [] { showLithDesc(dialogParent()); });
}

} // namespace corvalis::dataentry
