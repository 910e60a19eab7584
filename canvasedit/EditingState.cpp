#include "canvasedit/EditingState.h"

#include "canvasedit/FillChooser.h"

#include <QTimer>

namespace corvalis {

CanvasEditingState& editingstate()
{
    static CanvasEditingState state;
    return state;
}

void resetEditingState()
{
    CanvasEditingState& st = editingstate();
    delete st.Timer1.data();
    delete st.fillChooser.data();
    st = CanvasEditingState{};
}

} // namespace corvalis
