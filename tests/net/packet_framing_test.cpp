// The wire form read back, and the per-connection buffer filled by receives of any size.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/packet_framing.h"

namespace {

NetPacket Sample() {
	NetPacket packet;
	packet.id = -123456;
	packet.kind = 200;
	packet.part = 2;
	packet.part_count = 3;
	packet.send_ticks = 0xFEDCBA98u;
	packet.client_slot = -1;
	packet.iTyp = 47;
	strcpy(packet.text, "3#1");
	packet.length = 4;
	return packet;
}

TEST(PacketFraming, WireFormReadsBackFieldByField) {
	uint8_t bytes[kPacketSize];
	WritePacket(Sample(), bytes);
	const NetPacket read = ReadPacket(bytes);
	EXPECT_EQ(read.id, -123456);
	EXPECT_EQ(read.kind, 200);
	EXPECT_EQ(read.part, 2);
	EXPECT_EQ(read.part_count, 3);
	EXPECT_EQ(read.send_ticks, 0xFEDCBA98u);
	EXPECT_EQ(read.client_slot, -1);
	EXPECT_EQ(read.iTyp, 47);
	EXPECT_STREQ(read.text, "3#1");
	EXPECT_EQ(read.length, 4);
}

TEST(PacketFraming, TheTextAlwaysEndsAndItsLengthIsCounted) {
	uint8_t bytes[kPacketSize];
	WritePacket(Sample(), bytes);
	memset(bytes + 32, 'Z', kPacketTextSize);
	bytes[28] = 0xFF;  // a claimed length far past the packet
	bytes[31] = 0x7F;
	const NetPacket read = ReadPacket(bytes);
	EXPECT_EQ(read.text[kPacketTextSize - 1], 0);
	EXPECT_EQ(strlen(read.text), size_t(kPacketTextSize - 1));
	EXPECT_EQ(read.length, kPacketTextSize);
}

TEST(PacketFraming, ReceivesOfAnySizeMakeWholePacketsAndNeverOverfill) {
	struct Case {
		std::vector<int> chunks;  // sizes offered in turn
		int packets;              // whole packets made
		int left;                 // bytes of the next packet kept
	};
	const Case cases[] = {
		{{288}, 1, 0},
		{{100, 188}, 1, 0},
		{{287, 1}, 1, 0},
		{{1, 1, 1}, 0, 3},
		{{287}, 0, 287},
		{{288, 288, 10}, 2, 10},
		{{0, -5, 288}, 1, 0},
	};
	uint8_t stream[kPacketSize * 3];
	WritePacket(Sample(), stream);
	WritePacket(Sample(), stream + kPacketSize);
	WritePacket(Sample(), stream + 2 * kPacketSize);
	for (const Case& c : cases) {
		PacketBuffer buffer;
		int offset = 0;
		int packets = 0;
		for (const int chunk : c.chunks) {
			// A receive never asks for more than the room left; what it brings is taken whole.
			const int asked = chunk < buffer.Room() ? chunk : buffer.Room();
			const int taken = buffer.Append(stream + offset, asked);
			EXPECT_EQ(taken, asked > 0 ? asked : 0);
			offset += taken;
			if (buffer.Whole()) {
				EXPECT_STREQ(buffer.Take().text, "3#1");
				packets++;
			}
		}
		EXPECT_EQ(packets, c.packets);
		EXPECT_EQ(buffer.filled, c.left);
	}
	// Offered more than a packet, the buffer takes only what completes it.
	PacketBuffer buffer;
	EXPECT_EQ(buffer.Append(stream, 100), 100);
	EXPECT_EQ(buffer.Append(stream + 100, 500), kPacketSize - 100);
	EXPECT_TRUE(buffer.Whole());
	EXPECT_EQ(buffer.Room(), 0);
}

}  // namespace
