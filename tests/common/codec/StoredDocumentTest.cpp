#include "common/codec/StoredDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "common/codec/SymbolCodec.h"
#include "common/io/FileSystem.h"
#include "common/io/WriteFault.h"
#include "common/log/Log.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using common::Encode;
using common::EncodeName;
using common::EncodedSize;
using common::JoinPath;
using common::LoadEncodedText;
using common::ReadWholeFile;
using common::ScopedWriteFault;
using common::SetLogSink;
using common::WideToCp949;
using common::WriteFileAtomic;
using common::XML_Load;
using common::XML_Load_Plain;
using common::XML_Save;
using common::XmlAttr;
using common::XmlGetChildValue;
using common::XmlNode;
using common::kPaddingSymbol;
using common::kSymbolTable;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A static inside a function is built on first use, and the sink, a plain function, can reach it.
// It lasts for the whole run, so SetUp has to empty it.
std::vector<std::wstring>& LoggedLines() {
    static std::vector<std::wstring> lines;
    return lines;
}

void CaptureLine(std::wstring_view message) { LoggedLines().emplace_back(message); }

// The test framework makes a new fixture object for each test, so each has its own scratch folder.
// The log sink is shared by the process and is therefore set and removed around each test.
class StoredDocument : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptied before the sink is set, so a test sees only its own lines.
        LoggedLines().clear();
        SetLogSink(&CaptureLine);
    }
    void TearDown() override { SetLogSink(nullptr); }

    // A small library document; `extra` goes into a value to show what the code page does to it.
    static void FillDocument(XmlNode& root, const std::wstring& extra) {
        root.name = L"PackageList";
        XmlNode* package = root.AppendChild(L"PACKAGE", L"");
        package->AppendChild(L"PACKAGENAME", L"나눔 글꼴 " + extra);
        package->AppendChild(L"FILENAME", L"NanumGothic.ttf");
        package->AppendChild(L"ACTIVE", L"1");
    }

    // Writes no file: this is the XML of a tree in memory, used as the expected text or as input
    // for the encoder.
    static std::wstring SavedXml(const std::wstring& extra) {
        XmlNode root;
        FillDocument(root, extra);
        return root.GetXml();
    }

    // Loads into a fresh node, so nothing left from an earlier load can make the comparison
    // succeed.
    static std::wstring LoadedXml(const std::wstring& path) {
        XmlNode root;
        EXPECT_TRUE(XML_Load(path, root));
        return root.GetXml();
    }

    // Makes a stored file by hand from bytes already in the code page, which lets a test store
    // text that XML_Save would not produce.
    static std::string EncodedFile(std::string_view plain) {
        std::string symbols;
        EXPECT_TRUE(Encode(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(), symbols));
        return std::string(symbols.c_str(), symbols.size() + 1);
    }

    ScratchFolder folder_;
};

TEST_F(StoredDocument, SavedDocumentLoadsBackTheSameTree) {
    const std::wstring path = folder_.File(L"Package.dat");
    XmlNode root;
    // These three characters have a meaning of their own in XML, so they come back unchanged only
    // if writer and reader agree on the escapes.
    FillDocument(root, L"&<\"");
    ASSERT_TRUE(XML_Save(path, root));
    EXPECT_EQ(LoadedXml(path), root.GetXml());
    EXPECT_THAT(LoggedLines(), IsEmpty());
}

// Values the reader would take apart if the writer did not protect its escape character: a
// trailing backslash used to escape the "<" of the closing tag, and the whole document was lost.
TEST_F(StoredDocument, ValuesWithBackslashesQuotesAndReferencesSurviveASaveAndLoad) {
    // The list covers a backslash at the end, alone, doubled, before an escaped character and
    // before quotes, as well as text that already looks like a reference and must not be decoded
    // once too often.
    const wchar_t* values[] = {
        L"C:\\Fonts\\",
        L"\\",
        L"\\\\",
        L"\\<",
        L"a\\&lt;b",
        L"C:\\Program Files\\Glyphard\\GH\\TTE\\3f2a.tmp",
        L"\\\\server\\share\\나눔고딕.ttf",
        L"say \\\"hi\\\" and \\'bye\\'",
        L"'\"&amp;\\",
    };
    const std::wstring path = folder_.File(L"Package.dat");
    for (const wchar_t* value : values) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(value)));
        XmlNode root;
        root.name = L"PackageList";
        XmlNode* element = root.AppendChild(L"InstallPath", value);
        // The same value is stored as an attribute too, where a quote could end it too early.
        element->attributes.push_back(std::make_unique<XmlAttr>(XmlAttr{L"path", value, element}));
        // A sibling after the value shows that the reader found the closing tag. Had the value
        // swallowed it, the child count or this text would be wrong.
        root.AppendChild(L"After", L"next");
        ASSERT_TRUE(XML_Save(path, root));

        XmlNode loaded;
        ASSERT_TRUE(XML_Load(path, loaded));
        ASSERT_EQ(loaded.GetChildCount(), 2u);
        EXPECT_EQ(XmlGetChildValue(&loaded, L"InstallPath"), value);
        ASSERT_EQ(loaded.children[0]->attributes.size(), 1u);
        EXPECT_EQ(loaded.children[0]->attributes[0]->value, value);
        EXPECT_EQ(XmlGetChildValue(&loaded, L"After"), L"next");
    }
    EXPECT_THAT(LoggedLines(), IsEmpty());
}

TEST_F(StoredDocument, FileHoldsOnlySymbolsAndEndsWithOneNul) {
    const std::wstring path = folder_.File(L"Package.dat");
    XmlNode root;
    FillDocument(root, L"");
    ASSERT_TRUE(XML_Save(path, root));
    std::string file;
    ASSERT_TRUE(ReadWholeFile(path, file));
    const std::string text = WideToCp949(root.GetXml());
    // EncodedSize counts the closing NUL as well, so it is compared with the whole file and not
    // with the symbols alone.
    ASSERT_EQ(file.size(), EncodedSize(text.size()));
    EXPECT_EQ(file.back(), '\0');
    const std::string symbols = file.substr(0, file.size() - 1);
    EXPECT_TRUE(std::all_of(symbols.begin(), symbols.end(), [](char c) {
        // The test for NUL is needed because strchr also finds a string's terminator; without it a
        // NUL among the symbols would pass.
        return c == kPaddingSymbol || (c != '\0' && std::strchr(kSymbolTable, c) != nullptr);
    }));
    EXPECT_EQ(file, EncodedFile(text));
}

TEST_F(StoredDocument, CharacterTheCodePageLacksReadsBackAsItsDefaultCharacter) {
    const std::wstring path = folder_.File(L"user.info");
    XmlNode root;
    // The space after 00E9 ends the hex escape. The ideograph 4E00 is in the code page and serves
    // as the counterpart that must stay as it is.
    FillDocument(root, L"caf\x00E9 \x4E00");
    ASSERT_TRUE(XML_Save(path, root));
    // Only the accented letter is lost and becomes a question mark; the characters around it are
    // unchanged.
    EXPECT_EQ(LoadedXml(path), SavedXml(L"caf? \x4E00"));
}

TEST_F(StoredDocument, SaveReplacesTheDocument) {
    const std::wstring path = folder_.File(L"Package.dat");
    XmlNode first;
    // The first document is the longer one, so any of its bytes left behind the second would show
    // up.
    FillDocument(first, L"first version, somewhat longer than the second");
    ASSERT_TRUE(XML_Save(path, first));
    XmlNode second;
    FillDocument(second, L"2");
    ASSERT_TRUE(XML_Save(path, second));
    EXPECT_EQ(LoadedXml(path), second.GetXml());
    // The folder holds just the document, so a finished save leaves no temporary file beside it.
    EXPECT_THAT(folder_.Names(), ElementsAre(L"Package.dat"));
}

TEST_F(StoredDocument, InterruptedSaveLeavesThePreviousDocumentLoadable) {
    const std::wstring path = folder_.File(L"Package.dat");
    XmlNode previous;
    FillDocument(previous, L"previous");
    ASSERT_TRUE(XML_Save(path, previous));
    XmlNode next;
    FillDocument(next, L"next");
    // The save is cut off before the first byte, after 17 bytes and after 100. The file is longer
    // than that, so each of the three saves fails.
    for (std::size_t failAfter : {std::size_t{0}, std::size_t{17}, std::size_t{100}}) {
        SCOPED_TRACE(failAfter);
        // Cleared for each round, because the check below expects exactly one line.
        LoggedLines().clear();
        {
            // The fault lasts only for this block, so it is gone before the document is loaded
            // again.
            ScopedWriteFault fault(failAfter);
            EXPECT_FALSE(XML_Save(path, next));
        }
        EXPECT_THAT(LoggedLines(), ElementsAre(L"[XML_Save][ERROR] " + path + L" write error\n"));
        // The old document still loads in full, so a failed save must not have touched it.
        EXPECT_EQ(LoadedXml(path), previous.GetXml());
        EXPECT_THAT(folder_.Names(), ElementsAre(L"Package.dat"));
    }
}

// The save does not create the folder. It fails with the same log line as a broken write.
TEST_F(StoredDocument, SaveIntoAMissingFolderFailsAndLogs) {
    const std::wstring path = JoinPath(folder_.File(L"missing"), L"Package.dat");
    XmlNode root;
    FillDocument(root, L"");
    EXPECT_FALSE(XML_Save(path, root));
    EXPECT_THAT(LoggedLines(), ElementsAre(L"[XML_Save][ERROR] " + path + L" write error\n"));
}

// Each loader takes one form only: XML_Load wants symbols and XML_Load_Plain wants text. Given the
// other form they fail rather than switch.
TEST_F(StoredDocument, WrongFormFailsToParseAndLogs) {
    const std::string plain = WideToCp949(SavedXml(L""));
    const std::wstring plainPath = folder_.File(L"plain.xml");
    const std::wstring encodedPath = folder_.File(L"encoded.dat");
    const std::wstring emptyPath = folder_.File(L"empty.dat");
    ASSERT_TRUE(WriteFileAtomic(plainPath, plain));
    ASSERT_TRUE(WriteFileAtomic(encodedPath, EncodedFile(plain)));
    // A single NUL with no symbols before it: the file exists but holds no document, and that
    // counts as a failure to be logged.
    ASSERT_TRUE(WriteFileAtomic(emptyPath, std::string(1, '\0')));

    // One node serves all three loads, since each of them is expected to fail.
    XmlNode root;
    EXPECT_FALSE(XML_Load(plainPath, root));
    EXPECT_FALSE(XML_Load_Plain(encodedPath, root));
    EXPECT_FALSE(XML_Load(emptyPath, root));
    // One line per failed load, in the order of the calls, naming the loader and the path.
    EXPECT_THAT(LoggedLines(), ElementsAre(L"[XML_Load]Data 파일 읽기 실패 (" + plainPath + L")",
                                           L"[XML_Load_Plain]Data 파일 읽기 실패 (" + encodedPath + L")",
                                           L"[XML_Load]Data 파일 읽기 실패 (" + emptyPath + L")"));
}

// Unlike a file that can't be parsed, a file that isn't there returns false without a log line, so
// the caller has only the return value to go by.
TEST_F(StoredDocument, MissingFileIsASilentFailure) {
    XmlNode root;
    EXPECT_FALSE(XML_Load(folder_.File(L"missing.dat"), root));
    EXPECT_FALSE(XML_Load_Plain(folder_.File(L"missing.xml"), root));
    EXPECT_THAT(LoggedLines(), IsEmpty());
}

// The parser's options remember the first error of the process; a later good load must not
// be taken for a failure because of it.
TEST_F(StoredDocument, LoadSucceedsAfterAnEarlierFailure) {
    const std::wstring broken = folder_.File(L"broken.dat");
    const std::wstring good = folder_.File(L"good.dat");
    // The symbols themselves are good here; it is the XML that fails, because B is still open when
    // A is closed.
    ASSERT_TRUE(WriteFileAtomic(broken, EncodedFile("<A><B></A>")));
    XmlNode document;
    FillDocument(document, L"");
    ASSERT_TRUE(XML_Save(good, document));

    XmlNode root;
    EXPECT_FALSE(XML_Load(broken, root));
    // This load must succeed in the same process after the failure above, so a loader has to judge
    // its own result and not a remembered error.
    EXPECT_EQ(LoadedXml(good), document.GetXml());
}

TEST_F(StoredDocument, PlainFileInCp949Loads) {
    // The length 6 is given for the tail because a string made from the pointer alone would stop
    // at its leading NUL and add nothing.
    const std::wstring path = folder_.File(L"Scribpad.xml");
    // Anything after a NUL is not part of the document.
    ASSERT_TRUE(WriteFileAtomic(path, WideToCp949(SavedXml(L"한글")) + std::string("\0<junk", 6)));
    XmlNode root;
    ASSERT_TRUE(XML_Load_Plain(path, root));
    EXPECT_EQ(root.GetXml(), SavedXml(L"한글"));
}

TEST_F(StoredDocument, EncodedTextInMemoryLoadsDespiteLineBreaks) {
    const std::wstring xml = SavedXml(L"응답");
    const std::string file = EncodedFile(WideToCp949(xml));
    std::wstring text;
    // The bound i + 1 leaves out the file's closing NUL, so the text holds symbols and line breaks
    // only.
    for (std::size_t i = 0; i + 1 < file.size(); ++i) {
        // A break comes before symbols 60, 120 and so on, but not before the first. The reader has
        // to skip both characters of each break.
        if (i > 0 && i % 60 == 0) text += L"\r\n";
        text += static_cast<wchar_t>(file[i]);
    }
    XmlNode root;
    ASSERT_TRUE(LoadEncodedText(text, root));
    EXPECT_EQ(root.GetXml(), xml);

    XmlNode other;
    // Empty text is a failure, not an empty document. These failures are not logged, unlike those
    // of a file that can't be parsed.
    EXPECT_FALSE(LoadEncodedText(L"", other));
    EXPECT_FALSE(LoadEncodedText(L"<RESULT>OK</RESULT>", other));  // plain text is not an answer
    EXPECT_THAT(LoggedLines(), IsEmpty());
}

// The result is used as a name, so it has no closing NUL, and an empty name stays empty.
TEST_F(StoredDocument, EncodeNameGivesTheSymbolsWithoutNul) {
    EXPECT_EQ(EncodeName(L""), L"");
    // Three bytes become four symbols with nothing left over.
    EXPECT_EQ(EncodeName(L"Man"), L"JM5k");
    // Fifteen bytes make five full groups, so the result has 20 symbols and needs no padding.
    EXPECT_EQ(EncodeName(L"NanumGothic.ttf"), L"Jc5kTMr7RtHeQMCkT7Hc");
#ifndef _WIN32
    // One Korean character is two bytes in this code page. They fill three symbols, and the fourth
    // completes the group.
    EXPECT_EQ(EncodeName(L"가"), L"iA4_");  // the host's ANSI code page is 949
#endif
}

}  // namespace
