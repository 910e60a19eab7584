#pragma once
// The two dialogs of boring-data exchange: frmDBImport ("Import Data From Database")
// turns exchange files into .BOR files, frmDBExport ("Export Data") writes chosen
// .BOR files into one exchange file. Both stay open after Begin; Exit closes them.
#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvalis {
struct ChosenFilesRules;
}

namespace corvalis::gis {

class frmDBImport : public QDialog {
    Q_OBJECT
public:
    explicit frmDBImport(QWidget* parent = nullptr);

    void btnBrowseforDB_Click();    // "Select Database Import File(s)"
    void btnBrowseforMerge_Click(); // "Browse..." (template)
    void btnChooseFolder_Click();   // "Choose..." (output folder)
    void btnBegin_Click();          // "Begin"

    std::vector<std::string> ChosenFiles; // the selection

private:
    // The template's path in its field, its label saying when it is the program's sample.
    void showTemplate(const std::string& path);

    QLabel* TemplateLabel = nullptr;
    QLineEdit* Text2 = nullptr; // template path
    QLineEdit* Text3 = nullptr; // output folder
};

class frmDBExport : public QDialog {
    Q_OBJECT
public:
    explicit frmDBExport(QWidget* parent = nullptr);

    void Command1_Click(); // "Select .BOR Files to Export"
    void btnBegin_Click(); // "Begin"

    std::vector<std::string> ChosenFiles; // the selection, in name order

private:
    std::array<QCheckBox*, 10> Check1{};
    QLineEdit* Text1 = nullptr; // export file name
};

// The shared file choice of both dialogs: every path of a multiple selection (a run
// takes any number of files), each name given taken or said by `rules` before the run.
// A selection of several files makes their folder LastFolder; one file leaves it.
// False when the dialog was cancelled (nothing changed).
bool chooseFiles(const std::string& filter, const ChosenFilesRules& rules, std::vector<std::string>& chosen);
// The rules of Import and Export ("Import", "imported", "Import").
ChosenFilesRules exchangeRules(const char* command, const char* done, const char* goOn);

} // namespace corvalis::gis
