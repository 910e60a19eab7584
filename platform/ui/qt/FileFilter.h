#pragma once
// Dialog filters written as "description|pattern|description|pattern" (patterns
// joined by ';') turned into Qt name filters. Each description is kept as written;
// the patterns Qt matches follow it, in lower and upper case, and are hidden in the
// dialog.
#include <QStringList>

#include <string>

namespace corvalis::ui {

QStringList qtNameFilters(const std::string& filter);

} // namespace corvalis::ui
