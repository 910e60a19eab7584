#include "platform/ui/qt/QtText.h"

#include "base/Runtime.h"

namespace corvalis::ui {

QString fromModel(std::string_view text)
{
    return QString::fromStdString(cp1252ToUtf8(text));
}

std::string toModel(const QString& text)
{
    return utf8ToCp1252(text.toStdString());
}

} // namespace corvalis::ui
