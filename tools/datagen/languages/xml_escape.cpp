/*
 * Replaces markup characters in one pass over the input, so an ampersand it adds is never escaped
 * again.
 */
#include "languages/xml_escape.h"

std::string EscapeXml(const std::string& text) {
	std::string out;
	out.reserve(text.size());
	for (const char c : text) {
		switch (c) {
		case '&': out += "&amp;"; break;
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '"': out += "&quot;"; break;
		default: out += c;
		}
	}
	return out;
}
