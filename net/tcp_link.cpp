#include "net/tcp_link.h"

#include <cstring>

#include "core/log.h"
#include "core/utilities.h"

// Little-endian 32-bit field of the wire form.
static void PutInt(uint8_t* bytes, int offset, uint32_t value) {
	for (int i = 0; i < 4; i++) bytes[offset + i] = uint8_t(value >> (8 * i));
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

TcpLink::TcpLink(bool host)
	: received(new PointerList<GameMessage>()), is_host(host ? 1 : 0), received_ids(new PointerList<ReceivedId>()),
	  resend_list(new PointerList<NetPacket>()), received_lock(SDL_CreateMutex()) {
	next_id = NewMessageId();
}

TcpLink::~TcpLink() {
	Close();
	for (int i = 0; i < resend_list->count; i++) delete resend_list->Get(i);
	for (int i = 0; i < received->count; i++) delete received->Get(i);
	for (int i = 0; i < received_ids->count; i++) delete received_ids->Get(i);
	delete resend_list;
	delete received;
	delete received_ids;
	if (received_lock) SDL_DestroyMutex(received_lock);
}

int TcpLink::NewMessageId() const {
	const Uint32 ticks = SDL_GetTicks();
	const int minutes = int((ticks / 60000) % 60);
	const int seconds = int((ticks / 1000) % 60);
	const int millis = int(ticks % 1000);
	return own_number * 10000000 + minutes * 100000 + seconds * 1000 + millis;
}

std::string TcpLink::FormatMessageId(int id) {
	std::string digits = IntToString(id);
	if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
	// Each colon goes 3, 6 and 9 characters from the end of the text as it grows, so the
	// minutes and seconds get two digits each: 03:05:12:345.
	for (size_t from_end = 3; from_end <= 9; from_end += 3) digits.insert(digits.size() - from_end, ":");
	return digits;
}

void TcpLink::Close() {
	// The receive pass ends by itself (it receives nothing yet), so it is waited for; the
	// resend thread comes with the lobby.
	if (worker) SDL_WaitThread(worker, nullptr);
	worker = nullptr;
	idle = 1;
	if (socket_set) SDLNet_FreeSocketSet(socket_set);
	socket_set = nullptr;
	if (socket) SDLNet_TCP_Close(socket);
	socket = nullptr;
	for (int i = 0; i < kMaxClients; i++) {
		if (client_sockets[i]) SDLNet_TCP_Close(client_sockets[i]);
		client_sockets[i] = nullptr;
	}
	state = TCP_STATE_CLOSED;
}

void TcpLink::SendPacket(NetPacket& packet, TCPsocket target, int slot) {
	packet.id = next_id;
	next_id = NewMessageId();
	packet.send_ticks = SDL_GetTicks();
	packet.client_slot = slot;
	if (target) {
		uint8_t bytes[kPacketSize];
		WritePacket(packet, bytes);
		SDLNet_TCP_Send(target, bytes, kPacketSize);
	}
	const std::string side = is_host ? "(Host)" : "(Client)";
	const std::string client = is_host ? " -Client: " + IntToString(slot) : "";
	LogWrite(side + "Send Data-Message: -ID: " + FormatMessageId(packet.id) + client + " -Message: \"" +
			packet.text + "\" -iTyp: " + IntToString(packet.iTyp),
		LOG_NET);
	SDL_Delay(1);
	resend_list->Add(new NetPacket(packet));
}

bool TcpLink::SendData(int type, const char* text) {
	if (state == TCP_STATE_CLOSED) return false;
	const std::string whole = text ? text : "";
	const int piece = kPacketTextSize - 1;
	const int parts = whole.empty() ? 1 : int((whole.size() + piece - 1) / piece);
	for (int k = 0; k < parts; k++) {
		NetPacket packet;
		const std::string part_text = whole.substr(size_t(k) * piece, piece);
		packet.kind = PACKET_DATA;
		packet.part = k + 1;
		packet.part_count = parts;
		packet.iTyp = type;
		memcpy(packet.text, part_text.c_str(), part_text.size());
		packet.length = int(part_text.size()) + 1;
		if (!is_host) {
			SendPacket(packet, socket, -1);
			continue;
		}
		for (int i = 0; i < client_limit && i < kMaxClients && client_sockets[i]; i++) {
			NetPacket copy = packet;
			SendPacket(copy, client_sockets[i], i);
		}
	}
	return true;
}

void TcpLink::AppendReceived(GameMessage* message) {
	if (!message) return;
	SDL_mutexP(received_lock);
	received->Add(message);
	SDL_mutexV(received_lock);
}

GameMessage* TcpLink::TakeReceived() {
	SDL_mutexP(received_lock);
	GameMessage* message = nullptr;
	if (received->count > 0) {
		message = received->Get(0);
		received->RemoveAt(0);
	}
	SDL_mutexV(received_lock);
	return message;
}

int TcpLink::ReceivedCount() {
	SDL_mutexP(received_lock);
	const int count = received->count;
	SDL_mutexV(received_lock);
	return count;
}

int ReceiveThread(void* data) {
	TcpLink* const link = static_cast<TcpLink*>(data);
	if (!link) return 0;
	// The receive pass itself comes with the lobby; a pass that receives nothing ends at once.
	link->idle = 0;
	link->idle = 1;
	return 1;
}
