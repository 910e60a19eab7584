#pragma once
// The one pair of conversions between model text (Windows-1252 bytes) and QString.
#include <QString>

#include <string>
#include <string_view>

namespace corvalis::ui {

QString fromModel(std::string_view text);
std::string toModel(const QString& text);

} // namespace corvalis::ui
