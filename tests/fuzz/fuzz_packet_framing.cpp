// Fuzzes the receiving end of the link with an arbitrary byte stream: the bytes arrive in
// receives of arbitrary sizes, fill the connection's packet buffer, and every whole packet
// is handled by a host link and a client link (acknowledgements go nowhere: neither link
// is open). Whatever arrives, a buffer never holds more than a packet, every text ends
// inside its packet, and every message handed on stays within the part limit. It writes
// "net.log" into the working folder.

#include <cstdlib>
#include <cstring>

#include "core/log.h"
#include "net/packet_framing.h"
#include "net/tcp_link.h"

// Checks a message handed on by a link, then frees it.
static void CheckMessage(GameMessage* message) {
	if (message->text[kPacketTextSize - 1] != 0) std::abort();
	if (message->length != int(strlen(message->text)) + 1) std::abort();
	if (message->body.size() > size_t(kMaxMessageParts * (kPacketTextSize - 1))) std::abort();
	delete message;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	if (size < 1) return 0;
	LogRestart();
	TcpLink host(true);
	TcpLink client(false);
	PacketBuffer buffer;
	// The first byte seeds the sizes of the receives.
	uint32_t sizes = data[0] * 2654435761u + 1;
	size_t at = 1;
	while (at < size) {
		sizes = sizes * 1103515245u + 12345u;
		const int wanted = int((sizes >> 16) % (kPacketSize + 40)) + 1;
		const int offered = int(size - at) < wanted ? int(size - at) : wanted;
		const int asked = offered < buffer.Room() ? offered : buffer.Room();
		const int taken = buffer.Append(data + at, asked);
		if (taken != asked || buffer.filled > kPacketSize) std::abort();
		at += size_t(taken);
		if (!buffer.Whole()) continue;
		const NetPacket packet = buffer.Take();
		if (packet.text[kPacketTextSize - 1] != 0 || packet.length != int(strlen(packet.text)) + 1) std::abort();
		host.ProcessPacket(packet, int(packet.send_ticks % kMaxClients));
		client.ProcessPacket(packet, kSenderHost);
	}
	while (GameMessage* message = host.TakeReceived()) CheckMessage(message);
	while (GameMessage* message = client.TakeReceived()) CheckMessage(message);
	if (client.own_number < 0 || client.own_number > kMaxClients) std::abort();
	return 0;
}
