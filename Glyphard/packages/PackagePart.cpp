#include "Glyphard/packages/PackagePart.h"

#include <commctrl.h>

#include "Glyphard/process/AppState.h"
#include "Glyphard/library/PackageRow.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/res/resource.h"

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
    // The callbacks hold a pointer to this part, which owns the installer that stores them; the
    // part must stay at its address while they can run.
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
    // The remover works on list_ and progress_ by reference. Both are declared before remover_ and
    // are therefore destroyed after it.
    remover_ = std::make_unique<PackageRemover>(window, list_, progress_, host_.Library(), host_.Registration(),
                                                std::move(views));
}

// Waiting rows are dropped with the shown ones; otherwise the next FillListSlice would put old
// rows into the emptied list.
void PackagePart::ClearList() {
    list_.DeleteAll();
    pendingRows_.clear();
    nextRow_ = 0;
}

void PackagePart::LoadList() {
    const CPackage& library = host_.Library();
    BeginList(library.IsPackageDocumentPresent() ? ReadPackageRows(&library.m_packageRoot, nullptr)
                                                 : std::vector<PackageRow>());
    FillListSlice(winkit::SliceBudget::Unlimited());
}

void PackagePart::BeginList(std::vector<PackageRow> documentRows) {
    const CPackage& library = host_.Library();
    // Rows already shown stay in the list, so a caller that wants a fresh one calls ClearList
    // first.
    pendingRows_ = std::move(documentRows);
    nextRow_ = 0;
    if (library.m_piece.IsCatalogueLoaded()) {
        // Catalogue rows go behind the document's rows, so RowOfCode meets the installed package
        // first if both carry the same code.
        for (PackageRow& row : ReadPackageRows(nullptr, &library.m_piece.m_catalogueRoot)) {
            pendingRows_.push_back(std::move(row));
        }
    }
}

// Each call adds at least one waiting row, even on a spent budget, so repeated calls come to an
// end. With 5 rows and a budget spent after two, the first call adds rows 0 and 1 and returns
// false with nextRow_ at 2, where the next call goes on.
bool PackagePart::FillListSlice(const winkit::SliceBudget& budget) {
    for (const std::size_t first = nextRow_; nextRow_ < pendingRows_.size(); ++nextRow_) {
        if (nextRow_ > first && budget.Spent()) return false;
        list_.AddPackageRow(pendingRows_[nextRow_].record, pendingRows_[nextRow_].count);
    }
    pendingRows_.clear();
    nextRow_ = 0;
    return true;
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
    // TRUE also grants the system's query events, so this window does not hold up the removal of a
    // drive.
    return TRUE;
}

bool PackagePart::Busy() const {
    return (installer_ && installer_->Installing()) || (remover_ && remover_->Removing());
}

// The texts are copied once, so a later change of the settings does not reach the part. openPage
// stays empty here.
std::unique_ptr<IPackagePart> CreatePackagePart(IMainWindowHost& host) {
    const AppState& state = TheAppState();
    PackagePart::Environment environment;
    environment.programFolder = state.appPath;
    environment.fontFolder = host.Library().Folders().packageFallbackStore;
    environment.webPageUrl = state.settings.hanvaFontURL;
    return std::make_unique<PackagePart>(host, std::move(environment));
}

}  // namespace glyphard
