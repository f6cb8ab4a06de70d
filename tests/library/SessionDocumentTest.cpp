// The sign-in record in the account's catalogue document: reading it back for an offline
// sign-in, the protected secrets (older plain values accepted and protected by the next save,
// values another user protected left alone),
// and the online catalogue load with its download, refresh, session elements and fallbacks.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPiece.h"
#include "Glyphard/library/SessionSecrets.h"
#include "common/text/TextConversion.h"

using glyphard::library::CPiece;
using glyphard::library::CatalogueDownload;
using glyphard::library::ISecretProtector;
using glyphard::library::LoginInfo;
using glyphard::library::SaveOutcome;
using glyphard::library::_FontInfo;

using common::FileExists;
using common::ReadWholeFile;
using common::WideToCp949;
using common::WriteFileAtomic;
using common::XmlNode;

using library_test::FontFiles;
using library_test::LoadDocument;
using library_test::LogCapture;
using library_test::SaveDocument;
using library_test::TempFolder;
using library_test::ValueAt;

namespace {

// A reversible stand-in for the system's protection: "P:" and the code units in hexadecimal.
class HexProtector : public ISecretProtector {
public:
    // Writes four hexadecimal digits for each character, highest first: g is 0x67 and gives
    // "0067", so "gly" becomes "P:0067006c0079". Only the low 16 bits are kept, which is enough
    // for the fixtures.
    bool Protect(std::wstring_view plain, std::wstring& stored) override {
        static constexpr wchar_t kHex[] = L"0123456789abcdef";
        stored = L"P:";
        for (wchar_t c : plain) {
            for (int shift = 12; shift >= 0; shift -= 4) stored.push_back(kHex[(c >> shift) & 0xf]);
        }
        return true;
    }
    bool Unprotect(std::wstring_view stored, std::wstring& plain) override {
        // What follows the prefix must come in groups of four digits. "P:xyz" with three and
        // "P:12345" with five characters are refused here, before the conversion below could throw
        // on a character that is no digit.
        if (stored.substr(0, 2) != L"P:" || (stored.size() - 2) % 4 != 0) return false;
        plain.clear();
        for (std::size_t i = 2; i < stored.size(); i += 4) {
            plain.push_back(static_cast<wchar_t>(std::stoi(std::wstring(stored.substr(i, 4)), nullptr, 16)));
        }
        return true;
    }
    // "P:" with anything after it: a value protected by someone, openable or not.
    bool IsProtectedForm(std::wstring_view stored) override { return stored.substr(0, 2) == L"P:"; }
};

// The elements an earlier sign-in left, with the password "gly" and the session "S1" in the
// protector's form.
const wchar_t kSessionTail[] = LR"(<Password>P:0067006c0079</Password><INDEX>1001</INDEX>
<SESSIONID>P:00530031</SESSIONID><LocalYN>N</LocalYN><MType>1</MType><PopupYN>N</PopupYN><FontsfolderYN>Y</FontsfolderYN>)";

// The catalogue as the service sends it: G/P with two fonts.
std::wstring ServiceCatalogue(const std::wstring& secondVersion = L"1.0") {
    // Both fonts are off, and there is no FAVORITE and no session element. A "1" or "Y" found
    // after a refresh can therefore come only from the saved document.
    return LR"(<hanva><GROUPLIST><GROUP><GroupName>G</GroupName><PACKAGE><PACKAGENAME>P</PACKAGENAME><FONTLIST>
<FONTFILE><ACTIVE>0</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME><VERSION>1.0</VERSION></FONTFILE>
<FONTFILE><ACTIVE>0</ACTIVE><FILENAME>b.otf</FILENAME><FONTNAME>B</FONTNAME><VERSION>)" +
           secondVersion + LR"(</VERSION></FONTFILE>
</FONTLIST></PACKAGE></GROUP></GROUPLIST></hanva>)";
}

// The account's document as an earlier sign-in left it: a.ttf switched on and marked.
std::wstring SavedCatalogue(const std::wstring& sessionTail = kSessionTail) {
    // The session elements follow the closed GROUPLIST, so they are direct children of the root,
    // where the program looks for them.
    return LR"(<hanva><GROUPLIST><GROUP><GroupName>G</GroupName><PACKAGE><PACKAGENAME>P</PACKAGENAME><FONTLIST>
<FONTFILE><ACTIVE>1</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME><VERSION>1.0</VERSION><FAVORITE>Y</FAVORITE></FONTFILE>
<FONTFILE><ACTIVE>0</ACTIVE><FILENAME>b.otf</FILENAME><FONTNAME>B</FONTNAME><VERSION>1.0</VERSION></FONTFILE>
</FONTLIST></PACKAGE></GROUP></GROUPLIST>)" +
           sessionTail + L"</hanva>";
}

// Takes the stored bytes without decoding them, so a comparison also notices a rewrite that left
// the content alike but changed the encoding.
std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// A document's XML text, for looking for secrets in it.
std::wstring DocumentText(const std::wstring& path) {
    auto root = LoadDocument(path);
    return root->GetXml();
}

// The piece is handed a pointer to the protector, so the protector is declared first and destroyed
// after it. No document exists until a test saves one.
struct SessionFixture : ::testing::Test {
    TempFolder folder;
    HexProtector protector;
    CPiece piece;

    void SetUp() override {
        piece.SetProgramFolder(folder.Path());
        piece.SetSecretProtector(&protector);
        piece.m_userId = L"demo";
    }
    std::wstring Document() const { return CPiece::CataloguePath(folder.Path(), L"demo"); }

    // Signed in online as demo with session S1 and password "gly".
    void SignedIn() {
        // The values are given by position, beginning with user id, session, member index and
        // password. Changing the order of the fields in LoginInfo would shift them without a
        // compiler error.
        piece.m_loginInfo = LoginInfo{L"demo", L"S1", L"1001", L"gly", L"N", L"N", L"1", L"Y"};
        piece.m_signedIn = true;
        piece.SetCataloguePath(folder.Path(), L"demo");
    }
    // A download that writes the service's catalogue (plain, code page 949) and records the call.
    CatalogueDownload ServiceAnswer(const std::wstring& text, bool succeed = true) {
        return [this, text, succeed](const std::wstring& url, const std::wstring& path) {
            // The address is noted before the outcome is decided, so a failed download is recorded
            // too. A failure leaves no file behind.
            urls.push_back(url);
            if (!succeed) return false;
            return WriteFileAtomic(path, WideToCp949(text));
        };
    }
    std::wstring DownloadFile() const { return folder.File(L"demo_piece.htm_7"); }

    std::vector<std::wstring> urls;
};

}  // namespace

TEST_F(SessionFixture, LoadUserInfoRevealsTheSecretsAndCopiesTheFlags) {
    SaveDocument(Document(), SavedCatalogue());
    const std::string before = FileBytes(Document());
    LoginInfo info;
    ASSERT_TRUE(piece.LoadUserInfo(info));
    EXPECT_EQ(info.UserId, L"demo");
    // Stored as "P:0067006c0079", so this shows that the value was opened and not just copied.
    EXPECT_EQ(info.Password, L"gly");
    EXPECT_EQ(info.SessionId, L"S1");
    EXPECT_EQ(info.MemberIndex, L"1001");
    EXPECT_EQ(info.LocalYN, L"N");
    EXPECT_EQ(info.MType, L"1");
    EXPECT_EQ(info.PopupYN, L"N");
    EXPECT_EQ(info.FontsfolderYN, L"Y");
    EXPECT_EQ(FileBytes(Document()), before);  // a current document is only read
}

TEST_F(SessionFixture, LoadUserInfoNeedsAUsableIdAndADocument) {
    LoginInfo info;
    EXPECT_FALSE(piece.LoadUserInfo(info));  // no document yet
    SaveDocument(Document(), SavedCatalogue());
    // Ids that are empty or carry a path of their own, such as a parent folder, a subfolder or a
    // drive, must give no record, even though demo's document now exists.
    for (const wchar_t* id : {L"", L"..\\demo", L"sub\\demo", L"C:demo"}) {
        piece.m_userId = id;
        EXPECT_FALSE(piece.LoadUserInfo(info)) << id;
    }
}

// Reading never rewrites the document (it lives in the shared program folder, and another user's
// values must not be touched by a read); the save after the next online sign-in protects them.
TEST_F(SessionFixture, PlainSecretsOfAnOlderDocumentAreAcceptedAndProtectedByTheNextSave) {
    // The values lack the "P:" prefix, which marks them as plain text from before the protection.
    SaveDocument(Document(), SavedCatalogue(
                                 L"<Password>glyphard</Password><INDEX>1001</INDEX><SESSIONID>ABC123</SESSIONID>"
                                 L"<LocalYN>N</LocalYN><MType>1</MType><PopupYN>N</PopupYN><FontsfolderYN>N</FontsfolderYN>"));
    const std::string before = FileBytes(Document());
    LoginInfo info;
    ASSERT_TRUE(piece.LoadUserInfo(info));
    EXPECT_EQ(info.Password, L"glyphard");
    EXPECT_EQ(info.SessionId, L"ABC123");
    EXPECT_EQ(FileBytes(Document()), before);

    // Does what a sign-in would do with the record just read. LoadPiece then writes the session
    // elements from m_loginInfo.
    piece.m_loginInfo = info;
    piece.m_signedIn = true;
    piece.SetCataloguePath(folder.Path(), L"demo");
    ASSERT_TRUE(piece.LoadPiece(L"u", DownloadFile(), ServiceAnswer(ServiceCatalogue())));
    const std::wstring text = DocumentText(Document());
    // The whole text is searched and not just the Password element, so a plain copy left anywhere
    // in the document would be found.
    EXPECT_EQ(text.find(L"glyphard"), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"ABC123"), std::wstring::npos) << text;
    auto saved = LoadDocument(Document());
    // Eight characters give 32 digits: 0067 006c 0079 0070 0068 0061 0072 0064 spell "glyphard".
    EXPECT_EQ(ValueAt(*saved, {L"Password"}), L"P:0067006c007900700068006100720064");
    // The service's answer has no FAVORITE, so the mark was carried over from the saved document.
    EXPECT_EQ(ValueAt(*saved, {L"GROUPLIST", L"GROUP", L"PACKAGE", L"FONTLIST", L"FONTFILE", L"FAVORITE"}), L"Y");
}

TEST_F(SessionFixture, AnOfflineLoadOfAnOlderDocumentSavesItsSecretsProtected) {
    SaveDocument(Document(), SavedCatalogue(L"<Password>glyphard</Password><SESSIONID>ABC123</SESSIONID>"));
    const std::string before = FileBytes(Document());
    // Neither m_loginInfo nor m_signedIn is set, so the secrets that the save protects can come
    // only from the document itself.
    piece.SetCataloguePath(folder.Path(), L"demo");
    ASSERT_TRUE(piece.LoadCatalogueOffline());
    EXPECT_EQ(piece.m_mPieceFontActive.at(L"G.P.a.ttf").ACTIVE, L"1");
    EXPECT_EQ(FileBytes(Document()), before) << "a read rewrote the document";
    ASSERT_EQ(piece.SaveXML(), SaveOutcome::kSaved);
    const std::wstring text = DocumentText(Document());
    EXPECT_EQ(text.find(L"glyphard"), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"ABC123"), std::wstring::npos) << text;
}

// The catalogue document of the shared program folder holds values a second Windows user cannot
// open: they count as nothing saved, and neither a read nor a later save changes them.
TEST_F(SessionFixture, AnotherUsersProtectedValuesAreNoSavedValueAndSurvive) {
    // Has the protected form but cannot be opened. That combination tells a value of another user
    // from an older plain one, which has no prefix.
    const std::wstring foreignPassword = L"P:xyz";  // not one this user can open
    const std::wstring foreignSession = L"P:12345";
    SaveDocument(Document(), SavedCatalogue(L"<Password>" + foreignPassword + L"</Password><SESSIONID>" +
                                            foreignSession + L"</SESSIONID><INDEX>1001</INDEX>"));
    const std::string before = FileBytes(Document());
    LoginInfo info;
    // Values that cannot be opened do not fail the call: the secrets come back empty and the
    // member index is still read.
    ASSERT_TRUE(piece.LoadUserInfo(info));
    EXPECT_EQ(info.Password, L"");
    EXPECT_EQ(info.SessionId, L"");
    EXPECT_EQ(info.MemberIndex, L"1001");
    EXPECT_EQ(FileBytes(Document()), before);

    piece.SetCataloguePath(folder.Path(), L"demo");
    ASSERT_TRUE(piece.LoadCatalogueOffline());
    EXPECT_EQ(FileBytes(Document()), before);
    ASSERT_EQ(piece.SaveXML(), SaveOutcome::kSaved);  // an on/off change of this user
    auto saved = LoadDocument(Document());
    // The text must come back unchanged. Protecting it again would wrap it twice, and writing an
    // empty value would destroy the other user's saved password.
    EXPECT_EQ(ValueAt(*saved, {L"Password"}), foreignPassword);
    EXPECT_EQ(ValueAt(*saved, {L"SESSIONID"}), foreignSession);
}

TEST_F(SessionFixture, AFirstOnlineLoadWritesTheCatalogueWithProtectedSessionElements) {
    SignedIn();
    LogCapture log;
    ASSERT_TRUE(piece.LoadPiece(L"http://service/Piece/?x", DownloadFile(), ServiceAnswer(ServiceCatalogue())));
    EXPECT_EQ(urls, std::vector<std::wstring>{L"http://service/Piece/?x"});
    // The download holds the service's plain answer and serves only as a step towards the
    // account's own document.
    EXPECT_FALSE(FileExists(DownloadFile()));  // read, then deleted
    EXPECT_TRUE(log.Contains(L"LoadPiece()-ID.info 파일 새로 생성"));
    EXPECT_EQ(piece.m_mPieceFontActive.size(), 2u);

    auto saved = LoadDocument(Document());
    std::vector<std::wstring> tail;
    for (const auto& child : saved->children) tail.push_back(child->name);
    // The service sends only the GROUPLIST; the seven session elements are added behind it in this
    // order.
    EXPECT_EQ(tail, (std::vector<std::wstring>{L"GROUPLIST", L"Password", L"INDEX", L"SESSIONID", L"LocalYN", L"MType",
                                               L"PopupYN", L"FontsfolderYN"}));
    EXPECT_EQ(ValueAt(*saved, {L"Password"}), L"P:0067006c0079");
    EXPECT_EQ(ValueAt(*saved, {L"SESSIONID"}), L"P:00530031");
    EXPECT_EQ(ValueAt(*saved, {L"INDEX"}), L"1001");
    EXPECT_EQ(ValueAt(*saved, {L"FontsfolderYN"}), L"Y");
}

TEST_F(SessionFixture, ARefreshedCatalogueKeepsActiveAndFavoriteAndHasOneSetOfSessionElements) {
    SaveDocument(Document(), SavedCatalogue());
    SignedIn();
    ASSERT_TRUE(piece.LoadPiece(L"u", DownloadFile(), ServiceAnswer(ServiceCatalogue())));
    // The service sent "0" for this font, so the user's own choice wins over the downloaded flag.
    EXPECT_EQ(piece.m_mPieceFontActive.at(L"G.P.a.ttf").ACTIVE, L"1");
    EXPECT_EQ(piece.m_mPieceFontActive.at(L"G.P.a.ttf").FAVORITE, L"Y");
    EXPECT_EQ(piece.m_mPieceFontActive.at(L"G.P.b.otf").ACTIVE, L"0");

    auto saved = LoadDocument(Document());
    std::vector<XmlNode*> fonts = FontFiles(*saved);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(ValueAt(*fonts[0], {L"ACTIVE"}), L"1");
    EXPECT_EQ(ValueAt(*fonts[0], {L"FAVORITE"}), L"Y");
    int passwords = 0;
    for (const auto& child : saved->children) passwords += child->name == L"Password" ? 1 : 0;
    // The saved document already had a Password and the sign-in brings another. Adding without
    // replacing would give 2.
    EXPECT_EQ(passwords, 1);
}

TEST_F(SessionFixture, WhenTheCatalogueCannotBeDownloadedTheSavedOneIsUsed) {
    SaveDocument(Document(), SavedCatalogue());
    const std::string before = FileBytes(Document());
    struct Case {
        const char* what;
        bool downloads;
        std::wstring answer;
    } cases[] = {
        {"download fails", false, L""},
        {"a proxy's page", true, L"<html><body>Proxy authentication required</body></html>"},
        {"not XML at all", true, L"Service Unavailable"},
    };
    for (const Case& c : cases) {
        SignedIn();
        // Emptied for each case, so the flag checked below must have been read from the saved
        // document in this round.
        piece.m_mPieceFontActive.clear();
        // False says that no new catalogue arrived, not that there is none: the saved one is
        // loaded all the same.
        EXPECT_FALSE(piece.LoadPiece(L"u", DownloadFile(), ServiceAnswer(c.answer, c.downloads))) << c.what;
        EXPECT_EQ(piece.m_mPieceFontActive.at(L"G.P.a.ttf").ACTIVE, L"1") << c.what;
        EXPECT_TRUE(piece.IsCatalogueLoaded()) << c.what;
        EXPECT_EQ(FileBytes(Document()), before) << c.what;
        EXPECT_FALSE(FileExists(DownloadFile())) << c.what;
    }
}

TEST_F(SessionFixture, AnUnreadableSavedDocumentIsNeitherReplacedNorMerged) {
    // Two control bytes and fifteen characters make the 17. The length is given so that the same
    // bytes can be compared below.
    WriteFileAtomic(Document(), std::string("\x01\x02 not a document", 17));
    SignedIn();
    // A marker record: if the two downloaded fonts were put into the map, or the map were cleared,
    // its size would no longer be 1.
    piece.m_mPieceFontActive[L"kept"] = _FontInfo{};
    LogCapture log;
    // The download itself succeeds. The load stops because going on would overwrite a document
    // whose flags and marks could not be read.
    EXPECT_FALSE(piece.LoadPiece(L"u", DownloadFile(), ServiceAnswer(ServiceCatalogue())));
    EXPECT_TRUE(log.Contains(L"[CPiece::LoadPiece] " + Document() + L" Load Fail\n"));
    EXPECT_EQ(FileBytes(Document()), std::string("\x01\x02 not a document", 17));
    EXPECT_EQ(piece.m_mPieceFontActive.size(), 1u);  // keeps what it held
}

TEST_F(SessionFixture, AMissingSessionIsLoggedAndTheCatalogueStillLoads) {
    SignedIn();
    piece.m_loginInfo.SessionId.clear();
    LogCapture log;
    // The missing session is only reported; the fonts of the catalogue do not depend on it.
    EXPECT_TRUE(piece.LoadPiece(L"u", DownloadFile(), ServiceAnswer(ServiceCatalogue())));
    EXPECT_TRUE(log.Contains(L"[Error][CPiece::LoadPiece] 세션 정보 없음!"));
}

TEST_F(SessionFixture, SecretsAreNeverWrittenAsTypedEvenWhenTheyCannotBeProtected) {
    // IsProtectedForm is not overridden, so the interface's own version answers for this
    // protector.
    class RefusingProtector : public ISecretProtector {
        bool Protect(std::wstring_view, std::wstring&) override { return false; }
        bool Unprotect(std::wstring_view, std::wstring&) override { return false; }
    } refusing;
    piece.SetSecretProtector(&refusing);
    SignedIn();
    ASSERT_TRUE(piece.LoadPiece(L"u", DownloadFile(), ServiceAnswer(ServiceCatalogue())));
    auto saved = LoadDocument(Document());
    // Empty and not "<missing>": the element is still written, but without a value, so the secret
    // is lost rather than stored as typed.
    EXPECT_EQ(ValueAt(*saved, {L"Password"}), L"");
    EXPECT_EQ(ValueAt(*saved, {L"SESSIONID"}), L"");
}

TEST_F(SessionFixture, UnloadingTheCatalogueLeavesTheDocument) {
    SaveDocument(Document(), SavedCatalogue());
    piece.SetCataloguePath(folder.Path(), L"demo");
    ASSERT_TRUE(piece.LoadCatalogueOffline());
    piece.UnloadCatalogue();
    EXPECT_FALSE(piece.IsCatalogueLoaded());
    // Unloading empties what is held in memory, while the file stays for the next sign-in.
    EXPECT_TRUE(piece.m_mPieceFontActive.empty());
    EXPECT_TRUE(FileExists(Document()));
}
