#pragma once
// "Scale Information": the depth and elevation scale of the log.
#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLineEdit;

namespace corvalis::dataentry {

class frmScale : public QDialog {
public:
    explicit frmScale(QWidget* parent = nullptr);

    // Most numbers, or ticks, a scale of one page takes; most pages a log takes.
    static constexpr int MaxScaleMarks = 1000;
    static constexpr int MaxPages = 32767;

    // OK: refuse what no scale can be drawn from; store; when anything differs from
    // the loaded entries, rebuild the page (asking first about unsaved drawing).
    void ok();

private:
    void load();
    bool refusesFields() const;

    std::array<QLineEdit*, 10> txtScale_{}; // 0..6, 8, 9 (7 is the check box)
    QCheckBox* check1_;
    std::array<std::string, 10> copies_{};
};

void showScale();

} // namespace corvalis::dataentry
