/*
 * Builds long, mixed-language test texts and writes them into every user-typed field of a boring
 * log and of the section documents. The base texts come from one fixed list of twelve phrases.
 * longText picks and combines phrases by a number, and the two fill functions call it with
 * separate offsets (1 to rows, 20, 30, 40, 50, 60) so that neighbouring fields get different
 * texts. Every literal passes through modelTextOfUtf8 before it is stored.
 */
#include "tests/support/LongTexts.h"

#include "base/TextChars.h"
#include "document/BoringTables.h"
#include "document/SectionDocuments.h"

#include <algorithm>
#include <array>

namespace corvalis::test {

namespace {

std::string cp(const char* utf8) { return modelTextOfUtf8(utf8); }

// Words and phrases long texts are made of, as sites and firms write them.
const std::array<const char*, 12>& phrases()
{
    // Built once on first use and shared by every later call; longText relies on its order staying
    // fixed.
    static const std::array<const char*, 12> p = {
        "Ersatzneubau der Brücke über die Loisach bei Garmisch-Partenkirchen",
        "Sanierung ehemaliges Tanklager Süd, Grundwassermessstellen GWM 1 bis GWM 14",
        "Przebudowa ulicy Świętokrzyskiej w Łodzi – badania podłoża gruntowego",
        "Kiesig-sandiger Übergangsbereich zur Seetonfolge, Geröllhorizont near 9.7 m",
        "Auffüllung (Bauschutt, Ziegelbruch) mit Beimengungen von Schlacke, PAK-verdächtig",
        "Remediation of former gasworks, Phase II site investigation, boreholes BH-101 to BH-148",
        "Nivellement bezogen auf DHHN2016, Koordinaten ETRS89/UTM Zone 32N, Höhen in mNN",
        "Terrain naturel remanié – limons argileux à cailloutis calcaires, très humides",
        "Stauwasser bei 2.35 m unter GOK, Ruhewasserspiegel nach 24 h bei 1.80 m unter GOK",
        "Quartäre Terrassenschotter der Würm-Kaltzeit über tertiärer Oberer Süßwassermolasse",
        "Hydraulic conductivity from falling-head test: 3.2E-05 m/s (silty sand, medium dense)",
        "Bohrgutentsorgung gemäß LAGA M 20, Deklarationsanalytik nach DepV, Zuordnung Z 1.2",
    };
    return p;
}

} // namespace

std::vector<std::string> firmClientLines()
{
    return {cp("Geotechnik & Umweltberatung Müller-Lüdenscheidt GmbH & Co. KG"),
            cp("Niederlassung Süd – Büro Garmisch-Partenkirchen, Abteilung Baugrunderkundung"),
            cp("Hauptstraße 117a, D-82467 Garmisch-Partenkirchen, Bayern, Deutschland"),
            cp("Tel. +49 (0)8821 943-210 · Fax +49 (0)8821 943-299 · baugrund@mueller-geo.de"),
            cp("Projekt 24-0117: Ersatzneubau Brücke über die Loisach, Baugrunderkundung")};
}

std::string compound66() { return cp("Kampfmittelräumdienstüberprüfungsbescheinigungsausstellungsbehörde"); }

std::string longText(int k)
{
    const auto& p = phrases();
    const size_t n = p.size();
    // The phrase index comes from the absolute value of k, so k = -7 and k = 7 both pick phrase 7.
    const size_t i = static_cast<size_t>(k < 0 ? -k : k) % n;
    // One in five is the compound with a phrase; the others one phrase, or two where the
    // first is short, up to 120 characters.
    if (k % 5 == 4) {
        const std::string phrase = cp(p[i]);
        // The phrase is cut at its last space at or before index 50, so no word is split. If no
        // such space exists, rfind gives npos and the whole phrase is kept.
        return compound66() + " " + phrase.substr(0, phrase.rfind(' ', 50));
    }
    std::string t = cp(p[i]);
    // A short phrase is followed by the phrase five places further on. For example, k = 1 joins
    // phrase 1 with phrase 6.
    if (t.size() < 70)
        t += ", " + cp(p[(i + 5) % n]);
    // The text is cut back to its last space at or before 120 characters rather than mid-word.
    return t.size() > 120 ? t.substr(0, t.rfind(' ', 120)) : t;
}

void fillLogLongTexts(BoringTables& b, int clientStyle)
{
    const std::vector<std::string> client = firmClientLines();
    for (size_t i = 0; i < client.size(); ++i)
        b.ClientLines[i + 1] = client[i];
    b.ClientStyle = static_cast<int16_t>(clientStyle);
    b.GenLabels[3] = cp("Bohrprofil und Ausbauplan der Grundwassermessstelle");
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r) {
        // Odd rows take one prompt and even rows the other; row r gets longText(r).
        b.BoringInfoTable[r][BoringInfoField::Prompt] = cp(r % 2 ? "Auftraggeber / Bauherr" : "Bohrunternehmen");
        b.BoringInfoTable[r][BoringInfoField::Text] = longText(r);
    }
    for (int i = 1; i <= 10; ++i)
        b.GenNotes[i] = i == 1 ? longText(20) + " " + longText(21) + "\xB6" : "";
    b.WellConItemCount = 6;
    for (int i = 1; i <= b.WellConItemCount; ++i) {
        b.WellConItems[i][WellConField::Prompt] = cp("Ausbaumaterial");
        b.WellConItems[i][WellConField::Text] = longText(30 + i);
    }
    for (int i = 1; i <= 4; ++i)
        b.WaterLevelLegend[i] = longText(40 + i).substr(0, longText(40 + i).rfind(' ', 60));
}

void fillSectionLongTexts(SectionDocuments& d, bool fence)
{
    for (int i = 1; i <= 5; ++i)
        d.CrossTitles[static_cast<size_t>(i)] = longText(50 + i);
    // A section's end labels (a fence keeps its options in these fields).
    if (!fence) {
        d.CrossTitles[6] = cp("A – Südwest, Bahndamm Garmisch-Partenkirchen (km 12+450)");
        d.CrossTitles[7] = cp("A' – Nordost, Loisach-Ufer am Pegel Farchant");
    }
    d.CrossTitles[10] = cp("Legende der Bodenarten und Auffüllungen nach DIN 4023 und DIN EN ISO 14688-1");
    for (int row = 1; row <= SectionDocuments::LegendRows; ++row) {
        auto& r = d.LegendTable[static_cast<size_t>(row)];
        // Rows 6 and 12, and every row past 12, are cleared to leave gaps in the legend.
        if (row > 12 || row % 6 == 0) {
            r = {};
            continue;
        }
        static const char* const Fills[] = {"SM", "CL", "SP", "GW", "ML", "CH", "PT", "LS", "SS"};
        // The fill wraps around the nine codes: row 9 takes "SM" and row 10 takes "CL".
        r[LegendField::FillPattern] = Fills[row % 9];
        r[LegendField::ColorName] = "";
        // Row 3 carries the bare 66-letter compound with nothing after it.
        r[LegendField::Text] = row == 3 ? compound66() : longText(60 + row);
    }
    d.IntroTitle = cp("Baugrundgutachten Ersatzneubau Brücke über die Loisach – Anlage 2: Bohrprofile und Ausbaupläne");
    d.IntroMapTitle = cp("Lageplan der Aufschlüsse mit Bohransatzpunkten und Grundwassermessstellen, M 1:2500");
    d.IntroLegendTitle = cp("Zeichenerklärung für Bodenarten, Beimengungen und Grundwasserstände nach DIN 4023");
}

} // namespace corvalis::test
