#pragma once
// The lithology and descriptions dialog: edits the boring's lithology layers one at a
// time (top depth, fill, label, colour, top line, description). The description memo
// has the width of the printed description column, so the stored wrapped lines are
// the printed lines.
#include "platform/ui/qt/CommandSink.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvalis::memo {
class Memo;
}

namespace corvalis::dataentry {

class OutsideLog;

// The choosers the dialog shows. The layer it shows is the document's
// CurrentLithLayer (1..100, 0 counts as 1): a click on a drawn layer and the dialog's
// own layer moves set the same one.
struct LithDescState {
    // The fill chooser (frmFill): shows it and returns ChosenFill (the screen-copy file
    // name of the chosen pattern), empty when none was chosen. Installed by the application.
    std::function<std::string()> chooseFill;
    // The colour chooser (frmChooseColor): returns ChosenColorName, empty when none was chosen.
    std::function<std::string()> chooseColorName;
};
LithDescState& lithDescState();
void resetLithDescState();
// Shows the colour chooser: the chosen colour name, empty when no chooser is installed
// or none was chosen.
std::string askColorName();
// Shows the fill chooser: ChosenFill, empty when no chooser is installed or none was chosen.
std::string askChosenFill();

// The caption naming row n of the open boring's layer table: "Layer 3 of 22,
// 0.75-1.20 m" (its top as typed, the next row's top, the unit the depth scale names;
// the count is of the layers, the rows above the bottom), "Bottom of the boring at
// 14.50 m, below layer 22" for the last row with a depth, "(new layer)" past it.
std::string lithLayerCaption(int n, const std::string& typedTop);

class frmLithDesc : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxLayers = 100;
    static constexpr int HelpContext = 1052;

    enum class Redraw { None, Page, Columns };

    explicit frmLithDesc(QWidget* parent = nullptr);
    ~frmLithDesc() override;

    // Layer n into the controls (changed flag cleared); the controls into layer
    // CurrentLithLayer with its wrapped description lines.
    void showlayer(int n);
    void storelayer();

    // What OK (or Cancel after stored layer edits) asked for; showLithDesc performs it
    // once the dialog is gone.
    Redraw redrawRequested() const { return redraw_; }

    memo::Memo* memo() const { return memo_; }
    bool changed() const { return changed_; }
    bool layersEdited() const { return layersEdited_; }

    // Cancel and the close box: the layers go back to what they were when the dialog
    // opened (or last saved them with Save), deletions and imports included.
    void reject() override;


private:
    void buildControls();
    void fillDesLists();
    void markChanged() { changed_ = true; }
    void showLayerCaption();
    void storeIfChanged();
    void tablesEdited();
    void recountLayers();
    void chooseRedraw();
    bool marginMoved() const;
    bool refusesLayers();
    void noteLayersOutsideLog(OutsideLog& outside) const;
    // Says where the bottom of the boring moved up to, and a bottom row that no longer
    // counts for want of a top depth, with its description.
    void sayBottomMovedUp() const;

    void firstLayer();
    void previousLayer();
    void nextLayer();
    void lastLayer();
    void insertLayer();
    void deleteLayer();
    void chooseFill();
    void chooseColor();
    void insertItem(int list, int row);
    void editItems();
    void importDescriptions();
    void saveDocument();
    void accept() override;
    bool allowWiden();
    void afterWiden();

    std::array<QLineEdit*, 8> text1_{}; // Text1(1..4), Text1(7)
    std::array<QComboBox*, 3> combo1_{}; // Combo1(1), Combo1(2)
    std::array<QListWidget*, 5> lists_{}; // List1..List4
    memo::Memo* memo_ = nullptr;
    QLabel* marker_ = nullptr;            // imgTextAdj
    QLabel* layerLabel_ = nullptr;        // which layer is shown
    bool changed_ = false;
    bool layersEdited_ = false;
    bool widening_ = false;
    int loadedAdjust_ = 0; // TextAdjust 1 at loading
    Redraw redraw_ = Redraw::None;
    // The layer tables and the changed mark as Cancel puts them back.
    struct KeptLayers;
    std::unique_ptr<KeptLayers> kept_;
    void keepLayers();
    bool savedHere_ = false; // Save wrote the layers to the file while the dialog was open
};

// Shows the dialog modally and, after OK (or after Cancel when Save or the margin
// buttons changed what the page shows), redraws what changed: the whole page when the
// boring's bottom moved, else the lithology, USCS and description columns in place.
void showLithDesc(QWidget* parent);

// Plugs mnuLithDesc into the main window.
void registerLithDescCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::dataentry
