#include "net/packet_framing.h"

#include <cstring>

// Little-endian 32-bit field of the wire form.
static void PutInt(uint8_t* bytes, int offset, uint32_t value) {
	for (int i = 0; i < 4; i++) bytes[offset + i] = uint8_t(value >> (8 * i));
}

// The little-endian 32-bit field at the offset.
static uint32_t GetInt(const uint8_t* bytes, int offset) {
	uint32_t value = 0;
	for (int i = 3; i >= 0; i--) value = (value << 8) | bytes[offset + i];
	return value;
}

void WritePacket(const NetPacket& packet, uint8_t* bytes) {
	memset(bytes, 0, kPacketSize);
	PutInt(bytes, 0, uint32_t(packet.id));
	PutInt(bytes, 4, uint32_t(packet.kind));
	PutInt(bytes, 8, uint32_t(packet.part));
	PutInt(bytes, 12, uint32_t(packet.part_count));
	PutInt(bytes, 16, packet.send_ticks);
	PutInt(bytes, 20, uint32_t(packet.client_slot));
	PutInt(bytes, 24, uint32_t(packet.iTyp));
	PutInt(bytes, 28, uint32_t(packet.length));
	memcpy(bytes + 32, packet.text, kPacketTextSize);
}

NetPacket ReadPacket(const uint8_t* bytes) {
	NetPacket packet;
	packet.id = int32_t(GetInt(bytes, 0));
	packet.kind = int32_t(GetInt(bytes, 4));
	packet.part = int32_t(GetInt(bytes, 8));
	packet.part_count = int32_t(GetInt(bytes, 12));
	packet.send_ticks = GetInt(bytes, 16);
	packet.client_slot = int32_t(GetInt(bytes, 20));
	packet.iTyp = int32_t(GetInt(bytes, 24));
	memcpy(packet.text, bytes + 32, kPacketTextSize);
	// A peer's text need not end: the last byte is always the terminator, and the length the
	// peer claims is replaced by the text's own.
	packet.text[kPacketTextSize - 1] = 0;
	packet.length = int32_t(strlen(packet.text)) + 1;
	return packet;
}

int PacketBuffer::Append(const uint8_t* data, int size) {
	if (!data || size <= 0) return 0;
	const int taken = size < Room() ? size : Room();
	memcpy(bytes + filled, data, size_t(taken));
	filled += taken;
	return taken;
}

NetPacket PacketBuffer::Take() {
	const NetPacket packet = ReadPacket(bytes);
	filled = 0;
	return packet;
}
