#include "Glyphard/companion/SiteLinks.h"

#include "common/settings/SettingDefaults.h"
#include "Glyphard/res/resource.h"

using common::kCompanionPageURL;
using common::kCorporateSiteURL;
using common::kLetteringBlogURL;
using common::kMakerBlogURL;
using common::kTypographySiteURL;

namespace glyphard {

const wchar_t* SiteLinkAddress(UINT id) {
    switch (id) {
    case IDC_COMPANION_PAGE:
        return kCompanionPageURL;
    case IDC_SITE_LINK0:
        return kTypographySiteURL;
    case IDC_SITE_LINK1:
        return kCorporateSiteURL;
    case IDC_SITE_LINK2:
        return kMakerBlogURL;
    case IDC_SITE_LINK3:
        return kLetteringBlogURL;
    default:
        return nullptr;
    }
}

}  // namespace glyphard
