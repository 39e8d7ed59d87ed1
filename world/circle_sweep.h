#pragma once
// The circles of scan, threat, detection and shield marks: which row spans of the map a
// circle of a radius around a field covers. The byte maps mark them; the sentry index
// counts them, and both must visit exactly the same spans.

#include <cmath>

#include "world/game_map.h"

/// Radii beyond twice the largest edge cover every map already.
const int kMaxCircleRadius = 2 * kMaxMapSize;

/// The widest half-width of the sweep of radius r (1 .. kMaxCircleRadius) per row
/// distance 0..r, -1 where the sweep has no span. The sweep gives, for each angle step,
/// spans centred on the unit at rows y +- l and y +- h; the union of those spans is kept as
/// the widest half-width per row distance. False when the step comes out as no step.
inline bool SweepWidths(int r, int* widest) {
	const float big_r = static_cast<float>(r) * 10.0f;
	const float step = (1.57077f - std::acos(1.0f / big_r)) / 2.0f;
	if (!(step > 0.0f)) return false;
	for (int d = 0; d <= r; d++) widest[d] = -1;
	for (float a = 0.0f; a <= 0.785385f; a += step) {
		const int h = static_cast<int>(std::cos(a) * big_r) / 10;
		const int l = static_cast<int>(std::sin(a) * big_r) / 10;
		if (h > widest[l]) widest[l] = h;
		if (l > widest[h]) widest[h] = l;
	}
	return true;
}

/// Radii up to this have their widths worked out once; units reach no farther.
const int kCachedSweepRadius = 32;

/// The widths of every radius up to kCachedSweepRadius, made on first use (a thread-safe
/// static), so that the marks of a whole army cost no angles.
struct SweepWidthTable {
	SweepWidthTable() {
		for (int r = 1; r <= kCachedSweepRadius; r++) valid[r] = SweepWidths(r, widths[r]);
	}
	int widths[kCachedSweepRadius + 1][kCachedSweepRadius + 1] = {};
	bool valid[kCachedSweepRadius + 1] = {};
};

/// Calls row(row, from, to) for each span (clipped to the edge x edge map) of the circle of
/// radius r around (x, y); extra is 1 for a 2x2 unit's block, else 0. Each row is visited
/// once per side. Radius 0 or less visits nothing.
template <class RowFn>
void SweepCircleRows(int x, int y, int r, int edge, int extra, RowFn&& row) {
	if (r <= 0 || edge <= 0) return;
	// Bounding the radius also keeps the sweep's angle step above zero.
	if (r > 2 * edge) r = 2 * edge;
	if (r > kMaxCircleRadius) r = kMaxCircleRadius;
	int computed[kMaxCircleRadius + 1];
	const int* widest = computed;
	if (r <= kCachedSweepRadius) {
		static const SweepWidthTable table;
		if (!table.valid[r]) return;
		widest = table.widths[r];
	} else if (!SweepWidths(r, computed)) {
		return;
	}
	const auto clipped = [&](int at, int from, int to) {
		if (at < 0 || at >= edge) return;
		if (from < 0) from = 0;
		if (to >= edge) to = edge - 1;
		if (from <= to) row(at, from, to);
	};
	for (int d = 0; d <= r; d++) {
		const int w = widest[d];
		if (w < 0) continue;
		clipped(y + d, x - w, x + w + extra);
		clipped(y - d, x - w, x + w + extra);
		if (extra) {
			clipped(y + d + 1, x - w, x + w + extra);
			clipped(y - d + 1, x - w, x + w + extra);
		}
	}
}
