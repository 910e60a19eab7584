/*
 * Checks a LOG graph scale for its exponents, and reads the parameter number that a column keyword
 * ends with.
 */
#include "dataentry/ParameterKeywords.h"

#include "base/Runtime.h"

#include <string_view>

namespace corvalis::dataentry {

bool lacksLogExponents(const std::string& scaleText)
{
    // Any comma counts as exponents given: "LOG" is caught, "LOG,-1,3" is not.
    return scaleText.compare(0, 3, "LOG") == 0 && scaleText.find(',') == std::string::npos;
}

int keywordParameter(const std::string& upperKeyword, size_t prefixLength)
{
    const std::string_view rest = prefixLength < upperKeyword.size()
                                      ? std::string_view(upperKeyword).substr(prefixLength)
                                      : std::string_view();
    int n = 0;
    try {
        n = CInt(Val(rest));
    } catch (const CorvalisError&) {
        return 0;   // overflow: no parameter of that number exists
    }
    // Zero, as from "PG" with nothing after it, reads as parameter 1; "P3" with prefix 1 gives 3.
    if (n == 0)
        return 1;
    return n < 0 ? 0 : n;
}

} // namespace corvalis::dataentry
