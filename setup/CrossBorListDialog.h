#pragma once
// "Cross Section - Boring Information": one grid column per boring of the open cross
// section (its eighteen fields and its layer list) and, below the grid, the settings
// that belong to the borings as a whole (parameter boxes, borehole width, label size).
#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis {
struct SectionDocuments;
}

namespace corvalis::setup {

class frmCrossBorList : public QDialog {
public:
    static constexpr int Columns = 50;
    static constexpr int FieldRows = 18;
    static constexpr int LayerRows = 100;
    static constexpr int Rows = FieldRows + LayerRows;
    // Rows filled from a boring file, shaded pale yellow.
    static constexpr int FirstFileRow = 10;

    explicit frmCrossBorList(QWidget* parent = nullptr);

    void Command1_Click(); // OK
    void Command4_Click(); // Browse for Boring File
    void btnEditMode_Click();

    grid::SpreadGrid* grid() const { return SSCrossBorList_; }
    bool modified() const { return modified_; }

private:
    // An empty layer row (or run of rows) first..last of a boring with layers below
    // it, down to row lastLayer.
    struct LayerGap {
        int boring, first, last, lastLayer;
    };
    std::vector<LayerGap> layerGaps(int borings) const;
    // Names every gap and asks whether to move the layers below up; false (the first
    // gap made current) when the user keeps the list to fill it in.
    bool closeLayerGaps(int borings);
    // A field of borings 1..borings or a box below the grid whose text the section
    // cannot use: told, made current, true.
    bool refusesFields(int borings);

    void Form_Load();
    // Rows 10 to 18 and the layer rows of column b from the given tables; layer rows
    // below the boring's list are emptied.
    void showFileRows(const SectionDocuments& tables, int b);

    grid::SpreadGrid* SSCrossBorList_ = nullptr;
    // CrossOptions elements 4 to 9: txtParType1, txtParWidth1, txtParType2,
    // txtParWidth2, txtBorWidth, txtFontSize.
    std::array<QLineEdit*, 6> boxes_{};
    bool modified_ = false;
    // A client block that a browsed boring file supplies; the document takes it at OK.
    std::optional<std::pair<std::array<std::string, 6>, int16_t>> browsedClient_;
};

// Shows frmCrossBorList modally.
void showCrossBorList();

} // namespace corvalis::setup
