/*
 * Holds the program's one section state in a function-local static, resets it by assigning a fresh
 * one, and gives checked access to each boring's layer depths and patterns, indexed by boring
 * first, then by layer.
 */
#include "sections/SectionState.h"

#include "base/Runtime.h"

namespace corvalis {

namespace {

void checkSlot(int layer, int boring)
{
    // Both maxima are valid slots; anything outside 0 to the maximum raises ErrSubscript.
    if (layer < 0 || layer > SectionState::MaxLayers || boring < 0 || boring > SectionState::MaxBorings)
        raiseError(ErrSubscript, "section layer slot");
}

} // namespace

SectionState& sectionstate()
{
    static SectionState state;
    return state;
}

void resetSectionState()
{
    sectionstate() = SectionState{};
}

float& layerDepth(int layer, int boring)
{
    checkSlot(layer, boring);
    return sectionstate().SectionLayerDepths[static_cast<size_t>(boring)][static_cast<size_t>(layer)];
}

std::string& layerPattern(int layer, int boring)
{
    checkSlot(layer, boring);
    return sectionstate().SectionLayerPatterns[static_cast<size_t>(boring)][static_cast<size_t>(layer)];
}

} // namespace corvalis
