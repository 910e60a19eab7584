#pragma once
// The toolbar of the main window and the Tools menu's mode commands: which mouse
// action the main canvas performs, the node commands that build shapes from the
// selected node markers, Show/Hide Nodes, the text font and the symbol bitmap. Also
// the freehand tool setters, which remember the tool armed last in FreeToolKind.
#include <QString>

#include <functional>

namespace corvalis {

// The main canvas's interactive tools (its CreateTool), by their old codes.
enum CreateToolCode : int {
    NoTool = 0,
    RectangleTool = 2,     // also the zoom window's band
    RoundRectTool = 3,
    EllipseTool = 4,
    PolylineTool = 8,
    PolygonTool = 9,
    TextTool = 10,
    SelectTool = 11,
    PictureTool = 12,
    RotateTool = 13,
};

// The freehand tool armed last (FreeToolKind).
enum FreeToolKindCode : int {
    NoFreeTool = 0,
    FreePolygon = 1,
    FreePolyline = 2,
    FreeRectangle = 3,
    FreeRoundRect = 4,
    FreeEllipse = 5,
    FreeText = 6,
    FreeImage = 7,
};

// The node-marker and shape procedures the node commands and the canvas events call.
// They are provided by the node tools; one left empty does nothing.
struct NodeProcedures {
    std::function<void(int x, int y)> addnodemarkerat;   // a marker centred on (x, y)
    std::function<void()> clearnodeselection;
    std::function<void()> finishfreepolygon;
    std::function<void()> finishfreepolyline;
    std::function<void()> finishfreearrow;
    std::function<void()> finishlens4;
};
NodeProcedures& nodeprocedures();

// Toolbar buttons by number (1..23): pressed state of a toggle button.
bool toolbarPressed(int index);
void setToolbarPressed(int index, bool pressed);
// The main canvas's interactive tool (CreateTool); 0 when no canvas is attached.
int createTool();
void setCreateTool(int tool);

// One handler for every button, dispatching on its key ("Add Node", "Free Line",
// ...). The button's pressed state has already changed when it runs. The page
// buttons belong to the main window.
void Toolbar1_ButtonClick(const QString& key);
// Tools menu "Add Nodes".
void mnuAddNodes_Click();
// The Free Image Dialog button: asks for the symbol bitmap.
void selectsymbolfile();

// Freehand tool setters: FreeToolKind, the outline repair of the line tools, CreateTool.
void setpolygontool();
void setpolylinetool();
void setrecttool();
void setroundrecttool();
void setellipsetool();
void settexttool();
void setimagetool();
// The palette's line-width highlight back to the first line width.
void resetlinewidthmarker();

} // namespace corvalis
