#pragma once
// The game's own texts in English and German: one entry per key the game looks up.

#include <vector>

/// One text: the key "Text~" + sub + "~" + name, its English and its German wording
/// (German written in UTF-8 here and turned into ISO-8859-1 when the file is written).
struct LangText {
	const char* sub;
	const char* name;
	const char* eng;
	const char* ger;
};

/// Every Text key, grouped by sub-section in the order the files list them.
const std::vector<LangText>& LangTexts();
