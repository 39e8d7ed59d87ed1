#pragma once
// The larger pictures of a unit type: the information portrait, the storage portrait, the
// still of the unit panel and the turning model of the video. The model is drawn in a
// neutral blue where the map shows the owner's colour.

#include <functional>
#include <vector>

#include "image.h"
#include "units/sketch.h"

/// What lies behind a model.
enum Backdrop { BD_LAND, BD_SEA, BD_AIR, BD_HANGAR, BD_HOLO };

/// Draws a model onto a placed Sketch; phase animates it (tracks, rotors, legs).
using ModelPainter = std::function<void(Sketch&, double phase)>;

/// Where and how large the model stands in the picture.
struct Pose {
	double cx, cy, angle, scale;
	double lift = 0;  ///< aircraft: how far the shadow falls away from the model
};

/// A w x h picture of the model over the backdrop, with its shadow; seed varies the ground.
Image Portrait(int w, int h, Backdrop bd, uint64_t seed, const ModelPainter& paint, const Pose& pose);
/// The turning model: frames of 128 x 128 over the video backdrop, one full turn.
std::vector<Image> TurningFrames(const ModelPainter& paint, double scale, double lift, int frames);
