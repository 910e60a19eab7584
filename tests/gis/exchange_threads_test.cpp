// The import of a project on several threads against its import on one: the same
// files, byte for byte, the same summary in the same order, and the same last boring
// in the caller's tables, on a project with a problem of every kind.
#include "document/BoringFile.h"
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"
#include "tests/support/ExchangeProject.h"

#include <filesystem>
#include <map>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class ExchangeThreadsTest : public ExchangeTest {
protected:
    struct Outcome {
        int written = 0;
        std::map<std::string, std::string> files; // the output folder's, by name
        std::vector<std::string> messages;        // the output folder's path as "OUT/"
        std::string last;                          // the caller's tables saved as a .BOR file
    };

    // Imports sources into a new folder that already holds `present`, answering the
    // units question with Yes and the clash question with `clash`, on `threads` threads.
    Outcome importOn(int threads, ui::Answer clash, const std::vector<std::string>& sources,
                     const std::map<std::string, std::string>& present)
    {
        const std::string out = folder + "out-" + std::to_string(threads) + "-" + std::to_string(++runs) + "/";
        fs::create_directory(out);
        for (const auto& [name, bytes] : present)
            writeFileBytes(out + name, bytes);
        ui->messages.clear();
        ui->answers = {ui::Answer::Yes, clash};
        const auto tables = std::make_unique<BoringTables>();
        Outcome o;
        o.written = gis::importExchangeFiles(*tables, ShippedTemplate, out, sources, threads);
        for (const auto& entry : fs::directory_iterator(out))
            o.files[entry.path().filename().string()] = readFileBytes(entry.path().string());
        for (std::string m : ui->messages) {
            for (size_t at; (at = m.find(out)) != std::string::npos;)
                m.replace(at, out.size(), "OUT/");
            o.messages.push_back(m);
        }
        LineWriter saved(folder + "last.bor");
        ui::ScriptedUi quiet;
        EXPECT_TRUE(writeBoring(saved, *tables, quiet));
        o.last = read("last.bor");
        return o;
    }

    int runs = 0;
};

TEST_F(ExchangeThreadsTest, ManyThreadsWriteWhatOneWritesAndSayItInTheSameOrder)
{
    // 302 real-shaped borings in three files (names no file takes, client lines past
    // the limit, an undefined byte, UTF-8 and Windows-1252, depths in metres against
    // the template's feet, two names given twice, the last file cut in its last
    // boring), and a fourth file with a depth no boring reaches.
    const ExchangeProject p = generateExchangeProject(302, 51);
    const ProblemProject problems = withEveryProblem(p, 3);
    std::vector<std::string> sources;
    for (size_t k = 0; k < problems.files.size(); ++k) {
        const std::string name = "part-" + std::to_string(k + 1) + ".txt";
        write(name, problems.files[k]);
        sources.push_back(folder + name);
    }
    write("deep.txt", "[Name]\r\nD-1\r\n[Layers]\r\n0\t1e9\tSM\r\n[Name]\r\nD-2\r\n[Layers]\r\n0\t12\tSM\r\n");
    sources.push_back(folder + "deep.txt");
    // Files already in the folder: one a boring replaces or is kept beside, and the
    // first name a copy of a name given twice would take.
    const std::string twice = p.borings[static_cast<size_t>(p.duplicates[0].first)].name;
    const std::map<std::string, std::string> present = {
        {p.borings[5].name + ".bor", "an older log\r\n"}, {twice + " (2).bor", "a copy kept earlier\r\n"}};

    for (const ui::Answer clash : {ui::Answer::Yes, ui::Answer::No}) {
        SCOPED_TRACE(clash == ui::Answer::Yes ? "replace" : "keep both");
        const Outcome one = importOn(1, clash, sources, present);
        // The run meets every kind of thing the summary tells.
        ASSERT_EQ(one.messages.size(), 3u);
        const std::string& summary = one.messages[2];
        for (const char* told : {"Skipped:", "Cut short", "has more than 5 Client Items", "lies beyond any boring",
                                 "became \"?\"", "given a depth scale in metres", "Not printed on the logs:"})
            EXPECT_NE(summary.find(told), std::string::npos) << told;
        if (clash == ui::Answer::Yes) {
            EXPECT_NE(summary.find("Replaced:"), std::string::npos);
            EXPECT_EQ(one.files.at(p.borings[5].name + ".bor").find("an older log"), std::string::npos);
        } else {
            EXPECT_NE(summary.find("was imported as " + twice + " (3), in " + twice + " (3).bor."), std::string::npos);
            EXPECT_EQ(one.files.at(p.borings[5].name + ".bor"), "an older log\r\n");
        }
        EXPECT_EQ(one.files.count("D-1.bor"), 0u);
        EXPECT_GT(one.written, 280);

        for (const int threads : {3, 8, 0}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            const Outcome many = importOn(threads, clash, sources, present);
            EXPECT_EQ(many.written, one.written);
            EXPECT_EQ(many.messages, one.messages);
            ASSERT_EQ(many.files.size(), one.files.size());
            for (const auto& [name, bytes] : one.files) {
                const auto it = many.files.find(name);
                ASSERT_NE(it, many.files.end()) << name;
                EXPECT_TRUE(it->second == bytes) << name << " differs";
            }
            EXPECT_EQ(many.last, one.last);
        }
    }
}

} // namespace
} // namespace corvalis::test
