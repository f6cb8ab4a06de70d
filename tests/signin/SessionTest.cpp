// The online session under Wine against the local service: the start-up sequence through the
// real dialog, the catalogue document and its protected secrets, the keep-alive, the sign-out,
// the service's notice and the first-start rule; the protection and the digest themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "tests/signin/SignInTestSupport.h"
#include "tests/support/SystemFontsValue.h"
#include "Glyphard/activation/FontRegistry.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/signin/DpapiProtector.h"
#include "Glyphard/signin/OnlineSession.h"
#include "Glyphard/signin/PasswordDigest.h"
#include "Glyphard/res/resource.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CPiece;
using glyphard::library::_FontInfo;

using glyphard::activation::FontRegistryValueName;

using glyphard::online::GetConnectionState;
using glyphard::online::ServerUnreachable;
using glyphard::online::kConnectionOnline;

using common::AnsiToWide;
using common::FileExists;
using common::WideToAnsi;
using common::XML_Load;
using common::XML_Save;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

namespace {

using glyphard::TheAppState;
using namespace signin_test;

// The digest the password L"glyphard" has to give, as 64 lower-case hex digits. One test compares
// with it and another searches the document and the log for it, so a change of the digest's form
// must be made here too; otherwise that search would look for a text that can no longer appear.
constexpr wchar_t kDigestOfGlyphard[] = L"29ad1dd5d7cf336a86d79f055f50e1fa9ed50f7f4f684c207aafc40e69e07b1d";

// Every FONTFILE of a catalogue document whose FILENAME is `fileName`.
std::vector<XmlNode*> FontFilesNamed(const XmlNode& root, const std::wstring& fileName) {
    // The pointers reach into the tree of `root`, so they hold only while that document lives and
    // its nodes stay in place. The nodes are not const, which lets a caller add children to them
    // and save the same document.
    std::vector<XmlNode*> found;
    const XmlNode* groups = XmlFindChild(&root, L"GROUPLIST");
    // A document without a GROUPLIST gives an empty result, and a loop over it then checks
    // nothing.
    if (groups == nullptr) return found;
    for (const auto& group : groups->children) {
        for (const auto& package : group->children) {
            const XmlNode* list = XmlFindChild(package.get(), L"FONTLIST");
            if (list == nullptr) continue;
            for (const auto& font : list->children) {
                // The search goes on after a match, because the same file name can stand in more
                // than one package.
                if (XmlGetChildValue(font.get(), L"FILENAME") == fileName) found.push_back(font.get());
            }
        }
    }
    return found;
}

TEST(DpapiProtectorTest, ProtectedTextOpensOnlyAsItself) {
    DpapiProtector protector;
    for (const std::wstring& secret : {std::wstring(L"glyphard"), std::wstring(L"한글 암호 \\ & <>")}) {
        std::wstring stored;
        ASSERT_TRUE(protector.Protect(secret, stored));
        EXPECT_EQ(stored.find(secret), std::wstring::npos);
        // Only base64 characters are allowed, so the stored text holds nothing that XML has to
        // escape, even for the second secret with its `&`, `<` and `>`.
        EXPECT_EQ(stored.find_first_not_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::wstring::npos)
            << stored;
        std::wstring opened;
        ASSERT_TRUE(protector.Unprotect(stored, opened));
        EXPECT_EQ(opened, secret);
    }
    // Plain values of an older document are not protected forms.
    for (const wchar_t* plain : {L"glyphard", L"abcd", L"", L"not base64!"}) {
        std::wstring opened;
        // "glyphard" and "abcd" are well-formed base64 themselves, 8 and 4 letters long, so a look
        // at the characters alone would let them through; the refusal has to come from what they
        // decode to. The empty text has to be refused as well.
        EXPECT_FALSE(protector.Unprotect(plain, opened)) << plain;
    }
}

TEST(PasswordDigestTest, Sha256OfTheAnsiBytesAtMost255) {
    EXPECT_EQ(MakePasswordDigest(L"glyphard"), kDigestOfGlyphard);
    // These two lines pin the limit from both sides: 300 letters give the digest of 255, so
    // nothing after the 255th byte counts, and 255 differ from 254, so the 255th still does.
    EXPECT_EQ(MakePasswordDigest(std::wstring(300, L'a')), MakePasswordDigest(std::wstring(255, L'a')));
    EXPECT_NE(MakePasswordDigest(std::wstring(255, L'a')), MakePasswordDigest(std::wstring(254, L'a')));
    // Characters the code page lacks become its replacement character first.
    const std::wstring unconvertible = L"\x4E00\x4E01";
    // The round trip yields the text with its replacements already made. Comparing with that, and
    // not with a fixed digest, keeps the test independent of the machine's code page.
    EXPECT_EQ(MakePasswordDigest(unconvertible), MakePasswordDigest(AnsiToWide(WideToAnsi(unconvertible))));
}

// Runs a real OnlineSession on a FakeHost with a scratch folder of its own. The application state
// and ServerUnreachable belong to the whole process and outlive a test, so SetUp puts both back
// before the session is made.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp also keeps the test body from running, so without a service no
        // test goes on to open a dialog.
        ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
        // This replaces the settings and the profile as a whole. A test that needs another address
        // or cap must therefore set it afterwards, and its change is gone before the next test.
        UseService(ServiceUrl(), host.folder.Path());
        ServerUnreachable = false;
        session = std::make_unique<OnlineSession>(host);
    }

    CPiece& piece() { return host.library.m_piece; }
    std::wstring Document(const std::wstring& id = L"demo") { return CPiece::CataloguePath(host.folder.Path(), id); }

    // InitOnline with the user typing `id` and `password` into the sign-in dialog.
    void SignInThroughTheDialog(const std::wstring& id, const std::wstring& password = L"glyphard") {
        // The script has to exist before InitOnline, which does not return while the modal dialog
        // is open; the script's timer then fires inside the dialog's own loop. The window is asked
        // for anew at each tick because it does not exist yet at this point.
        ModalScript user([&] { return session->LoginDialog().Window(); }, [&](HWND dialog) {
            Type(dialog, IDC_LOGIN_ID, id);
            Type(dialog, IDC_LOGIN_PASSWORD, password);
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_BUTTON, BN_CLICKED), 0);
            // The click was posted, not sent, so the dialog handles it after this callback has
            // returned. Returning true ends the script, so the form is filled in and submitted
            // once.
            return true;
        });
        // True does not mean that someone is signed in: InitOnline also returns it when the user
        // declines the service's notice. Tests that need a session ask IsSignedIn themselves.
        EXPECT_TRUE(session->InitOnline());
        EXPECT_TRUE(user.SawDialog());
        EXPECT_FALSE(user.TimedOut());
    }

    // The session is built on the host, so the host is declared first and is destroyed last.
    FakeHost host;
    std::unique_ptr<OnlineSession> session;
};

TEST_F(SessionTest, AnOnlineSignInWritesTheCatalogueWithItsSecretsProtected) {
    LogCapture log;
    SignInThroughTheDialog(L"demo");
    ASSERT_TRUE(session->IsSignedIn());
    // The veil goes up once and comes down once, in that order.
    EXPECT_EQ(host.veil, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.settingsSaved, 1);
    // Comparing the whole map also shows that no second timer was started. UseService leaves the
    // profile at its defaults, for which the period is 300000 ms, five minutes.
    EXPECT_EQ(host.timers, (std::map<UINT_PTR, UINT>{{OnlineSession::kKeepAliveTimer, 300000u}}));
    EXPECT_EQ(host.progress.title, L"사용자 폰트 리스트를 다운로드 중입니다.");
    EXPECT_TRUE(host.progress.reset);
    EXPECT_TRUE(log.Contains(L"LoadPiece()-ID.info 파일 새로 생성"));
    EXPECT_GT(piece().m_mPieceFontActive.size(), 3u);
    EXPECT_EQ(piece().m_cataloguePath, Document());

    // On disk: the catalogue and the session elements, no secret as it was typed or sent.
    const std::wstring sessionId = piece().m_loginInfo.SessionId;
    XmlNode saved;
    ASSERT_TRUE(XML_Load(Document(), saved));
    ASSERT_NE(XmlFindChild(&saved, L"GROUPLIST"), nullptr);
    const std::wstring text = saved.GetXml();
    for (const std::wstring& secret : {std::wstring(L"glyphard"), std::wstring(kDigestOfGlyphard), sessionId}) {
        // An empty session ID would be found at position 0 and fail here, so the check cannot pass
        // merely because there was no session to hide.
        EXPECT_EQ(text.find(secret), std::wstring::npos) << "in the document";
        for (const std::wstring& line : log.All()) EXPECT_EQ(line.find(secret), std::wstring::npos) << line;
    }
    // A second protector, separate from the one the session used, must be able to open the values,
    // as a later start of the program has to.
    DpapiProtector protector;
    std::wstring password, storedSession;
    ASSERT_TRUE(protector.Unprotect(XmlGetChildValue(&saved, L"Password"), password));
    ASSERT_TRUE(protector.Unprotect(XmlGetChildValue(&saved, L"SESSIONID"), storedSession));
    // What is kept is the password as typed, not its digest, because the offline sign-in compares
    // the typed text with the saved one.
    EXPECT_EQ(password, L"glyphard");
    EXPECT_EQ(storedSession, sessionId);
    // The member index is stored in plain form; the sign-out sends the same 1001 as `memberidx`.
    EXPECT_EQ(XmlGetChildValue(&saved, L"INDEX"), L"1001");
}

TEST_F(SessionTest, KeepAliveMarksTheServiceAndRewritesTheStatus) {
    SignInThroughTheDialog(L"demo");
    ASSERT_TRUE(session->IsSignedIn());
    // The sign-in has written status lines of its own. Without them the comparison below shows
    // that one ping writes exactly one line.
    host.status.clear();
    session->PingTest();
    EXPECT_FALSE(ServerUnreachable.load());
    EXPECT_EQ(host.status, std::vector<std::wstring>{L" demo 님이 로그인 하였습니다."});

    LogCapture log;
    // Only the ping address is changed, and only after the sign-in, so the failure can come from
    // nothing but the keep-alive.
    TheAppState().settings.pingURL = std::wstring(kServiceDown) + L"/ping2/";
    session->PingTest();
    EXPECT_TRUE(ServerUnreachable.load());
    EXPECT_TRUE(log.Contains(L"[CPackage::PingTest] HttpRequest Fail"));
    // A failed ping writes the status line too: one line from the first ping and one from this
    // one.
    EXPECT_EQ(host.status.size(), 2u);
    // Once the service is marked unreachable the connection no longer counts as online, whatever
    // the network itself reports.
    EXPECT_NE(GetConnectionState(), kConnectionOnline);
}

TEST_F(SessionTest, ARefusedCatalogueDownloadLogsItsAddressWithoutTheSession) {
    TheAppState().settings.pieceURL = ServiceUrl() + L"/test/404";
    LogCapture log;
    SignInThroughTheDialog(L"demo");
    // The sign-in stands although the catalogue could not be fetched; the two are separate
    // requests with separate outcomes.
    ASSERT_TRUE(session->IsSignedIn());
    const std::wstring sessionId = piece().m_loginInfo.SessionId;
    // The search of the log below means something only for a session ID that is not empty.
    ASSERT_FALSE(sessionId.empty());
    EXPECT_FALSE(piece().IsCatalogueLoaded());
    EXPECT_TRUE(log.Contains(L"/test/404?sessionid=********&userid=demo"));
    EXPECT_FALSE(log.Contains(sessionId)) << "the log shows the session ID";
}

// A catalogue without end is not downloaded past the cap: the saved catalogue is used, as after
// any failed download, and no part of the answer stays on disk.
TEST_F(SessionTest, AnEndlessCatalogueFailsLikeAFailedDownload) {
    // 1u << 20 is 1048576, the number the log line below must name. A small cap also lets the
    // endless answer be cut off soon.
    TheAppState().settings.answerCap = 1u << 20;
    TheAppState().settings.pieceURL = ServiceUrl() + L"/test/endless/Piece/";
    LogCapture log;
    SignInThroughTheDialog(L"demo");
    ASSERT_TRUE(session->IsSignedIn());
    EXPECT_FALSE(piece().IsCatalogueLoaded());
    EXPECT_TRUE(log.Contains(L"larger than 1048576 bytes"));
    // With an error code the iterator does not throw when the folder is absent but starts at its
    // end, and then there are no leftovers to look for.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(host.library.Folders().downloadFolder, ignored)) {
        // Download files are named like demo_piece.htm_42, with a number at the end, so the check
        // looks for the middle part and not for an extension.
        EXPECT_EQ(entry.path().filename().wstring().find(L"_piece.htm"), std::wstring::npos) << entry.path();
    }
}

TEST_F(SessionTest, SignOutReleasesEveryFontAndForgetsTheCatalogue) {
    SignInThroughTheDialog(L"demo");
    ASSERT_TRUE(session->IsSignedIn());
    // One catalogue font registered, its file fetched from the service's stand-in; its face
    // has a system font's name, whose value in the Fonts key is the system's.
    SystemFontsValue tahoma(L"Tahoma (TrueType)", L"tahoma.ttf");
    // A .ttf file is needed because the value name asserted below ends in "(TrueType)".
    auto trueType = std::find_if(piece().m_mPieceFontActive.begin(), piece().m_mPieceFontActive.end(),
                                 [](const auto& entry) { return entry.second.FILENAME.ends_with(L".ttf"); });
    ASSERT_NE(trueType, piece().m_mPieceFontActive.end());
    trueType->second.FONTNAME = L"Tahoma";
    // The copy is taken after the renaming, so the engine registers the font under the name that
    // collides with the system's.
    const _FontInfo font = trueType->second;
    // Proves that the collision is real. With another value name the last check on `tahoma` would
    // pass without having tested anything.
    ASSERT_EQ(FontRegistryValueName(font.FONTNAME, font.FILENAME), L"Tahoma (TrueType)");
    host.fetcher.files[font.FILENAME] = "font bytes";
    // The sign-in has switched this on. It must be on before the font is activated, or the Fonts
    // key would play no part in this test.
    ASSERT_TRUE(host.engine.RegisterInFontsKey());
    ASSERT_TRUE(host.engine.SetFontActive(font, true));
    ASSERT_EQ(host.library.m_mRegisteredFont.size(), 1u);
    // Counted now because the sign-out empties the map.
    const size_t catalogueFonts = piece().m_mPieceFontActive.size();

    LogCapture log;
    EXPECT_TRUE(session->SignOut());
    EXPECT_EQ(host.deactivations, 1);
    EXPECT_TRUE(host.library.m_mRegisteredFont.empty());
    EXPECT_GE(host.fonts.removes.size(), catalogueFonts);  // every font, active or not
    EXPECT_FALSE(session->IsSignedIn());
    EXPECT_FALSE(piece().IsCatalogueLoaded());  // the reload that follows shows no catalogue
    EXPECT_TRUE(piece().m_mPieceFontActive.empty());
    EXPECT_TRUE(piece().m_loginInfo.SessionId.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.signedOut, 1);
    // The sign-out puts the switch back, so fonts activated later without a session are not
    // entered in the Fonts key.
    EXPECT_FALSE(host.engine.RegisterInFontsKey());
    EXPECT_TRUE(session->LoginDialog().ClosedByUser());
    EXPECT_EQ(host.status.back(), L"낱개(온라인) 폰트 사용자는 로그인 하세요.");
    // The logged address carries asterisks for the session ID, while the member index stays
    // readable.
    EXPECT_TRUE(log.Contains(L"[CPiece::LogOut] Logout Req : " + ServiceUrl() +
                             L"/logout/?sessionid=********&memberidx=1001"));
    EXPECT_TRUE(log.Contains(L"로그아웃 성공 : demo"));
    // The released font shared this value's name, yet the value must still hold the system's file:
    // removing by name alone would take the system font's entry away.
    EXPECT_EQ(tahoma.Data(), L"tahoma.ttf");
    EXPECT_FALSE(session->SignOut());  // nobody is signed in now
}

TEST_F(SessionTest, ASecondSignInKeepsTheUsersChoices) {
    SignInThroughTheDialog(L"demo");
    ASSERT_TRUE(session->IsSignedIn());
    // The key and the file name are copied because the sign-out clears the map. The key finds the
    // font again after the next sign-in, the file name finds it in the document.
    const std::wstring key = piece().m_mPieceFontActive.begin()->first;
    const std::wstring fileName = piece().m_mPieceFontActive.begin()->second.FILENAME;
    piece().m_mPieceFontActive[key].ACTIVE = L"1";  // switched on in the list
    ASSERT_TRUE(session->SignOut());                // keeps the choice in the document
    {
        XmlNode saved;
        ASSERT_TRUE(XML_Load(Document(), saved));
        // This choice is written to the file only, between two sign-ins, so the next sign-in can
        // know it from nowhere but the document. Each entry of the file gets it, since the font
        // may be listed more than once.
        for (XmlNode* font : FontFilesNamed(saved, fileName)) font->AppendChild(L"FAVORITE", L"Y");
        ASSERT_TRUE(XML_Save(Document(), saved));
    }

    SignInThroughTheDialog(L"demo");
    ASSERT_TRUE(session->IsSignedIn());
    // at() throws for a font that is no longer listed, where operator[] would quietly insert an
    // empty entry.
    EXPECT_EQ(piece().m_mPieceFontActive.at(key).ACTIVE, L"1");
    EXPECT_EQ(piece().m_mPieceFontActive.at(key).FAVORITE, L"Y");
    int active = 0;
    for (const auto& [k, f] : piece().m_mPieceFontActive) active += f.ACTIVE == L"1" ? 1 : 0;
    EXPECT_GE(active, 1);
    XmlNode saved;
    ASSERT_TRUE(XML_Load(Document(), saved));
    // The second sign-in wrote the document anew, so the favourite has to be in the file again and
    // not just in memory.
    for (XmlNode* font : FontFilesNamed(saved, fileName)) EXPECT_EQ(XmlGetChildValue(font, L"FAVORITE"), L"Y");
}

TEST_F(SessionTest, TheFirstRunAfterInstallationBuildsTheCatalogueAfreshOnce) {
    SignInThroughTheDialog(L"demo");
    const std::wstring key = piece().m_mPieceFontActive.begin()->first;
    piece().m_mPieceFontActive[key].ACTIVE = L"1";
    ASSERT_TRUE(session->SignOut());

    // This stays true for both sign-ins below. The second one therefore shows that the rebuilding
    // happens once per run and not whenever the host reports a first run.
    host.firstRun = true;
    {
        LogCapture log;
        SignInThroughTheDialog(L"demo");
        EXPECT_TRUE(log.Contains(L"info파일을 새 버전으로 업데이트 합니다."));
        EXPECT_TRUE(log.Contains(L"LoadPiece()-ID.info 파일 새로 생성"));
        // The sign-out above had saved "1" for this font, so "0" shows that the old document was
        // not merged in.
        EXPECT_EQ(piece().m_mPieceFontActive.at(key).ACTIVE, L"0");  // not carried over
    }
    piece().m_mPieceFontActive[key].ACTIVE = L"1";
    ASSERT_TRUE(session->SignOut());
    {
        LogCapture log;
        SignInThroughTheDialog(L"demo");  // the same run: what this run wrote is kept
        EXPECT_FALSE(log.Contains(L"info파일을 새 버전으로 업데이트 합니다."));
        EXPECT_EQ(piece().m_mPieceFontActive.at(key).ACTIVE, L"1");
    }
}

TEST_F(SessionTest, TheServicesNoticeSignsOutAndEndsTheProgram) {
    for (INT_PTR answer : {IDOK, IDCANCEL}) {
        host.noticeAnswer = answer;
        host.closes = 0;
        host.messages.clear();
        host.settingsSaved = 0;
        LogCapture log;
        SignInThroughTheDialog(L"notice");
        EXPECT_EQ(host.notices.back(), L"notice");
        EXPECT_TRUE(log.Contains(L"로그아웃 성공 : notice"));
        EXPECT_EQ(host.closes, 1);
        EXPECT_EQ(host.settingsSaved, 0);  // the close saves them, not the sign-in
        EXPECT_FALSE(FileExists(Document(L"notice")));
        if (answer == IDOK) {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, L"Glyphard를 다시 실행하여 주십시오");
        } else {
            EXPECT_TRUE(host.messages.empty());
            EXPECT_FALSE(session->IsSignedIn());
            EXPECT_TRUE(log.Contains(L"CGlyphardDlg::InitOnline() Done & PopUp Denied"));
        }
        piece().m_signedIn = false;
    }
}

TEST_F(SessionTest, AutomaticSignInAtStartOnlineAndOffline) {
    SignInThroughTheDialog(L"demo");  // leaves the account's document
    ASSERT_TRUE(session->IsSignedIn());

    struct Case {
        // The service is up in the first case and down in the second. The account's document is
        // there in both, so the second must get its catalogue from disk.
        std::wstring service;
        bool downloads;
    } cases[] = {{ServiceUrl(), true}, {kServiceDown, false}};
    for (const Case& c : cases) {
        // A new start of the program with automatic sign-in on.
        piece().m_signedIn = false;
        // With the catalogue unloaded, IsCatalogueLoaded below can be true only if this start has
        // loaded it again.
        piece().UnloadCatalogue();
        // UseService replaces settings and profile, so the automatic sign-in, the saved user and
        // the period must be set after it or they would be lost.
        UseService(c.service, host.folder.Path());
        TheAppState().settings.autoLoginOn = true;
        TheAppState().settings.savedUserId = L"demo";
        TheAppState().profile.pingIntervalMs = 60000;
        ServerUnreachable = false;
        host.progress = RecordingProgress{};
        // A fresh session starts with a fresh dialog, as a new start of the program does.
        session = std::make_unique<OnlineSession>(host);

        // The script never acts, it only notes whether a dialog appears. If one does, it is closed
        // after the 20000 ms deadline, so InitOnline returns and the test fails instead of
        // hanging.
        ModalScript watchdog([&] { return session->LoginDialog().Window(); }, [](HWND) { return false; });
        EXPECT_TRUE(session->InitOnline());
        EXPECT_FALSE(watchdog.SawDialog()) << c.service;
        EXPECT_TRUE(session->IsSignedIn()) << c.service;
        EXPECT_TRUE(piece().IsCatalogueLoaded()) << c.service;
        EXPECT_EQ(host.progress.opened, c.downloads) << c.service;
        // Reaching the service leaves the mark off; falling back to the saved document sets it.
        EXPECT_EQ(ServerUnreachable.load(), !c.downloads);
        // A timer that was never started would read as 0 here and fail as well.
        EXPECT_EQ(host.timers[OnlineSession::kKeepAliveTimer], 60000u);
    }
}

}  // namespace
