#include "Glyphard/companion/CompanionPart.h"

#include "Glyphard/companion/SiteLinks.h"
#include "Glyphard/online/OpenWebAddress.h"
#include "Glyphard/res/resource.h"

namespace glyphard {

bool CompanionPart::OnCommand(UINT id, UINT code) {
    if (id == IDC_COMPANION) {
        if (code == BN_CLICKED) companion_.OpenCompanion();
        return true;
    }
    const wchar_t* address = SiteLinkAddress(id);
    if (address == nullptr) return false;
    if (code == BN_CLICKED) online::OpenWebAddress(host_.Window(), address);
    return true;
}

std::unique_ptr<ICompanionPart> CreateCompanionPart(IMainWindowHost& host) {
    return std::make_unique<CompanionPart>(host);
}

}  // namespace glyphard
