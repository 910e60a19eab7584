#pragma once
// The one error type and the numbers of the conditions it carries.
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvalis {

// Error numbers of the conditions met.
enum ErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrDivisionByZero = 11,
    ErrStringSpace = 14,
    ErrFileNotFound = 53,
    ErrPastEnd = 62,
    ErrPathAccess = 75,
};

// The one error type: carries the number of the condition met.
class CorvalisError : public std::runtime_error {
public:
    explicit CorvalisError(int number, const std::string& detail = {});
    int number() const { return number_; }

private:
    int number_;
};

[[noreturn]] void raiseError(int number, const std::string& detail = {});

// "Error" + " 62" + " in OpenBoringFile2.  Please contact Varnel"
std::string errorMessage(int number, std::string_view procedure);

} // namespace corvalis
