#pragma once
// What the worker shows in the window. Called on the worker thread; the window changes its
// controls with messages only.

#include <string>

#include "common/update/UpdateProgress.h"

namespace glyphard::updater {

class IUpdateView {
public:
    virtual ~IUpdateView() = default;
    // Text 1007: the file being fetched, or what the updater is doing.
    virtual void ShowStatus(const std::wstring& text) = 0;
    // Texts 1008 and 1009, and the bars (an empty percentage leaves its bar).
    virtual void ShowProgress(const common::update::ProgressView& view) = 0;
    // A new file: bar 1002 back to 0 of 0..100; or the overall bar's range set once.
    virtual void ResetFileBar() = 0;
    virtual void ResetOverallBar() = 0;
};

}  // namespace glyphard::updater
