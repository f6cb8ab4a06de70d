#include "PackagePart.h"

#include <commctrl.h>

#include "AppState.h"
#include "PackageRow.h"
#include "library/CPackage.h"
#include "resource.h"

using glyphard::library::CPackage;
using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;

using common::XmlNode;

namespace glyphard {

PackagePart::PackagePart(IMainWindowHost& host, Environment environment) : host_(host), env_(std::move(environment)) {}

void PackagePart::Attach() {
    HWND window = host_.Window();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    if (list_.Attach(window, IDC_PACKAGE_LIST)) list_.Setup();
    progress_.Attach(window, IDC_REMOVE_PROGRESS);

    PackageInstaller::Environment install;
    install.mainWindow = window;
    install.programFolder = env_.programFolder;
    install.fontFolder = env_.fontFolder;
    install.webPageUrl = env_.webPageUrl;
    install.signedInUserId = [this] { return host_.SignedInUserId(); };
    install.runAction = [this](LibraryActionQueue::Body body) {
        return host_.RunLibraryAction(LibraryAction::kInstall, std::move(body), ActionStart::kAfterCurrent);
    };
    install.savePendingChanges = [this] { return host_.SavePendingLibraryChanges(); };
    install.reloadLibrary = [this](LibraryActionQueue::Run& run) { host_.ReloadLibrary(run); };
    install.openPage = env_.openPage;
    installer_ = std::make_unique<PackageInstaller>(host_.Library(), std::move(install));

    PackageRemover::Views views;
    views.clearViews = [this] { host_.ClearLibraryView(); };
    views.rebuildViews = [this] { host_.RebuildLibraryView(); };
    views.runAction = [this](LibraryActionQueue::Body body) {
        return host_.RunLibraryAction(LibraryAction::kRemove, std::move(body), ActionStart::kAfterCurrent);
    };
    remover_ = std::make_unique<PackageRemover>(window, list_, progress_, host_.Library(), host_.Registration(),
                                                std::move(views));
}

void PackagePart::ClearList() { list_.DeleteAll(); }

void PackagePart::LoadList() {
    const CPackage& library = host_.Library();
    const XmlNode* packages = library.IsPackageDocumentPresent() ? &library.m_packageRoot : nullptr;
    const XmlNode* catalogue = library.m_piece.IsCatalogueLoaded() ? &library.m_piece.m_catalogueRoot : nullptr;
    for (const PackageRow& row : ReadPackageRows(packages, catalogue)) list_.AddPackageRow(row.record, row.count);
}

LRESULT PackagePart::RemoveSelected() { return remover_ ? remover_->OnRemoveMessage() : 0; }

void PackagePart::OnRemoveButton() {
    if (remover_) remover_->RemoveSelectedPackage();
}

void PackagePart::InstallPackageFile(const std::wstring& path) {
    if (installer_) installer_->QueuePackageFile(path);
}

void PackagePart::ChoosePackageFile() {
    if (installer_) installer_->ChoosePackageFile();
}

LRESULT PackagePart::OnDeviceChange(WPARAM event, LPARAM data) {
    if (installer_) installer_->OnDeviceChange(event, data);
    return TRUE;
}

bool PackagePart::Busy() const {
    return (installer_ && installer_->Installing()) || (remover_ && remover_->Removing());
}

std::unique_ptr<IPackagePart> CreatePackagePart(IMainWindowHost& host) {
    const AppState& state = TheAppState();
    PackagePart::Environment environment;
    environment.programFolder = state.appPath;
    environment.fontFolder = host.Library().Folders().packageFallbackStore;
    environment.webPageUrl = state.settings.hanvaFontURL;
    return std::make_unique<PackagePart>(host, std::move(environment));
}

}  // namespace glyphard
