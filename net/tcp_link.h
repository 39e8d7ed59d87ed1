#pragma once
// The transport of a network game: one host and up to eight clients over TCP, messages cut
// into 288-byte packets. The host sends every message to all clients, a client to the
// host only. A receive pass (on its own thread) collects arriving messages into the
// received list, which the main thread empties; the list's lock makes each append and each
// removal one step the other thread never sees half done.
//
// This file holds what the running game uses of the link: the record, sending, and the
// received list. Opening, the receive and resend passes and acknowledgements complete it
// with the lobby.

#include <cstdint>
#include <string>

#include <SDL.h>
#include <SDL_net.h>

#include "core/pointer_list.h"

/// States of a link; 102 is not used.
enum TcpLinkState {
	TCP_STATE_LISTENING = 100,
	TCP_STATE_CLOSED = 101,
	TCP_STATE_CONNECTED = 103,
};

/// Kinds of packet; 202 is not used.
enum NetPacketKind {
	PACKET_DATA = 200,
	PACKET_OK = 201,
	PACKET_NEW_ID = 203,
};

/// Bytes of text a packet carries, its terminator included.
const int kPacketTextSize = 256;
/// Bytes of a whole packet on the wire.
const int kPacketSize = 288;
/// Clients a host serves at most.
const int kMaxClients = 8;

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

/// One received message: a data packet's type, length and text.
struct GameMessage {
	int32_t iTyp = 0;
	int32_t length = 0;
	char text[kPacketTextSize] = {};
};

/// A packet id seen lately, so that a resent copy is not handed on twice.
struct ReceivedId {
	uint32_t ticks = 0;
	int32_t id = 0;
};

/// Writes the packet's 288-byte wire form.
void WritePacket(const NetPacket& packet, uint8_t* bytes);

class TcpLink {
public:
	/// A closed link for the host or a client; it opens no socket.
	explicit TcpLink(bool host);
	/// Closes the link and frees every packet, message and id it holds.
	~TcpLink();
	TcpLink(const TcpLink&) = delete;
	TcpLink& operator=(const TcpLink&) = delete;

	/// Sends one game message (the text cut into pieces of 255 characters): a host to every
	/// client, a client to the host; false, sending nothing, while the link is closed.
	bool SendData(int type, const char* text);
	/// The clients a host accepted so far.
	int GetClientCount() const { return client_count; }
	/// A new packet id from the clock and the own number.
	int NewMessageId() const;
	/// The id as the network log writes it: 03:05:12:345.
	static std::string FormatMessageId(int id);
	/// Closes every socket the link holds (each once); the state becomes closed.
	void Close();

	/// Appends a received message (the receive pass calls it); the list takes it over.
	void AppendReceived(GameMessage* message);
	/// Takes the oldest received message out of the list; null when there is none. The
	/// caller deletes it.
	GameMessage* TakeReceived();
	/// The number of received messages waiting.
	int ReceivedCount();

	SDL_Thread* worker = nullptr;          ///< the thread of the running receive pass, null when none
	PointerList<GameMessage>* received;    ///< owned; filled by the receive pass, emptied by the game
	uint8_t idle = 1;                      ///< the worker has finished
	uint8_t is_host;
	int32_t state = TCP_STATE_CLOSED;
	int32_t client_limit = kMaxClients;
	int32_t expected_clients = 0;
	SDL_Thread* resend_thread = nullptr;
	int32_t own_number = 0;
	int32_t next_id = 0;
	PointerList<ReceivedId>* received_ids; ///< owned
	PointerList<NetPacket>* resend_list;   ///< owned: copies of sent packets waiting for their OK
	int32_t reserved = -1;
	int32_t client_count = 0;
	int32_t port = 0;
	std::string host_name;
	IPaddress address = {};
	TCPsocket socket = nullptr;
	TCPsocket client_sockets[kMaxClients] = {};
	SDLNet_SocketSet socket_set = nullptr;

private:
	/// Sends one packet to a socket, logs it and keeps a copy for resending.
	void SendPacket(NetPacket& packet, TCPsocket target, int slot);
	/// Guards the received list between the receive thread and the main thread.
	SDL_mutex* received_lock = nullptr;
};

/// The body of one receive pass of the link; the lobby and the engine start it again
/// whenever the last pass has ended.
int ReceiveThread(void* link);
