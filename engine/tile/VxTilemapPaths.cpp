/*
 * Finds walking routes across the tile grid. findPath turns two points into cell indices,
 * computePathDistance floods outward from the start and numbers each cell it reaches with its step
 * count, and walkPath follows falling counts back from the end. The result is reversed, its ends
 * are moved to the exact points asked for, and it may then be thinned. The thinning passes only
 * set dropped points to null, and findPath erases those gaps last.
 */
#include <algorithm>
#include <cmath>

#include "engine/tile/VxBaseTilemap.h"

namespace vx {

namespace {
// Both marks are negative, so neither can be mistaken for a step count, which starts at 0.
constexpr int kWall = -2;
constexpr int kFree = -1;
}  // namespace

// Breadth-first flood, one ring per pass. On an open 3 x 3 grid from cell 0 with policy 0, cells 1
// and 3 get 1, cells 2, 4 and 6 get 2, cells 5 and 7 get 3, and cell 8 gets 4. With stopOnEnd the
// flood ends when the end cell is taken up, so farther cells may still hold kFree. An end that is
// never reached gives nullopt.
std::optional<std::vector<int>> VxBaseTilemap::computePathDistance(int startIndex, int endIndex, int diagonalPolicy,
                                                                   bool stopOnEnd) const {
    const int w = widthInTiles, h = heightInTiles;
    const int cells = w * h;
    if (w <= 0 || h <= 0 || startIndex < 0 || startIndex >= cells) return std::nullopt;
    std::vector<int> distances(cells);
    for (int i = 0; i < cells; ++i) distances[i] = getTileCollisions(getTileByIndex(i)) != 0 ? kWall : kFree;
    distances[startIndex] = 0;

    std::vector<int> frontier{startIndex};
    int distance = 1;
    bool foundEnd = false;
    // Rings grow in order, so the first number a cell receives is its smallest. Walls and numbered
    // cells are passed over, so a cell joins a frontier at most once and the flood must end.
    auto visit = [&](int cell, std::vector<int>& next) {
        if (distances[cell] != kFree) return;
        distances[cell] = distance;
        next.push_back(cell);
    };
    while (!frontier.empty()) {
        std::vector<int> next;
        for (int c : frontier) {
            if (c == endIndex) {
                foundEnd = true;
                if (stopOnEnd) return distances;
            }
            const bool up = c - w >= 0, down = c + w < cells;
            // Stops a step from wrapping into the next row: at width 5, cell 4 has column 4 and no
            // right neighbour, although cell 5 exists.
            const bool left = c % w > 0, right = c % w < w - 1;
            if (up) visit(c - w, next);
            if (right) visit(c + 1, next);
            if (down) visit(c + w, next);
            if (left) visit(c - 1, next);
            if (diagonalPolicy == 0) continue;
            // With policy 2 a diagonal step may not cut past a wall beside it.
            auto diagonal = [&](bool vertical, bool horizontal, int dv, int dh) {
                if (!vertical || !horizontal) return;
                if (diagonalPolicy == 2 && (distances[c + dv] == kWall || distances[c + dh] == kWall)) return;
                visit(c + dv + dh, next);
            };
            diagonal(up, right, -w, 1);
            diagonal(down, right, w, 1);
            diagonal(down, left, w, -1);
            diagonal(up, left, -w, -1);
        }
        frontier = std::move(next);
        ++distance;
    }
    if (!foundEnd) return std::nullopt;
    return distances;
}

void VxBaseTilemap::simplifyPath(Points& points) {
    if (points.size() < 3) return;
    // The reference is the last point kept, so a run shrinks to its ends: in (0,0), (1,1), (2,2),
    // (3,3) both middle points show slope 1 on either side and go.
    VxPoint::Ptr reference = points[0];
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const auto& p = points[i];
        const auto& n = points[i + 1];
        if (!reference || !p || !n) continue;
        const bool straight = reference->x() == n->x() || reference->y() == n->y() ||
                              (p->x() - reference->x()) / (p->y() - reference->y()) ==
                                  (p->x() - n->x()) / (p->y() - n->y());
        if (straight)
            points[i] = nullptr;
        else
            reference = p;
    }
}

void VxBaseTilemap::raySimplifyPath(Points& points) {
    if (points.empty() || !points[0]) return;
    VxPoint::Ptr source = points[0];
    // lastIndex is the latest point still standing after the source. If ray accepts A to B and A
    // to C but not A to D, B is cleared at C, C becomes the new source at D, and A, C, D remain.
    int lastIndex = -1;
    for (size_t i = 1; i < points.size(); ++i) {
        if (!points[i]) continue;
        // The first point after the source is asked too; with nothing before it, it is kept.
        if (ray(*source, *points[i])) {
            if (lastIndex >= 0) points[lastIndex] = nullptr;
        } else if (lastIndex >= 0) {
            source = points[lastIndex];
        }
        lastIndex = static_cast<int>(i);
    }
}

std::optional<VxBaseTilemap::Points> VxBaseTilemap::findPath(VxPoint& start, VxPoint& end, bool simplify,
                                                             bool raySimplify, int diagonalPolicy) {
    const int startIndex = getTileIndexByCoords(start);
    const int endIndex = getTileIndexByCoords(end);
    if (startIndex < 0 || endIndex < 0) return std::nullopt;
    if (getTileCollisions(getTileByIndex(startIndex)) > 0 || getTileCollisions(getTileByIndex(endIndex)) > 0)
        return std::nullopt;
    auto distances = computePathDistance(startIndex, endIndex, diagonalPolicy);
    if (!distances) return std::nullopt;

    Points points;
    walkPath(*distances, endIndex, points);  // from the end back to the start
    std::reverse(points.begin(), points.end());
    // Done before thinning, so slopes and rays are measured from the real ends. When both points
    // lie in one cell the path is a single point, and the end position wins.
    points.front()->set(start.x(), start.y());
    points.back()->set(end.x(), end.y());
    if (simplify) simplifyPath(points);
    if (raySimplify) raySimplifyPath(points);
    std::erase(points, nullptr);
    return points;
}

void VxBaseTilemap::walkPath(const std::vector<int>& data, int start, Points& points) {
    const int w = widthInTiles;
    const int cells = static_cast<int>(data.size());
    for (int current = start; current >= 0 && current < cells;) {
        points.push_back(getTileCoordsByIndex(current, true));
        const int distance = data[current];
        if (distance <= 0) return;
        const bool up = current - w >= 0, down = current + w < cells;
        const bool left = current % w > 0, right = current % w < w - 1;
        // The order settles ties: straight steps are tried before diagonal ones. After a policy 0
        // flood, a diagonal neighbour's count differs by an even number, so it can never be the
        // one that is exactly 1 lower.
        const std::pair<bool, int> steps[] = {{up, -w},           {right, 1},         {down, w},
                                              {left, -1},         {up && right, 1 - w}, {down && right, w + 1},
                                              {down && left, w - 1}, {up && left, -w - 1}};
        int next = -1;
        for (auto [allowed, offset] : steps)
            if (allowed && data[current + offset] == distance - 1) {
                next = current + offset;
                break;
            }
        current = next;
    }
}

}  // namespace vx
