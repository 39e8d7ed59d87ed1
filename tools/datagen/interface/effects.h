#pragma once
// The effect strips of fx/: explosions, muzzle flashes, hits, smoke, rockets, tracks,
// the corpse and the shield absorption.

class Output;

bool WriteEffects(Output& out);
