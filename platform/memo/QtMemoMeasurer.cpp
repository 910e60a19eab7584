#include "platform/memo/QtMemoMeasurer.h"

#include "base/Runtime.h"
#include "base/TextChars.h"

#include <QFont>
#include <QString>

namespace corvalis::memo {

namespace {

constexpr double TwipsPerPixel = 1440.0 / QtMemoMeasurer::ScreenDpi;

QFont memoFont(const std::string& name)
{
    QFont font(QString::fromStdString(utf8OfModelText(name)));
    font.setPointSizeF(QtMemoMeasurer::MemoPointSize);
    return font;
}

// The widths of a font with the kerning of every pair of printable ASCII characters
// learnt: what nearly every description is made of. Pairs go to the shaper a thousand
// at a time, as the first texts of a session would send them.
std::unique_ptr<canvas::FontWidths> measuredAhead(const std::string& name, const QPaintDevice* device)
{
    auto widths = std::make_unique<canvas::FontWidths>(memoFont(name), device);
    constexpr size_t PairsAtATime = 1000;
    std::string pairs;
    for (int left = ' '; left <= '~'; ++left)
        for (int right = ' '; right <= '~'; ++right) {
            pairs += static_cast<char>(left);
            pairs += static_cast<char>(right);
            if (pairs.size() == 2 * PairsAtATime) {
                widths->learnKerning(pairs);
                pairs.clear();
            }
        }
    widths->learnKerning(pairs);
    return widths;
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

const canvas::FontWidths& QtMemoMeasurer::widths() const
{
    // Asked for every word: the font of the call before serves while its name holds.
    std::string asked = fixedName_.empty() && defaultFont_ ? defaultFont_() : fixedName_;
    if (last_ && asked == lastAsked_)
        return *last_;
    lastAsked_ = std::move(asked);
    last_ = &fontWidths(fontKey());
    return *last_;
}

const canvas::FontWidths& QtMemoMeasurer::fontWidths(const std::string& name) const
{
    const auto found = fonts_.find(name);
    if (found != fonts_.end())
        return *found->second;
    // Few fonts are ever asked for; should many be, start afresh.
    if (fonts_.size() >= 16) {
        fonts_.clear();
        last_ = nullptr;
    }
    if (ahead_.valid() && name == aheadName_)
        return *fonts_.emplace(name, ahead_.get()).first->second;
    return *fonts_.emplace(name, std::make_unique<canvas::FontWidths>(memoFont(name), &device_)).first->second;
}

void QtMemoMeasurer::measureAhead()
{
    aheadName_ = fontKey();
    if (ahead_.valid() || fonts_.count(aheadName_))
        return;
    // The image only answers its resolution; the thread's fonts and shapings are its own.
    ahead_ = std::async(std::launch::async, measuredAhead, aheadName_, &device_);
}

void QtMemoMeasurer::waitForAhead() const
{
    if (ahead_.valid())
        ahead_.wait();
}

double QtMemoMeasurer::widthTwips(std::string_view text) const
{
    return steady().widthTwips(text);
}

double QtMemoMeasurer::kerningTwips(char left, char right) const
{
    return steady().kerningTwips(left, right);
}

const TextMeasurer& QtMemoMeasurer::steady() const
{
    const canvas::FontWidths* now = &widths();
    if (steady_.widths != now)
        steady_.ahead = {};
    steady_.widths = now;
    return steady_;
}

const TextMeasurer::PairTables* QtMemoMeasurer::pairTables() const
{
    return steady().pairTables();
}

double QtMemoMeasurer::OneFont::widthTwips(std::string_view text) const
{
    return widths->width(text, ahead) * TwipsPerPixel;
}

double QtMemoMeasurer::OneFont::kerningTwips(char left, char right) const
{
    return widths->kerning(static_cast<unsigned char>(left), static_cast<unsigned char>(right), ahead) * TwipsPerPixel;
}

// Kept, and looked over only when a piece of it first meets a pair not known yet: after
// the first few logs of a session hardly any text does.
void QtMemoMeasurer::OneFont::measureAhead(std::string_view text) const
{
    ahead = text;
}

const TextMeasurer::PairTables* QtMemoMeasurer::OneFont::pairTables() const
{
    if (!widths->pairwise())
        return nullptr;
    static_assert(canvas::FontWidths::UnknownKerning64 == UnknownKerning);
    tables = {widths->advanceTable(), widths->kerningTable64(), canvas::FontWidths::aloneTable(), TwipsPerPixel};
    return &tables;
}

QtMemoMeasurer& installQtMemoMeasurer(QtMemoMeasurer::FontSource defaultFont)
{
    if (QFont::substitute(QStringLiteral("Arial")) == QStringLiteral("Arial"))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    const auto measurer = std::make_shared<QtMemoMeasurer>(std::string(), std::move(defaultFont));
    setMemoMeasurer(measurer);
    return *measurer;
}

} // namespace corvalis::memo
