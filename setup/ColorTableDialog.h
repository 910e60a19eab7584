#pragma once
// "Define Colors": the colour table (name and RGB text of up to 150 colours) in a
// grid with a swatch per row; edits, the system colour picker, row insertion and
// deletion, and opening and saving colour files (.col).
#include "platform/ui/qt/CommandSink.h"

#include <QDialog>

#include <string>

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

// The colour file: the count in printed-number form, then name and RGB text per
// colour, rows 1..ColorCount of the colour table. Raises CorvalisError when the
// file cannot be written (the old file is then left as it was).
void writeColorFile(const std::string& path);

class frmColor : public QDialog {
    Q_OBJECT
public:
    static constexpr int GridRows = 150;
    static constexpr int HelpContext = 1012;

    explicit frmColor(QWidget* parent = nullptr);

    grid::SpreadGrid* grid() const { return SSColor_; }
    int changed() const { return changed_; }

    // The grid's rows into the colour table, then the table into ColorFile; false
    // when writing failed (reported).
    bool savecolors();
    // OK: the save question when something changed, then close (unless the save
    // was not made).
    void asksavecolors();

    void Command1_Click(); // Use Color Picker
    void Command2_Click(); // Refresh
    // Each true when the file was written. Save without a named colour file asks for
    // a name as Save As does.
    bool mnuSaveColorFile_Click();
    bool mnuSaveColorFileAs_Click();
    void mnuOpenColorFile_Click();
    void mnuInsertRow_Click();
    void mnuDeleteRow_Click();

private:
    void fillRows();
    void setSwatch(int row, const std::string& rgbText);
    void setCaption();

    grid::SpreadGrid* SSColor_ = nullptr;
    int changed_ = 0;
};

void showColor(QWidget* parent);

} // namespace corvalis::setup
