// The three menu items open their dialogs modally.
#include "tests/dataentry/paramdlg_fixture.h"

#include "dataentry/GenParDialog.h"
#include "dataentry/GrainSizeDialog.h"
#include "dataentry/SampleParDialog.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <map>

namespace corvalis::test {

TEST_F(ParamDialogTest, MenuItemsOpenTheirDialogsModally)
{
    // Each register function passes its menu items to the sink; the map keeps the last command
    // given for an item, so a duplicated item name would lower the count checked below.
    std::map<QString, ui::Command> commands;
    const ui::CommandSink sink = [&commands](const QString& item, ui::Command command) {
        commands[item] = std::move(command);
    };
    dataentry::registerSampleParCommands(sink);
    dataentry::registerGenParCommands(sink);
    dataentry::registerGrainSizeCommands(sink);
    const std::map<QString, QString> expected = {{"mnuSampPar", "frmSamplePar"},
                                                 {"mnuGenPar", "frmGenPar"},
                                                 {"mnuGrainSize", "frmGrainSize"}};
    ASSERT_EQ(commands.size(), expected.size());
    for (const auto& [item, form] : expected) {
        ASSERT_TRUE(commands.count(item)) << item.toStdString();
        QString shown;
        // Queued on the event loop, so it runs after the command has started its modal dialog; it
        // records that dialog's object name and presses Command2 so the call below can return.
        QTimer::singleShot(0, [&shown] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            shown = dialog->objectName();
            click(dialog, "Command2");
        });
        commands[item]();
        EXPECT_EQ(shown, form);
    }
    // Leaving each dialog by Command2 must not mark the document changed.
    EXPECT_EQ(docstate().FileChanged, 0);
}

} // namespace corvalis::test
