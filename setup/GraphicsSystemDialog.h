#pragma once
// "Graphics/System Setup": the settings that belong to no document (margin offsets,
// default font, text-box adjustment file, fill, symbol and central folders, heading
// file, zoom after opening, grid edit mode, page stamp, thick dashed lines). OK stores
// them, writes DEVICE.CFG and draws the open document again when the drawing changed.
#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace corvalis::setup {

class frmGraphicsSystem : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1017;

    explicit frmGraphicsSystem(QWidget* parent = nullptr);

    QLineEdit* field(int i) const { return Text1_[static_cast<size_t>(i)]; } // Text1(1..7)
    int changed() const { return changed_; }

    void btnFontChoose_Click();
    void btnOpenTextAdj_Click();
    void btnSaveTextAdj_Click();
    void browseFolder(int field, const std::string& start); // btnFillPath, btnSymbolPath, btnCentralPath
    void Command1_Click();  // heading file
    void Command10_Click(); // OK
    void reject() override; // Cancel: the text-box adjustments as they were

private:
    void load();

    std::array<QLineEdit*, 8> Text1_{};
    QRadioButton* Option1_ = nullptr; // Screen Width
    QRadioButton* Option2_ = nullptr; // Full Page
    QRadioButton* OptionAddText_ = nullptr;
    QRadioButton* OptionReplaceText_ = nullptr;
    QCheckBox* Check1_ = nullptr; // Label Current Date
    QCheckBox* Check2_ = nullptr; // Label Filename
    QCheckBox* chkThickDashed_ = nullptr;
    int changed_ = 0;
    std::string loadedFillFolder_;
    std::string loadedFont_;
    std::array<int, 7> loadedTextAdjust_{};
};

void showGraphicsSystem(QWidget* parent);

} // namespace corvalis::setup
