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
        if (!out.empty() && out.back().x1 == x) out.back().x1 = edges[i + 1];
        else out.push_back({x, edges[i + 1]});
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
    addBand(top, bottom, {{left, right}});
}

void Region::addBand(int top, int bottom, std::initializer_list<Span> spans) {
    Band b{top, bottom, 0, {}};
    for (const Span& s : spans)
        if (s.x0 < s.x1) b.spans[std::size_t(b.count++)] = s;
    if (top >= bottom || b.count == 0) return;
    band_[std::size_t(bands_++)] = b;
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
    auto floorDiv = [](long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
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
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.column < b.column; });
        Row row;
        int winding = 0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += xs[i].dir;
            const bool in = mode == FillMode::Alternate ? (i % 2 == 0) : winding != 0;
            if (!in || xs[i + 1].column <= xs[i].column) continue;
            const Span s{int(xs[i].column), int(xs[i + 1].column)};
            if (!row.empty() && row.back().x1 >= s.x0) row.back().x1 = std::max(row.back().x1, s.x1);
            else row.push_back(s);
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
    if (banded()) {
        for (int i = 0; i < bands_; ++i) {
            const Band& b = band_[std::size_t(i)];
            if (y >= b.top && y < b.bottom) return {b.spans.data(), std::size_t(b.count)};
        }
        return {};
    }
    if (y < top_ || y >= top_ + int(rows_.size())) return {};
    return rows_[std::size_t(y - top_)];
}

bool Region::contains(int x, int y) const {
    auto spans = spansOfRow(y);
    auto it = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.x1; });
    return it != spans.end() && x >= it->x0;
}

Rect Region::bounds() const {
    if (banded()) {
        if (bands_ == 0) return {};
        Rect r{band_[0].spans[0].x0, band_[0].top, band_[0].spans[0].x1, band_[std::size_t(bands_ - 1)].bottom};
        for (int i = 0; i < bands_; ++i) {
            const Band& b = band_[std::size_t(i)];
            r.left = std::min(r.left, b.spans[0].x0);
            r.right = std::max(r.right, b.spans[std::size_t(b.count - 1)].x1);
        }
        return r;
    }
    Rect r{rows_[0].front().x0, top_, rows_[0].back().x1, top_ + int(rows_.size())};
    for (const Row& row : rows_) {
        if (row.empty()) continue;
        r.left = std::min(r.left, row.front().x0);
        r.right = std::max(r.right, row.back().x1);
    }
    return r;
}

RegionKind Region::kind() const {
    if (banded()) return bands_ == 0 ? NULLREGION : bands_ == 1 && band_[0].count == 1 ? SIMPLEREGION : COMPLEXREGION;
    for (const Row& row : rows_)
        if (row != rows_.front()) return COMPLEXREGION;
    return rows_.front().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::offset(int dx, int dy) {
    for (int i = 0; i < bands_; ++i) {
        Band& b = band_[std::size_t(i)];
        b.top += dy;
        b.bottom += dy;
        for (Span& s : b.spans) {
            s.x0 += dx;
            s.x1 += dx;
        }
    }
    top_ += dy;
    for (Row& row : rows_)
        for (Span& s : row) {
            s.x0 += dx;
            s.x1 += dx;
        }
}

bool Region::operator==(const Region& other) const {
    if (banded() && other.banded()) {
        if (bands_ != other.bands_) return false;
        for (int i = 0; i < bands_; ++i) {
            const Band &p = band_[std::size_t(i)], &q = other.band_[std::size_t(i)];
            if (p.top != q.top || p.bottom != q.bottom || p.count != q.count) return false;
            for (int k = 0; k < p.count; ++k)
                if (p.spans[std::size_t(k)] != q.spans[std::size_t(k)]) return false;
        }
        return true;
    }
    if (empty() || other.empty()) return empty() && other.empty();
    const Rect r = bounds(), o = other.bounds();
    if (r != o) return false;
    for (int y = r.top; y < r.bottom; ++y) {
        const auto p = spansOfRow(y), q = other.spansOfRow(y);
        if (!std::equal(p.begin(), p.end(), q.begin(), q.end())) return false;
    }
    return true;
}

bool Region::combineRectangles(Region& out, const Region& a, const Region& b, CombineMode mode) {
    if ((mode != RGN_AND && mode != RGN_DIFF) || a.kind() != SIMPLEREGION || (b.kind() != SIMPLEREGION && !b.empty()))
        return false;
    const Rect ra = a.bounds(), i = ra.intersected(b.bounds());
    out.clear();
    if (mode == RGN_AND) {
        if (!i.empty()) out.setRect(i.left, i.top, i.right, i.bottom);
    } else if (i.empty()) {
        out.setRect(ra.left, ra.top, ra.right, ra.bottom);
    } else {
        // What lies above the hole, beside it, and below it.
        out.addBand(ra.top, i.top, {{ra.left, ra.right}});
        out.addBand(i.top, i.bottom, {{ra.left, i.left}, {i.right, ra.right}});
        out.addBand(i.bottom, ra.bottom, {{ra.left, ra.right}});
    }
    return true;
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
    if (Region out; Region::combineRectangles(out, a, b, mode)) {
        dst = out;
        return dst.kind();
    }
    // Rows that either operand covers (an empty one covers none, wherever its top).
    const Rect ra = a.bounds(), rb = b.bounds();
    const int top = a.empty() ? rb.top : b.empty() ? ra.top : std::min(ra.top, rb.top);
    const int bottom = a.empty() ? rb.bottom : b.empty() ? ra.bottom : std::max(ra.bottom, rb.bottom);
    Region out;
    out.top_ = top;
    out.rows_.resize(std::size_t(bottom - top));
    auto rowOf = [](const Region& r, int y) {
        auto s = r.spansOfRow(y);
        return Row(s.begin(), s.end());
    };
    for (int y = top; y < bottom; ++y)
        out.rows_[std::size_t(y - top)] =
            combineRow(rowOf(a, y), rowOf(b, y), [mode](bool inA, bool inB) { return applyMode(mode, inA, inB); });
    out.trim();
    dst = std::move(out);
    return dst.kind();
}

}  // namespace raster
