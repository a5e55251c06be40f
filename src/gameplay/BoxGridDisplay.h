#pragma once
// Shows the columns of an open box: thin lines on the box's floor between neighbouring columns, so
// the player sees where a good will land. Sits on the box next to its BaseBoxGrid and draws through
// a LineRenderer on the same object (added at creation when the template has none). The lines show
// only while the box is open and its opening has finished (the grid takes drops only then) and
// hide as soon as it starts to close. Placed goods stand on the floor and cover them.
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

class BaseBoxGrid;
class LineRenderer;

class BoxGridDisplay : public BehaviourOf<BoxGridDisplay> {
public:
    /// Line colour: a translucent dark tint reads on every box colour.
    Color color{0.12f, 0.08f, 0.05f, 0.4f};
    /// Line width in world units.
    float width = 0.012f;

    /// Finds the grid and the line renderer, builds the lines and hides them.
    void Awake() override;
    /// Shows the lines while the box is open and ready, hides them otherwise.
    void LateUpdate() override;
    void RemapRefs(const CloneMap& map) override;

    /// Rebuilds the lines from the grid's size and pitch (after the grid's asset values change):
    /// (sizeX - 1) segments along the rows, (sizeY - 1) across them, at the floor (local y = 0).
    void Rebuild();
    /// Whether the lines are drawn now.
    bool shown() const;
    /// The line renderer drawing the lines (none before creation).
    const LineRenderer* lines() const;

private:
    Ref<BaseBoxGrid> m_grid;
    Ref<LineRenderer> m_lines;
};

}  // namespace pw
