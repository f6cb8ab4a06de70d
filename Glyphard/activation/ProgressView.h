#pragma once
// What downloads, unpacking and registration passes need from the progress window: the main
// window's progress window implements it, tests record it. Without one nothing is shown.

#include <string>

namespace glyphard::activation {

class IProgressView {
public:
    virtual ~IProgressView() = default;
    // Shows the window: centred over the main window, or small in the screen corner while the
    // program runs from the tray.
    virtual void OpenProgress(bool largeForm) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void SetItem(const std::wstring& item) = 0;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetPos(int position) = 0;
    // Hides the window and clears its values.
    virtual void ResetProgress() = 0;
};

}  // namespace glyphard::activation
