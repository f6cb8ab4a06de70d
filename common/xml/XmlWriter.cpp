// GetXml: the node and its subtree as text, one node per line and tab-indented when asked.
// Written with an explicit stack, so that a deep tree cannot exhaust the call stack. A first
// pass measures the text, so that the output buffer is allocated once. WriteXmlPieces: the same
// writer handing its text out in pieces.

#include <optional>
#include <vector>

#include "common/xml/XmlEntityCodec.h"
#include "common/xml/XmlNode.h"
#include "common/xml/XmlPieces.h"
#include "common/xml/XmlTextScan.h"

namespace common {

namespace {

class LengthSink {
public:
    void Append(std::wstring_view text) { length_ += text.size(); }
    void Append(wchar_t) { ++length_; }
    void Repeat(std::size_t count, wchar_t) { length_ += count; }
    void Encoded(std::wstring_view text, const XmlEntityEncoder& encoder) { length_ += encoder.EncodedLength(text); }
    std::size_t Length() const { return length_; }
    bool Ok() const { return true; }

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
    bool Ok() const { return true; }

private:
    std::wstring& out_;
};

// Collects the text in one buffer and hands it out in pieces of one size as they fill.
class PieceSink {
public:
    PieceSink(std::size_t pieceUnits, const XmlPieceSink& sink) : piece_(pieceUnits > 0 ? pieceUnits : 1), sink_(sink) {
        buffer_.reserve(2 * piece_);
    }
    void Append(std::wstring_view text) {
        buffer_.append(text);
        HandOut();
    }
    void Append(wchar_t c) {
        buffer_ += c;
        HandOut();
    }
    void Repeat(std::size_t count, wchar_t c) {
        buffer_.append(count, c);
        HandOut();
    }
    void Encoded(std::wstring_view text, const XmlEntityEncoder& encoder) {
        encoder.Append(text, buffer_);
        HandOut();
    }
    bool Ok() const { return ok_; }
    // The rest, once the writer has ended; true when the sink took every piece.
    bool Finish() {
        if (ok_ && !buffer_.empty()) ok_ = sink_(buffer_);
        buffer_.clear();
        return ok_;
    }

private:
    void HandOut() {
        if (buffer_.size() < piece_) return;
        std::size_t start = 0;
        for (; ok_ && buffer_.size() - start >= piece_; start += piece_)
            ok_ = sink_(std::wstring_view(buffer_).substr(start, piece_));
        if (ok_) {
            buffer_.erase(0, start);
        } else {
            buffer_.clear();
        }
    }

    std::size_t piece_;
    const XmlPieceSink& sink_;
    std::wstring buffer_;
    bool ok_ = true;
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
        while (!open.empty() && out_.Ok()) {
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

// The encoder the options ask for, made in `storage`; null when values are written as they are.
const XmlEntityEncoder* EncoderFor(const XmlWriteOptions& options, std::optional<XmlEntityEncoder>& storage) {
    const XmlEntityTable* table = options.encodeEntities ? options.entities : nullptr;
    if (table == nullptr && options.escapeChar == 0) return nullptr;
    return &storage.emplace(table, options.escapeChar);
}

}  // namespace

bool WriteXmlPieces(const XmlNode& node, XmlWriteOptions& options, std::size_t pieceUnits, const XmlPieceSink& sink) {
    std::optional<XmlEntityEncoder> encoder;
    const XmlEntityEncoder* encoding = EncoderFor(options, encoder);
    PieceSink pieces(pieceUnits, sink);
    XmlWriter<PieceSink>(options, encoding, pieces).Write(node);
    return pieces.Finish();
}

std::wstring XmlNode::GetXml(XmlWriteOptions& options) const {
    std::optional<XmlEntityEncoder> encoder;
    const XmlEntityEncoder* encoding = EncoderFor(options, encoder);

    LengthSink length;
    XmlWriter<LengthSink>(options, encoding, length).Write(*this);
    std::wstring out;
    out.reserve(length.Length());
    TextSink text(out);
    XmlWriter<TextSink>(options, encoding, text).Write(*this);
    return out;
}

}  // namespace common
