#include "audio/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

/// Appends one finished Ogg page to the file.
void PutPage(std::vector<uint8_t>& out, const ogg_page& page) {
	out.insert(out.end(), page.header, page.header + page.header_len);
	out.insert(out.end(), page.body, page.body + page.body_len);
}

/// The encoder's state for one file, released together.
struct VorbisEncoder {
	vorbis_info info;
	vorbis_comment comment;
	vorbis_dsp_state dsp;
	vorbis_block block;
	ogg_stream_state stream;
	bool ready = false;

	/// Sets up a stereo VBR encoder; ready tells whether it worked.
	VorbisEncoder(float quality, int serial) {
		vorbis_info_init(&info);
		if (vorbis_encode_init_vbr(&info, 2, kSoundRate, quality) != 0) {
			vorbis_info_clear(&info);
			return;
		}
		vorbis_comment_init(&comment);
		vorbis_comment_add_tag(&comment, "ENCODER", "orv-datagen");
		vorbis_analysis_init(&dsp, &info);
		vorbis_block_init(&dsp, &block);
		ogg_stream_init(&stream, serial);
		ready = true;
	}
	/// Releases what the constructor set up, in reverse order.
	~VorbisEncoder() {
		if (!ready) return;
		ogg_stream_clear(&stream);
		vorbis_block_clear(&block);
		vorbis_dsp_clear(&dsp);
		vorbis_comment_clear(&comment);
		vorbis_info_clear(&info);
	}
	VorbisEncoder(const VorbisEncoder&) = delete;
	VorbisEncoder& operator=(const VorbisEncoder&) = delete;

	/// Writes the three header packets, each on pages of their own as the format asks.
	void Headers(std::vector<uint8_t>& out) {
		ogg_packet id, comments, codebooks;
		vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
		ogg_stream_packetin(&stream, &id);
		ogg_stream_packetin(&stream, &comments);
		ogg_stream_packetin(&stream, &codebooks);
		ogg_page page;
		while (ogg_stream_flush(&stream, &page) != 0) PutPage(out, page);
	}

	/// Encodes every block the analysis has ready and writes the pages that fill up; at the
	/// end of the stream also the last, partly filled page.
	void Drain(std::vector<uint8_t>& out, bool final) {
		ogg_packet packet;
		ogg_page page;
		while (vorbis_analysis_blockout(&dsp, &block) == 1) {
			vorbis_analysis(&block, nullptr);
			vorbis_bitrate_addblock(&block);
			while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
				ogg_stream_packetin(&stream, &packet);
				while (ogg_stream_pageout(&stream, &page) != 0) PutPage(out, page);
			}
		}
		while (final && ogg_stream_flush(&stream, &page) != 0) PutPage(out, page);
	}
};

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const Wave& left, const Wave& right, float quality, int serial) {
	std::vector<uint8_t> out;
	VorbisEncoder enc(quality, serial);
	if (!enc.ready) {
		std::fprintf(stderr, "datagen: the Vorbis encoder refused its settings\n");
		return out;
	}
	enc.Headers(out);
	const size_t frames = std::min(left.size(), right.size());
	constexpr size_t kChunk = 4096;
	for (size_t at = 0; at < frames; at += kChunk) {
		const size_t n = std::min(kChunk, frames - at);
		float** buf = vorbis_analysis_buffer(&enc.dsp, int(n));
		std::copy(left.begin() + long(at), left.begin() + long(at + n), buf[0]);
		std::copy(right.begin() + long(at), right.begin() + long(at + n), buf[1]);
		vorbis_analysis_wrote(&enc.dsp, int(n));
		enc.Drain(out, false);
	}
	vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
	enc.Drain(out, true);
	return out;
}
