// The game's own music: short procedural pieces (a chord progression on a pad, a bass
// line, a beat, arpeggios and a seeded melody in phrases), encoded as Ogg Vorbis.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_parts.h"
#include "audio/instruments.h"
#include "audio/levels.h"
#include "audio/ogg_writer.h"
#include "data_tree.h"

namespace {

/// The beat a piece is played to.
enum DrumStyle { DRUMS_NONE, DRUMS_ROCK, DRUMS_MARCH, DRUMS_SPARSE };

/// One piece: tempo, key, the chords (scale degrees 0..6, one per bar, repeated) and its
/// arrangement.
struct PieceSpec {
	const char* file;
	int bpm;
	int root;            ///< MIDI note of the key's tonic, in the bass octave
	bool minor;
	std::vector<int> chords;
	int bars;            ///< without the final ringing chord
	DrumStyle drums;
	double pad_brightness;
	bool lead;
};

/// The pieces of music/: the menu theme, the credits and three background tracks.
const std::vector<PieceSpec>& Pieces() {
	static const std::vector<PieceSpec> pieces = {
		{"main.ogg", 100, 38, true, {0, 5, 2, 6}, 16, DRUMS_MARCH, 1400.0, true},
		{"credits.ogg", 84, 41, false, {0, 4, 5, 3}, 12, DRUMS_SPARSE, 1100.0, true},
		{"bkg1.ogg", 108, 40, true, {0, 0, 5, 6, 0, 3, 4, 4}, 24, DRUMS_ROCK, 1200.0, true},
		{"bkg2.ogg", 76, 36, true, {0, 3, 5, 4}, 16, DRUMS_SPARSE, 900.0, false},
		{"bkg3.ogg", 116, 43, false, {0, 5, 3, 4}, 24, DRUMS_MARCH, 1300.0, true},
	};
	return pieces;
}

/// Semitone of a scale degree (any integer; octaves wrap) above the tonic.
int DegreeSemitone(int degree, bool minor) {
	static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
	static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
	const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
	const int step = degree - 7 * octave;
	return 12 * octave + (minor ? kMinor[step] : kMajor[step]);
}

/// The two channels of a piece being mixed.
struct Stereo {
	Wave left, right;
	/// Adds a mono part at a place in the stereo field (pan -1 left .. 1 right).
	void Add(const Wave& w, double gain, double pan, double at_s) {
		const double angle = (pan + 1.0) * kPi / 4.0;
		MixInto(left, w, gain * std::cos(angle), at_s);
		MixInto(right, w, gain * std::sin(angle), at_s);
	}
};

/// Which parts play in a bar: the piece opens softly, builds, breathes, and returns.
struct BarParts {
	bool bass, drums, arp, lead;
};

/// The arrangement of bar b of n.
BarParts PartsOf(int b, int n) {
	if (b < 2) return {false, false, true, false};            // intro
	if (b >= n / 2 + 2 && b < n / 2 + 4) return {true, false, true, false};  // break
	return {true, true, true, b >= 4};
}

/// The drums of one bar.
void PlayDrums(Stereo& mix, DrumStyle style, double bar_s, double at, Rng& rng) {
	const double beat = bar_s / 4.0;
	for (int k = 0; k < 8; ++k) {
		const double t = at + k * beat / 2.0;
		const bool on_beat = k % 2 == 0;
		if (style == DRUMS_ROCK) {
			if (k == 0 || k == 3 || k == 4) mix.Add(Kick(rng), 0.9, 0.0, t);
			if (k == 2 || k == 6) mix.Add(Snare(rng), 0.55, 0.1, t);
			mix.Add(HiHat(rng), on_beat ? 0.25 : 0.15, 0.4, t);
		} else if (style == DRUMS_MARCH) {
			if (k == 0 || k == 4) mix.Add(Kick(rng), 0.8, 0.0, t);
			if (k == 2 || k == 6) mix.Add(Snare(rng), 0.5, -0.1, t);
			if (k == 7) {
				mix.Add(Snare(rng), 0.25, -0.1, t);
				mix.Add(Snare(rng), 0.3, -0.1, t + beat / 4.0);
			}
			if (k == 5) mix.Add(Tom(110.0, rng), 0.5, 0.3, t);
		} else if (style == DRUMS_SPARSE) {
			if (k == 0) mix.Add(Kick(rng), 0.7, 0.0, t);
			if (k == 4) mix.Add(Tom(80.0, rng), 0.45, -0.3, t);
			if (!on_beat) mix.Add(HiHat(rng), 0.1, 0.5, t);
		}
	}
}

/// A four-bar melody on the scale: mostly steps, chord tones on the strong beats.
struct Phrase {
	std::vector<std::pair<double, int>> notes;  ///< (start in beats from the phrase, degree)
};

/// Composes one phrase over the piece's chords, starting at chord index first_chord.
Phrase ComposePhrase(const PieceSpec& p, int first_chord, Rng& rng) {
	Phrase ph;
	int degree = p.chords[first_chord % p.chords.size()] + 7;
	for (int bar = 0; bar < 4; ++bar) {
		const int chord = p.chords[(first_chord + bar) % p.chords.size()];
		for (double beat = 0.0; beat < 4.0;) {
			const bool strong = beat == 0.0 || beat == 2.0;
			if (strong) {
				const int tones[3] = {chord + 7, chord + 9, chord + 11};
				int best = tones[0];
				for (const int t : tones) if (std::abs(t - degree) < std::abs(best - degree)) best = t;
				degree = best;
			} else {
				degree += rng.Below(5) - 2;
				degree = std::max(3, std::min(13, degree));
			}
			ph.notes.push_back({bar * 4.0 + beat, degree});
			const double lens[4] = {0.5, 1.0, 1.0, 1.5};
			beat += bar == 3 && beat >= 2.0 ? 2.0 : lens[rng.Below(4)];
		}
	}
	return ph;
}

/// Renders a whole piece into two channels.
Stereo RenderPiece(const PieceSpec& p) {
	Rng rng(SeedOf(p.file));
	const double beat_s = 60.0 / p.bpm, bar_s = 4.0 * beat_s;
	Stereo mix;
	const Phrase phrases[2] = {ComposePhrase(p, 0, rng), ComposePhrase(p, 0, rng)};
	for (int b = 0; b <= p.bars; ++b) {
		const double at = b * bar_s;
		const int chord = p.chords[size_t(b) % p.chords.size()];
		const bool last = b == p.bars;
		const BarParts parts = last ? BarParts{true, false, false, false} : PartsOf(b, p.bars);
		const double hold = last ? bar_s * 2.0 : bar_s + 0.3;
		for (int k = 0; k < 3; ++k) {
			const int note = p.root + 24 + DegreeSemitone(chord + 2 * k, p.minor);
			mix.Add(PadNote(NoteHz(note), hold, p.pad_brightness), 0.16, -0.5 + 0.5 * k, at);
		}
		if (parts.bass) {
			const int root = p.root + DegreeSemitone(chord, p.minor);
			const int steps = last ? 1 : 8;
			for (int k = 0; k < steps; ++k) {
				const int note = k == 6 ? root + 12 : root;
				const double len = last ? bar_s : beat_s / 2.0;
				mix.Add(BassNote(NoteHz(note), len), k % 2 == 0 ? 0.5 : 0.35, 0.0, at + k * beat_s / 2.0);
			}
		}
		if (parts.drums) PlayDrums(mix, p.drums, bar_s, at, rng);
		if (parts.arp) {
			const int order[8] = {0, 2, 4, 7, 4, 2, 0, 2};
			for (int k = 0; k < 8; ++k) {
				const int note = p.root + 36 + DegreeSemitone(chord + order[k], p.minor);
				mix.Add(PluckNote(NoteHz(note), beat_s, rng), 0.14, k % 2 ? 0.6 : -0.6, at + k * beat_s / 2.0);
			}
		}
		if (parts.lead && p.lead && b % 4 == 0 && b + 4 <= p.bars) {
			const Phrase& ph = phrases[(b / 4) % 2];
			for (size_t i = 0; i < ph.notes.size(); ++i) {
				const double end = i + 1 < ph.notes.size() ? ph.notes[i + 1].first : 16.0;
				const double len = (end - ph.notes[i].first) * beat_s;
				const int note = p.root + 24 + DegreeSemitone(ph.notes[i].second, p.minor);
				mix.Add(LeadNote(NoteHz(note), len + 0.05), 0.22, 0.15, at + ph.notes[i].first * beat_s);
			}
		}
	}
	// A room: a late, darker copy of each side in the other.
	Wave l = mix.left, r = mix.right;
	LowPass(l, 2500.0);
	LowPass(r, 2500.0);
	MixInto(mix.right, l, 0.25, 0.19);
	MixInto(mix.left, r, 0.25, 0.23);
	mix.left.resize(mix.right.size() > mix.left.size() ? mix.right.size() : mix.left.size(), 0.0f);
	mix.right.resize(mix.left.size(), 0.0f);
	return mix;
}

/// Brings both channels to one common peak level, eases the first moment in (no step when a
/// track starts) and fades the very end.
void Master(Stereo& mix, double peak) {
	float top = 1e-9f;
	for (const float s : mix.left) top = std::max(top, std::fabs(s));
	for (const float s : mix.right) top = std::max(top, std::fabs(s));
	Scale(mix.left, peak / top);
	Scale(mix.right, peak / top);
	Fade(mix.left, 0.01, 1.5);
	Fade(mix.right, 0.01, 1.5);
}

/// The music list the game reads: menu and credits pieces and the background tracks.
std::string MusicXml() {
	std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Music>\n\t<Menus>\n"
	                  "\t\t<main Text=\"main.ogg\"/>\n\t\t<credits Text=\"credits.ogg\"/>\n\t</Menus>\n\t<Game>\n";
	std::vector<std::string> bkg;
	for (const PieceSpec& p : Pieces()) {
		if (std::string(p.file).rfind("bkg", 0) == 0) bkg.push_back(p.file);
	}
	xml += "\t\t<bkgcount Num=\"" + std::to_string(bkg.size()) + "\"/>\n";
	for (size_t i = 0; i < bkg.size(); ++i) {
		xml += "\t\t<bkg" + std::to_string(i + 1) + " Text=\"" + bkg[i] + "\"/>\n";
	}
	return xml + "\t</Game>\n</Music>\n";
}

/// Renders, masters and encodes one piece into music/.
void MakePiece(DataTree& tree, const PieceSpec& p) {
	Stereo mix = RenderPiece(p);
	Master(mix, std::pow(10.0, kMusicPeakDb / 20.0));
	const std::vector<uint8_t> ogg = EncodeOggVorbis(mix.left, mix.right, 0.3f, int(SeedOf(p.file) & 0x7FFFFFFF));
	if (ogg.empty()) {
		std::fprintf(stderr, "datagen: could not encode music/%s\n", p.file);
		return;
	}
	tree.WriteBytes(std::string("music/") + p.file, ogg);
}

}  // namespace

void GenerateMusic(DataTree& tree) {
	tree.WriteText("music/music.xml", MusicXml());
	std::vector<std::thread> workers;
	for (const PieceSpec& p : Pieces()) workers.emplace_back(MakePiece, std::ref(tree), std::cref(p));
	for (std::thread& t : workers) t.join();
}
