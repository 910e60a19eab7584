/*
 * Turns a "description|patterns|description|patterns" filter into Qt name filters. Each pattern is
 * listed as given, then lower-cased and upper-cased, skipping duplicates. A trailing unpaired
 * description is dropped, and an empty result becomes "(*)".
 */
#include "platform/ui/qt/FileFilter.h"

#include "platform/ui/qt/QtText.h"

#include <QRegularExpression>

namespace corvalis::ui {

QStringList qtNameFilters(const std::string& filter)
{
    const QStringList parts = fromModel(filter).split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p.isEmpty())
                continue;
            // For example, "Pictures|*.Bmp;*.gif" yields "Pictures (*.Bmp *.bmp *.BMP *.gif
            // *.GIF)".
            for (const QString& variant : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(variant))
                    patterns.append(variant);
        }
        out.append(parts[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    if (out.isEmpty())
        out.append(QStringLiteral("(*)"));
    return out;
}

} // namespace corvalis::ui
