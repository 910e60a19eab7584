#pragma once
// The page layout of a version 5.0 boring file is the name of a separate layout file;
// convertlayoutfile turns the tables' PageLayout from that name into the 2002 layout record.
namespace corvalis {

struct BoringTables;
namespace ui { class UserInterface; }

// Looks for the file in CentralFolder, then in the program folder. Found: the page
// prefix chosen by its first line ("P,8.5,11," for 0, "L,11,8.5," for 1,
// "T,17,11," otherwise) and the 12 header-slot lines, each followed by ","; a slot
// whose line is missing takes the default layout's code. Not found: the message
// "Layout File Not Found: " with the program-folder path and the default layout.
// A read failure raises CorvalisError for the caller's message.
void convertlayoutfile(BoringTables& tables, ui::UserInterface& user);
void convertlayoutfile();  // on the open document

inline constexpr const char* DefaultPageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";

} // namespace corvalis
