#pragma once
// frmFill, "Choose A Fill Pattern": every screen copy ("_sc.bmp") of the fill folder
// as a swatch under its name; a click on a swatch leaves its file name in ChosenFill
// (editingstate()) and closes the dialog. Loaded hidden once and kept, so the layout
// is made again only when it is reloaded (after the fill folder changed) or after it
// was closed with its close box.
#include <QDialog>

#include <string>
#include <vector>

namespace corvalis::canvas {
class CanvasView;
}

namespace corvalis {

class frmFill : public QDialog {
    Q_OBJECT
public:
    explicit frmFill(QWidget* parent = nullptr);

    // Lays out the swatches from the fill folder (Form_Load).
    void Form_Load();
    // The clicked object is Canvo2's current object.
    void Canvo2_ObjectClick();

    int FillSwatchCount = 0;
    std::vector<std::string> swatchFiles;   // the kept screen copies, in layout order
    int windowWidthTwips = 0;
    bool unloaded = false;                  // closed with the close box: load again
    canvas::CanvasView* Canvo2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitView();
};

// Swatch placement: column c = (i - 1) div 10, row r = (i - 1) mod 10, and
// a = count div 10; the swatch's top-left corner in chooser units (twips).
struct SwatchPlace {
    int x = 0;
    int y = 0;
};
SwatchPlace swatchPlace(int i, int count);
// The screen copies the chooser shows, in listing order, out of a listing of the
// fill folder (at most its first 500 entries are examined).
std::vector<std::string> chooserSwatches(const std::vector<std::string>& listing);
// Makes the missing screen copy of every pattern among the listing's first 500
// entries, so the chooser shows every pattern of the folder; true when one was made.
bool makeMissingScreenCopies(const std::vector<std::string>& listing);
// The listing with a screen-copy name for every pattern among its first 500 entries
// that cannot be read (and so has none), in the listing's order of names: the chooser
// shows such a pattern as missing, under its name.
std::vector<std::string> withUnreadablePatterns(std::vector<std::string> listing);

// The one chooser, loaded hidden on first use (parent: the main window).
frmFill& loadFillChooser();
// Lays the chooser out again from the current fill folder (the settings dialog, after
// the fill folder changed).
void reloadFillChooser();
void unloadFillChooser();
// The chooser when it is loaded (shown or hidden), else nullptr.
frmFill* loadedFillChooser();
// Shows the chooser modally; ChosenFill holds the clicked swatch's file name, "" after
// a click on a label, and stays as it was when the dialog was closed otherwise.
void showFillChooser();

} // namespace corvalis
