#pragma once
// "Logo/Map Set-Up": the logo of every drawing's title block, a bitmap or three text
// lines with their font sizes, kept in logo.txt in the program folder; and the
// boring document's site-map bitmap. OK writes logo.txt every time and, when
// something changed, draws the open document again whatever its kind.
#include "boringlog/LogoFile.h"

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvalis::setup {

using corvalis::LogoFileContents;
using corvalis::readLogoFile;
using corvalis::writeLogoFile;

// The map name as stored: ".bmp" appended to a non-empty name not ending in ".BMP"
// in any case.
std::string mapFileWithExtension(const std::string& name);

class frmLogo : public QDialog {
public:
    explicit frmLogo(QWidget* parent = nullptr);

    bool Command1_Click(); // OK; false when logo.txt could not be written (dialog stays open)
    void Command4_Click(); // Edit Layout
    void Command5_Click(); // Browse logo
    void Command6_Click(); // Browse map

    // The page-layout dialog that "Edit Layout" leads to (replaced by tests).
    std::function<void()> showLayoutDialog;

    bool modified() const { return modified_; }

private:
    void Form_Load();
    std::string browse(const char* title, const char* filter, const std::string& folder);

    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Textln_[3] = {};
    QLineEdit* Textsz_[3] = {};
    QPushButton* editLayout_ = nullptr;
    bool modified_ = false;
};

// Shows frmLogo modally.
void showLogo();

} // namespace corvalis::setup
