#include "tools/ghdoc/GhdocCommands.h"

#include <cstdint>
#include <functional>
#include <map>

#include "common/codec/StoredDocument.h"
#include "common/codec/SymbolCodec.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/library/FontRecordReader.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CatalogueRefreshHooks;
using glyphard::library::FontVisitor;
using glyphard::library::ForEachCatalogueFont;
using glyphard::library::ForEachPackageDocumentFont;
using glyphard::library::IFontRetirer;
using glyphard::library::MakeFontKey;
using glyphard::library::RefreshCatalogue;
using glyphard::library::_FontInfo;

using common::Decode;
using common::DefaultParseOptions;
using common::DefaultWriteOptions;
using common::Encode;
using common::ReadWholeFile;
using common::Utf8ToWide;
using common::WideToUtf8;
using common::XML_Load;
using common::XML_Load_Plain;
using common::XML_Save;
using common::XmlNode;

namespace {

// Exit codes: 1 when a command ran and failed, 2 when the arguments fit no command.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

const char kUsage[] =
    "usage: ghdoc xml FILE          parse UTF-8 XML and write it back\n"
    "       ghdoc encode FILE       encode the file's bytes\n"
    "       ghdoc decode FILE       decode an encoded file\n"
    "       ghdoc show FILE         show an encoded document as XML\n"
    "       ghdoc keys FILE         FontKey and ACTIVE of every font of a library document\n"
    "       ghdoc merge OLD NEW OUT refresh the stored catalogue OLD with the service's NEW into OUT\n";

// Starts from a fresh result, so output gathered before the failure is dropped.
GhdocResult Fail(const std::wstring& path, const char* what) {
    GhdocResult result;
    result.exitCode = kFailed;
    result.err = "ghdoc: " + WideToUtf8(path) + ": " + what + "\n";
    return result;
}

// Sets `failure` only when it returns false, so callers can pass their own result and return it at
// once.
bool Read(const std::wstring& path, std::string& bytes, GhdocResult& failure) {
    if (ReadWholeFile(path, bytes)) return true;
    failure = Fail(path, "cannot read the file");
    return false;
}

std::string XmlText(const XmlNode& root) { return WideToUtf8(root.GetXml(DefaultWriteOptions)); }

// Loads an encoded document; the failure names the file.
bool LoadEncoded(const std::wstring& path, XmlNode& root, GhdocResult& failure) {
    // XML_Load opens the path itself; these bytes are read only to tell an unreadable file from
    // one that is readable but does not load.
    std::string bytes;
    if (!Read(path, bytes, failure)) return false;
    if (XML_Load(path, root)) return true;
    failure = Fail(path, "does not load as an encoded document");
    return false;
}

GhdocResult Xml(const std::wstring& path) {
    GhdocResult result;
    std::string bytes;
    if (!Read(path, bytes, result)) return result;
    std::wstring text = Utf8ToWide(bytes);
    XmlNode root;
    // The parser leaves its error in the shared default options, so the code and text are taken
    // from there straight after the call.
    if (root.Load(text.c_str(), DefaultParseOptions) == nullptr) {
        result.exitCode = kFailed;
        // A parse error is this command's answer and goes to standard output, as "error", the code
        // and any text on one line; only the exit code marks it as a failure.
        result.out = "error ";
        result.out += std::to_string(static_cast<int>(DefaultParseOptions.errorCode));
        if (!DefaultParseOptions.errorText.empty()) {
            result.out += ' ';
            result.out += WideToUtf8(DefaultParseOptions.errorText);
        }
        result.out += '\n';
        return result;
    }
    result.out = XmlText(root);
    return result;
}

GhdocResult EncodeFile(const std::wstring& path) {
    GhdocResult result;
    std::string bytes;
    if (!Read(path, bytes, result)) return result;
    std::string symbols;
    if (!Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols)) {
        return Fail(path, "out of memory");
    }
    result.out = symbols;
    // The terminating zero is part of the output: the string's length counts it, so ten symbols
    // give eleven bytes.
    result.out.push_back('\0');
    return result;
}

GhdocResult DecodeFile(const std::wstring& path) {
    GhdocResult result;
    std::string bytes;
    if (!Read(path, bytes, result)) return result;
    // The buffer is as long as the encoded input, and Decode is told that limit; the count it
    // returns then cuts off the unused tail.
    result.out.resize(bytes.size());
    std::size_t written = Decode(std::string_view(bytes), reinterpret_cast<std::uint8_t*>(result.out.data()),
                                 result.out.size());
    result.out.resize(written);
    return result;
}

GhdocResult Show(const std::wstring& path) {
    GhdocResult result;
    XmlNode root;
    if (!LoadEncoded(path, root, result)) return result;
    result.out = XmlText(root);
    return result;
}

GhdocResult Keys(const std::wstring& path) {
    GhdocResult result;
    XmlNode root;
    if (!LoadEncoded(path, root, result)) return result;
    FontVisitor print = [&result](const _FontInfo& record, XmlNode&) {
        result.out += WideToUtf8(MakeFontKey(record)) + "\t" + WideToUtf8(record.ACTIVE) + "\n";
    };
    // Each walk returns false for a document of the other kind, so the catalogue walk runs only
    // when the package walk did not apply. The same visitor serves both and prints key, tab,
    // ACTIVE.
    if (!ForEachPackageDocumentFont(root, print) && !ForEachCatalogueFont(root, print)) {
        return Fail(path, "is neither a package document nor a catalogue");
    }
    return result;
}

// Names the fonts whose local copies a refresh removes; removes nothing itself.
class RetirePrinter : public IFontRetirer {
public:
    explicit RetirePrinter(std::string& out) : out_(out) {}
    void RetireFont(const _FontInfo& font, const std::wstring&) override {
        out_ += "retire " + WideToUtf8(font.FILENAME) + "\n";
    }

private:
    // Refers to the output of Merge's result, which must outlive the printer.
    std::string& out_;
};

// The old catalogue is stored encoded, while the new one is plain as the service sends it. The
// refresh works on the new tree, and that tree is what gets saved; the old file is left as it is
// unless OUT names it.
GhdocResult Merge(const std::wstring& oldPath, const std::wstring& newPath, const std::wstring& outPath) {
    GhdocResult result;
    XmlNode oldRoot;
    if (!LoadEncoded(oldPath, oldRoot, result)) return result;
    std::string bytes;
    if (!Read(newPath, bytes, result)) return result;
    XmlNode newRoot;
    if (!XML_Load_Plain(newPath, newRoot)) return Fail(newPath, "does not load as a plain catalogue");

    RetirePrinter printer(result.out);
    CatalogueRefreshHooks hooks;
    hooks.retirer = &printer;
    RefreshCatalogue(oldRoot, newRoot, hooks);
    // Saved only after the refresh is complete. If this fails, the retire lines are lost with the
    // replaced result.
    if (!XML_Save(outPath, newRoot)) return Fail(outPath, "cannot be written");
    return result;
}

struct Command {
    // How many file names must follow the command's name.
    std::size_t files;
    std::function<GhdocResult(const std::vector<std::wstring>&)> run;
};

// Built on the first call and kept. The functions index the whole argument list, where a[0] is the
// command itself, and do not check its length; RunGhdoc must do so before calling them.
const std::map<std::wstring, Command>& Commands() {
    static const std::map<std::wstring, Command> commands = {
        {L"xml", {1, [](const auto& a) { return Xml(a[1]); }}},
        {L"encode", {1, [](const auto& a) { return EncodeFile(a[1]); }}},
        {L"decode", {1, [](const auto& a) { return DecodeFile(a[1]); }}},
        {L"show", {1, [](const auto& a) { return Show(a[1]); }}},
        {L"keys", {1, [](const auto& a) { return Keys(a[1]); }}},
        {L"merge", {3, [](const auto& a) { return Merge(a[1], a[2], a[3]); }}},
    };
    return commands;
}

}  // namespace

GhdocResult RunGhdoc(const std::vector<std::wstring>& args) {
    if (!args.empty()) {
        auto command = Commands().find(args[0]);
        // The list includes the command's name, hence the one extra: merge takes three files and
        // needs four entries.
        if (command != Commands().end() && args.size() == command->second.files + 1) {
            bool namesGiven = true;
            for (std::size_t i = 1; i < args.size(); ++i) namesGiven = namesGiven && !args[i].empty();
            if (namesGiven) return command->second.run(args);
        }
    }
    // Reached with no arguments, an unknown command, a wrong count or an empty file name.
    GhdocResult usage;
    usage.exitCode = kBadArguments;
    usage.err = kUsage;
    return usage;
}
