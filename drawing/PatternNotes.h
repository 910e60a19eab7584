#pragma once
// One drawing's fill patterns that cannot be drawn (missing, or files that cannot be
// read), told in one message when the outermost of these scopes ends: every one of
// them named, not the first only. Scopes nest; while none is open a pattern is told
// as it is met. Light enough for any drawing procedure's header.
namespace corvalis {

class PatternNotes {
public:
    PatternNotes();
    ~PatternNotes();
    PatternNotes(const PatternNotes&) = delete;
    PatternNotes& operator=(const PatternNotes&) = delete;
};

} // namespace corvalis
