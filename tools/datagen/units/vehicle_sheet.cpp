// contact_sheet_vehicles.png: every vehicle type on open ground in its eight directions, at
// the map's full size in one owner's colour and at the smallest zoom in another's, so a
// person sees at a glance whether two types can be told apart on the map.

#include "data_tree.h"
#include "png_writer.h"
#include "units/sketch.h"
#include "units/unit_files.h"

namespace {

constexpr int kField = 64, kSmall = 16, kGap = 4;
constexpr Rgb kGround{92, 112, 70}, kRed{200, 40, 36}, kBlue{40, 80, 210};

/// One field of ground with the unit's shadow and body on it, in the owner's colour.
Image FieldOf(const UnitDesign& u, int dir, Rgb team) {
	Image field(kField, kField, kGround);
	DarkenBy(field, VehicleBody(u, dir, true), 0, 0, 0.55);
	Composite(field, VehicleBody(u, dir, false), 0, 0, team);
	return field;
}

/// The field reduced by whole boxes, as the map draws it at a small zoom.
Image Reduced(const Image& big, int size) {
	const int k = big.Width() / size;
	Image out(size, size);
	for (int y = 0; y < size; ++y)
		for (int x = 0; x < size; ++x) {
			int r = 0, g = 0, b = 0;
			for (int j = 0; j < k; ++j)
				for (int i = 0; i < k; ++i) {
					const Rgb c = big.Get(x * k + i, y * k + j);
					r += c.r;
					g += c.g;
					b += c.b;
				}
			const int n = k * k;
			out.Set(x, y, Rgb{uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)});
		}
	return out;
}

}  // namespace

void WriteVehicleSheet(DataTree& tree, const std::vector<UnitDesign>& vehicles) {
	const int row = kField + kGap;
	const int width = kGap + 8 * (kField + kGap) + 8 * (kSmall + kGap) + kGap;
	Image sheet(width, kGap + row * int(vehicles.size()), Rgb{40, 40, 44});
	for (size_t i = 0; i < vehicles.size(); ++i) {
		const int y = kGap + row * int(i);
		for (int d = 0; d < 8; ++d) {
			sheet.Blit(FieldOf(vehicles[i], d, kRed), kGap + d * (kField + kGap), y);
			sheet.Blit(Reduced(FieldOf(vehicles[i], d, kBlue), kSmall), kGap + 8 * (kField + kGap) + d * (kSmall + kGap), y + (kField - kSmall) / 2);
		}
	}
	tree.WriteBytes("contact_sheet_vehicles.png", EncodePng(sheet));
}
