/*
 * Shows the program folder's help/ pages in a QTextBrowser that opens no external links, with a
 * Contents button that loads the contents page and a Back button that follows the browser's
 * history. showContext resolves a context number through pageFile, falls back to the contents
 * page, and shows a built-in notice when neither file exists.
 */
#include "platform/ui/qt/HelpWindow.h"

#include "base/AppPaths.h"
#include "platform/ui/qt/QtText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace corvalis::ui {

namespace {
QString helpFolder() { return fromPath(appPaths().programFolder()) + QStringLiteral("help/"); }
} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Corvalis Help"));
    resize(640, 520);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({helpFolder()});

    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    connect(contents, &QPushButton::clicked, this, [this] { showContext(0); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

QString HelpWindow::pageFile(int context)
{
    // Context 12 gives help/12.html; 0 or a negative number gives index.html.
    const QString name = context > 0 ? QString::number(context) + QStringLiteral(".html")
                                     : QStringLiteral("index.html");
    const QString path = helpFolder() + name;
    // Only an existing file is returned, so the caller's fallback also covers numbers without a
    // page.
    return QFileInfo::exists(path) ? path : QString();
}

void HelpWindow::showContext(int context)
{
    QString page = pageFile(context);
    if (page.isEmpty())
        page = pageFile(0);
    if (page.isEmpty())
        browser_->setHtml(QStringLiteral("<p>The help pages are missing from the program folder.</p>"));
    else
        browser_->setSource(QUrl::fromLocalFile(page));
}

QString HelpWindow::currentPage() const { return browser_->source().toLocalFile(); }

} // namespace corvalis::ui
