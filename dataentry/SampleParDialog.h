#pragma once
// "Soil Sample Parameters": the definitions of the 16 sample parameters and the soil
// samples with their parameter values. OK writes both grids back and redraws in place
// the sample, blow-count, laboratory-number and sample-parameter columns it touched.
#include "platform/ui/qt/CommandSink.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmSamplePar : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1055;
    static constexpr int ParameterRows = 16;
    static constexpr int ParameterColumns = 13;
    static constexpr int SampleRows = 80;
    static constexpr int SampleColumns = 21;

    explicit frmSamplePar(QWidget* parent = nullptr);

    // Command1: the grids into the tables, close, redraw the marked column kinds.
    // False when the samples do not fit the table (the dialog stays open).
    bool ok();
    // Command4: OK, then the column legend dialog.
    void editConditionFills();

    grid::SpreadGrid* setupGrid() const { return setup_; }   // SSP1Setup
    grid::SpreadGrid* sampleGrid() const { return samples_; } // SSSamp

    // The redraw marks.
    struct Marks {
        int samples = 0;
        int blows = 0;
        int labNos = 0;
        int parameters = 0;
        bool any() const { return samples || blows || labNos || parameters; }
    };
    const Marks& marks() const { return marks_; }

private:
    bool refusesFields(int used) const;
    void load();
    void copyNames();
    void chooseColor();
    void setupChanged(int column, int row);
    void sampleChanged(int column, int row);
    void rowsMoved();
    void redraw();
    bool sharedColumnNames(int parts) const;

    grid::SpreadGrid* setup_ = nullptr;
    grid::SpreadGrid* samples_ = nullptr;
    grid::SpreadGrid* lastClicked_ = nullptr;
    Marks marks_;
};

// Shows the dialog modally (menu item mnuSampPar, request 9).
void showSamplePar(QWidget* parent);

// Plugs mnuSampPar into the main window.
void registerSampleParCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::dataentry
