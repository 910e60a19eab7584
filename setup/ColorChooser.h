#pragma once
// "Choose Color": one colour out of the colour table (name and swatch, five columns of
// thirty) or any colour from the platform's colour dialog. The choice is left in
// ChosenColor / ChosenColorName for the dialog that asked for it.
#include <QDialog>

#include <string>

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

// The chooser's results; callers read them after it closed.
struct ColorChoice {
    long ChosenColor = -1;       // R + 256 G + 65536 B; -1: nothing chosen
    std::string ChosenColorName; // table name, or "R G B" of a picked colour; "" : none
};
ColorChoice& colorchoice();
void resetColorChoice();

class frmChooseColor : public QDialog {
    Q_OBJECT
public:
    static constexpr int Pairs = 5;
    static constexpr int RowsPerPair = 30;

    explicit frmChooseColor(QWidget* parent = nullptr);

    grid::SpreadGrid* grid() const { return SSColor_; }

    void SSColor_CellClicked(int column, int row);
    void Command1_Click(); // Use Color Picker
    void Command2_Click(); // Cancel

protected:
    void reject() override;

private:
    void load();

    grid::SpreadGrid* SSColor_ = nullptr;
    bool chosen_ = false;
};

// Shows the chooser modally; the results are in colorchoice().
void showChooseColor(QWidget* parent);

// Adapters for the dialogs that ask for a colour: the name (or RGB text) chosen, ""
// when nothing was; and the colour value, -1 when nothing was.
std::string chooseColorName();
long chooseColorValue(long initial);

} // namespace corvalis::setup
