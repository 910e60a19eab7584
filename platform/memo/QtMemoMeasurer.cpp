#include "platform/memo/QtMemoMeasurer.h"

#include "base/Runtime.h"

#include <QFontMetricsF>
#include <QString>

namespace corvalis::memo {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(cp1252ToUtf8(text));
}

} // namespace

QtMemoMeasurer::QtMemoMeasurer(std::string fontName, FontSource defaultFont)
    : fixedName_(std::move(fontName)), defaultFont_(std::move(defaultFont)), device_(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = static_cast<int>(ScreenDpi / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

std::string QtMemoMeasurer::fontKey() const
{
    std::string name = fixedName_;
    if (name.empty() && defaultFont_)
        name = defaultFont_();
    if (Trim(name).empty())
        name = "Arial";
    return name;
}

const QFontMetricsF& QtMemoMeasurer::metricsFor(const std::string& name) const
{
    const auto found = metrics_.find(name);
    if (found != metrics_.end())
        return found->second;
    // Few fonts are ever asked for; should many be, start afresh.
    if (metrics_.size() >= 16)
        metrics_.clear();
    QFont font(toQString(name));
    font.setPointSizeF(MemoPointSize);
    return metrics_.emplace(name, QFontMetricsF(font, &device_)).first->second;
}

double QtMemoMeasurer::widthTwips(std::string_view text) const
{
    return metricsFor(fontKey()).horizontalAdvance(toQString(text)) * (1440.0 / ScreenDpi);
}

void installQtMemoMeasurer(QtMemoMeasurer::FontSource defaultFont)
{
    if (QFont::substitute(QStringLiteral("Arial")) == QStringLiteral("Arial"))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    setMemoMeasurer(std::make_shared<QtMemoMeasurer>(std::string(), std::move(defaultFont)));
}

} // namespace corvalis::memo
