/*
 * Holds the program's single DocumentState, which resetDocumentState sets back to its defaults.
 */
#include "document/DocumentState.h"

namespace corvalis {

namespace {
DocumentState state;
}

DocumentState& docstate() { return state; }
void resetDocumentState() { state = DocumentState{}; }

} // namespace corvalis
