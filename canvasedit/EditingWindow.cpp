/*
 * Keeps at most one attached EditingWindow in a file-local pointer: constructing one deletes the
 * previous and takes its place, and the accessors return it, make an empty one on demand, or lend
 * empty controls.
 */
#include "canvasedit/EditingWindow.h"

#include "canvasedit/FillChooser.h"

#include <QCoreApplication>
#include <QTimer>

namespace corvalis {

namespace {

EditingWindow* attached = nullptr;

} // namespace

EditingWindow::EditingWindow(const EditingControls& c)
    : controls(c)
{
    if (controls.window)
        setParent(controls.window.data());
    else
        setParent(QCoreApplication::instance());
    // The old window's destructor still sees itself attached and clears the pointer, then this one
    // takes over.
    delete attached;
    attached = this;
}

EditingWindow::~EditingWindow()
{
    if (attached == this)
        attached = nullptr;
    // Parented to the window, they may be gone already; the pointers know.
    delete Timer1.data();
    delete fillChooser.data();
}

EditingWindow* editingwindow()
{
    return attached;
}

EditingWindow& attachedEditingWindow()
{
    // The constructor stores itself in attached, so the result needs no variable.
    if (!attached)
        new EditingWindow(EditingControls{});
    return *attached;
}

const EditingControls& editingcontrols()
{
    static const EditingControls none;
    return attached ? attached->controls : none;
}

} // namespace corvalis
