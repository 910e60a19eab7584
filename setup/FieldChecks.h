#pragma once
// The set-up dialogs check their fields with the data-entry dialogs' field checks: one
// set of rules and messages for every number a dialog takes.
#include "dataentry/FieldChecks.h"

namespace corvalis::setup {

using dataentry::anyNumber;
using dataentry::between;
using dataentry::checkLegendColours;
using dataentry::colourKnown;
using dataentry::fontInstalled;
using dataentry::fromZero;
using dataentry::increment;
using dataentry::MissingNames;
using dataentry::NumberRange;
using dataentry::numberRefusal;
using dataentry::numbersRefusal;
using dataentry::numberWords;
using dataentry::refuse;
using dataentry::widthInches;

} // namespace corvalis::setup
