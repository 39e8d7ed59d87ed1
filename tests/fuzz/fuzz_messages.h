#pragma once
// The message targets read their input as a run of received messages: a type byte, a
// sender byte, a length byte, then that many bytes of text (cut at the input's end).

#include <cstddef>
#include <cstdint>
#include <functional>

#include "net/tcp_link.h"

/// Appends the messages of data[from..size) to the link's received list, as if they had come
/// in: on a host each from the client slot its sender byte names, on a client from the host.
/// type_of turns a type byte into the message type.
inline void AppendFuzzMessages(TcpLink& link, const uint8_t* data, size_t size, size_t from,
                               const std::function<int(int)>& type_of) {
	for (size_t at = from; at + 3 <= size;) {
		GameMessage* const message = new GameMessage();
		message->iTyp = type_of(data[at]);
		message->sender = link.is_host ? int(data[at + 1] % kMaxClients) : kSenderHost;
		const size_t length = data[at + 2];
		at += 3;
		const size_t taken = length < size - at ? length : size - at;
		message->body.assign(reinterpret_cast<const char*>(data + at), taken);
		message->body.copy(message->text, kPacketTextSize - 1);
		at += taken;
		link.AppendReceived(message);
	}
}
