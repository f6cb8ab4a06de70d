#include "Glyphard/signin/CatalogueSync.h"

#include <random>

#include "Glyphard/signin/SignInRules.h"
#include "Glyphard/library/CPiece.h"
#include "Glyphard/online/ConnectionState.h"
#include "common/net/FileDownload.h"
#include "Glyphard/online/DownloadProgress.h"
#include "Glyphard/online/HttpRequest.h"
#include "Glyphard/activation/ProgressView.h"

using glyphard::library::CPiece;
using glyphard::library::LoginInfo;

using glyphard::activation::IProgressView;

using glyphard::online::AnswerCap;
using glyphard::online::DownloadProgress;
using glyphard::online::kConnectionOnline;

using common::DownloadOptions;
using common::FileDownloadFromURL;

namespace {

// The download file's number only keeps two runs apart.
unsigned DownloadNumber() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<unsigned>(0, 32767)(generator);
}

}  // namespace

bool LoadAccountCatalogue(CPiece& piece, const CatalogueSource& source, IProgressView* progress) {
    if (source.connectionState != kConnectionOnline) {
        piece.LoadCatalogueOffline();
        return false;
    }
    if (progress != nullptr) {
        progress->SetTitle(signin::CatalogueDownloadTitle(source.windowShown));
        progress->OpenProgress(source.windowShown);
    }
    DownloadProgress callback(progress);
    const LoginInfo& info = piece.m_loginInfo;
    // A failed download logs its address: the session ID in it is masked there.
    DownloadOptions options;
    options.urlForLog = signin::PieceUrl(source.pieceURL, info, true);
    options.sizeCap = AnswerCap();
    options.keepOutOfCache = true;  // the address carries the session ID
    const bool loaded = piece.LoadPiece(
        signin::PieceUrl(source.pieceURL, info),
        signin::CatalogueDownloadFile(source.downloadFolder, info.UserId, DownloadNumber()),
        [&callback, &options](const std::wstring& url, const std::wstring& path) {
            return FileDownloadFromURL(url, path, &callback, options);
        });
    if (progress != nullptr) progress->ResetProgress();
    return loaded;
}
