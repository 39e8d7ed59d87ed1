/*
 * Finds elements in a TinyXML tree by name, copies attribute texts out of it, and interprets such
 * texts as truth values or times. Returned nodes still belong to the caller's document and die
 * with it, while attribute text lives on in the caller's string. No state is kept between calls.
 */
#include "core/xml_helpers.h"

#include <cstdarg>
#include <cstring>

#include <tinyxml.h>

#include "core/utilities.h"

// Must itself have the shape TimestampDigits accepts: otherwise its digits are empty and
// CheckTimestamp calls every well-formed time later.
const char kBuildTime[] = "2007-02-06 21:20:00";

/// The first child element of node with that name, or null.
static TiXmlNode* FirstChildNamed(TiXmlNode* node, const char* name) {
	for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
		// The type test comes first because a comment's or text node's Value is its content, which
		// could equal the name.
		if (child->Type() == TiXmlNode::TINYXML_ELEMENT && std::strcmp(child->Value(), name) == 0) return child;
	}
	return nullptr;
}

TiXmlNode* XmlFindNode(TiXmlDocument* doc, const char* root, ...) {
	if (!doc || !root) return nullptr;
	TiXmlNode* node = doc->RootElement();
	if (!node || std::strcmp(node->Value(), root) != 0) return nullptr;
	va_list names;
	va_start(names, root);
	// A missing name makes node null and ends the walk early, still passing va_end.
	for (const char* name = va_arg(names, const char*); name && node; name = va_arg(names, const char*)) {
		node = FirstChildNamed(node, name);
	}
	va_end(names);
	return node;
}

TiXmlNode* XmlFirstChild(TiXmlNode* node) {
	return node ? node->FirstChild() : nullptr;
}

TiXmlNode* XmlNextSibling(TiXmlNode* node) {
	return node ? node->NextSibling() : nullptr;
}

TiXmlNode* XmlGetAttribute(TiXmlNode* node, std::string& out, int kind, const char* name) {
	out.clear();
	if (!node || kind != XML_ATTRIBUTE || !name) return nullptr;
	TiXmlElement* element = node->ToElement();
	const char* value = element ? element->Attribute(name) : nullptr;
	if (!value) return nullptr;
	out = value;
	return node;
}

int XmlClearData(std::string& out, TiXmlNode*) {
	out.clear();
	return 0;
}

bool StringToBool(const std::string& text) {
	// Empty or blank text also lands here and reads as 0, so false; "0.5" stops at the point and
	// is false too.
	if (text.find_first_not_of(" 01234567890,.+-") == std::string::npos) {
		return ParseInt(text.c_str()) != 0;
	}
	const size_t first = text.find_first_not_of(' ');
	const char c = text[first];
	return !(c == 'f' || c == 'F' || c == 'n' || c == 'N');
}

/// The 14 digits of a well-formed time text, or an empty string.
static std::string TimestampDigits(const std::string& text) {
	static const char kShape[] = "dddd-dd-dd dd:dd:dd";
	if (text.size() != sizeof(kShape) - 1) return std::string();
	std::string digits;
	for (size_t i = 0; i < text.size(); ++i) {
		const unsigned char c = static_cast<unsigned char>(text[i]);
		if (kShape[i] == 'd') {
			if (c < '0' || c > '9') return std::string();
			digits += char(c);
		} else if (c != static_cast<unsigned char>(kShape[i])) {
			return std::string();
		}
	}
	return digits;
}

int CheckTimestamp(const std::string& text) {
	const std::string digits = TimestampDigits(text);
	if (digits.empty()) return -1;
	// Fixed-width digits run from year to second, so text order is time order: 20070206212001
	// against 20070206212000 gives 1.
	const int order = digits.compare(TimestampDigits(kBuildTime));
	return order < 0 ? 0 : order > 0 ? 1 : 2;
}
