/*
 * Draws the inner cell borders of a box as line segments and switches them with the box's state.
 * Awake finds the grid, finds or adds the line renderer, builds the segments once and hides them;
 * LateUpdate then only compares the box's flags with the renderer's enabled state. A change of
 * grid size, pitch, colour or width shows up only after another Rebuild.
 */
#include "gameplay/BoxGridDisplay.h"

#include <vector>

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BoxConroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"

namespace pw {

void BoxGridDisplay::Awake() {
    m_grid = GetComponent<BaseBoxGrid>();
    if (!m_grid) Log().error("BoxGridDisplay: '{}' has no BaseBoxGrid; no grid lines", gameObject().name());
    LineRenderer* lines = GetComponent<LineRenderer>();
    if (!lines) lines = gameObject().AddComponent<LineRenderer>();
    m_lines = lines;
    Rebuild();
    lines->SetEnabled(false);
}

void BoxGridDisplay::Rebuild() {
    LineRenderer* lines = m_lines.get();
    if (!lines) return;
    lines->color = color;
    lines->width = width;
    // Points are in the box's own frame, so the lines travel and turn with it without being
    // rebuilt.
    lines->useWorldSpace = false;
    std::vector<Vector3> pts;
    if (const BaseBoxGrid* g = m_grid.get()) {
        // The grid's cell layout (BaseBoxGrid::SetGrid): columns of pitch n centred on the box,
        // shifted by sideOffset along x.
        const float n = g->gridSize;
        // With pitch 0.2, four columns and sideOffset 0.1, x0 is -0.3 and x1 is 0.5; the loop
        // below then puts lines at -0.1, 0.1 and 0.3.
        const float x0 = g->sideOffset - n * g->sizeX / 2, x1 = x0 + n * g->sizeX;
        const float z0 = -n * g->sizeY / 2, z1 = z0 + n * g->sizeY;
        // Runs from 1 to sizeX - 1, so the outer edges get no line and a single column gives none.
        for (int i = 1; i < g->sizeX; ++i) {
            const float x = x0 + n * i;
            pts.insert(pts.end(), {Vector3(x, 0, z0), Vector3(x, 0, z1)});
        }
        for (int j = 1; j < g->sizeY; ++j) {
            const float z = z0 + n * j;
            pts.insert(pts.end(), {Vector3(x0, 0, z), Vector3(x1, 0, z)});
        }
    }
    lines->SetSegments(std::move(pts));
}

void BoxGridDisplay::LateUpdate() {
    LineRenderer* lines = m_lines.get();
    if (!lines) return;
    const BaseBoxGrid* g = m_grid.get();
    // A missing grid or box controller counts as closed, which keeps the lines hidden.
    const BoxConroller* box = g ? g->BoxConroller.get() : nullptr;
    const bool open = box && box->IsBoxActive && box->IsReady;
    if (lines->enabled() != open) lines->SetEnabled(open);
}

bool BoxGridDisplay::shown() const {
    const LineRenderer* lines = m_lines.get();
    return lines && lines->isActiveAndEnabled() && lines->segmentCount() > 0;
}

const LineRenderer* BoxGridDisplay::lines() const { return m_lines.get(); }

void BoxGridDisplay::RemapRefs(const CloneMap& map) {
    map.Remap(m_grid);
    map.Remap(m_lines);
}

}  // namespace pw
