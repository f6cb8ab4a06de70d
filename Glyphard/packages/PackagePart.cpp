#include "PackagePart.h"

#include <commctrl.h>

#include "resource.h"

namespace glyphard {

PackagePart::PackagePart(CPackage& package, FontRegistrationEngine& engine) : package_(package), engine_(engine) {}

void PackagePart::Attach(HWND mainWindow, Environment environment) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    if (list_.Attach(mainWindow, IDC_PACKAGE_LIST)) list_.Setup();
    progress_.Attach(mainWindow, IDC_REMOVE_PROGRESS);
    environment.install.mainWindow = mainWindow;
    installer_ = std::make_unique<PackageInstaller>(package_, std::move(environment.install));
    remover_ = std::make_unique<PackageRemover>(mainWindow, list_, progress_, package_, engine_,
                                                std::move(environment.views));
}

bool PackagePart::Busy() const {
    return (installer_ && installer_->Installing()) || (remover_ && remover_->Removing());
}

bool PackagePart::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!installer_ || !remover_) return false;
    if (message == PackageInstaller::QueuedInstallMessage()) {
        installer_->RunQueued();
        result = 0;
        return true;
    }
    switch (message) {
    case WM_COPYDATA:
        result = lParam != 0 && installer_->OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE : FALSE;
        return true;
    case WM_DEVICECHANGE:
        installer_->OnDeviceChange(wParam, lParam);
        result = TRUE;
        return true;
    case kRemoveSelectedPackageMessage:
        result = remover_->OnRemoveMessage();
        return true;
    case WM_COMMAND:
        if (LOWORD(wParam) == ID_INSTALL_PACKAGE_FILE && lParam == 0) {
            installer_->ChoosePackageFile();
        } else if (LOWORD(wParam) == IDC_REMOVE_PACKAGE && HIWORD(wParam) == BN_CLICKED) {
            remover_->RemoveSelectedPackage();
        } else {
            return false;
        }
        result = 0;
        return true;
    default:
        return false;
    }
}

}  // namespace glyphard
