#pragma once
// The transport of a network game: one host and up to eight clients over TCP, messages cut
// into 288-byte packets. The host sends every message to all clients, a client to the
// host only. Every data packet is acknowledged with an OK packet; a copy of each sent data
// packet waits in the resend list and goes out again every 100 ms until its OK arrives.
//
// Threads: the main thread sends and takes received messages; one worker at a time runs the
// host's accept loop, the client's connect or one receive pass; the resend thread runs while
// the link is open. The lists are guarded by one lock, each socket by its own send lock, and
// the flags the threads poll are atomic. Close stops both threads by their stop flags and
// waits for them; nothing is ever cancelled from outside.

#include <atomic>
#include <cstdint>
#include <string>

#include <SDL.h>
#include <SDL_net.h>

#include "core/pointer_list.h"
#include "net/packet_framing.h"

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

/// Clients a host serves at most.
const int kMaxClients = 8;
/// Parts one message may be cut into; a longer one is refused by the receiver.
const int kMaxMessageParts = 8;
/// Milliseconds one receive pass waits for traffic before it ends.
const int kReceiveWaitMs = 50;
/// Milliseconds a sent copy waits for its OK before it goes out again.
const Uint32 kResendAfterMs = 100;
/// Milliseconds a received id is remembered, so that a resent copy is not handed on twice.
const Uint32 kReceivedIdMs = 60000;
/// The sender slot of a message from the host (a client's only peer).
const int kSenderHost = -1;

/// One received message: a data packet's type, length and text, and the slot it came from.
struct GameMessage {
	int32_t iTyp = 0;
	int32_t length = 0;
	char text[kPacketTextSize] = {};
	/// The host's socket index of the sending client; kSenderHost on a client.
	int32_t sender = kSenderHost;
	/// The whole text, its parts joined (the first part alone is in `text`).
	std::string body;
};

/// A packet id seen lately on one connection, so that a resent copy is not handed on twice.
struct ReceivedId {
	uint32_t ticks = 0;
	int32_t id = 0;
	int32_t slot = kSenderHost;
};

class TcpLink {
public:
	/// A closed link for the host or a client; it opens no socket.
	explicit TcpLink(bool host);
	/// Closes the link and frees every packet, message and id it holds.
	~TcpLink();
	TcpLink(const TcpLink&) = delete;
	TcpLink& operator=(const TcpLink&) = delete;

	void SetPort(int port_) { port = port_; }
	void SetHostName(const std::string& name) { host_name = name; }
	/// Host: listens and accepts clients until `client_limit` are there (long-running: the
	/// worker runs it through OpenThread); later receive passes still take a newcomer into
	/// a slot that was left. Client: connects and waits for its number. False
	/// when the socket cannot be opened or the host sends no number.
	bool Open();
	/// Starts Open on the worker thread; false when a worker still runs.
	bool StartOpen();
	/// Starts one receive pass on the worker thread when the last one has ended and the link
	/// is connected; true when one was started.
	bool StartReceivePass();

	/// Sends one game message (the text cut into pieces of 255 characters): a host to every
	/// client, a client to the host; false, sending nothing, while the link is closed.
	bool SendData(int type, const char* text);
	/// Acknowledges a data packet to the slot it came from (kSenderHost: to the host).
	void SendOk(int id, int slot);
	/// Receives what arrived within a short wait: from every ready client on the host, from
	/// the host on a client. A connection that ended is closed here. Always true.
	bool ReceivePass();
	/// Resends every copy older than 100 ms and forgets received ids older than a minute.
	void ResendPass();
	/// True when a host takes a new connection now (its listening socket is watched): during
	/// its accept loop, and afterwards while it is open to newcomers and a slot is free.
	bool TakesNewcomers() const;
	/// The clients a host serves now; falls when one leaves.
	int GetClientCount() const { return client_count; }
	/// True when the slot's connection is open (kSenderHost: the host's, on a client).
	bool HasSocket(int slot);
	/// A new packet id from the clock and the own number.
	int NewMessageId() const;
	/// The id as the network log writes it: 03:05:12:345.
	static std::string FormatMessageId(int id);
	/// Stops the worker and the resend thread, closes every socket the link holds (each
	/// once) and drops the copies waiting for an OK; the state becomes closed.
	void Close();

	/// Appends a received message (the receive pass calls it); the list takes it over.
	void AppendReceived(GameMessage* message);
	/// Takes the oldest received message out of the list; null when there is none. The
	/// caller deletes it.
	GameMessage* TakeReceived();
	/// The number of received messages waiting.
	int ReceivedCount();
	/// The number of sent copies waiting for their OK.
	int ResendCount();
	/// Handles one whole packet that arrived from the slot (the receive pass calls it).
	void ProcessPacket(const NetPacket& packet, int slot);

	SDL_Thread* worker = nullptr;          ///< the thread of the running worker, null when none
	PointerList<GameMessage>* received;    ///< owned; filled by the receive pass, emptied by the game
	std::atomic<uint8_t> idle{1};          ///< the worker has finished
	uint8_t is_host;
	std::atomic<int32_t> state{TCP_STATE_CLOSED};
	std::atomic<int32_t> client_limit{kMaxClients};  ///< the lobby may set it while the accept loop runs
	int32_t expected_clients = 0;
	SDL_Thread* resend_thread = nullptr;
	std::atomic<int32_t> own_number{0};
	int32_t next_id = 0;                   ///< guarded by the list lock
	PointerList<ReceivedId>* received_ids; ///< owned
	PointerList<NetPacket>* resend_list;   ///< owned: copies of sent packets waiting for their OK
	int32_t reserved = -1;
	std::atomic<int32_t> client_count{0};
	int32_t port = 0;
	std::string host_name;
	IPaddress address = {};
	TCPsocket socket = nullptr;
	TCPsocket client_sockets[kMaxClients] = {};
	SDLNet_SocketSet socket_set = nullptr;  ///< used by the worker alone

	/// Host: a connection that leaves while this is set frees its slot for the next newcomer;
	/// Open sets it, the lobby clears it when the game starts, which takes no newcomer.
	std::atomic<bool> open_to_newcomers{true};

	/// Set by Close: the worker and the resend thread end at their next check.
	std::atomic<bool> stopping{false};

private:
	/// The next packet id; the list lock guards it, so two threads never get the same one.
	int32_t TakeId();
	/// Writes one packet to the slot's socket under that socket's send lock; false when the
	/// socket is gone or the send failed.
	bool SendRaw(const NetPacket& packet, int slot);
	/// Puts a copy of the packet on the resend list, where its OK will take it back.
	void KeepForResend(const NetPacket& packet);
	/// Sends a data packet, logs it and keeps a copy for resending.
	void SendPacket(NetPacket& packet, int slot);
	/// The host's accept loop; true when the limit was reached, false when closed first.
	bool AcceptClients();
	/// Takes a waiting connection into the first free slot and sends it its number.
	void AcceptOne();
	/// Reads what one connection has and handles each whole packet; false when it ended.
	bool ReceiveFrom(int slot);
	/// Closes the slot's socket (each once) and forgets its half-arrived packet and parts.
	void CloseConnection(int slot);
	/// Closes a connection that ended and drops what waits for it.
	void DropConnection(int slot);
	/// Makes a new socket set of the listening socket (host) and the open connections.
	void RebuildSocketSet();
	/// Joins the parts of a data message from the slot; the whole message, or null while parts
	/// are missing or when the parts are refused.
	GameMessage* JoinParts(const NetPacket& packet, int slot);
	/// True when this (slot, id) was received lately; records it otherwise.
	bool SeenBefore(int id, int slot);
	/// Starts the resend thread unless it runs.
	void StartResendThread();
	/// Starts the body on the worker thread once the last worker has finished.
	bool StartWorker(int (*body)(void*));
	/// Ends the worker and waits for it.
	void StopWorker();

	/// The socket of a slot: client sockets by index, kSenderHost for the host's connection.
	TCPsocket& SocketOf(int slot) { return slot == kSenderHost ? socket : client_sockets[slot]; }
	/// The buffer index of a slot (the host's connection uses the last one).
	static int Index(int slot) { return slot == kSenderHost ? kMaxClients : slot; }

	SDL_mutex* list_lock = nullptr;                 ///< guards the three lists and next_id
	SDL_mutex* send_locks[kMaxClients + 1] = {};    ///< one per connection, by Index
	PacketBuffer buffers[kMaxClients + 1];          ///< arriving bytes, by Index (worker only)
	std::string parts_text[kMaxClients + 1];        ///< parts of a message joined so far
	int parts_seen[kMaxClients + 1] = {};           ///< parts received of that message
	int parts_type[kMaxClients + 1] = {};           ///< the type of that message
	bool set_has_listener = false;
	friend int ResendThread(void* link);
};

/// Thread bodies; each takes the link as its argument.
/// One receive pass: idle cleared, ReceivePass, idle set.
int ReceiveThread(void* link);
/// Open, with idle clear while it runs; 1 when it succeeded.
int OpenThread(void* link);
/// Resend passes every 10 ms until the link closes.
int ResendThread(void* link);

/// Makes peer text safe for one log line: control characters become "\xNN".
std::string EscapeForLog(const char* text);
