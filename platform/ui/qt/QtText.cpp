/*
 * Converts between QString and the program's byte texts: model text through the UTF-8 helpers of
 * base/TextChars.h, file paths through QFile's local encoding, and stored paths through storedPath
 * and shown. toPath adds a lookup that matches a missing path's last name against its folder's
 * entries by how they display.
 */
#include "platform/ui/qt/QtText.h"

#include "base/AppPaths.h"
#include "base/Runtime.h"
#include "base/TextChars.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>

#include <filesystem>
#include <system_error>

namespace corvalis::ui {

QString fromModel(std::string_view text)
{
    return QString::fromStdString(utf8OfModelText(text));
}

std::string toModel(const QString& text)
{
    return modelTextOfUtf8(text.toStdString());
}

void keepTextPlain(QWidget& window)
{
    if (auto* box = qobject_cast<QMessageBox*>(&window))
        box->setTextFormat(Qt::PlainText);
    for (QLabel* label : window.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

QString lettersNotKept(const QString& text)
{
    QString lost;
    // NUL characters are skipped, and each unkept character is added once, in first-seen order.
    for (const char32_t c : text.toUcs4())
        if (c != 0 && !modelKeeps(c) && !lost.contains(QString::fromUcs4(&c, 1)))
            lost += QString::fromUcs4(&c, 1);
    return lost;
}

QString shown(std::string_view text)
{
    return QString::fromStdString(unescapedUtf8(shownText(text)));
}

QString fromPath(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string toPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::string out(bytes.constData(), static_cast<size_t>(bytes.size()));
    std::error_code ec;
    // An empty path or one that already exists is returned as encoded; the error code keeps
    // filesystem failures from throwing.
    if (out.empty() || std::filesystem::exists(out, ec))
        return out;
    // A name Qt shows with a stand-in letter, or as shown() reads it: the entry of its
    // folder that shows the same.
    const QString name = QDir::cleanPath(path).section(u'/', -1);
    const size_t slash = out.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : out.substr(0, slash + 1);
    // An unreadable or missing folder yields no entries through ec, and with no match the plain
    // encoding is returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string entryName = entry.path().filename().string();
        if (fromPath(entryName) == name || shown(entryName) == name)
            return folder + entryName;
    }
    return out;
}

QString fromStoredPath(std::string_view stored)
{
    return shown(stored);
}

std::string toStoredPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return storedPath(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace corvalis::ui
