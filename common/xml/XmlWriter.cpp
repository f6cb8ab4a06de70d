// GetXml: the node and its subtree as text, one node per line and tab-indented when asked.
// Written with an explicit stack, so that a deep tree cannot exhaust the call stack.

#include <optional>
#include <vector>

#include "XmlEntityCodec.h"
#include "XmlNode.h"
#include "XmlTextScan.h"

namespace {

class XmlWriter {
public:
    XmlWriter(XmlWriteOptions& options, std::wstring& out) : options_(options), out_(out) {
        if (options.encodeEntities && options.entities != nullptr) encoder_.emplace(*options.entities);
    }

    void Write(const XmlNode& root) {
        struct Frame {
            const XmlNode* node;
            std::size_t nextChild;
        };
        std::vector<Frame> open;
        if (Open(root)) open.push_back({&root, 0});
        while (!open.empty()) {
            Frame& frame = open.back();
            if (frame.nextChild < frame.node->children.size()) {
                const XmlNode* child = frame.node->children[frame.nextChild++].get();
                if (child != nullptr && Open(*child)) open.push_back({child, 0});
            } else {
                Finish(*frame.node);
                open.pop_back();
            }
        }
    }

private:
    // Writes the node up to its content; true when the content and closing tag are to follow.
    bool Open(const XmlNode& node) {
        if (options_.newline) LineBreak(options_.indentDepth);
        if (node.kind == XmlNodeKind::Comment) {
            Wrapped(L"<!--", node.value, L"-->");
            return false;
        }
        if (node.kind == XmlNodeKind::Cdata) {
            Wrapped(L"<![CDATA[", node.value, L"]]>");
            return false;
        }
        out_ += L'<';
        out_ += node.name;
        if (!node.attributes.empty()) {
            out_ += L' ';
            for (const auto& attribute : node.attributes) {
                if (!attribute) continue;
                out_ += attribute->name;
                out_ += L'=';
                out_ += options_.quoteChar;
                Text(attribute->value);
                out_ += options_.quoteChar;
                out_ += L' ';
            }
        }
        if (node.children.empty() && node.value.empty()) {
            out_ += L"/>";
            return false;
        }
        out_ += L'>';
        if (IndentsContent(node)) ++options_.indentDepth;
        return true;
    }

    void Finish(const XmlNode& node) {
        const bool indents = IndentsContent(node);
        if (!xml_scan::IsBlank(node.value)) {
            if (indents) LineBreak(options_.indentDepth);
            Text(node.value);
        }
        if (indents) LineBreak(options_.indentDepth - 1);
        out_ += L"</";
        out_ += node.name;
        out_ += L'>';
        if (indents) --options_.indentDepth;
    }

    bool IndentsContent(const XmlNode& node) const { return options_.newline && !node.children.empty(); }

    void LineBreak(int tabs) {
        out_ += L"\r\n";
        if (tabs > 0) out_.append(static_cast<std::size_t>(tabs), L'\t');
    }

    void Wrapped(const wchar_t* before, const std::wstring& text, const wchar_t* after) {
        out_ += before;
        out_ += text;
        out_ += after;
    }

    void Text(const std::wstring& text) {
        if (encoder_) {
            encoder_->Append(text, out_);
        } else {
            out_ += text;
        }
    }

    XmlWriteOptions& options_;
    std::wstring& out_;
    std::optional<XmlEntityEncoder> encoder_;
};

}  // namespace

std::wstring XmlNode::GetXml(XmlWriteOptions& options) const {
    std::wstring out;
    XmlWriter(options, out).Write(*this);
    return out;
}
