// The sign-in rules: the service's answers, the texts the user sees, the addresses and forms.
#include <gtest/gtest.h>

#include <string>

#include "common/codec/SymbolCodec.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/signin/SignInRules.h"
#include "common/text/TextConversion.h"

using glyphard::library::LoginInfo;

using glyphard::online::kConnectionNone;
using glyphard::online::kConnectionOnline;
using glyphard::online::kServerUnreachableBit;

using common::Encode;
using common::WideToCp949;

using namespace signin;

namespace {

// An answer as the service sends it: the XML text in code page 949 under the symbol code.
std::wstring Encoded(const std::wstring& xml) {
    // The order is that of the service: code page 949 bytes first, then the symbol code over those
    // bytes. Korean text in a refusal message survives only if the reader undoes both in reverse.
    const std::string bytes = WideToCp949(xml);
    std::string symbols;
    Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols);
    // Each symbol is widened by its value alone, with no code page, which suits symbols that are
    // plain ASCII.
    return std::wstring(symbols.begin(), symbols.end());
}

// The reader looks for Login as a child of the root, so the outer element is needed; a Login that
// is itself the root counts as no answer.
std::wstring LoginXml(const std::wstring& inner) { return L"<hanva><Login>" + inner + L"</Login></hanva>"; }

}  // namespace

TEST(SignInRules, TheAnswerDecidesTheOutcome) {
    // Results 0 and 3 sign in, 1 and 2 name the wrong ID and the wrong password without a text of
    // their own, and the others tried here (7, 9 and -4) are refusals. A refusal shows the
    // service's message, or kLoginFailedText when that is absent or empty.
    struct Case {
        std::wstring inner;
        LoginOutcome outcome;
        std::wstring refusal;
    } cases[] = {
        {L"<Result>0</Result>", LoginOutcome::SignedIn, L""},
        {L"<Result>3</Result>", LoginOutcome::SignedIn, L""},
        {L"<Result>1</Result>", LoginOutcome::WrongId, L""},
        {L"<Result>2</Result>", LoginOutcome::WrongPassword, L""},
        {L"<Result>7</Result>", LoginOutcome::Refused, kLoginFailedText},
        {L"<Result>-4</Result><Result_MSG></Result_MSG>", LoginOutcome::Refused, kLoginFailedText},
        // The service's line-break mark becomes a line break; the letter n stays a letter.
        {L"<Result>9</Result><Result_MSG>점검 중입니다.\\nLogin again in ten minutes</Result_MSG>",
         LoginOutcome::Refused, L"점검 중입니다.\r\nLogin again in ten minutes"},
        {L"<RESULT>2</RESULT>", LoginOutcome::WrongPassword, L""},  // names in any letter case
    };
    for (const Case& c : cases) {
        // In the C++ literal `\\n` is two characters, a backslash and an n. The pair becomes CR
        // LF, so a replacement that looked for the n alone would damage "Login again in ten
        // minutes".
        const LoginAnswer answer = ReadLoginAnswer(Encoded(LoginXml(c.inner)));
        EXPECT_EQ(answer.outcome, c.outcome) << c.inner;
        EXPECT_EQ(answer.refusalText, c.refusal) << c.inner;
    }
}

TEST(SignInRules, ASuccessfulAnswerCarriesTheSessionValues) {
    const LoginAnswer answer = ReadLoginAnswer(Encoded(LoginXml(
        L"<Result>0</Result><SESSIONID>ABCDEF</SESSIONID><INDEX>1001</INDEX><LocalYN>N</LocalYN><MType>1</MType>"
        L"<PopupYN>y</PopupYN><FontsfolderYN>Y</FontsfolderYN>")));
    EXPECT_EQ(answer.outcome, LoginOutcome::SignedIn);
    EXPECT_EQ(answer.values.SessionId, L"ABCDEF");
    EXPECT_EQ(answer.values.MemberIndex, L"1001");
    EXPECT_EQ(answer.values.LocalYN, L"N");
    EXPECT_EQ(answer.values.MType, L"1");
    // The value is kept exactly as it was sent, in lower case; IsYes is what accepts either case,
    // so callers should ask it and not compare with "Y".
    EXPECT_EQ(answer.values.PopupYN, L"y");
    EXPECT_TRUE(IsYes(answer.values.PopupYN));
    EXPECT_EQ(answer.values.FontsfolderYN, L"Y");
}

TEST(SignInRules, PagesWithoutALoginElementAreNoAnswer) {
    for (const std::wstring& page :
         {Encoded(L"<hanva><PING><Result>0</Result></PING></hanva>"),
          std::wstring(L"<html><body>Proxy authentication required</body></html>"), std::wstring(), std::wstring(L"\xD55C"),
          Encoded(L"<Login><Result>0</Result></Login>")}) {  // Login is the root, not its child
        // A foreign page must be told apart from a refusal, or a proxy's error page would be shown
        // as a wrong password. The pages cover an answer of another kind, plain HTML, an empty
        // text and a character that cannot be a symbol.
        EXPECT_EQ(ReadLoginAnswer(page).outcome, LoginOutcome::NotAnAnswer) << page;
    }
}

TEST(SignInRules, RequestFailureShowsTheStartOfTheAnswer) {
    const std::wstring page(L"<html><head><title>Proxy</title></head><body>Proxy authentication required</body></html>");
    // The first 40 characters of the answer are shown, followed by three dots.
    EXPECT_EQ(RequestFailureText(kRequestFailedCaption, page),
              std::wstring(kRequestFailedCaption) + L"\n : " + page.substr(0, 40) + L"...");
    // The word "dollar" adds the note in brackets only when something stands before it: here it is
    // at position 2. In the next line it is at position 0 and the caption stays as it is.
    EXPECT_EQ(RequestFailureText(L"C", L"x dollar limit"), L"C (KT 추가 단말기 제한)\n : x dollar limit...");
    EXPECT_EQ(RequestFailureText(L"C", L"dollar at the start"), L"C\n : dollar at the start...");
    // The dots are added even when nothing was cut off, down to an empty answer.
    EXPECT_EQ(RequestFailureText(L"C", L""), L"C\n : ...");
}

TEST(SignInRules, OfflineSignInChecksAgainstTheSavedValues) {
    LoginInfo saved;
    saved.UserId = L"demo";
    saved.Password = L"glyphard";
    // Copied before the password is cleared, so `saved` keeps its own for the other cases.
    LoginInfo noPassword = saved;
    noPassword.Password.clear();
    struct Case {
        bool loaded;
        const LoginInfo* info;
        const wchar_t* id;
        const wchar_t* password;
        OfflineCheck check;
        std::wstring text;
    } cases[] = {
        {true, &saved, L"demo", L"glyphard", OfflineCheck::Passed, L""},
        {false, &saved, L"demo", L"glyphard", OfflineCheck::NoSavedInfo, L"로그인 정보가 없습니다."},
        {true, &noPassword, L"demo", L"glyphard", OfflineCheck::NoSavedPassword, L"패스워드 정보가 없습니다."},
        {true, &saved, L"other", L"glyphard", OfflineCheck::Mismatch, L"암호를 잘못 입력하셨습니다.\r\n\r\n"},
        {true, &saved, L"demo", L"Glyphard", OfflineCheck::Mismatch, L"암호를 잘못 입력하셨습니다.\r\n\r\n"},
    };
    for (const Case& c : cases) {
        // The order of the checks shows in the table: without a loaded document even matching
        // values give NoSavedInfo, and an empty saved password is reported before any comparison
        // is made.
        const OfflineCheck check = CheckOfflineSignIn(c.loaded, *c.info, c.id, c.password);
        EXPECT_EQ(check, c.check) << c.id << " " << c.password;
        // A wrong ID and a wrong password share one outcome and one text. Letter case counts, so
        // "Glyphard" does not match "glyphard".
        EXPECT_EQ(OfflineRefusalText(check), c.text);
    }
}

TEST(SignInRules, ValuesCannotAddParameters) {
    EXPECT_EQ(EncodeQueryValue(L"demo"), L"demo");
    // A space becomes %20 and not a plus, and a real plus becomes %2B, so neither can be taken for
    // the other. The percent sign is encoded too, or the value would be decoded into something
    // else.
    EXPECT_EQ(EncodeQueryValue(L"a&b=c+d e%f?g#h/"), L"a%26b%3Dc%2Bd%20e%25f%3Fg%23h%2F");
    EXPECT_EQ(EncodeQueryValue(L"홍길동.-_~"), L"홍길동.-_~");  // travels in the form's or URL's own encoding

    EXPECT_EQ(SignInForm(L"demo", L"ab12", L"1.8.0.9", L"7_64"), L"userid=demo&ePassword=ab12&type=v_1.8.0.9_w_7_64");
    // Unencoded, this ID would bring a second `type` parameter with it. Encoded, it stays one
    // value and the form keeps its three parameters.
    EXPECT_EQ(SignInForm(L"x&type=admin", L"d", L"1", L"_64"), L"userid=x%26type%3Dadmin&ePassword=d&type=v_1_w__64");

    LoginInfo info;
    info.UserId = L"demo";
    info.SessionId = L"S&1";
    info.MemberIndex = L"1001";
    // The same member index travels as `index` here and as `memberidx` in the sign-out address
    // below.
    EXPECT_EQ(PingUrl(L"http://s/ping2/", info), L"http://s/ping2/?sessionid=S%261&index=1001&userid=demo");
    EXPECT_EQ(LogoutUrl(L"http://s/logout/", info), L"http://s/logout/?sessionid=S%261&memberidx=1001");
    // The last argument gives the form meant for the log, with asterisks for the session ID. Such
    // an address must not be used for the request itself.
    EXPECT_EQ(LogoutUrl(L"http://s/logout/", info, true), L"http://s/logout/?sessionid=********&memberidx=1001");
    EXPECT_EQ(PieceUrl(L"http://s/Piece/", info), L"http://s/Piece/?sessionid=S%261&userid=demo&xmlenc=plain");
    EXPECT_EQ(PieceUrl(L"http://s/Piece/", info, true), L"http://s/Piece/?sessionid=********&userid=demo&xmlenc=plain");
    EXPECT_EQ(CatalogueDownloadFile(L"C:\\Temp\\Hanvara\\", L"demo", 42), L"C:\\Temp\\Hanvara\\demo_piece.htm_42");
    EXPECT_EQ(FindAccountPageUrl(L"http://s"), L"http://s/login/login_2.asp");
}

TEST(SignInRules, OnlyBareNamesAreUsableIds) {
    for (const wchar_t* id : {L"demo", L"홍길동", L"a.b"}) EXPECT_TRUE(IsUsableUserId(id)) << id;
    // The ID becomes part of a file name, as in demo_piece.htm_42, so separators, a drive colon
    // and the two dot names are refused. A dot within a name, as in "a.b", does no harm.
    for (const wchar_t* id : {L"", L".", L"..", L"..\\x", L"a/b", L"C:x"}) EXPECT_FALSE(IsUsableUserId(id)) << id;
}

TEST(SignInRules, KeepAliveAnswerAndPeriod) {
    // Starts at a value the answer does not contain, so the 1 below must have been read from it.
    int result = -1;
    EXPECT_TRUE(ReadPingResult(Encoded(L"<hanva><PING><Result>1</Result></PING></hanva>"), result));
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(ReadPingResult(L"<html>proxy</html>", result));

    EXPECT_EQ(KeepAliveIntervalMs(60000), 60000u);
    // A period of 0 is replaced by the default of 300000 ms, five minutes; any shorter guard would
    // leave the timer firing without end.
    EXPECT_EQ(KeepAliveIntervalMs(0), 300000u);  // never a timer without pause
}

TEST(SignInRules, TheStatusLine) {
    // With a session the line names the user even when there is no connection.
    EXPECT_EQ(LoginStatusText(true, L"demo", kConnectionNone), L" demo 님이 로그인 하였습니다.");
    EXPECT_EQ(LoginStatusText(false, L"demo", kConnectionNone), L"낱개(온라인) 폰트는 인터넷 연결이 필요합니다.");
    EXPECT_EQ(LoginStatusText(false, L"", kConnectionOnline), L"낱개(온라인) 폰트 사용자는 로그인 하세요.");
    // With the unreachable bit added the line asks for a sign-in, as it does online, and not for
    // an internet connection.
    EXPECT_EQ(LoginStatusText(false, L"", kConnectionNone | kServerUnreachableBit),
              L"낱개(온라인) 폰트 사용자는 로그인 하세요.");
}
