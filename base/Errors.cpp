/*
 * Builds and throws the one numbered error type; its message reads "Error 62: detail", with ":
 * detail" only when detail is not empty.
 */
#include "base/Errors.h"

#include "base/Numbers.h"

namespace corvalis {

CorvalisError::CorvalisError(int number, const std::string& detail)
    : std::runtime_error("Error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
      number_(number)
{
}

void raiseError(int number, const std::string& detail)
{
    throw CorvalisError(number, detail);
}

std::string errorMessage(int number, std::string_view procedure)
{
    return "Error" + Str(number) + " in " + std::string(procedure) + ".  Please contact Varnel";
}

} // namespace corvalis
