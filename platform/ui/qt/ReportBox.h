#pragma once
// The box of a long account (the summary of a run over a whole project): the headline
// at the top, the details in a read-only text that scrolls and can be copied, OK at the
// bottom, or the buttons of a question about the list. It takes the room its text needs,
// but never more than most of the screen, so the buttons can always be seen.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvalis::ui {

class ReportBox : public QDialog {
    Q_OBJECT
public:
    ReportBox(const QString& headline, const QStringList& details, const QString& title, QWidget* parent = nullptr);
    // A question: the buttons in their order, Return pressing defaultButton; Escape and
    // the close box answer as the last.
    ReportBox(const QString& headline, const QStringList& details, const QString& title, const QStringList& buttons,
              int defaultButton, QWidget* parent = nullptr);

    QLabel* headline() const { return headline_; }
    QPlainTextEdit* details() const { return details_; }
    // OK, or the question's default button.
    QPushButton* okButton() const { return ok_; }
    QList<QPushButton*> buttons() const { return buttons_; }
    // The index of the button pressed (the last when the box was closed).
    int chosen() const { return chosen_; }

    // The size for a screen area: what the text needs, at most 3/5 of the area's width
    // and 7/10 of its height.
    QSize sizeFor(const QRect& available) const;

    void done(int result) override;

private:
    QLabel* headline_ = nullptr;
    QPlainTextEdit* details_ = nullptr;
    QPushButton* ok_ = nullptr;
    QList<QPushButton*> buttons_;
    int chosen_ = -1;
    int longestLine_ = 0; // pixels of the widest detail line
    int lineCount_ = 0;
};

} // namespace corvalis::ui
