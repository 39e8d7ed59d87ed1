#pragma once
// The 288-byte wire form of a packet and the per-connection buffer that collects one from a
// byte stream: a TCP receive may bring any part of a packet, so the bytes of one connection
// fill a buffer across receive passes until a whole packet is there.

#include <cstdint>

/// Bytes of text a packet carries, its terminator included.
const int kPacketTextSize = 256;
/// Bytes of a whole packet on the wire.
const int kPacketSize = 288;

/// One packet as it travels: every integer 32-bit little-endian on the wire.
struct NetPacket {
	int32_t id = 0;
	int32_t kind = 0;
	int32_t part = 0;
	int32_t part_count = 0;
	uint32_t send_ticks = 0;
	int32_t client_slot = 0;
	int32_t iTyp = 0;
	int32_t length = 0;              ///< bytes of text used, the terminator included
	char text[kPacketTextSize] = {};
};

/// Writes the packet's 288-byte wire form.
void WritePacket(const NetPacket& packet, uint8_t* bytes);
/// Reads a packet from its 288-byte wire form. The text always ends within its buffer,
/// whatever the bytes hold, and the length is recounted from the text.
NetPacket ReadPacket(const uint8_t* bytes);

/// The bytes of one connection's packet while it arrives.
struct PacketBuffer {
	uint8_t bytes[kPacketSize] = {};
	int filled = 0;

	/// Room left before the packet is whole; never below 1 while a packet is being filled.
	int Room() const { return kPacketSize - filled; }
	/// Takes up to `size` bytes from `data` and returns how many it took; it never takes more
	/// than the packet still needs.
	int Append(const uint8_t* data, int size);
	/// True when a whole packet is there.
	bool Whole() const { return filled == kPacketSize; }
	/// Hands out the whole packet and starts the next one.
	NetPacket Take();
	/// Forgets a half-arrived packet (its connection ended).
	void Clear() { filled = 0; }
};
