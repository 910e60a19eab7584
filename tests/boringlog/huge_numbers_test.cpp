// Numbers no boring holds (1e39, infinity) in any field of the shipped sample boring:
// the page is built or refused with a message, never a crash.
#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "tests/boringlog/logpage_fixture.h"


namespace corvalis::test {
namespace {

const std::string ShippedSample = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";

// Lines of a document that hold a number, as the lenient conversion reads them.
std::vector<size_t> numericLines(const std::vector<std::string>& lines)
{
    std::vector<size_t> out;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string t = Trim(lines[i]);
        if (!t.empty() && t.find_first_not_of("0123456789.-+eE ") == std::string::npos)
            out.push_back(i);
    }
    return out;
}

class HugeNumberTest : public LogPageTest {};

TEST_F(HugeNumberTest, EveryNumericFieldOfTheSampleAt1e39OpensWithoutACrash)
{
    ensureGuiApplication();
    const auto lines = readFileLines(ShippedSample);
    const auto numeric = numericLines(lines);
    ASSERT_GT(numeric.size(), 50u);
    for (const char* value : {"1e39", "-1e39", "1e308"}) {
        for (size_t row : numeric) {
            auto variant = lines;
            variant[row] = value;
            writeFileBytes(folder + "huge.bor", joinFileLines(variant));
            resetPageDrawingState();
            settings().FillFolder = folder + "fills/";
            docstate().DataFilePath = folder + "huge.bor";
            if (OpenBoringFile2())
                tborstart();
            SUCCEED() << "line " << row + 1 << " = " << value;
        }
    }
}

} // namespace
} // namespace corvalis::test
