#pragma once
// The service's notice: a fixed-size window with a bitmap face around an embedded web page,
// which the user approves or closes. It ends only through its two buttons or its close box.

#include <windows.h>

#include <string>

#include "Glyphard/skin/Explorer1.h"
#include "Glyphard/skin/GdipButton.h"
#include "winkit/Dialog.h"
#include "winkit/Gdi.h"

namespace glyphard {

// The agreement address: the service's web root, "/popup/agree.asp" and the query with the user
// ID (percent-encoded, so an ID cannot add parameters of its own).
std::wstring PopupAgreementAddress(const std::wstring& webRoot, const std::wstring& userId);

class CPopupDlg : public winkit::Dialog {
public:
    static constexpr RECT kCloseArea{480, 4, 494, 18};

    CPopupDlg() = default;

    void SetUserId(const std::wstring& userId) { userId_ = userId; }
    // The notice page and the service's web root (the agreement page lies below it).
    void SetAddresses(const std::wstring& noticeAddress, const std::wstring& webRoot) {
        noticeAddress_ = noticeAddress;
        webRoot_ = webRoot;
    }

    // IDOK when the user approved, IDCANCEL when the user closed it.
    INT_PTR DoModal(HWND owner);

    CExplorer1& Browser() noexcept { return browser_; }

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL OnInitDialog();
    void Approve();
    void CloseByUser();
    bool InCloseArea(POINT client) const;

    std::wstring userId_;
    std::wstring noticeAddress_;
    std::wstring webRoot_;
    CExplorer1 browser_;
    CGdipButton approve_;
    CGdipButton close_;
    winkit::BitmapHandle face_;
    bool closeArmed_ = false;
    // The approval waits for its page with messages flowing: a second press is ignored and a
    // close pressed meanwhile decides the result.
    bool approving_ = false;
    bool closedByUser_ = false;
};

}  // namespace glyphard
