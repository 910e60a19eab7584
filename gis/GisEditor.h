#pragma once
// "TarnMap": the GIS editor window. The layer model in a two-column list, the borings
// as columns of a large grid; boring columns are added from the data folder's boring
// files, whose layer bottoms are matched against the applied layer list. Opens, saves
// and starts .gis files and runs the ArcView and EVS exports. The GIS tables outlive
// the window; each opening starts with empty grids.
#include "platform/ui/qt/CommandSink.h"

#include <QDialog>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QCloseEvent;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::gis {

class GisGrids;

class frmGIS : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1040;

    explicit frmGIS(QWidget* parent = nullptr);
    ~frmGIS() override;

    // Buttons.
    void addToGis();       // Command1 "Add to GIS"
    void updateLayers();   // Command2 "Update Layers"
    void viewData();       // Command3 "View Data ->"
    void selectAllFiles(); // btnSelFiles
    void toggleEditMode(); // btnEditMode

    // File menu.
    void newFile();        // mnuNew
    void openFile();       // mnuOpen
    bool save();           // mnuSave; false when cancelled or failed
    bool saveAs();         // mnuSaveAs; false when cancelled or failed
    // The checks every Save runs before the table is written: its values (refused, each
    // named), and a question before a file not read whole is written over.
    bool refusesValues();
    bool mayWriteOver(const std::string& target);
    void exportArcView();  // mnuExportArcView
    void exportEvs();      // mnuExp2EVS
    void exitEditor();     // mnuExit

    // Edit menu (on the grid focused last).
    void cut();
    void copy();
    void paste();
    void insertRow();
    void deleteRow();
    void insertColumn();
    void deleteColumn();

    int GISChanged = 0;
    std::string GISFileName;
    int FocusedGrid = 0;       // 1 layer list, 2 GIS information grid
    int AllFilesSelected = 0;
    std::vector<std::string> ChosenFiles; // file names without folder

    grid::SpreadGrid* layers() const { return layers_; }     // SSGISLayers
    grid::SpreadGrid* info() const { return info_; }         // SSGISInfo
    grid::SpreadGrid* boringData() const { return data_; }   // SSBoringData
    QListWidget* files() const { return files_; }            // File1

protected:
    void reject() override; // no control box: only Exit closes the window
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    // Saves the grids to target; the file then holds the whole table.
    bool storeTable(const std::string& target);
    void gatherChosenFiles();
    // Empties the GIS information grid (widths too) and the boring tables.
    void clearBorings();
    // Empties the layer list and the applied layers; their rows show their numbers.
    void clearLayers();
    // Columns first..last of the GIS information grid as wide as their texts.
    void fitInfoColumns(int first, int last);
    // Names the characters the grids hold that the GIS table cannot keep (past
    // U+FFFF: they are written as "?"), as the dialogs name them at OK.
    void nameLettersNotKept(std::initializer_list<const grid::SpreadGrid*> grids) const;
    // The header of a row of the GIS information grid below the fields: its layer's
    // name, or its number when no layer is applied there.
    std::string layerRowHeader(int row) const;
    void setTitle();
    // The folder the editor's dialogs start in: the table's own, else where the user
    // works (for a save, a folder that takes new files).
    std::string tableFolder(bool save) const;
    // A save dialog's answer, after the overwrite question; empty when abandoned.
    // fileName: the file proposed ("" none).
    std::string chooseTarget(const std::string& title, const std::string& filter, const std::string& ext,
                             const std::string& fileName);

    grid::SpreadGrid* layers_ = nullptr;
    grid::SpreadGrid* info_ = nullptr;
    grid::SpreadGrid* data_ = nullptr;
    QListWidget* files_ = nullptr;
    std::unique_ptr<GisGrids> grids_;
    bool closing_ = false;
};

// Shows the editor modally (menu item "GIS Information").
void showGIS(QWidget* parent);

// Plugs "mnuGIS" into the main window.
void registerGisCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::gis
