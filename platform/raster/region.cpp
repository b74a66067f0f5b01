#include "region.h"

#include <algorithm>

namespace raster {
namespace {

using Span = Region::Span;
using Row = std::vector<Span>;

// Rows a polygon may span: far beyond any surface, well within memory.
constexpr long long kMaxPolygonRows = 1 << 16;

// Combines two sorted span lists with a boolean rule on (in a, in b).
template <typename Rule>
Row combineRow(const Row& a, const Row& b, Rule inside) {
    std::vector<int> edges;
    for (const Row* row : {&a, &b})
        for (const Span& s : *row) {
            edges.push_back(s.x0);
            edges.push_back(s.x1);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    auto covers = [](const Row& row, int x) {
        return std::any_of(row.begin(), row.end(), [x](const Span& s) { return x >= s.x0 && x < s.x1; });
    };
    Row out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        int x = edges[i];
        if (!inside(covers(a, x), covers(b, x))) continue;
        if (!out.empty() && out.back().x1 == x)
            out.back().x1 = edges[i + 1];
        else
            out.push_back({x, edges[i + 1]});
    }
    return out;
}

bool applyMode(CombineMode mode, bool inA, bool inB) {
    switch (mode) {
        case RGN_AND: return inA && inB;
        case RGN_OR: return inA || inB;
        case RGN_XOR: return inA != inB;
        case RGN_DIFF: return inA && !inB;
        default: return inA;  // RGN_COPY
    }
}

}  // namespace

Region Region::fromRect(int left, int top, int right, int bottom) {
    Region r;
    r.setRect(left, top, right, bottom);
    return r;
}

void Region::setRect(int left, int top, int right, int bottom) {
    clear();
    if (right <= left || bottom <= top) return;
    top_ = top;
    rows_.assign(std::size_t(bottom - top), Row{{left, right}});
}

Region Region::fromPolygon(std::span<const PointI> points, FillMode mode) {
    Region r;
    if (points.size() < 3) return r;
    long long minY = points[0].y, maxY = points[0].y;
    for (const PointI& p : points) {
        minY = std::min<long long>(minY, p.y);
        maxY = std::max<long long>(maxY, p.y);
    }
    // A polygon taller than any surface can be is refused rather than
    // allocated row by row.
    if (maxY - minY > kMaxPolygonRows) return r;
    r.top_ = int(minY);
    r.rows_.resize(std::size_t(maxY - minY));
    // An edge crosses the centre line of row y at a rational x; the first
    // pixel column whose centre lies at or right of it is found exactly in
    // integers, so edges through pixel centres (every 45-degree edge between
    // whole-pixel vertices) always fall the same way: a centre on an edge
    // belongs to the polygon on its right. Two polygons sharing an edge then
    // share no pixel, and together leave none out.
    struct Crossing {
        long long column;  // first column whose centre is at or after the crossing
        int dir;           // +1 edge going down, -1 going up
    };
    auto floorDiv = [](long long a, long long b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    };
    std::vector<Crossing> xs;
    for (long long y = minY; y < maxY; ++y) {
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            PointI p = points[i], q = points[(i + 1) % points.size()];
            if (p.y == q.y) continue;
            const int dir = q.y > p.y ? 1 : -1;
            if (dir < 0) std::swap(p, q);
            // The centre line y + 0.5 meets the edge when p.y <= y + 0.5 < q.y.
            if (y < p.y || y >= q.y) continue;
            // x = p.x + (y + 0.5 - p.y) * dx / dy; the column is ceil(x - 0.5)
            // = ceil((2 p.x dy + (2 (y - p.y) + 1) dx - dy) / (2 dy)).
            const long long dx = (long long)q.x - p.x, dy = (long long)q.y - p.y;
            const long long num = 2 * (long long)p.x * dy + (2 * (y - p.y) + 1) * dx - dy;
            xs.push_back({-floorDiv(-num, 2 * dy), dir});
        }
        std::sort(xs.begin(), xs.end(),
                  [](const Crossing& a, const Crossing& b) { return a.column < b.column; });
        Row row;
        int winding = 0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += xs[i].dir;
            const bool in = mode == FillMode::Alternate ? (i % 2 == 0) : winding != 0;
            if (!in || xs[i + 1].column <= xs[i].column) continue;
            const Span s{int(xs[i].column), int(xs[i + 1].column)};
            if (!row.empty() && row.back().x1 >= s.x0)
                row.back().x1 = std::max(row.back().x1, s.x1);
            else
                row.push_back(s);
        }
        r.rows_[std::size_t(y - minY)] = std::move(row);
    }
    r.trim();
    return r;
}

void Region::trim() {
    std::size_t first = 0;
    while (first < rows_.size() && rows_[first].empty()) ++first;
    std::size_t last = rows_.size();
    while (last > first && rows_[last - 1].empty()) --last;
    if (first == last) {
        clear();
        return;
    }
    rows_ = std::vector<Row>(rows_.begin() + std::ptrdiff_t(first), rows_.begin() + std::ptrdiff_t(last));
    top_ += int(first);
}

std::span<const Region::Span> Region::spansOfRow(int y) const {
    if (y < top_ || y >= top_ + int(rows_.size())) return {};
    return rows_[std::size_t(y - top_)];
}

bool Region::contains(int x, int y) const {
    auto spans = spansOfRow(y);
    auto it = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.x1; });
    return it != spans.end() && x >= it->x0;
}

Rect Region::bounds() const {
    if (rows_.empty()) return {};
    Rect r{rows_[0].front().x0, top_, rows_[0].back().x1, top_ + int(rows_.size())};
    for (const Row& row : rows_) {
        if (row.empty()) continue;
        r.left = std::min(r.left, row.front().x0);
        r.right = std::max(r.right, row.back().x1);
    }
    return r;
}

RegionKind Region::kind() const {
    if (rows_.empty()) return NULLREGION;
    for (const Row& row : rows_)
        if (row != rows_.front()) return COMPLEXREGION;
    return rows_.front().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::offset(int dx, int dy) {
    top_ += dy;
    for (Row& row : rows_)
        for (Span& s : row) {
            s.x0 += dx;
            s.x1 += dx;
        }
}

RegionKind combineRgn(Region& dst, const Region& a, const Region& b, CombineMode mode) {
    if (mode < RGN_AND || mode > RGN_COPY) return ERROR_REGION;
    if (mode == RGN_COPY) {
        dst = a;
        return dst.kind();
    }
    if (a.empty() && b.empty()) {
        dst.clear();
        return NULLREGION;
    }
    // Rows that either operand covers (an empty one covers none, wherever its top).
    auto bottomOf = [](const Region& r) { return r.top_ + int(r.rows_.size()); };
    const int top = a.empty() ? b.top_ : b.empty() ? a.top_ : std::min(a.top_, b.top_);
    const int bottom = a.empty() ? bottomOf(b) : b.empty() ? bottomOf(a) : std::max(bottomOf(a), bottomOf(b));
    Region out;
    out.top_ = top;
    out.rows_.resize(std::size_t(bottom - top));
    auto rowOf = [](const Region& r, int y) {
        auto s = r.spansOfRow(y);
        return Row(s.begin(), s.end());
    };
    for (int y = top; y < bottom; ++y)
        out.rows_[std::size_t(y - top)] = combineRow(rowOf(a, y), rowOf(b, y), [mode](bool inA, bool inB) {
            return applyMode(mode, inA, inB);
        });
    out.trim();
    dst = std::move(out);
    return dst.kind();
}

}  // namespace raster
