#include "app/PluggedCommands.h"

#include "app/DrawArea.h"
#include "app/DrawingFiles.h"
#include "app/EditCommands.h"
#include "app/PrintCommands.h"
#include "canvasedit/CanvasEditing.h"
#include "canvasedit/EditingState.h"
#include "canvasedit/FillChooser.h"
#include "canvasedit/NodeShapeCommands.h"
#include "dataentry/GenParDialog.h"
#include "dataentry/GrainSizeDialog.h"
#include "dataentry/CustomHeaderCommands.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/PageRebuild.h"
#include "dataentry/SampleParDialog.h"
#include "gis/ExchangeCommands.h"
#include "gis/GisEditor.h"
#include "setup/ColorChooser.h"
#include "setup/LogSetupCommands.h"
#include "setup/NewDrawingDialog.h"
#include "setup/PageSetupCommands.h"
#include "setup/SectionSetupCommands.h"
#include "setup/SettingsCommands.h"
#include "setup/SetupSupport.h"
#include "dataentry/TitleDialogs.h"
#include "dataentry/WellCuttingsCommands.h"
#include "platform/ui/qt/CommandSink.h"

#include <QPointer>


namespace corvalis::app {

void plugInCommands(DrawArea& window)
{
    const ui::CommandSink sink = [&window](const QString& item, ui::Command command) {
        window.setCommand(item, std::move(command));
    };
    registerPrintCommands(window, sink);
    registerEditCommands(window, sink);
    registerDrawingFileCommands(window, sink);
    registerCanvasEditCommands(sink);
    dataentry::registerTitleDialogCommands(sink);
    dataentry::registerLithDescCommands(sink);
    dataentry::registerWellCuttingsCommands(sink);
    dataentry::registerSampleParCommands(sink);
    dataentry::registerGenParCommands(sink);
    dataentry::registerGrainSizeCommands(sink);
    dataentry::registerCustomHeaderCommands(sink);
    registerNodeShapeCommands(sink);
    setup::registerSetupSettingsCommands(sink);
    setup::registerSetupLogCommands(sink);
    setup::registerSetupSectionCommands(sink);
    setup::registerSetupPageCommands(sink);
    gis::registerGisCommands(sink);
    gis::registerExchangeCommands(sink);

    // The dialogs' Choose buttons open the fill chooser of the canvas editing.
    dataentry::lithDescState().chooseFill = [] {
        editingstate().ChosenFill.clear();
        showFillChooser();
        return editingstate().ChosenFill;
    };
    // The palette's Choose Colors uses the colour chooser of the set-up dialogs.
    if (EditingWindow* w = editingwindow())
        w->controls.chooseColor = setup::chooseColorValue;
    // The page drawn again over a drawing the program did not build asks about it first,
    // as the main window's commands that replace the drawing do.
    dataentry::replacedDrawingQuestion() = [w = QPointer<DrawArea>(&window)] {
        return !w || w->askDrawingQuestion("Would you like to save the current DRAWING before the page is drawn again?");
    };
    // New Drawing asks for the paper size.
    drawingfiles().showNewDrawing = [] {
        if (setup::showNewDrawing(dataentry::dialogParent()))
            drawingfiles().NewDrawingOk = 1;
    };
}

} // namespace corvalis::app
