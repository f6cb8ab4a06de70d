#include "Glyphard/companion/CompanionPlan.h"

#include "common/io/SafeFileName.h"
#include "common/text/UrlText.h"
#include "common/xml/ElementName.h"
#include "common/xml/XmlNode.h"

using common::EqualsIgnoreCase;
using common::IsBareFileName;
using common::PercentEncodeSegment;
using common::UrlForFile;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

namespace glyphard {
namespace {

// The result still views the caller's text, so both callers copy it into a string at once.
std::wstring_view WithoutTrailingSlashes(std::wstring_view address) {
    while (!address.empty() && address.back() == L'/') address.remove_suffix(1);
    return address;
}

std::wstring_view ExtensionOf(std::wstring_view name) {
    const auto dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring_view{} : name.substr(dot + 1);
}

}  // namespace

std::wstring CompanionUpdateAddress(std::wstring_view glyphardUrl) {
    return std::wstring(WithoutTrailingSlashes(glyphardUrl)) + L"/" + kCompanionUpdatePath;
}

CompanionPlan PlanCompanionFiles(const XmlNode& manifest, std::wstring_view updateAddress) {
    CompanionPlan plan;
    const XmlNode* fileList = XmlFindChild(&manifest, L"FILELIST");
    if (fileList == nullptr) return plan;
    plan.hasFileList = true;
    plan.fileCount = XmlGetChildValue(&manifest, L"FILECOUNT");
    // Date and version are joined before encoding, so together they form one path segment.
    const std::wstring release =
        PercentEncodeSegment(XmlGetChildValue(&manifest, L"UPDATEDATE") + L"_" + XmlGetChildValue(&manifest, L"VERSION"));
    const std::wstring base = std::wstring(WithoutTrailingSlashes(updateAddress)) + L"/" + release + L"/";
    for (const auto& entry : fileList->children) {
        CompanionFile file;
        file.fileName = XmlGetChildValue(entry.get(), L"FILENAME");
        const auto dot = file.fileName.rfind(L'.');
        file.localName = dot == std::wstring::npos ? file.fileName : file.fileName.substr(0, dot);
        // Both names are checked because cutting the extension can spoil a good one: ".new" leaves
        // an empty local name.
        if (!IsBareFileName(file.fileName) || !IsBareFileName(file.localName)) {
            plan.refused.push_back(file.fileName);
            continue;
        }
        // "Brush.ttf.new" has the local name "Brush.ttf", whose extension "ttf" marks it as a
        // font.
        const std::wstring_view extension = ExtensionOf(file.localName);
        file.font = EqualsIgnoreCase(extension, L"ttf") || EqualsIgnoreCase(extension, L"otf");
        file.url = UrlForFile(base, file.fileName);
        plan.files.push_back(std::move(file));
    }
    return plan;
}

}  // namespace glyphard
