#pragma once
// Text placed into the language files' XML.

#include <string>

/// Escapes the characters XML reserves, for attribute values and element text alike.
std::string EscapeXml(const std::string& text);
