#pragma once
// Fresh document, page, plot and canvas state with a temporary program folder for the
// page driver, dispatch, frame, title-block and colour tests.
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "base/ScriptedUi.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/PageTestState.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace corvalis::test {

class LogPageTest : public ::testing::Test, public DrawnObjects {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetPageDrawingState();
        folder = useAsProgramFolder(dir);
    }

    // Measuring and rendering text needs a GUI application; one lives for the program.
    static void ensureGuiApplication() { test::ensureGuiApplication("test_boringlog"); }

    static void scale(const std::string& start, const std::string& end, const std::string& increment,
                      const std::string& pageBreak = "")
    {
        auto& s = bor().ScaleSettings;
        s[0] = start;
        s[1] = end;
        s[2] = increment;
        s[4] = pageBreak;
    }
    static void part(int row, const std::string& keyword, const std::string& width = "")
    {
        auto& p = bor().ReportParts[row];
        p[ReportPartField::Keyword] = keyword;
        p[ReportPartField::Width] = width;
        bor().ReportPartCount = static_cast<int16_t>(std::max<int>(bor().ReportPartCount, row));
    }
    void writeProgramFile(const std::string& name, const std::string& bytes) const
    {
        writeFileBytes(folder + name, bytes);
    }

    static std::vector<const canvas::Object*> ofType(canvas::ObjectType type)
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.type == type)
                out.push_back(&o);
        return out;
    }
    // Dump line of an object without its id: what geometry and style tests compare.
    static std::string shape(const canvas::Object& o)
    {
        canvas::Object c = o;
        c.id = 0;
        const std::string line = canvas::dumpObject(c);
        return line.substr(line.find(' ') + 1);
    }
    // Inches to canvas units on an 8.5 x 11 page (drawable 8 x 10.5): a paper point
    // (x, y) from the lower left corner.
    static int ux(double x) { return static_cast<int>(std::lround((x - 0.25) * 600)); }
    static int uy(double y, double paperHeight = 11) { return static_cast<int>(std::lround((paperHeight - 0.25 - y) * 600)); }

    QTemporaryDir dir;
    std::string folder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
