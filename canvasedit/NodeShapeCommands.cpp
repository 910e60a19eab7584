/*
 * Wires the node tools in: installNodeProcedures fills the shared nodeprocedures table with
 * lambdas that forward to the NodeShapes and LensShapes finishers, and registerNodeShapeCommands
 * does nothing but install them.
 */
#include "canvasedit/NodeShapeCommands.h"

#include "canvasedit/ToolCommands.h"
#include "canvasedit/LensShapes.h"
#include "canvasedit/NodeShapes.h"

namespace corvalis {

void installNodeProcedures()
{
    NodeProcedures& np = nodeprocedures();
    np.addnodemarkerat = [](int x, int y) { addnodemarkerat(x, y); };
    np.clearnodeselection = [] { clearnodeselection(); };
    np.finishfreepolygon = [] { finishfreepolygon(); };
    np.finishfreepolyline = [] { finishfreepolyline(); };
    np.finishfreearrow = [] { finishfreearrow(); };
    // The lens entry goes to finishlens4, which itself hands a three-node selection (NodeTop 6) on
    // to finishlens3.
    np.finishlens4 = [] { finishlens4(); };
}

void registerNodeShapeCommands(const ui::CommandSink& /*sink*/)
{
    installNodeProcedures();
}

} // namespace corvalis
