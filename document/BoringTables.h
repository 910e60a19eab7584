#pragma once
// The boring document: every table of one borehole, all values as Windows-1252 text.
// Rows and fields are numbered from 1 (index 0 exists and stays empty unless a table
// says otherwise); counts are 16-bit and say how many rows are in use.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvalis {

// rows 0..Rows x fields 0..Fields; element [row][field].
template <int Rows, int Fields>
using BorTable = std::array<std::array<std::string, Fields + 1>, Rows + 1>;
// elements 0..Size.
template <int Size>
using BorList = std::array<std::string, Size + 1>;

// The wrapped lines of one description, lines 0..BoringTables::DescLineMax, of which
// only those up to the last one written are held: a document of a few short layers
// holds a few texts where every line of every layer would be some 20000, all of them
// emptied again before each file is read into the tables. A line never written reads
// as empty. Writing a line past the last may move the lines before it.
class DescLineRow {
public:
    static constexpr size_t Lines = 201;

    std::string& operator[](size_t line)
    {
        if (line >= lines_.size())
            lines_.resize(line + 1);
        written_ = std::max(written_, line + 1);
        return lines_[line];
    }
    const std::string& operator[](size_t line) const
    {
        static const std::string none;
        return line < lines_.size() ? lines_[line] : none;
    }
    // Every line empty again. The texts keep their room for the lines of the next file.
    void clear()
    {
        for (size_t i = 0; i < written_; ++i)
            lines_[i].clear();
        written_ = 0;
    }
    // Rows are equal when every line reads the same.
    bool operator==(const DescLineRow& other) const
    {
        const std::vector<std::string>& shorter = lines_.size() <= other.lines_.size() ? lines_ : other.lines_;
        const std::vector<std::string>& longer = &shorter == &lines_ ? other.lines_ : lines_;
        for (size_t i = 0; i < longer.size(); ++i)
            if (i < shorter.size() ? shorter[i] != longer[i] : !longer[i].empty())
                return false;
        return true;
    }

private:
    std::vector<std::string> lines_;
    size_t written_ = 0;   // lines [0, written_) may hold text
};

// Field numbers of the record types.
namespace BoringInfoField { enum : int { Prompt = 1, Text = 2 }; }
namespace ReportPartField { enum : int { Keyword = 1, Width, Heading1, Heading2 }; }
namespace SampleField { enum : int { Top = 1, Bottom, Type, Blows, LabNo }; }
namespace LithField { enum : int { Top = 1, Fill, FillLabel, FillColor, LineType, ContactType, LineOffset, Description }; }
namespace GenParRowField { enum : int { Depth = 1, FirstValue = 2 }; }  // values of parameters 1-20 in fields 2-21
namespace ParDefField {  // SampleParDef fields 1-13, GenParDef fields 1-12
enum : int { Name = 1, GraphHeading, GraphScale, LineColor, Heading1, Heading2, Heading3, RotateHeading,
             RotateData, Lines, Standard1 = 11, Standard2 = 12, Units = 13, DataFile = 11, FieldAndHeader = 12 };
}
namespace WellConField { enum : int { Prompt = 1, Text = 2 }; }
namespace WellOuterField { enum : int { Start = 1, End, Material, LabelOffset, Color, Fill }; }
namespace WellInnerField { enum : int { Start = 1, End, Text, LabelOffset, BoxWidth, Fill }; }
namespace CuttingsField { enum : int { Depth = 1, Fine, Medium, Coarse }; }
namespace FormationField { enum : int { Depth = 1, Name = 2 }; }
namespace GrainSizeField {
enum : int { Start = 1, End, Fill, Color, TopWidth, BottomWidth, LeftEdge, BottomEdge, ColorLabel, Facies,
             Porosity, Environment };
}
namespace HeaderLineField { enum : int { X1 = 1, Y1, X2, Y2, Width }; }
namespace HeaderTextField { enum : int { Text = 1, Align, X, Y, PointSize, Color, Font }; }
namespace HeaderBitmapField { enum : int { X1 = 1, Y1, X2, Y2, File }; }

struct BoringTables {
    // Capacities (hard limits; a row above them is error 9).
    static constexpr int BoringInfoRows = 30;
    static constexpr int ReportPartCapacity = 30;
    static constexpr int SampleCapacity = 80;
    static constexpr int SampleParCount = 16;
    static constexpr int LithCapacity = 101;
    static constexpr int GenParCapacity = 200;
    static constexpr int GenParNumber = 20;
    static constexpr int WellConItemCapacity = 30;
    static constexpr int WellConNoteCapacity = 60;
    static constexpr int WellLayerCapacity = 30;
    static constexpr int RemarkCapacity = 600;
    static constexpr int CuttingsCapacity = 100;
    static constexpr int ReservedPairCapacity = 30;
    static constexpr int FormationCapacity = 80;
    static constexpr int GrainSizeCapacity = 100;
    static constexpr int HeaderLineCapacity = 50;
    static constexpr int HeaderConstTextCapacity = 50;
    static constexpr int HeaderVarTextCapacity = 100;
    static constexpr int HeaderBitmapCapacity = 10;
    static constexpr int HeaderTabs = 5;          // tabs 0..4
    static constexpr int DescLayerMax = 101;      // DescLines layers 0..101
    static constexpr int DescLineMax = 200;       // DescLines lines 0..200 (DescLineRow::Lines)
    static constexpr int DescLinesPerLayer = 100; // wrapped lines kept per layer

    std::string BoringName;                                   // 1
    std::string MapFile;                                      // 2
    BorTable<BoringInfoRows, 2> BoringInfoTable{};            // 3
    std::array<std::string, 11> ScaleSettings{};              // 4, elements 0..10 (0 used)
    BorTable<ReportPartCapacity, 4> ReportParts{};            // 5
    int16_t ReportPartCount = 0;                              //   -1 = unusable document
    std::string PageLayout;                                   // 6
    BorTable<SampleCapacity, 5> SampleTable{};                // 7
    BorTable<SampleCapacity, SampleParCount> SampleParValues{};
    int16_t SampleCount = 0;
    BorTable<LithCapacity, 8> LithLayers{};                   // 8
    int16_t LithLayerCount = 0;
    BorTable<GenParCapacity, 21> GenParTable{};               // 9
    int16_t GenParCount = 0;
    BorTable<SampleParCount, 13> SampleParSetup{};            // 10
    BorTable<GenParNumber, 12> GenParSetup{};                 // 11
    BorTable<WellConItemCapacity, 2> WellConItems{};          // 12
    int16_t WellConItemCount = 0;
    BorList<WellConNoteCapacity> WellConNotes{};              // 13
    int16_t WellConNoteCount = 0;
    BorList<20> WellInfo{};                                   // 14
    BorTable<WellLayerCapacity, 6> WellOuterLayers{};         // 15
    int16_t WellOuterLayerCount = 0;
    BorTable<WellLayerCapacity, 6> WellInnerLayers{};         // 16
    int16_t WellInnerLayerCount = 0;
    BorList<RemarkCapacity> RemarkLines{};                    // 17
    int16_t RemarkLineCount = 0;
    BorTable<CuttingsCapacity, 4> CuttingsTable{};            // 18
    int16_t CuttingsCount = 0;
    BorList<6> CuttingsHeadings{};                            // 19
    BorList<11> CuttingsGraphHeadings{};                      // 20
    BorTable<ReservedPairCapacity, 2> ReservedPairs{};        // 21
    int16_t ReservedPairCount = 0;
    BorTable<FormationCapacity, 2> FormationTable{};          // 22
    int16_t FormationCount = 0;
    BorList<10> GenNotes{};                                   // 23
    BorList<5> ClientLines{};                                 // 24
    int16_t ClientStyle = 0;                                  // 25
    BorList<10> GenLabels{};                                  // 26
    BorList<10> WellLabels{};                                 // 27
    BorList<10> SampleBoxLegend{};                            // 28
    BorList<5> WaterLevelLegend{};                            // 29
    BorTable<2, 6> TextLegends{};                             // 30, [legend][item]
    BorTable<5, 3> ReservedGrid{};                            // 31
    BorList<9> GrainSizeHeadings{};                           // 32
    BorTable<GrainSizeCapacity, 12> GrainSizeTable{};         // 33
    int16_t GrainSizeCount = 0;
    std::array<std::string, HeaderTabs> HeaderTabTitles{};    // 34, tabs 0..4
    // 35, [tab 0..4][column 0..5][row 0..10]: row 0 column headings, column 0 row prompts.
    std::array<std::array<std::array<std::string, 11>, 6>, HeaderTabs> HeaderPrompts{};
    // 36, [tab 0..4][column 1..5][row 1..10].
    std::array<std::array<std::array<std::string, 11>, 6>, HeaderTabs> HeaderData{};
    BorList<2> HeaderHeights{};                               // 37
    BorTable<HeaderLineCapacity, 5> HeaderLines{};            // 38
    int16_t HeaderLineCount = 0;
    BorTable<HeaderConstTextCapacity, 7> HeaderConstText{};   // 39
    int16_t HeaderConstTextCount = 0;
    BorTable<HeaderVarTextCapacity, 7> HeaderVarText{};       // 40
    int16_t HeaderVarTextCount = 0;
    BorTable<HeaderBitmapCapacity, 5> HeaderBitmaps{};        // 41
    int16_t HeaderBitmapCount = 0;
    int16_t GrainGraphStyle = 0;                              // 42, -1 left to right

    // Derived values, rebuilt from the tables and never stored.
    // Each layer's description wrapped at the description column's width.
    std::array<DescLineRow, DescLayerMax + 1> DescLines{};
    std::array<int16_t, DescLayerMax + 1> DescLineCounts{};
    int16_t DescBoxWidth = 0;     // twips at which the memos wrap
    int16_t RemarksBoxWidth = 0;
    int16_t WellConBoxWidth = 0;
    std::string TotalWidthText;   // "Total Width: " label of the column set-up
    std::string PageSizeCode;     // PageLayout before its first comma
    // What the read of the file NotReadFrom left out (rows beyond the tables, as the
    // read told them): a Save over that file asks first, naming them.
    std::vector<std::string> NotRead;
    std::string NotReadFrom;

    bool operator==(const BoringTables&) const = default;
};
static_assert(DescLineRow::Lines == BoringTables::DescLineMax + 1);

// The one boring document. Opening a boring file puts another table in its place:
// take the reference again after an open.
BoringTables& bor();

// Resets the document before a new one is made or a file is opened. Keeps
// CuttingsHeadings, CuttingsGraphHeadings, ReservedGrid, GrainGraphStyle and the
// derived widths, TotalWidthText and PageSizeCode.
void ClearBoringArrays(BoringTables& tables);
void ClearBoringArrays();  // the open document

// Tables for work beside the open document (import, export, scans of boring files):
// the open document cleared as ClearBoringArrays clears it, so what a clear keeps
// comes along, while the open document itself stays untouched. Kept off the stack.
std::unique_ptr<BoringTables> scratchBoringTables();
// The same with `like` cleared: tables beside other scratch tables that must come out
// as they do (an import's threads).
std::unique_ptr<BoringTables> scratchBoringTables(const BoringTables& like);
// The tables the next boring file to open is read into, beside the open document and
// cleared as scratchBoringTables' are; openNextFile makes them the open document (bor())
// once the file has been read whole. References to the document taken before that
// refer to the tables it replaced.
BoringTables& tablesForNextFile();
void openNextFile();
// Makes the open document's tables and the next file's ahead of their first use, from
// any thread (the program's start, beside its window being built): each set holds tens
// of thousands of texts, whose making the first file opened would otherwise wait for.
void makeBoringTablesAhead();

// Everything back to the start-up state (tests).
void resetBoringTables();

// The deepest depth the boring's tables name: lithology tops, samples, general
// parameters, well layers, formations, cuttings, grain-size rows and remark markers;
// 0 when they name none.
double deepestDepth(const BoringTables& tables);

} // namespace corvalis
