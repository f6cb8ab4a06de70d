#pragma once
// Loading the account's catalogue after a sign-in: downloaded from the service when it is
// reachable (the progress window counting), otherwise the saved catalogue document.

#include <string>

namespace glyphard::activation {
class IProgressView;
}
namespace glyphard::library {
class CPiece;
}

struct CatalogueSource {
    std::wstring pieceURL;        // the catalogue endpoint
    std::wstring downloadFolder;  // the download folder, ending with a separator
    unsigned connectionState = 0;  // of GetConnectionState()
    bool windowShown = true;       // the main window is shown (not running from the tray)
};

// CPackage::LoadCatalogue: CPiece::LoadPiece when the state is exactly "online", otherwise the
// saved document. True when a fresh catalogue was loaded from the service.
bool LoadAccountCatalogue(glyphard::library::CPiece& piece, const CatalogueSource& source, glyphard::activation::IProgressView* progress);
