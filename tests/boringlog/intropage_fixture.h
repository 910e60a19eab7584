#pragma once
// A fresh introduction-page document with a temporary program folder holding logo.txt,
// and the canvas positions of the page's frame origin.
#include "boringlog/IntroPage.h"
#include "document/SectionDocuments.h"
#include "tests/boringlog/logpage_fixture.h"

#include <QImage>

namespace corvalis::test {

// Canvas units of a point given relative to the frame's top-left corner (x right, y up,
// so points inside the frame have y < 0) on the letter page, no margin offsets.
inline int introX(double x) { return static_cast<int>(std::lround((0.7 + x - 0.25) * 600)); }
inline int introY(double y) { return static_cast<int>(std::lround((11 - 0.25 - (10.3 + y)) * 600)); }

class IntroPageTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        ensureGuiApplication();
        resetSectionDocuments();
        writeProgramFile("logo.txt", "Cedar Ridge\r\nEnvironmental\r\nConsultants\r\n0\r\n\r\n");
    }

    static int ox(double x) { return introX(x); }
    static int oy(double y) { return introY(y); }

    static void legend(int row, const std::string& fill, const std::string& colour, const std::string& text)
    {
        sectiondocs().LegendTable[static_cast<size_t>(row)] = {"", fill, colour, text};
    }
    static void wellCon(const std::string& prompt, const std::string& text)
    {
        BoringTables& b = bor();
        ++b.WellConItemCount;
        b.WellConItems[b.WellConItemCount] = {"", prompt, text};
    }
    // A pattern bitmap in the fill folder: white with a dark diagonal.
    void fillBitmap(const std::string& name) const
    {
        QImage img(64, 64, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int i = 0; i < 64; ++i)
            img.setPixel(i, i, qRgb(0, 0, 0));
        img.save(QString::fromStdString(folder + "fills/" + name + ".bmp"), "BMP");
    }
    // The page title's text objects (its lines, top first): the first texts of the
    // group "introinfo", drawn one after another.
    std::vector<const canvas::Object*> titleLines() const
    {
        std::vector<const canvas::Object*> lines;
        for (const canvas::Object* o : where("groupname", "introinfo")) {
            if (o->type != canvas::ObjectType::Text)
                continue;
            if (!lines.empty() && o->id != lines.back()->id + 1)
                break;
            lines.push_back(o);
        }
        return lines;
    }
    // The page title as printed, its lines joined by blanks.
    std::string titleText() const
    {
        std::string joined;
        for (const canvas::Object* line : titleLines())
            joined += (joined.empty() ? "" : " ") + line->text;
        return joined;
    }
    // Filled shapes (the legend swatches), in drawing order.
    static std::vector<const canvas::Object*> swatches() { return ofType(canvas::ObjectType::Polygon); }
    static std::vector<const canvas::Object*> rectangles() { return ofType(canvas::ObjectType::Rectangle); }
};

} // namespace corvalis::test
