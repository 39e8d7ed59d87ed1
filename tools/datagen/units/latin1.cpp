#include "units/latin1.h"

std::string Latin1(const std::string& utf8) {
	std::string out;
	for (size_t i = 0; i < utf8.size();) {
		const unsigned char c = static_cast<unsigned char>(utf8[i]);
		if (c < 0x80) {
			out += char(c);
			++i;
			continue;
		}
		// Length of the sequence from its lead byte; a stray continuation byte counts as one.
		const int len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
		unsigned cp = (len == 2) ? (c & 0x1Fu) : (len == 3) ? (c & 0x0Fu) : (c & 0x07u);
		bool ok = len > 1 && i + size_t(len) <= utf8.size();
		for (int k = 1; ok && k < len; ++k) {
			const unsigned char t = static_cast<unsigned char>(utf8[i + size_t(k)]);
			ok = (t & 0xC0u) == 0x80u;
			cp = (cp << 6) | (t & 0x3Fu);
		}
		out += (ok && cp <= 0xFF) ? char(cp) : '?';
		i += ok ? size_t(len) : 1;
	}
	return out;
}
