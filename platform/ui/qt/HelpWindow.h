#pragma once
// The help window: our own HTML help pages of the program folder's help/ folder,
// a contents page (index.html) and one page per context number (<number>.html).
#include <QWidget>

class QTextBrowser;

namespace corvalis::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page of the context number; 0, or a number without a page, shows
    // the contents.
    void showContext(int context);
    QString currentPage() const;

    // help/<context>.html in the program folder, or "" when there is none.
    static QString pageFile(int context);

private:
    QTextBrowser* browser_;
};

} // namespace corvalis::ui
