// GetXml: the node and its subtree as text, one node per line and tab-indented when asked.
// Written with an explicit stack, so that a deep tree cannot exhaust the call stack. A first
// pass measures the text, so that the output buffer is allocated once.

#include <optional>
#include <vector>

#include "XmlEntityCodec.h"
#include "XmlNode.h"
#include "XmlTextScan.h"

namespace common {

namespace {

class LengthSink {
public:
    void Append(std::wstring_view text) { length_ += text.size(); }
    void Append(wchar_t) { ++length_; }
    void Repeat(std::size_t count, wchar_t) { length_ += count; }
    void Encoded(std::wstring_view text, const XmlEntityEncoder& encoder) { length_ += encoder.EncodedLength(text); }
    std::size_t Length() const { return length_; }

private:
    std::size_t length_ = 0;
};

class TextSink {
public:
    explicit TextSink(std::wstring& out) : out_(out) {}
    void Append(std::wstring_view text) { out_.append(text); }
    void Append(wchar_t c) { out_ += c; }
    void Repeat(std::size_t count, wchar_t c) { out_.append(count, c); }
    void Encoded(std::wstring_view text, const XmlEntityEncoder& encoder) { encoder.Append(text, out_); }

private:
    std::wstring& out_;
};

template <typename Sink>
class XmlWriter {
public:
    // The depth starts from the options' and is the writer's own from there, so that a write that
    // fails half-way leaves the options as they were.
    XmlWriter(const XmlWriteOptions& options, const XmlEntityEncoder* encoder, Sink& out)
        : options_(options), encoder_(encoder), out_(out), depth_(options.indentDepth) {}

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
        if (options_.newline) LineBreak(depth_);
        if (node.kind == XmlNodeKind::Comment) {
            Wrapped(L"<!--", node.value, L"-->");
            return false;
        }
        if (node.kind == XmlNodeKind::Cdata) {
            Wrapped(L"<![CDATA[", node.value, L"]]>");
            return false;
        }
        out_.Append(L'<');
        out_.Append(node.name);
        if (!node.attributes.empty()) {
            out_.Append(L' ');
            for (const auto& attribute : node.attributes) {
                if (!attribute) continue;
                out_.Append(attribute->name);
                out_.Append(L'=');
                out_.Append(options_.quoteChar);
                Text(attribute->value);
                out_.Append(options_.quoteChar);
                out_.Append(L' ');
            }
        }
        if (node.children.empty() && node.value.empty()) {
            out_.Append(L"/>");
            return false;
        }
        out_.Append(L'>');
        if (IndentsContent(node)) ++depth_;
        return true;
    }

    void Finish(const XmlNode& node) {
        const bool indents = IndentsContent(node);
        if (!xml_scan::IsBlank(node.value)) {
            if (indents) LineBreak(depth_);
            Text(node.value);
        }
        if (indents) LineBreak(depth_ - 1);
        out_.Append(L"</");
        out_.Append(node.name);
        out_.Append(L'>');
        if (indents) --depth_;
    }

    bool IndentsContent(const XmlNode& node) const { return options_.newline && !node.children.empty(); }

    void LineBreak(int tabs) {
        out_.Append(L"\r\n");
        if (tabs > 0) out_.Repeat(static_cast<std::size_t>(tabs), L'\t');
    }

    void Wrapped(std::wstring_view before, std::wstring_view text, std::wstring_view after) {
        out_.Append(before);
        out_.Append(text);
        out_.Append(after);
    }

    void Text(std::wstring_view text) {
        if (encoder_ != nullptr) {
            out_.Encoded(text, *encoder_);
        } else {
            out_.Append(text);
        }
    }

    const XmlWriteOptions& options_;
    const XmlEntityEncoder* encoder_;
    Sink& out_;
    int depth_;
};

}  // namespace

std::wstring XmlNode::GetXml(XmlWriteOptions& options) const {
    const XmlEntityTable* table = options.encodeEntities ? options.entities : nullptr;
    std::optional<XmlEntityEncoder> encoder;
    if (table != nullptr || options.escapeChar != 0) encoder.emplace(table, options.escapeChar);
    const XmlEntityEncoder* encoding = encoder ? &*encoder : nullptr;

    LengthSink length;
    XmlWriter<LengthSink>(options, encoding, length).Write(*this);
    std::wstring out;
    out.reserve(length.Length());
    TextSink text(out);
    XmlWriter<TextSink>(options, encoding, text).Write(*this);
    return out;
}

}  // namespace common
