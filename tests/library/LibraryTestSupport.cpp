#include "tests/library/LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>


#include "common/codec/StoredDocument.h"
#include "common/xml/ElementName.h"
#include "common/log/Log.h"

using common::ElementNameIs;
using common::SetLogSink;
using common::XML_Load;
using common::XML_Save;
using common::XmlFindChild;
using common::XmlNode;
using common::XmlParseOptions;

namespace fs = std::filesystem;

namespace library_test {

std::unique_ptr<XmlNode> ParseXml(const std::wstring& text) {
    auto root = std::make_unique<XmlNode>();
    XmlParseOptions options;
    // A fatal assertion needs a function that returns void, so this one records the failure and
    // the root is still returned.
    EXPECT_NE(root->Load(text.c_str(), options), nullptr) << "fixture does not parse";
    return root;
}

void SaveDocument(const std::wstring& path, const std::wstring& text) {
    auto root = ParseXml(text);
    ASSERT_TRUE(XML_Save(path, *root));
}

std::unique_ptr<XmlNode> LoadDocument(const std::wstring& path) {
    auto root = std::make_unique<XmlNode>();
    EXPECT_TRUE(XML_Load(path, *root)) << "document does not load";
    return root;
}

void WriteFileAt(const std::wstring& path, const std::string& bytes) {
    std::wstring native = path;
#ifndef _WIN32
    // Elsewhere than on Windows a backslash is an ordinary character, and the folders would become
    // part of one long file name.
    for (wchar_t& c : native) {
        if (c == L'\\') c = L'/';
    }
#endif
    fs::path file(native);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::wstring ValueAt(const XmlNode& root, const std::vector<std::wstring>& path) {
    const XmlNode* node = &root;
    for (const std::wstring& name : path) {
        node = XmlFindChild(node, name);
        if (node == nullptr) return L"<missing>";
    }
    return node->value;
}

namespace {
void CollectFontFiles(const XmlNode& node, std::vector<XmlNode*>& out) {
    for (const auto& child : node.children) {
        if (ElementNameIs(child.get(), L"FONTFILE")) {
            // A FONTFILE that is found is not searched for further ones inside it.
            out.push_back(child.get());
        } else {
            CollectFontFiles(*child, out);
        }
    }
}

std::vector<std::wstring>& CapturedLines() {
    static std::vector<std::wstring> lines;
    return lines;
}

void CaptureSink(std::wstring_view message) { CapturedLines().emplace_back(message); }
}  // namespace

std::vector<XmlNode*> FontFiles(const XmlNode& root) {
    std::vector<XmlNode*> out;
    CollectFontFiles(root, out);
    return out;
}

LogCapture::LogCapture() {
    CapturedLines().clear();
    SetLogSink(&CaptureSink);
}

LogCapture::~LogCapture() {
    // The sink is cleared and not set back to an earlier one.
    SetLogSink(nullptr);
    CapturedLines().clear();
}

const std::vector<std::wstring>& LogCapture::Lines() const { return CapturedLines(); }

bool LogCapture::Contains(const std::wstring& line) const {
    for (const std::wstring& captured : CapturedLines()) {
        // The whole line must match, including a newline at its end.
        if (captured == line) return true;
    }
    return false;
}

}  // namespace library_test
