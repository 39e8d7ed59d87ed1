#pragma once
// Small helpers shared by every reader of the game's XML files. Each tolerates a null node
// and then gives null with an empty out string, so callers chain them and test only the end.

#include <string>

class TiXmlDocument;
class TiXmlNode;

/// Node kinds the reading helpers understand (TinyXML's numbers for comment and text).
enum XmlNodeKind {
	XML_COMMENT = 2,
	XML_TEXT = 4,
	XML_ATTRIBUTE = 7,
};

/// Walks from the document's root element, which must be named root, down the given
/// element names (the first child of each name); the list ends with a null name.
TiXmlNode* XmlFindNode(TiXmlDocument* doc, const char* root, ...);
/// The node's first child, or null.
TiXmlNode* XmlFirstChild(TiXmlNode* node);
/// The node's next sibling, or null.
TiXmlNode* XmlNextSibling(TiXmlNode* node);
/// Reads the named attribute of an element (kind 7) into out; the node on success, else null.
/// out is cleared first in every case.
TiXmlNode* XmlGetAttribute(TiXmlNode* node, std::string& out, int kind, const char* name);
/// Clears out and does nothing else (the language check's author text stays empty).
int XmlClearData(std::string& out, TiXmlNode* node);

/// The one reader of truth values in the game's files: a numeric text is true when its
/// integer is not 0; otherwise the first non-blank letter f, F, n or N means false.
bool StringToBool(const std::string& text);
/// Compares "YYYY-MM-DD hh:mm:ss" with the build time: -1 malformed, 0 earlier, 1 later,
/// 2 equal.
int CheckTimestamp(const std::string& text);

/// The build time of this program, the reference of CheckTimestamp.
extern const char kBuildTime[];
