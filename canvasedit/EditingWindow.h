#pragma once
// The main window's side of the interactive editing: the controls it lends, the
// palette's Timer1 and the fill chooser. The window owns it (a child object of the
// window), so all of them go with the window; the editing state holds none of them.
#include "platform/canvas/view/CanvasView.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QTimer;
class QToolButton;

namespace corvalis {

class frmFill;

// What the editing needs of the main window, in plain Qt types. Once the window is
// gone the functions below are no longer called.
struct EditingControls {
    QPointer<canvas::CanvasView> Canvo;     // the drawing
    QPointer<canvas::CanvasView> Canvo3;    // the fill palette strip
    QPointer<QWidget> window;               // owner of the toolbar; parent of the choosers
    std::function<QToolButton*(int)> button;         // toolbar button 1..23 (nullptr: separator)
    std::function<QIcon(const QString&)> image;      // toolbar picture by key ("hidenode")
    std::function<bool()> zoomWindowPending;         // a Zoom Window drag is armed
    // The colour chooser of the palette's Choose Colors: the chosen colour, or -1
    // when cancelled. Empty: the colour dialog of the ui seam.
    std::function<long(long initial)> chooseColor;
};

class EditingWindow : public QObject {
public:
    // Becomes the attached one, in place of any before. A child of controls.window,
    // or of the application when there is no window (a chooser loaded before it).
    explicit EditingWindow(const EditingControls& controls);
    ~EditingWindow() override;

    EditingControls controls;
    QPointer<QTimer> Timer1;        // 250 ms: tells a single palette click from a double
    QPointer<frmFill> fillChooser;  // loaded hidden, kept as long as the window
};

// The attached one; nullptr when none is.
EditingWindow* editingwindow();
// The attached one, made (without controls) when none is.
EditingWindow& attachedEditingWindow();
// The attached window's controls; empty ones when none is attached.
const EditingControls& editingcontrols();

} // namespace corvalis
