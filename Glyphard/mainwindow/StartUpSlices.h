#pragma once
// The work that follows the window's first sight (the image buttons taking their places, the
// interface typeface reaching every control), done a slice per posted message: a message sent
// to the window, or a click, is answered between two slices instead of after all of them.

#include <windows.h>

#include <deque>
#include <functional>

namespace glyphard {

class StartUpSlices {
public:
    // One slice of a step; true when the step has nothing left to do.
    using Step = std::function<bool()>;

    // `message` is posted to `window` for each slice; the window hands it to RunSlice.
    void Attach(HWND window, UINT message) {
        window_ = window;
        message_ = message;
    }
    void Add(Step step) {
        steps_.push_back(std::move(step));
        Post();
    }
    void RunSlice() {
        posted_ = false;
        if (steps_.empty()) return;
        if (steps_.front()()) steps_.pop_front();
        Post();
    }
    bool Idle() const noexcept { return steps_.empty(); }

private:
    void Post() {
        if (posted_ || steps_.empty() || window_ == nullptr) return;
        posted_ = ::PostMessageW(window_, message_, 0, 0) != FALSE;
    }

    HWND window_ = nullptr;
    UINT message_ = 0;
    bool posted_ = false;
    std::deque<Step> steps_;
};

}  // namespace glyphard
