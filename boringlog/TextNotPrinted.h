#pragma once
// Text of the boring document that the log cannot print is never dropped without a
// word. Each column that leaves part of its text out states what in one sentence; the
// user is told once per document, and again only when that changes. A data-entry
// dialog tells at its OK what of its own text does not fit.
#include "base/TextHelpers.h"
#include "boringlog/LogPageState.h"
#include "drawing/TextDoor.h"
#include "drawing/TextFitting.h"

#include <string>
#include <vector>

namespace corvalis {

// What of this kind of text the log cannot print ("" when all of it prints).
void setTextNotPrinted(PageText kind, std::string sentence);
// The Labels sentence of report part `part` ("" when it prints all its labels whole);
// the kind's sentence joins those of every part.
void setLabelsNotPrinted(int part, const std::string& sentence);
// Adds a sentence to what of this kind of text the log cannot print, once.
void addTextNotPrinted(PageText kind, const std::string& sentence);
// A heading, legend or other fixed text of the log (what: "the heading") printed cut,
// as shown, in room inches: named in the log's message, once for each text.
void sayTextCut(const std::string& what, const std::string& text, const std::string& shown, float room);
// A text the page's door printed cut, named as typed and as it prints.
void sayTextCutOnLog(const CutText& cut);
// The sentences of a page build not told before for this document, in one message.
void tellTextNotPrinted();
// The same for one kind of text alone.
void tellTextNotPrinted(PageText kind);
// The user has just been told this sentence of this kind (a dialog said it at its OK):
// a page build that finds it again does not say it again.
void toldTextNotPrinted(PageText kind, const std::string& sentence);
// A document was opened or started: nothing of it has been told yet.
void forgetTextNotPrintedTold();

// Says what a drawing cannot print: in a message box, or while a batch print collects
// them, into the batch's list under the open document.
void tellNotPrinted(const std::string& text);

// While one lives (a batch print), what the pages cannot print is collected, so that an
// unattended batch runs through; tell() then shows it in one list, document by document.
class NotPrintedNotes {
public:
    NotPrintedNotes();
    ~NotPrintedNotes();
    NotPrintedNotes(const NotPrintedNotes&) = delete;
    NotPrintedNotes& operator=(const NotPrintedNotes&) = delete;
    // Shows the list once, a line for each kind of text a document leaves out (nothing
    // when every page printed whole), and empties it.
    void tell() const;
};

// Around a dialog's OK: made before the text is stored and drawn, warn() then says
// what of that text the log cannot print, unless a message said it in between.
class TextFitWarning {
public:
    TextFitWarning();
    void warn(PageText kind) const;

private:
    int serial_;
};

// A number as the messages write it: the plain number with its zero before the point
// ("0.95", "-0.5", "12").
std::string numberWords(float value);

// A depth as the messages write it: the number, then "ft" or "m" after the scale's
// title ("Depth In Feet", "Depth in Meters").
std::string depthWords(float depth);

// A depth as the page labels a text with it, where the text cannot stand at its depth:
// a zero before the point, at most two decimals and the unit ("0.35 m"); a range gives
// both ends the same decimals ("0.30-0.35 m").
std::string depthOnPaper(float depth);
// The same in another drawing's unit (" m", " ft" or "").
std::string depthOnPaper(float depth, const std::string& unit);
std::string depthRangeOnPaper(float top, float bottom);

// What the part of a text on the page after its cut begins with, after its depth or
// depth range: "19.70 m (cont.): ".
inline constexpr const char* ContinuedMark = "(cont.)";

// Inches as the messages write them: up to two decimals, no trailing point.
std::string inchesText(double inches);

// "1 line" / "3 lines" and the like.
std::string countWords(int n, const char* one, const char* many);

} // namespace corvalis
