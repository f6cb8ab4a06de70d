#pragma once
// Helpers shared by the library tests: parsing fixture text, capturing log lines and a
// throw-away folder.

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "common/xml/XmlNode.h"

namespace library_test {

// Parses the text into a new root; fails the test when it does not parse.
std::unique_ptr<common::XmlNode> ParseXml(const std::wstring& text);

// Writes the fixture text as an encoded document, as the program stores it.
void SaveDocument(const std::wstring& path, const std::wstring& text);
// Reads an encoded document back; fails the test when it does not load.
std::unique_ptr<common::XmlNode> LoadDocument(const std::wstring& path);

// Creates the file (and its folders) at a path formed as the program forms paths.
void WriteFileAt(const std::wstring& path, const std::string& bytes = "font");

// The value of the first element reached by following the names (any letter case), or
// "<missing>" when a step is not there.
std::wstring ValueAt(const common::XmlNode& root, const std::vector<std::wstring>& path);
// The FONTFILE elements of a catalogue or package document, in document order.
std::vector<common::XmlNode*> FontFiles(const common::XmlNode& root);

// Collects WriteLog lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::wstring>& Lines() const;
    bool Contains(const std::wstring& line) const;
};

// A new empty folder, removed with its contents at the end.
using TempFolder = ::ScratchFolder;

}  // namespace library_test
