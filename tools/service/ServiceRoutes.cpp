#include "tools/service/ServiceRoutes.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

#include "common/codec/SymbolCodec.h"
#include "common/text/TextConversion.h"
#include "tools/service/ServiceEndpoints.h"
#include "tools/service/ServicePages.h"

using common::Cp949ToWide;
using common::Encode;
using common::Utf8ToWide;
using common::WideToCp949;
using common::WideToUtf8;

namespace {

namespace fs = std::filesystem;

struct Account {
    std::string passwordDigest;
    std::string index;
    std::string popupYN = "N";
    std::string fontsfolderYN = "Y";
};

// A release file answered slowly: a pause before the answer, then (rate > 0) so many bytes a second.
struct ReleaseTiming {
    int delayMs = 0;
    long long bytesPerSecond = 0;
};

struct ServiceState {
    fs::path data;
    std::map<std::string, ReleaseTiming> releaseTiming;  // by request path
    std::map<std::string, Account> accounts;
    std::map<std::string, std::string> sessions;  // session id -> user id
    std::map<std::string, int> keepAlives;        // user id -> keep-alives of live sessions
    std::atomic<int> companionRequests{0};
    std::mutex mutex;
};

bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return true;
}

// accounts.txt: "id digest index popupYN fontsfolderYN" per line.
bool LoadAccounts(ServiceState& state) {
    std::ifstream in(state.data / "accounts.txt");
    if (!in) return false;
    std::string id;
    Account account;
    while (in >> id >> account.passwordDigest >> account.index >> account.popupYN >> account.fontsfolderYN) {
        state.accounts[id] = account;
    }
    return !state.accounts.empty();
}

// Answers the program decodes: the XML text in code page 949, then the symbol code.
std::string EncodedAnswer(const std::string& utf8Xml) {
    const std::string cp949 = WideToCp949(Utf8ToWide(utf8Xml));
    std::string symbols;
    Encode(reinterpret_cast<const std::uint8_t*>(cp949.data()), cp949.size(), symbols);
    return symbols;
}

std::string NewSessionId() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string id;
    for (int i = 0; i < 32; ++i) id.push_back(kHex[random() % 16]);
    return id;
}

void BadRequest(httplib::Response& res, const std::string& what) {
    res.status = 400;
    res.set_content("400 Bad Request: " + what + "\n", "text/plain; charset=utf-8");
}

// Switches for tests, taken from an address prefix "/test/<switch>/" before the endpoint: a
// program whose service address ends in "/test/<switch>" meets that behaviour everywhere.
//   proxy    every endpoint answers an intercepting proxy's page (no "Login" in it)
//   result3  a successful sign-in answers Result 3
//   refuse   the sign-in is refused with Result 9 and a Result_MSG with a marked line break
//   nomsg    the sign-in is refused with Result 7 and no Result_MSG
//   endless  every endpoint answers 1 GiB without announcing a length (an answer without end)
std::string SwitchOf(const httplib::Request& req) { return req.matches.size() > 1 ? req.matches[1].str() : ""; }

bool AnswerEndlessly(const httplib::Request& req, httplib::Response& res) {
    if (SwitchOf(req) != "endless") return false;
    auto remaining = std::make_shared<long long>(1ll << 30);
    res.set_chunked_content_provider("text/plain", [remaining](size_t, httplib::DataSink& sink) {
        if (*remaining <= 0) {
            sink.done();
            return true;
        }
        static const std::string piece = "<hanva><Login>" + std::string(65536 - 14, ' ');
        *remaining -= static_cast<long long>(piece.size());
        // A short pause per piece: WinINet (Wine's, at least) reads whatever has already arrived
        // when it closes a request, so a stream without pauses would hold the close until its end.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return sink.write(piece.data(), piece.size());  // false once the client has gone
    });
    return true;
}

bool AnswerAsProxy(const httplib::Request& req, httplib::Response& res) {
    if (AnswerEndlessly(req, res)) return true;
    if (SwitchOf(req) != "proxy") return false;
    res.set_content("<html><head><title>Proxy</title></head><body>Proxy authentication required</body></html>",
                    "text/html; charset=utf-8");
    return true;
}

void Login(ServiceState& state, const httplib::Request& req, httplib::Response& res) {
    if (AnswerAsProxy(req, res)) return;
    if (!req.has_param("userid") || !req.has_param("ePassword")) return BadRequest(res, "userid and ePassword are required");
    // The form arrives in code page 949; the account names are kept in UTF-8.
    const std::string user = WideToUtf8(Cp949ToWide(req.get_param_value("userid")));
    const std::string digest = req.get_param_value("ePassword");
    const std::string test = SwitchOf(req);
    std::string body = "<hanva><Login>";
    std::lock_guard<std::mutex> lock(state.mutex);
    auto account = state.accounts.find(user);
    if (test == "refuse") {
        // The service marks line breaks with a backslash and "n".
        body += "<Result>9</Result><Result_MSG>지금은 로그인할 수 없습니다.\\nMaintenance in progress</Result_MSG>";
    } else if (test == "nomsg") {
        body += "<Result>7</Result>";
    } else if (account == state.accounts.end()) {
        body += "<Result>1</Result>";
    } else if (account->second.passwordDigest != digest) {
        body += "<Result>2</Result>";
    } else {
        const std::string session = NewSessionId();
        state.sessions[session] = user;
        body += std::string("<Result>") + (test == "result3" ? "3" : "0") + "</Result><SESSIONID>" + session +
                "</SESSIONID><INDEX>" + account->second.index +
                "</INDEX><LocalYN>N</LocalYN><MType>1</MType><PopupYN>" + account->second.popupYN +
                "</PopupYN><FontsfolderYN>" + account->second.fontsfolderYN + "</FontsfolderYN>";
    }
    body += "</Login></hanva>";
    res.set_content(EncodedAnswer(body), "text/plain; charset=us-ascii");
}

void Ping(ServiceState& state, const httplib::Request& req, httplib::Response& res) {
    if (AnswerAsProxy(req, res)) return;
    if (!req.has_param("sessionid")) return BadRequest(res, "sessionid is required");
    std::lock_guard<std::mutex> lock(state.mutex);
    auto session = state.sessions.find(req.get_param_value("sessionid"));
    const bool known = session != state.sessions.end();
    if (known) ++state.keepAlives[session->second];
    res.set_content(EncodedAnswer(std::string("<hanva><PING><Result>") + (known ? "0" : "1") + "</Result></PING></hanva>"),
                    "text/plain; charset=us-ascii");
}

void Logout(ServiceState& state, const httplib::Request& req, httplib::Response& res) {
    if (AnswerAsProxy(req, res)) return;
    if (!req.has_param("sessionid")) return BadRequest(res, "sessionid is required");
    std::lock_guard<std::mutex> lock(state.mutex);
    const bool known = state.sessions.erase(req.get_param_value("sessionid")) != 0;
    res.set_content(known ? "OK" : "NO SESSION", "text/plain; charset=utf-8");
}

void Piece(ServiceState& state, const httplib::Request& req, httplib::Response& res) {
    if (AnswerAsProxy(req, res)) return;
    if (!req.has_param("sessionid") || !req.has_param("userid")) return BadRequest(res, "sessionid and userid are required");
    std::string user;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        auto session = state.sessions.find(req.get_param_value("sessionid"));
        if (session == state.sessions.end() || session->second != req.get_param_value("userid")) {
            res.status = 403;
            res.set_content("403 Forbidden: no such session\n", "text/plain; charset=utf-8");
            return;
        }
        user = session->second;
    }
    std::string catalogue;
    if (!ReadFile(state.data / "catalogue" / (user + ".xml"), catalogue)) {
        res.status = 404;
        res.set_content("404 Not Found: no catalogue\n", "text/plain; charset=utf-8");
        return;
    }
    // Plain XML in code page 949, as the program reads it.
    res.set_content(catalogue, "text/xml; charset=euc-kr");
}

void EncodedFile(ServiceState& state, const fs::path& plainXml, httplib::Response& res) {
    std::string text;
    if (!ReadFile(state.data / plainXml, text)) {
        res.status = 404;
        res.set_content("404 Not Found\n", "text/plain; charset=utf-8");
        return;
    }
    res.set_content(EncodedAnswer(text), "text/plain; charset=us-ascii");
}

// update/timing.tsv: "path<TAB>delay ms<TAB>bytes per second" per line.
void LoadReleaseTiming(ServiceState& state) {
    std::ifstream in(state.data / "update" / "timing.tsv");
    std::string path;
    ReleaseTiming timing;
    while (in >> path >> timing.delayMs >> timing.bytesPerSecond) state.releaseTiming[path] = timing;
}

// The update channel a manifest request names ("permission"); an unknown one gets "all".
fs::path ChannelManifest(ServiceState& state, const std::string& permission) {
    const bool plain = !permission.empty() && permission.size() <= 32 &&
                       permission.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
    const fs::path channel = fs::path("update") / "channels" / ((plain ? permission : std::string("all")) + ".xml");
    if (plain && fs::exists(state.data / channel)) return channel;
    return fs::path("update") / "channels" / "all.xml";
}

// Slowed release files: the pause, then either the static file (rate 0) or the bytes sent at
// the rate, with their length announced.
httplib::Server::HandlerResponse SlowReleaseFile(ServiceState& state, const httplib::Request& req,
                                                 httplib::Response& res) {
    auto timing = state.releaseTiming.find(req.path);
    if (req.method != "GET" || timing == state.releaseTiming.end()) return httplib::Server::HandlerResponse::Unhandled;
    std::this_thread::sleep_for(std::chrono::milliseconds(timing->second.delayMs));
    if (timing->second.bytesPerSecond <= 0) return httplib::Server::HandlerResponse::Unhandled;
    auto bytes = std::make_shared<std::string>();
    // Only paths listed in timing.tsv come here.
    if (!ReadFile(state.data / "update" / req.path.substr(std::string_view("/update2/").size()), *bytes)) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    const std::size_t piece = static_cast<std::size_t>(std::max(1ll, timing->second.bytesPerSecond / 10));
    res.set_content_provider(bytes->size(), "application/octet-stream",
                             [bytes, piece](size_t offset, size_t length, httplib::DataSink& sink) {
                                 const std::size_t count = std::min(piece, length);
                                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                 return sink.write(bytes->data() + offset, count);
                             });
    return httplib::Server::HandlerResponse::Handled;
}

// The companion program's manifest and files, also behind a switch prefix:
//   unsignedcompanion  the manifest of a release whose program carries no signature
//   slowcompanion      every file sent at 40 KB a second, for closing during the download
// "/test/companionrequests" answers how many companion requests (manifest and files) came.
void AddCompanionRoutes(ServiceState& state, httplib::Server& server) {
    server.Get("/(?:test/([a-z]+)/)?scribpad_update", [&state](const httplib::Request& req, httplib::Response& res) {
        ++state.companionRequests;
        const std::string name = SwitchOf(req) == "unsignedcompanion" ? "unsigned.xml" : "manifest.xml";
        EncodedFile(state, fs::path("scribpad_update") / name, res);
    });
    server.Get(R"(/(?:test/([a-z]+)/)?scribpad_update/([0-9._]+)/([A-Za-z0-9._-]+))",
               [&state](const httplib::Request& req, httplib::Response& res) {
        ++state.companionRequests;
        const std::string release = req.matches[2].str();
        const std::string name = req.matches[3].str();
        auto bytes = std::make_shared<std::string>();
        if (release.find("..") != std::string::npos || name.find("..") != std::string::npos ||
            !ReadFile(state.data / "scribpad_update" / release / name, *bytes)) {
            res.status = 404;
            return;
        }
        if (SwitchOf(req) != "slowcompanion") {
            res.set_content(*bytes, "application/octet-stream");
            return;
        }
        res.set_content_provider(bytes->size(), "application/octet-stream",
                                 [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                     std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                     return sink.write(bytes->data() + offset, std::min<size_t>(4096, length));
                                 });
    });
    server.Get("/test/companionrequests", [&state](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::to_string(state.companionRequests.load()) + "\n", "text/plain; charset=utf-8");
    });
}

// Switches for tests of failure handling, and what a test of the whole program can ask the
// service about an account.
void AddTestRoutes(ServiceState& state, httplib::Server& server) {
    // The account's live sessions and the keep-alives they sent.
    server.Get("/test/account", [&state](const httplib::Request& req, httplib::Response& res) {
        const std::string user = req.get_param_value("userid");
        std::lock_guard<std::mutex> lock(state.mutex);
        int sessions = 0;
        for (const auto& [id, owner] : state.sessions) sessions += owner == user ? 1 : 0;
        res.set_content("sessions=" + std::to_string(sessions) + "\nkeepalives=" + std::to_string(state.keepAlives[user]) + "\n",
                        "text/plain; charset=utf-8");
    });
    server.Get("/test/404", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html><body>404 페이지를 찾을 수 없습니다</body></html>", "text/html; charset=utf-8");
    });
    server.Get("/test/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    server.Get("/test/slow", [](const httplib::Request& req, httplib::Response& res) {
        const int ms = req.has_param("ms") ? std::atoi(req.get_param_value("ms").c_str()) : 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(ms, 0, 60000)));
        res.set_content("slow answer", "text/plain");
    });
    // A file of files/ served after a delay of MS milliseconds: a font address of
    // "/test/slowfiles/MS/" makes every download of the program take that long.
    server.Get(R"(/test/slowfiles/(\d+)/([^/]+))", [&state](const httplib::Request& req, httplib::Response& res) {
        const int ms = std::atoi(req.matches[1].str().c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(ms, 0, 60000)));
        std::ifstream file(state.data / "files" / req.matches[2].str(), std::ios::binary);
        if (!file) {
            res.status = 404;
            return;
        }
        res.set_content(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
                        "application/octet-stream");
    });
    server.Get("/test/cp949", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(WideToCp949(L"\xD55C\xAE00 text"), "text/plain");  // not UTF-8
    });
    // Echoes what a request carried, in UTF-8: the form decoded from code page 949, and headers.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        std::string text = "method=" + req.method + "\nbody=" + WideToUtf8(Cp949ToWide(req.body)) +
                           "\ncontent-type=" + req.get_header_value("Content-Type") +
                           "\nuser-agent=" + req.get_header_value("User-Agent") + "\nhost=" +
                           req.get_header_value("Host") + "\nquery=";
        for (const auto& [key, value] : req.params) text += key + ":" + value + ";";
        res.set_content(text + "\n한글 끝", "text/plain; charset=utf-8");
    };
    server.Get("/test/echo", echo);
    server.Post("/test/echo", echo);
    // A body of N bytes, with its length announced or (chunked) not.
    server.Get("/test/bytes", [](const httplib::Request& req, httplib::Response& res) {
        const long long size = std::clamp(std::atoll(req.get_param_value("n").c_str()), 0ll, 64ll << 20);
        if (req.get_param_value("chunked") == "1") {
            auto remaining = std::make_shared<long long>(size);
            res.set_chunked_content_provider("application/octet-stream", [remaining](size_t, httplib::DataSink& sink) {
                if (*remaining <= 0) {
                    sink.done();
                    return true;
                }
                const std::string piece(static_cast<std::size_t>(std::min(*remaining, 65536ll)), 'b');
                *remaining -= static_cast<long long>(piece.size());
                return sink.write(piece.data(), piece.size());
            });
        } else {
            res.set_content(std::string(static_cast<std::size_t>(size), 'b'), "application/octet-stream");
        }
    });
}

}  // namespace

int RunService(int port, const std::string& dataFolder) {
    ServiceState state;
    state.data = dataFolder;
    if (!LoadAccounts(state)) {
        std::fprintf(stderr, "glyphard-service: no accounts in %s/accounts.txt\n", dataFolder.c_str());
        return 1;
    }
    httplib::Server server;
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The path only: queries and forms carry session IDs and password digests.
        std::printf("%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
        std::fflush(stdout);
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("500 Internal Server Error\n", "text/plain");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", "text/plain; charset=utf-8");
    });

    server.Post(Endpoint("/login/"), [&](const httplib::Request& req, httplib::Response& res) { Login(state, req, res); });
    server.Get(Endpoint("/logout/"), [&](const httplib::Request& req, httplib::Response& res) { Logout(state, req, res); });
    server.Get(Endpoint("/ping2/"), [&](const httplib::Request& req, httplib::Response& res) { Ping(state, req, res); });
    server.Get(Endpoint("/Piece/"), [&](const httplib::Request& req, httplib::Response& res) { Piece(state, req, res); });
    server.Get("/update2/", [&](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_param("permission")) return BadRequest(res, "permission is required");
        EncodedFile(state, ChannelManifest(state, req.get_param_value("permission")), res);
    });
    AddCompanionRoutes(state, server);
    AddTestRoutes(state, server);
    LoadReleaseTiming(state);
    server.set_pre_routing_handler(
        [&state](const httplib::Request& req, httplib::Response& res) { return SlowReleaseFile(state, req, res); });
    // Font files and package archives, release files of the program and the companion, pages.
    if (!server.set_mount_point("/files", (state.data / "files").string()) ||
        !server.set_mount_point("/update2", (state.data / "update").string()) ||
        !fs::is_directory(state.data / "scribpad_update") || !AddPageRoutes(server, state.data / "pages")) {
        std::fprintf(stderr, "glyphard-service: %s lacks files/, update/, scribpad_update/ or pages/\n",
                     dataFolder.c_str());
        return 1;
    }

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "glyphard-service: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
