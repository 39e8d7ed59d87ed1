#include "net/tcp_link.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/log.h"
#include "core/utilities.h"

// Receive rounds one pass makes at most while sockets stay ready, so that one busy peer
// cannot keep the pass from ending.
static const int kRoundsPerPass = 64;
// Milliseconds a client waits for its number after connecting.
static const Uint32 kNumberWaitMs = 5000;

// A peer that closes its end makes the next send raise SIGPIPE, which would end the whole
// program; the send's error is enough.
static void IgnoreBrokenPipe() {
	std::signal(SIGPIPE, SIG_IGN);
}

std::string EscapeForLog(const char* text) {
	std::string out;
	for (const char* c = text ? text : ""; *c; c++) {
		const unsigned char byte = static_cast<unsigned char>(*c);
		if (byte < 0x20 || byte == 0x7F) {
			char code[8];
			std::snprintf(code, sizeof code, "\\x%02X", byte);
			out += code;
		} else {
			out += *c;
		}
	}
	return out;
}

// The side's prefix of a log line.
static std::string Side(const TcpLink& link) {
	return link.is_host ? "(Host)" : "(Client)";
}

TcpLink::TcpLink(bool host)
	: received(new PointerList<GameMessage>()), is_host(host ? 1 : 0), received_ids(new PointerList<ReceivedId>()),
	  resend_list(new PointerList<NetPacket>()), list_lock(SDL_CreateMutex()) {
	for (SDL_mutex*& lock : send_locks) lock = SDL_CreateMutex();
	next_id = NewMessageId();
	IgnoreBrokenPipe();
}

TcpLink::~TcpLink() {
	Close();
	for (int i = 0; i < resend_list->count; i++) delete resend_list->Get(i);
	for (int i = 0; i < received->count; i++) delete received->Get(i);
	for (int i = 0; i < received_ids->count; i++) delete received_ids->Get(i);
	delete resend_list;
	delete received;
	delete received_ids;
	for (SDL_mutex* lock : send_locks) SDL_DestroyMutex(lock);
	SDL_DestroyMutex(list_lock);
}

int TcpLink::NewMessageId() const {
	const Uint32 ticks = SDL_GetTicks();
	const int minutes = int((ticks / 60000) % 60);
	const int seconds = int((ticks / 1000) % 60);
	const int millis = int(ticks % 1000);
	return own_number * 10000000 + minutes * 100000 + seconds * 1000 + millis;
}

int32_t TcpLink::TakeId() {
	SDL_mutexP(list_lock);
	const int32_t id = next_id;
	int32_t fresh = NewMessageId();
	// Two packets sent within one millisecond would share an id and the second would be
	// taken for a resent copy; the next id is always a later one (the clock's hourly wrap
	// apart).
	if (fresh <= id && id - fresh < 1000) fresh = id + 1;
	next_id = fresh;
	SDL_mutexV(list_lock);
	return id;
}

std::string TcpLink::FormatMessageId(int id) {
	std::string digits = IntToString(id);
	if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
	// Each colon goes 3, 6 and 9 characters from the end of the text as it grows, so the
	// minutes and seconds get two digits each: 03:05:12:345.
	for (size_t from_end = 3; from_end <= 9; from_end += 3) digits.insert(digits.size() - from_end, ":");
	return digits;
}

bool TcpLink::SendRaw(const NetPacket& packet, int slot) {
	uint8_t bytes[kPacketSize];
	WritePacket(packet, bytes);
	SDL_mutex* const lock = send_locks[Index(slot)];
	SDL_mutexP(lock);
	const TCPsocket target = SocketOf(slot);
	const bool sent = target && SDLNet_TCP_Send(target, bytes, kPacketSize) == kPacketSize;
	SDL_mutexV(lock);
	return sent;
}

bool TcpLink::HasSocket(int slot) {
	if (slot < kSenderHost || slot >= kMaxClients) return false;
	SDL_mutex* const lock = send_locks[Index(slot)];
	SDL_mutexP(lock);
	const bool present = SocketOf(slot) != nullptr;
	SDL_mutexV(lock);
	return present;
}

void TcpLink::KeepForResend(const NetPacket& packet) {
	// Kept before the packet leaves: a peer that answers at once must find its copy here, or
	// a copy kept after the OK would wait for it for as long as the link lasts.
	SDL_mutexP(list_lock);
	resend_list->Add(new NetPacket(packet));
	SDL_mutexV(list_lock);
}

void TcpLink::SendPacket(NetPacket& packet, int slot) {
	packet.id = TakeId();
	packet.send_ticks = SDL_GetTicks();
	packet.client_slot = slot;
	KeepForResend(packet);
	// A failed send is made good by the resend pass, like a lost packet.
	SendRaw(packet, slot);
	const std::string client = is_host ? " -Client: " + IntToString(slot) : "";
	LogWrite(Side(*this) + "Send Data-Message: -ID: " + FormatMessageId(packet.id) + client + " -Message: \"" +
			EscapeForLog(packet.text) + "\" -iTyp: " + IntToString(packet.iTyp),
		LOG_NET);
	SDL_Delay(1);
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
			SendPacket(packet, kSenderHost);
			continue;
		}
		// Every open connection, whatever its slot: a client that stayed in a later slot
		// when an earlier one left is still a client after the limit was lowered.
		for (int i = 0; i < kMaxClients; i++) {
			if (!HasSocket(i)) continue;
			NetPacket copy = packet;
			SendPacket(copy, i);
		}
	}
	return true;
}

void TcpLink::SendOk(int id, int slot) {
	NetPacket packet;
	packet.id = id;
	packet.kind = PACKET_OK;
	packet.part = 1;
	packet.part_count = 1;
	packet.send_ticks = SDL_GetTicks();
	packet.client_slot = slot;
	SendRaw(packet, slot);
	if (slot == kSenderHost) {
		LogWrite("(Client)Send OK-Message: -ID: " + FormatMessageId(id), LOG_NET);
	} else {
		LogWrite("(Host)Send OK-Message: -ID: " + FormatMessageId(id) + " -Client: \"" + IntToString(slot) + "\"", LOG_NET);
	}
	SDL_Delay(1);
}

void TcpLink::AppendReceived(GameMessage* message) {
	if (!message) return;
	SDL_mutexP(list_lock);
	received->Add(message);
	SDL_mutexV(list_lock);
}

GameMessage* TcpLink::TakeReceived() {
	SDL_mutexP(list_lock);
	GameMessage* message = nullptr;
	if (received->count > 0) {
		message = received->Get(0);
		received->RemoveAt(0);
	}
	SDL_mutexV(list_lock);
	return message;
}

int TcpLink::ReceivedCount() {
	SDL_mutexP(list_lock);
	const int count = received->count;
	SDL_mutexV(list_lock);
	return count;
}

int TcpLink::ResendCount() {
	SDL_mutexP(list_lock);
	const int count = resend_list->count;
	SDL_mutexV(list_lock);
	return count;
}

bool TcpLink::TakesNewcomers() const {
	if (!is_host || !socket) return false;
	return state == TCP_STATE_LISTENING || (open_to_newcomers && client_count < client_limit);
}

void TcpLink::RebuildSocketSet() {
	if (socket_set) SDLNet_FreeSocketSet(socket_set);
	socket_set = SDLNet_AllocSocketSet(kMaxClients + 1);
	set_has_listener = false;
	if (!socket_set) return;
	if (is_host) {
		// The listening socket is watched only while clients may still come: a waiting
		// connection that is not taken would keep every wait from waiting.
		if (TakesNewcomers()) {
			SDLNet_TCP_AddSocket(socket_set, socket);
			set_has_listener = true;
		}
		for (TCPsocket client : client_sockets)
			if (client) SDLNet_TCP_AddSocket(socket_set, client);
	} else if (socket) {
		SDLNet_TCP_AddSocket(socket_set, socket);
	}
}

bool TcpLink::Open() {
	stopping = false;
	open_to_newcomers = true;
	IgnoreBrokenPipe();
	if (is_host) {
		SDLNet_ResolveHost(&address, nullptr, Uint16(port));
		socket = SDLNet_TCP_Open(&address);
		if (!socket) return false;
		state = TCP_STATE_LISTENING;
		StartResendThread();
		RebuildSocketSet();
		if (!AcceptClients()) return false;
		state = TCP_STATE_CONNECTED;
		RebuildSocketSet();
		return true;
	}
	own_number = 0;
	if (SDLNet_ResolveHost(&address, host_name.c_str(), Uint16(port)) != 0) return false;
	socket = SDLNet_TCP_Open(&address);
	if (!socket) return false;
	RebuildSocketSet();
	// The host's first packet brings the number; a host that sends none is given up on.
	const Uint32 start = SDL_GetTicks();
	while (own_number == 0 && socket && !stopping && SDL_GetTicks() - start < kNumberWaitMs) ReceivePass();
	if (own_number == 0) {
		CloseConnection(kSenderHost);
		RebuildSocketSet();
		return false;
	}
	state = TCP_STATE_CONNECTED;
	StartResendThread();
	return true;
}

bool TcpLink::AcceptClients() {
	while (client_count < client_limit) {
		if (stopping) return false;
		ReceivePass();
	}
	return !stopping;
}

void TcpLink::AcceptOne() {
	int slot = 0;
	while (slot < kMaxClients && client_sockets[slot]) slot++;
	if (slot >= kMaxClients || client_count >= client_limit || !TakesNewcomers()) return;
	const TCPsocket accepted = SDLNet_TCP_Accept(socket);
	if (!accepted) return;
	SDL_mutexP(send_locks[slot]);
	client_sockets[slot] = accepted;
	SDL_mutexV(send_locks[slot]);
	client_count++;
	RebuildSocketSet();
	// Clients are numbered by their slot from 1, so a number is never given twice while its
	// client is there, also after another one left.
	NetPacket packet;
	packet.kind = PACKET_NEW_ID;
	packet.id = TakeId();
	packet.send_ticks = SDL_GetTicks();
	packet.client_slot = slot;
	const std::string number = IntToString(slot + 1);
	memcpy(packet.text, number.c_str(), number.size());
	packet.length = int(number.size()) + 1;
	KeepForResend(packet);
	SendRaw(packet, slot);
	LogWrite("(Host)Send NewID-Message: -ID " + FormatMessageId(packet.id) + " -Client " + IntToString(slot) +
			"-Message: \"" + number + "\"",
		LOG_NET);
}

bool TcpLink::ReceivePass() {
	// A client that left, a lowered limit or a started game changes whether the listening
	// socket belongs in the set.
	if (!socket_set || set_has_listener != TakesNewcomers()) RebuildSocketSet();
	if (!socket_set) {
		// Nothing to wait on (a host alone after its accept loop): a short pause, no spin.
		SDL_Delay(kReceiveWaitMs);
		return true;
	}
	int ready = SDLNet_CheckSockets(socket_set, kReceiveWaitMs);
	for (int round = 0; ready > 0 && round < kRoundsPerPass && !stopping; round++) {
		bool changed = false;
		if (is_host) {
			for (int slot = 0; slot < kMaxClients; slot++) {
				if (!client_sockets[slot] || !SDLNet_SocketReady(client_sockets[slot])) continue;
				if (!ReceiveFrom(slot)) {
					DropConnection(slot);
					changed = true;
				}
			}
			if (set_has_listener && socket && SDLNet_SocketReady(socket)) {
				AcceptOne();
				changed = true;
			}
		} else if (socket && SDLNet_SocketReady(socket) && !ReceiveFrom(kSenderHost)) {
			DropConnection(kSenderHost);
			changed = true;
		}
		if (changed) RebuildSocketSet();
		if (!socket_set) break;
		ready = SDLNet_CheckSockets(socket_set, 0);
	}
	return true;
}

bool TcpLink::ReceiveFrom(int slot) {
	PacketBuffer& buffer = buffers[Index(slot)];
	uint8_t bytes[kPacketSize];
	// Never more than the packet still needs, so the buffer cannot overflow, and never a
	// wait for the rest: the socket was ready, so this one call returns at once.
	const int got = SDLNet_TCP_Recv(SocketOf(slot), bytes, buffer.Room());
	if (got <= 0) return false;
	buffer.Append(bytes, got);
	if (buffer.Whole()) ProcessPacket(buffer.Take(), slot);
	return true;
}

void TcpLink::CloseConnection(int slot) {
	const int index = Index(slot);
	SDL_mutexP(send_locks[index]);
	TCPsocket& target = SocketOf(slot);
	if (target) SDLNet_TCP_Close(target);
	target = nullptr;
	SDL_mutexV(send_locks[index]);
	buffers[index].Clear();
	parts_text[index].clear();
	parts_seen[index] = 0;
}

void TcpLink::DropConnection(int slot) {
	LogWrite(Side(*this) + "Connection closed: -Client: " + IntToString(slot), LOG_NET);
	CloseConnection(slot);
	// What waits for this connection's OK will never get it.
	SDL_mutexP(list_lock);
	for (int i = resend_list->count - 1; i >= 0; i--) {
		if (resend_list->Get(i)->client_slot != slot) continue;
		delete resend_list->Get(i);
		resend_list->RemoveAt(i);
	}
	SDL_mutexV(list_lock);
	if (is_host) {
		client_count--;
	} else {
		state = TCP_STATE_CLOSED;
	}
}

bool TcpLink::SeenBefore(int id, int slot) {
	SDL_mutexP(list_lock);
	bool seen = false;
	for (int i = 0; i < received_ids->count && !seen; i++) {
		const ReceivedId* const record = received_ids->Get(i);
		seen = record->id == id && record->slot == slot;
	}
	if (!seen) {
		ReceivedId* const record = new ReceivedId();
		record->ticks = SDL_GetTicks();
		record->id = id;
		record->slot = slot;
		received_ids->Add(record);
	}
	SDL_mutexV(list_lock);
	return seen;
}

GameMessage* TcpLink::JoinParts(const NetPacket& packet, int slot) {
	const int index = Index(slot);
	std::string& text = parts_text[index];
	int& seen = parts_seen[index];
	const bool fits = packet.part_count >= 1 && packet.part_count <= kMaxMessageParts && packet.part >= 1 &&
		packet.part <= packet.part_count;
	if (fits && packet.part == 1) {
		text.clear();
		seen = 0;
		parts_type[index] = packet.iTyp;
	}
	if (!fits || packet.part != seen + 1 || packet.iTyp != parts_type[index]) {
		LogWrite(Side(*this) + "Refused message part: -Client: " + IntToString(slot) + " -Part: " +
				IntToString(packet.part) + "/" + IntToString(packet.part_count),
			LOG_NET);
		text.clear();
		seen = 0;
		return nullptr;
	}
	text += packet.text;
	seen++;
	if (seen < packet.part_count) return nullptr;
	GameMessage* const message = new GameMessage();
	message->iTyp = packet.iTyp;
	message->sender = slot;
	message->body = text;
	const size_t first = text.size() < size_t(kPacketTextSize - 1) ? text.size() : size_t(kPacketTextSize - 1);
	memcpy(message->text, text.data(), first);
	message->length = int32_t(first) + 1;
	text.clear();
	seen = 0;
	return message;
}

void TcpLink::ProcessPacket(const NetPacket& packet, int slot) {
	const std::string id_text = FormatMessageId(packet.id);
	const std::string client = is_host ? " -Client: " + IntToString(slot) : "";
	if (packet.kind == PACKET_OK) {
		LogWrite(Side(*this) + "Received OK-Message: -ID: " + id_text + client, LOG_NET);
		SDL_mutexP(list_lock);
		for (int i = 0; i < resend_list->count; i++) {
			NetPacket* const copy = resend_list->Get(i);
			if (copy->id != packet.id || copy->client_slot != slot) continue;
			delete copy;
			resend_list->RemoveAt(i);
			break;
		}
		SDL_mutexV(list_lock);
		return;
	}
	const bool known = packet.kind == PACKET_DATA || (packet.kind == PACKET_NEW_ID && !is_host);
	if (!known) {
		LogWrite(Side(*this) + "Received unknown Message: -ID: " + id_text + " -Client: " + IntToString(is_host ? slot : 0) +
				" -Message: \"" + EscapeForLog(packet.text) + "\" -iTyp: " + IntToString(packet.iTyp),
			LOG_NET);
		return;
	}
	// A resent copy whose first one arrived was acknowledged then: it is neither handed on
	// nor acknowledged again.
	if (SeenBefore(packet.id, slot)) {
		LogWrite("Ignored Messages: -ID: " + id_text, LOG_NET);
		return;
	}
	if (packet.kind == PACKET_NEW_ID) {
		LogWrite("(Client)Received NewID-Message: -ID: " + id_text + " -Message: \"" + EscapeForLog(packet.text) + "\"",
			LOG_NET);
		char* end = nullptr;
		const long number = std::strtol(packet.text, &end, 10);
		if (end == packet.text || *end || number < 1 || number > kMaxClients) {
			LogWrite("(Client)Refused NewID-Message: -ID: " + id_text, LOG_NET);
			return;
		}
		own_number = int32_t(number);
		// Every packet from now on carries the number in its id.
		SDL_mutexP(list_lock);
		next_id = NewMessageId();
		SDL_mutexV(list_lock);
		SendOk(packet.id, kSenderHost);
		return;
	}
	LogWrite(Side(*this) + "Received Data-Message: -ID: " + id_text + client + " -Message: \"" +
			EscapeForLog(packet.text) + "\" -iTyp: " + IntToString(packet.iTyp),
		LOG_NET);
	// Handed on before it is acknowledged: once its sender sees the OK, the message waits here.
	AppendReceived(JoinParts(packet, slot));
	SendOk(packet.id, slot);
}

void TcpLink::ResendPass() {
	std::vector<NetPacket> due;
	SDL_mutexP(list_lock);
	// The time is taken under the lock: an id recorded or a copy kept while this pass waited
	// for it would otherwise look older than the pass, its age wrapping round to days, and be
	// forgotten or resent at once (a resent copy whose id was forgotten is handed on twice).
	const Uint32 now = SDL_GetTicks();
	for (int i = resend_list->count - 1; i >= 0; i--) {
		NetPacket* const copy = resend_list->Get(i);
		if (now - copy->send_ticks <= kResendAfterMs) continue;
		if (is_host && !HasSocket(copy->client_slot)) {
			delete copy;
			resend_list->RemoveAt(i);
			continue;
		}
		copy->send_ticks = now;
		due.push_back(*copy);
	}
	for (int i = received_ids->count - 1; i >= 0; i--) {
		if (now - received_ids->Get(i)->ticks <= kReceivedIdMs) continue;
		delete received_ids->Get(i);
		received_ids->RemoveAt(i);
	}
	SDL_mutexV(list_lock);
	// Sent without the list lock: a peer that stops reading blocks this send, and the lock
	// held meanwhile would stop the game's own sends and the OKs of every other peer.
	for (const NetPacket& copy : due) {
		SendRaw(copy, copy.client_slot);
		LogWrite("Resend buffer: -ID: " + IntToString(copy.id), LOG_NET);
	}
}

void TcpLink::StartResendThread() {
	if (resend_thread) return;
	resend_thread = SDL_CreateThread(ResendThread, this);
}

bool TcpLink::StartWorker(int (*body)(void*)) {
	if (!idle) return false;
	if (worker) SDL_WaitThread(worker, nullptr);
	idle = 0;
	worker = SDL_CreateThread(body, this);
	if (!worker) idle = 1;
	return worker != nullptr;
}

bool TcpLink::StartOpen() {
	return StartWorker(OpenThread);
}

bool TcpLink::StartReceivePass() {
	return state == TCP_STATE_CONNECTED && StartWorker(ReceiveThread);
}

void TcpLink::StopWorker() {
	if (worker) SDL_WaitThread(worker, nullptr);
	worker = nullptr;
	idle = 1;
}

void TcpLink::Close() {
	// Both threads check the flag at least every receive wait and resend pause, so the
	// joins end soon; nothing is cancelled from outside.
	stopping = true;
	StopWorker();
	if (resend_thread) SDL_WaitThread(resend_thread, nullptr);
	resend_thread = nullptr;
	if (socket_set) SDLNet_FreeSocketSet(socket_set);
	socket_set = nullptr;
	set_has_listener = false;
	for (int slot = kSenderHost; slot < kMaxClients; slot++) CloseConnection(slot);
	SDL_mutexP(list_lock);
	while (resend_list->count > 0) {
		delete resend_list->Get(resend_list->count - 1);
		resend_list->RemoveAt(resend_list->count - 1);
	}
	SDL_mutexV(list_lock);
	client_count = 0;
	state = TCP_STATE_CLOSED;
	stopping = false;
}

int ReceiveThread(void* data) {
	TcpLink* const link = static_cast<TcpLink*>(data);
	if (!link) return 0;
	link->idle = 0;
	link->ReceivePass();
	link->idle = 1;
	return 1;
}

int OpenThread(void* data) {
	TcpLink* const link = static_cast<TcpLink*>(data);
	if (!link) return 0;
	link->idle = 0;
	const bool opened = link->Open();
	link->idle = 1;
	return opened ? 1 : 0;
}

int ResendThread(void* data) {
	TcpLink* const link = static_cast<TcpLink*>(data);
	if (!link) return 0;
	while (!link->stopping) {
		SDL_Delay(10);
		if (link->state != TCP_STATE_CLOSED) link->ResendPass();
	}
	return 1;
}
