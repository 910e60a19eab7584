#pragma once
// What every page of the open boring's log draws, found by building each page aside:
// the window's page, the page state, the plot state and the document's state stay as
// they were, and nothing is said, zoomed or printed. From it comes the one sentence
// of what the file holds that no page prints whole: said when the log is opened, at a
// dialog's OK, at Save and in a batch's list, once per log.
namespace corvalis {

class PageRecord;
class LogRecord;

// Every page's record; `built`: the record of the page just built on the main canvas,
// taken as it is instead of building that page again.
LogRecord surveyLog(const PageRecord* built = nullptr);

// The same, found anew only when the document or the settings its pages are drawn
// with changed since it was last found.
const LogRecord& loggedPages(const PageRecord* built = nullptr);

// Sets what the log does not print (PageText::NotOnPaper) from every page's record.
void findNotOnPaper(const PageRecord* built = nullptr);

// Says what the open boring's log does not print that the user was not told before,
// found from every page anew where the document changed (a dialog's OK, Save).
void tellNotOnPaper();

} // namespace corvalis
