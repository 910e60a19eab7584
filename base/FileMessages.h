#pragma once
// The one way a message about a file operation is worded: which file, and why, in
// words a consultant understands. Readers and writers of every kind build their
// messages here, under their own headline where they have one.
#include <string>
#include <string_view>

namespace corvalis {

// Plain words for a system error number: "permission denied", "no space left on the
// disk", "the disk is read-only", "it is a folder", "no such file", ...
std::string fileReason(int err);

// What stands in the way of reading the file at fsPath as a document: "" when it is a
// readable regular file that holds something; otherwise "no such file", "it is a
// folder", "not a regular file" (a device, a pipe), "permission denied" or "empty file".
std::string whyNotReadable(const std::string& fsPath);

// "<headline>\n<path>: <reason>." When headline is empty the message is the second
// line alone. path is model text (Windows-1252), as every message is.
std::string fileMessage(std::string_view headline, std::string_view path, std::string_view reason);

} // namespace corvalis
