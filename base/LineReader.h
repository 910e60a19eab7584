#pragma once
// Reading the program's text files line by line.
#include "base/FileKinds.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace corvalis {

// The longest line a text file of the program holds (a boring's longest description
// is a few thousand bytes): a longer line stops the reading as error 14.
inline constexpr size_t LongestTextLine = size_t{1} << 20;

// Reads a Windows-1252 text file line by line. A line ends at CR with or without LF,
// or at a lone LF. The path is the system's own bytes, as the file dialog or the
// command line gave it. Only a regular file is read: a folder, a device or a pipe is
// refused without a byte read, and so is a file far larger than any of its kind. A
// byte-order mark is read as the kind says (FileKinds.h): the lines are then what the
// marked text holds. A line longer than longestLine raises error 14 (its line number
// is lineNumber()); 0 allows any length (a drawing file's pictures).
class LineReader {
public:
    LineReader(const std::string& path, FileKind kind, size_t longestLine = LongestTextLine);
    bool isOpen() const;
    const std::string& path() const { return path_; }
    FileKind kind() const { return kind_; }
    // The file began with a byte-order mark (UTF-8 or UTF-16).
    bool wasMarked() const { return marked_; }
    // Why the file could not be opened ("" when it was): plain words.
    const std::string& problem() const { return problem_; }
    // Opened, and holds not a byte.
    bool isEmpty() const { return open_ && data_.empty(); }
    bool atEnd() const { return pos_ >= data_.size(); } // no further line
    bool readLine(std::string& line) // false at the end
    {
        // An empty line ended by CR LF (most lines of the program's files) is taken here.
        if (pos_ + 1 < data_.size() && data_[pos_] == '\r' && data_[pos_ + 1] == '\n') {
            pos_ += 2;
            ++line_;
            line.clear();
            return true;
        }
        return readAnyLine(line);
    }
    // The next line without a copy: valid until the reader goes away. False at the end.
    bool readLine(std::string_view& line);
    // Passes over the next line as readLine would read it (its length checked, its
    // number counted) without copying it. False at the end.
    bool skipLine();
    // Passes over up to n lines as skipLine would, in one go: the lines passed (fewer
    // than n only at the end).
    long skipLines(long n);
    std::string next();               // error 62 past the end
    void nextInto(std::string& line) // next() into a text that keeps its storage
    {
        if (!readLine(line))
            pastEnd();
    }
    std::string nextOr(std::string_view fallback); // fallback past the end
    long lineNumber() const { return line_; }      // of the last line read, from 1
    size_t longestLine() const { return longestLine_; }
    // Not a text file: a NUL byte, or many control characters near the start.
    bool looksBinary() const;
    // The file's bytes as read; empty when it could not be opened.
    std::string_view bytes() const { return data_; }

private:
    bool readAnyLine(std::string& line);
    [[noreturn]] static void pastEnd(); // error 62
    // The end of the line at pos_ (its CR or LF, or the end of the bytes), the line
    // counted and its length checked.
    size_t lineEnd();
    // Moves past the line that ends at e and its line end.
    void passLineEnd(size_t e);

    std::string path_;
    std::string problem_;
    std::unique_ptr<char[]> storage_; // the file's bytes
    std::string_view data_;           // those read
    size_t pos_ = 0;
    long line_ = 0;
    size_t longestLine_ = LongestTextLine;
    FileKind kind_;
    bool open_ = false;
    bool marked_ = false;
};

} // namespace corvalis
