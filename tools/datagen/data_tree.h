#pragma once
// The output folder of the generator: every file of the data tree is written through
// this object, so the tree knows what it promised and can check it afterwards.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class DataTree {
public:
	explicit DataTree(const std::string& root);

	/// Writes one file below the root (folders are made as needed); rel_path uses '/'.
	/// Records the path as promised; false and a message on stderr when the write fails.
	bool WriteBytes(const std::string& rel_path, const std::vector<uint8_t>& bytes);
	bool WriteText(const std::string& rel_path, const std::string& text);
	/// Makes an (empty) folder that the game expects, such as "saves".
	bool MakeFolder(const std::string& rel_path);

	/// True when every promised file exists, is a regular file and is not empty.
	bool CheckPromised() const;

	const std::string& Root() const { return root; }
	std::vector<std::string> Promised() const;

private:
	std::string root;
	mutable std::mutex lock; ///< the parts of the tree are generated on several threads
	std::vector<std::string> promised;
};
