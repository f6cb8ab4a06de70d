#include "tools/service/ServicePages.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tools/service/ServiceEndpoints.h"

namespace {

struct PageRoute {
    const char* path;  // the path of the address the program forms; its query is not needed
    const char* file;
};

constexpr PageRoute kPages[] = {
    {"/", "home.html"},
    {"/faqs/", "faqs.html"},
    {"/popup/", "notice.html"},
    {"/popup/agree.asp", "agreed.html"},
    {"/login/login_2.asp", "account.html"},
};

bool ReadPage(const std::filesystem::path& path, std::string& html) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    html.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !html.empty();
}

}  // namespace

bool AddPageRoutes(httplib::Server& server, const std::filesystem::path& pagesFolder) {
    for (const PageRoute& page : kPages) {
        auto html = std::make_shared<std::string>();
        if (!ReadPage(pagesFolder / page.file, *html)) return false;
        server.Get(Endpoint(page.path), [html](const httplib::Request&, httplib::Response& res) {
            res.set_content(*html, "text/html; charset=utf-8");
        });
    }
    return true;
}
